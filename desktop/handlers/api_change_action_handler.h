#pragma once
// Change and preview answers: the pending-change marks and counts a resource
// change raises and an apply or clear ends, and the duplicate alpha check.
//
// Threads: the main thread only, inside the dispatcher's call.

#include "desktop/handlers/api_response_handler.h"
#include "desktop/handlers/kept_resource_lookup.h"

namespace QuenbyMessages {
class ChangeResponse;
class ResourceChangeResult;
} // namespace QuenbyMessages

namespace QuenbyMessages::Data {
class ResourceAddress;
} // namespace QuenbyMessages::Data

namespace tavro_desktopclient {

class ToldResourceRows;

class ApiChangeActionHandler : public HandlesResponses<ApiChangeActionTypes> {
public:
    using HandlesResponses::HandlesResponses;

    void process(const QuenbyApiClient::ResourceChangeResponseAction& action) const override;
    void process(const QuenbyApiClient::PreviewChangesResponseAction& action) const override;
    void process(const QuenbyApiClient::ChangeResponseAction& action) const override;
    void process(const QuenbyApiClient::DuplicateAlphaCheckResponseAction& action) const override;

private:
    // Pending-change marks and counts that an apply or clear answer ends.
    void SetResourceChangeCounts(const QuenbyMessages::ResourceChangeResult& entry,
                                 const ResourceAddressLookup& lookup) const;
    void SetCountsFromStatistics(const QuenbyMessages::ChangeResponse& response) const;
    void ClearPendingChangesOf(const QuenbyMessages::ChangeResponse& response) const;
    void ClearAllPendingChangeUiIndicators() const;
    // The rows whose counts they clear are added to `told`; the entities
    // they end marks of are found through `lookup` (one for the answer).
    void ClearPortPendingChangeUiIndicators(const QuenbyMessages::ChangeResponse& response,
                                            const ResourceAddressLookup& lookup, ToldResourceRows& told) const;
    void ClearListPendingChangeUiIndicators(const QuenbyMessages::Data::ResourceAddress& address,
                                            const ResourceAddressLookup& lookup, ToldResourceRows& told) const;
    void ClearNamesEditorPendingChangeUiIndicators(const QuenbyMessages::ChangeResponse& response) const;
    void ClearPortOutputGain(const QuenbyMessages::ChangeResponse& response) const;
    void ClearIntercomNameAlphaChangeIndicators() const;
    void ClearFrameMappingPendingChangeUiIndicators() const;
    void ClearIntercomConfigurationPendingChangeUiIndicators() const;
    void ClearAlphaChangeIndicators() const;
    void ClearInputAlphaChangeIndicators() const;
    void ResetNameEditorPopupViewModel() const;
    void ReleasePort(const QSharedPointer<Port>& port) const;
    void SetPendingCount(int pendingChangeCount) const;

    // The change answers' lookup, kept from one answer to the next: a flood
    // of answers about one port finds it without walking the context each time.
    mutable KeptResourceLookup changeLookup_{entityContext()};
};

} // namespace tavro_desktopclient
