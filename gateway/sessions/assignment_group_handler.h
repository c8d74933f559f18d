#pragma once
// Assignment groups: reading them (one or every group, with the view a live
// intercom then keeps up to date), changing one group's members and scroll
// flag as a pending change (an undoable action), and their part in apply and
// clear.
//
// Threads: the worker, like every unit; a read waits for the group's data
// (60 seconds), a read of every group stops at the first that does not come.

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include "gateway/sessions/resource_list_unit.h"
#include "protocol/model/port_records.h"

namespace QuenbyMessages {
class AssignmentGroupChangeRequest;
class AssignmentGroupChangeResponse;
class AssignmentGroupRequest;
class AssignmentGroupResponse;
class ChangeRequest;
class ChangeResponse;
namespace Data {
class AssignmentGroup;
}
} // namespace QuenbyMessages

namespace ArdoVizedo {

// The desktop's record as a change of (index, member operations in order and
// scroll flag); members only when the list is not empty. None when the index
// or a member's matrix, type or index does not fit its field.
std::optional<std::pair<std::uint16_t, Tessel::Model::AssignmentGroupModel>>
toAssignmentGroupModel(const QuenbyMessages::Data::AssignmentGroup& record);
QuenbyMessages::Data::AssignmentGroup toAssignmentGroupData(std::uint16_t index,
                                                            const Tessel::Model::AssignmentGroupModel& model);

class AssignmentGroupHandler : public ResourceListUnit {
public:
    using ResourceListUnit::ResourceListUnit;

    // None without a configuration (the time-out error goes instead), for a
    // request outside range (the failure goes instead), and when no group
    // came (the time-out error went); an intercom without groups is
    // answered with an empty list.
    std::unique_ptr<QuenbyMessages::AssignmentGroupResponse>
    ProcessAssignmentGroupRequest(const QuenbyMessages::AssignmentGroupRequest& request);
    std::unique_ptr<QuenbyMessages::AssignmentGroupChangeResponse>
    ProcessAssignmentGroupChange(const QuenbyMessages::AssignmentGroupChangeRequest& request);
    // The group as the desktop is sent it; none when its data did not come
    // (an intercom reports the time-out, a setup file nothing).
    std::optional<QuenbyMessages::Data::AssignmentGroup> GetAssignmentGroup(std::uint16_t index) const;
    bool IsValidIndex(int index) const;

    void CommitChanges(QuenbyMessages::ChangeResponse& response, const QuenbyMessages::ChangeRequest& request);
    void ClearChanges(QuenbyMessages::ChangeResponse& response, const QuenbyMessages::ChangeRequest& request);

private:
    std::uint16_t GroupCount() const { return EntityCount<Model::AssignmentGroup>(); }
};

} // namespace ArdoVizedo
