#pragma once
// The page search entries of the context by the ids of their assignment and
// of their key, each id giving the first entry a search of the context would
// find. Built once for an answer, so following moved keypanels costs one
// pass over the entries rather than one per key assignment. And the one way
// an editor lets go of its entries.
//
// Threads: the main thread only; built for one answer and dropped with it.

#include "desktop/handlers/entity_rows.h"
#include "desktop/models/key_assignment.h"
#include "desktop/models/key_panel_key.h"
#include "desktop/models/page_search_view_model.h"
#include "desktop/models/port_editor_view_model.h"
#include "framework/model/entity_context.h"

#include <QHash>
#include <QUuid>

namespace tavro_desktopclient {

class PageSearchEntries {
public:
    explicit PageSearchEntries(const dravikclient::EntityContext& context) {
        for (PageSearchViewModel* entry :
             context.findAll<PageSearchViewModel>([](PageSearchViewModel*) { return true; })) {
            if (entry->keyAssignment() && !byAssignment_.contains(entry->keyAssignment()->id()))
                byAssignment_.insert(entry->keyAssignment()->id(), entry);
            if (entry->keyPanelKey() && !byKey_.contains(entry->keyPanelKey()->id()))
                byKey_.insert(entry->keyPanelKey()->id(), entry);
        }
    }
    PageSearchViewModel* ofAssignment(const QUuid& id) const { return byAssignment_.value(id); }
    PageSearchViewModel* ofKey(const QUuid& id) const { return byKey_.value(id); }

private:
    QHash<QUuid, PageSearchViewModel*> byAssignment_;
    QHash<QUuid, PageSearchViewModel*> byKey_;
};

// Lets go of the editor's search entries, when it shows another port.
inline void dropPageSearch(dravikclient::EntityContext& context, PortEditorViewModel& editor) {
    for (const auto& entry : sourceRows(editor.pageSearchViewModels()))
        if (context.byId<PageSearchViewModel>(entry->id())) context.detach(entry->id());
    editor.pageSearchViewModels()->clear();
}

} // namespace tavro_desktopclient
