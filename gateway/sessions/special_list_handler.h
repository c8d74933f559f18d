#pragma once
// The session's special list unit: reads special lists, changes them as
// undoable actions, and applies or clears their pending changes for the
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

/// The list's index and record; none when the index, a port or relay index or
/// a relay's address does not fit its field (an address's -1 is all ones).
std::optional<std::pair<std::uint16_t, Tessel::Model::SpecialListModel>>
toSpecialListModel(const QuenbyMessages::Data::SpecialMember& list);
/// The port members in ascending port index, then the relays in ascending slot.
QuenbyMessages::Data::SpecialMember toSpecialMemberData(std::uint16_t index,
                                                        const Tessel::Model::SpecialListModel& record);

class SpecialListHandler : public ResourceListUnit {
public:
    using ResourceListUnit::ResourceListUnit;

    std::unique_ptr<QuenbyMessages::SpecialListResponse>
    ProcessSpecialListRequest(const QuenbyMessages::SpecialListRequest& request);
    std::unique_ptr<QuenbyMessages::SpecialListChangeResponse>
    ProcessSpecialListChange(const QuenbyMessages::SpecialListChangeRequest& request);
    bool IsValidSpecialListChange(std::uint16_t index, const Tessel::Model::SpecialListModel& record) const;

    void CommitChanges(QuenbyMessages::ChangeResponse& response, const QuenbyMessages::ChangeRequest& request);
    void ClearChanges(QuenbyMessages::ChangeResponse& response, const QuenbyMessages::ChangeRequest& request);
};

} // namespace ArdoVizedo
