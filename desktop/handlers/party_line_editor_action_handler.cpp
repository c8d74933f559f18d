/*
 * Sends the requests that turn a party line member's talk or listen flag on or off, or that take
 * the permanent members out. The handlers take the current editor, give up when there is none or
 * no client, and address the list by listIndex. A member is named either by its number in the
 * action or by an id, which is first looked up among the editor's members. No model is changed
 * here.
 */
#include "desktop/handlers/party_line_editor_action_handler.h"

#include "api/party_line_messages.h"

namespace tavro_desktopclient {

void PartyLineEditorActionHandler::process(const SetPartyLineMemberTalkerAction& action) const {
    const Editor* const editor = this->editor();
    if (!editor || !apiClient()) return;
    // The action's resourceIndex counts from 1 and the request from 0, so resource 5 is sent as 4.
    apiClient()->RequestPartyLineTalkerChange(listIndex(*editor), action.resourceIndex - 1, action.isTalker);
}

void PartyLineEditorActionHandler::process(const SetPartyLineMemberListenerAction& action) const {
    const Editor* const editor = this->editor();
    if (!editor || !apiClient()) return;
    apiClient()->RequestPartyLineListenerChange(listIndex(*editor), action.resourceIndex - 1, action.isListener);
}

void PartyLineEditorActionHandler::process(const SetSelectedPartyLineMemberTalkerAction& action) const {
    const Editor* const editor = this->editor();
    if (!editor || !apiClient()) return;
    // An id that belongs to no member of this list sends nothing, unlike the number in the
    // handlers above, which is not looked up.
    const Member* const member =
        findMember(*editor, [&action](const Member& m) { return m.memberDetailId() == action.resourceId; });
    if (member)
        apiClient()->RequestPartyLineTalkerChange(listIndex(*editor), member->memberDetail()->keyAssignmentIndex() - 1,
                                                  action.isTalker);
}

void PartyLineEditorActionHandler::process(const SetSelectedPartyLineMemberListenerAction& action) const {
    const Editor* const editor = this->editor();
    if (!editor || !apiClient()) return;
    const Member* const member =
        findMember(*editor, [&action](const Member& m) { return m.memberDetailId() == action.resourceId; });
    if (member)
        apiClient()->RequestPartyLineListenerChange(
            listIndex(*editor), member->memberDetail()->keyAssignmentIndex() - 1, action.isListener);
}

// Every permanent member leaves; the transient ones are the keypanels' own.
void PartyLineEditorActionHandler::process(const ClearAllPartyLineMembersAction& /*action*/) const {
    const Editor* const editor = this->editor();
    if (!editor || !apiClient()) return;
    QuenbyMessages::Data::PartyLine record(listIndex(*editor));
    std::vector<QuenbyMessages::Data::PartyLineMemberInfo> entries;
    // An entry with its member flag off stands for each member to remove. A list without members
    // still sends the request, with no entries in it.
    for (const auto& entry : members(*editor).getSourceList()) {
        QuenbyMessages::Data::PartyLineMemberInfo info(static_cast<const Member*>(entry.data())->resourceIndex());
        info.SetMember(false);
        entries.push_back(info);
    }
    record.SetMemberList(entries);
    apiClient()->RequestPartyLineClearAll(record);
}

} // namespace tavro_desktopclient
