/*
 * Routes gateway messages about resource lists into the shared entity context, with one process
 * overload per action type. The five list kinds have three overloads apiece: the answer to a list
 * request, an update, and the response to a change. The class declares no fields, so the overloads
 * can be const: their results go to the models and not to the handler.
 */
#pragma once
// The resource lists: party lines, IFBs, IFB special lists, special lists
// and assignment groups, with their answers, change answers and updates.
//
// Threads: the main thread only, inside the dispatcher's call.

#include "desktop/handlers/api_response_handler.h"

namespace QuenbyMessages::Data {
// A forward declaration is enough here and for IfbModel below, because ApplyIfbPortFields takes
// both by reference; a source that reads their members has to include the full types.
class IFB;
} // namespace QuenbyMessages::Data

namespace tavro_desktopclient {

class IfbModel;

class ApiResourceListActionHandler : public HandlesResponses<ApiResourceListActionTypes> {
public:
    using HandlesResponses::HandlesResponses;

    void process(const QuenbyApiClient::IfbResponseAction& action) const override;
    void process(const QuenbyApiClient::IfbUpdateAction& action) const override;
    void process(const QuenbyApiClient::IfbChangeResponseAction& action) const override;
    void process(const QuenbyApiClient::PartyLineResponseAction& action) const override;
    void process(const QuenbyApiClient::PartyLineUpdateAction& action) const override;
    void process(const QuenbyApiClient::PartyLineChangeResponseAction& action) const override;
    void process(const QuenbyApiClient::SpecialListResponseAction& action) const override;
    void process(const QuenbyApiClient::SpecialListUpdateAction& action) const override;
    void process(const QuenbyApiClient::SpecialListChangeResponseAction& action) const override;
    void process(const QuenbyApiClient::IfbSpecialListResponseAction& action) const override;
    void process(const QuenbyApiClient::IfbSpecialListUpdateAction& action) const override;
    void process(const QuenbyApiClient::IfbSpecialListChangeResponseAction& action) const override;
    void process(const QuenbyApiClient::AssignmentGroupResponseAction& action) const override;
    void process(const QuenbyApiClient::AssignmentGroupUpdateAction& action) const override;
    void process(const QuenbyApiClient::AssignmentGroupChangeResponseAction& action) const override;

private:
    void ApplyIfbPortFields(IfbModel& ifb, const QuenbyMessages::Data::IFB& record, bool marking) const;
};

} // namespace tavro_desktopclient
