/*
 * Carries out the IFB special list commands that go beyond the shared list editing: choosing a
 * listen source, emptying the list and clearing the selection. The first two need an editor, from
 * which the list's index is read, and they send a request without changing the editor's own data.
 */
#include "desktop/handlers/ifb_special_list_editor_action_handler.h"

#include "api/list_messages.h"
#include "desktop/handlers/resource_list_values.h"

namespace tavro_desktopclient {

void IFBSpecialListEditorActionHandler::process(const ChangeIFBSpecialListListenSourceAction& action) const {
    const Editor* const editor = this->editor();
    if (!editor) return;
    const QSharedPointer<KeyAssignmentResource> resource =
        entityContext()->byId<KeyAssignmentResource>(action.resourceId);
    if (!resource) return;
    const int matrix = resource->matrixResource()->matrixIndex();
    int source = 0;
    // Special resource 1 stands for no source, whatever its matrix. Otherwise only a
    // point-to-point resource of matrix 0 is accepted, and its number drops by one, so number 5 is
    // sent as 4.
    if (resource->role() == ResourceType::SPCL && resource->keyAssignmentIndex() == 1) {
        source = kNoListenSource;
    } else if (matrix == 0 && resource->role() == ResourceType::POINT_TO_POINT) {
        source = resource->keyAssignmentIndex() - 1;
    } else {
        qInfo() << "Invalid Assignment Type! Cannot assign resource type" << resource->role() << "index"
                << resource->keyAssignmentIndex() << "matrix index" << matrix << "to IFB Special List"
                << editor->activeIfbSl()->resourceIndex() << "Listen Source";
        return;
    }
    if (apiClient()) apiClient()->RequestIfbSpecialListListenSourceChange(listIndex(*editor), source);
}

// Every member leaves and the listen source is emptied.
void IFBSpecialListEditorActionHandler::process(const ClearAllIFBSpecialListAction& /*action*/) const {
    const Editor* const editor = this->editor();
    if (!editor || !apiClient()) return;
    QuenbyMessages::Data::IFBSpecialMember record(listIndex(*editor));
    std::vector<QuenbyMessages::Data::IFBListMember> entries;
    // Each present member is listed with its flag off and its number lowered by one: IFB 12 goes
    // out as 11.
    for (const auto& entry : members(*editor).getSourceList())
        entries.emplace_back(static_cast<const Member*>(entry.data())->resourceIndex() - 1).SetMember(false);
    record.SetIfbml(entries);
    record.SetListenSourceIndex(kNoListenSource);
    apiClient()->RequestIfbSpecialListClearAll(record);
}

void IFBSpecialListEditorActionHandler::process(const ClearSelectedIFBSpecialListResourceAction& /*action*/) const {
    clearSelection();
}

} // namespace tavro_desktopclient
