/*
 * Scans both copy-selection lists for an entry whose port view model number equals the editor's,
 * and stops at the first hit; nothing is kept between calls.
 */
#include "desktop/app/adapters/qml_selection_adapter.h"

#include "desktop/models/key_assignment_resource_copy_selection.h"
#include "desktop/models/key_panel_key_copy_selection.h"

#include <algorithm>

namespace {

// Entry is named by the caller because the list's elements are cast to it at run time. An element
// of another type is no match, and a null list counts as empty.
template <class Entry, class List>
bool anyOfEditor(const List* list, int editor) {
    if (list == nullptr) return false;
    const auto& entries = list->getSourceList();
    return std::any_of(entries.begin(), entries.end(), [editor](const auto& entity) {
        const auto* entry = qobject_cast<const Entry*>(entity.get());
        return entry != nullptr && entry->portViewModel() == editor;
    });
}

} // namespace

bool QmlSelectionAdapter::hasSelection(const tavro_desktopclient::KeyAssignmentResourceCopySelectionProxyListModel* ids,
                                       const tavro_desktopclient::KeyPanelKeyCopySelectionProxyListModel* kpkIds,
                                       int kpEditorId) const {
    return anyOfEditor<tavro_desktopclient::KeyAssignmentResourceCopySelection>(ids, kpEditorId) ||
           anyOfEditor<tavro_desktopclient::KeyPanelKeyCopySelection>(kpkIds, kpEditorId);
}
