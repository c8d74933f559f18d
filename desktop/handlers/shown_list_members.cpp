/*
 * Finds the list rows that show a given resource, across the lists active in the four kinds of
 * editor. The first lookup walks the editors and files each member under its resource in a hash;
 * later lookups read that hash while it is held, without walking the lists again.
 */
#include "desktop/handlers/shown_list_members.h"

#include "desktop/models/assignment_group_editor_view_model.h"
#include "desktop/models/assignment_group_model.h"
#include "desktop/models/ifb_special_list_editor_view_model.h"
#include "desktop/models/ifb_special_list_model.h"
#include "desktop/models/party_line_editor_view_model.h"
#include "desktop/models/party_line_member.h"
#include "desktop/models/party_line_model.h"
#include "desktop/models/resource_list_member.h"
#include "desktop/models/special_list_editor_view_model.h"
#include "desktop/models/special_list_model.h"
#include "framework/model/entity_context.h"

#include <QSet>

namespace tavro_desktopclient {
namespace {

using Rows = QMultiHash<const KeyAssignmentResource*, ShownListMembers::Row>;

// The set holds base pointers, so lists with different member types share it. A member without a
// resource is skipped, having no key to be filed under.
template <class TMember>
void fileMembers(EntityListModel<TMember>* members, QSet<const EntityListModelBase*>& filed, Rows& rows) {
    // Two editors may show the same list: its rows are filed once.
    if (!members || filed.contains(members)) return;
    filed.insert(members);
    for (const auto& entry : members->getSourceList()) {
        auto* member = static_cast<TMember*>(entry.data());
        if (member && member->memberDetail()) rows.insert(member->memberDetail(), {members, member});
    }
}

// Every editor of a kind, open or not: a closed editor's view may be kept
// and shown again with the proxies it had.
template <class TEditor, class TShown>
void fileShown(const dravikclient::EntityContext& context, TShown shown) {
    for (TEditor* editor : context.findAll<TEditor>([](TEditor*) { return true; })) shown(*editor);
}

} // namespace

// The hash is created before it is filled, so it is held even when no editor shows a list, and an
// empty result is not built again. An editor without an active list adds nothing.
void ShownListMembers::build() const {
    Rows& rows = m_rows.emplace();
    QSet<const EntityListModelBase*> filed;
    const dravikclient::EntityContext& context = *m_context;
    fileShown<PartyLineEditorViewModel>(context, [&](const PartyLineEditorViewModel& editor) {
        if (const PartyLineModel* line = editor.activePL()) {
            fileMembers(line->permanentMemberLists(), filed, rows);
            fileMembers(line->transientMemberLists(), filed, rows);
        }
    });
    fileShown<SpecialListEditorViewModel>(context, [&](const SpecialListEditorViewModel& editor) {
        if (const SpecialListModel* list = editor.activeSL()) fileMembers(list->memberLists(), filed, rows);
    });
    fileShown<IFBSpecialListEditorViewModel>(context, [&](const IFBSpecialListEditorViewModel& editor) {
        if (const IFBSpecialListModel* list = editor.activeIfbSl()) fileMembers(list->memberLists(), filed, rows);
    });
    fileShown<AssignmentGroupEditorViewModel>(context, [&](const AssignmentGroupEditorViewModel& editor) {
        if (const AssignmentGroupModel* group = editor.activeAGRP()) fileMembers(group->memberLists(), filed, rows);
    });
}

// A resource in both a party line and a special list on show gives two rows. Null returns early,
// without building the hash.
QList<ShownListMembers::Row> ShownListMembers::rowsOf(const KeyAssignmentResource* resource) const {
    if (!resource) return {};
    if (!m_rows) build();
    return m_rows->values(resource);
}

} // namespace tavro_desktopclient
