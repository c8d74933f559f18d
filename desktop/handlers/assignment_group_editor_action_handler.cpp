#include "desktop/handlers/assignment_group_editor_action_handler.h"

#include "api/list_messages.h"

namespace tavro_desktopclient {

// Every member leaves, each by its full address.
void AssignmentGroupEditorActionHandler::process(const ClearAllAssignmentGroupMembersAction& /*action*/) const {
    const Editor* const editor = this->editor();
    if (!editor || !apiClient()) return;
    QuenbyMessages::Data::AssignmentGroup record(listIndex(*editor));
    std::vector<QuenbyMessages::Data::AssignmentGroupMember> entries;
    for (const auto& entry : members(*editor).getSourceList()) {
        const auto* member = static_cast<const Member*>(entry.data());
        entries.emplace_back(member->memberDetail()->matrixResource()->matrixIndex(), member->memberDetail()->role(),
                             member->resourceIndex() - 1, true);
    }
    record.SetMemberList(entries);
    apiClient()->RequestAssignmentGroupClearAll(record);
}

void AssignmentGroupEditorActionHandler::process(const ClearSelectedAssignmentGroupResourceAction& /*action*/) const {
    clearSelection();
}

} // namespace tavro_desktopclient
