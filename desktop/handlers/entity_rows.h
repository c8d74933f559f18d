#pragma once
// The rows of a list model's source as the shared entities they hold.
//
// Threads: the main thread only, like the list models.

#include "desktop/models/entity_list_model.h"

#include <QList>
#include <QSharedPointer>

namespace tavro_desktopclient {

// The shared entity at a row of a list's source (null outside it).
template <class X>
QSharedPointer<X> sourceRow(const EntityListModel<X>* list, qsizetype row) {
    if (!list || row < 0 || row >= list->getSourceList().size()) return {};
    return list->getSourceList().at(row).template objectCast<X>();
}

// A copy of the source rows, safe to walk while the list changes.
template <class X>
QList<QSharedPointer<X>> sourceRows(const EntityListModel<X>* list) {
    QList<QSharedPointer<X>> rows;
    if (!list) return rows;
    rows.reserve(list->getSourceList().size());
    for (const auto& entry : list->getSourceList())
        if (auto row = entry.template objectCast<X>()) rows.append(row);
    return rows;
}

} // namespace tavro_desktopclient
