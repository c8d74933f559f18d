#pragma once
// The session's IFB special list unit: reads IFB special lists, changes them
// as undoable actions, and applies or clears their pending changes for the
// change unit.
//
// Threads: the worker, like every unit.

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include "api/list_messages.h"
#include "gateway/sessions/resource_list_unit.h"
#include "protocol/model/port_records.h"

namespace ArdoVizedo {

/// The list's index and record; none when the index, an IFB index or the
/// listen source does not fit its field (a listen source of -1 is none).
std::optional<std::pair<std::uint16_t, Tessel::Model::IFBSpecialListModel>>
toIFBSpecialListModel(const QuenbyMessages::Data::IFBSpecialMember& list);
/// The members in ascending IFB index, then the remote tally and listen source when set.
QuenbyMessages::Data::IFBSpecialMember toIFBSpecialMemberData(std::uint16_t index,
                                                              const Tessel::Model::IFBSpecialListModel& record);

class IFBSpecialListHandler : public ResourceListUnit {
public:
    using ResourceListUnit::ResourceListUnit;

    std::unique_ptr<QuenbyMessages::IFBSpecialListResponse>
    ProcessIFBSpecialListRequest(const QuenbyMessages::IFBSpecialListRequest& request);
    std::unique_ptr<QuenbyMessages::IFBSpecialListChangeResponse>
    ProcessIFBSpecialListChange(const QuenbyMessages::IFBSpecialListChangeRequest& request);
    bool IsValidIFBSpecialListChange(std::uint16_t index, const Tessel::Model::IFBSpecialListModel& record) const;

    void CommitChanges(QuenbyMessages::ChangeResponse& response, const QuenbyMessages::ChangeRequest& request);
    void ClearChanges(QuenbyMessages::ChangeResponse& response, const QuenbyMessages::ChangeRequest& request);
};

} // namespace ArdoVizedo
