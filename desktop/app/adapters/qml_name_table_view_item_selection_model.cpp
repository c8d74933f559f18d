/*
 * Filters selection requests so that only cells in selectable columns reach QItemSelectionModel.
 * Both select overloads and the two column searches ask isColumnSelectable, which reads the flag
 * array that setFlag changes.
 */
#include "desktop/app/adapters/qml_name_table_view_item_selection_model.h"

#include <QDebug>

// Starts without a model, which has to be set later. All flags start false, so until QML turns
// others on only these two columns can be selected.
QmlNameTableViewItemSelectionModel::QmlNameTableViewItemSelectionModel(QObject* parent)
    : QItemSelectionModel(nullptr, parent) {
    selectable_[0] = true;
    selectable_[2] = true;
}

// The range check comes first, so an invalid index (column -1) or a column of 21 and above gives
// false without touching the array.
bool QmlNameTableViewItemSelectionModel::isColumnSelectable(int column) const {
    return column >= 0 && column < columnCount && selectable_[static_cast<std::size_t>(column)];
}

int QmlNameTableViewItemSelectionModel::nextSelectableColumn(int column) const {
    for (int c = column + 1; c < columnCount; ++c)
        if (isColumnSelectable(c)) return c;
    // Nothing further right: the caller stays where it is. With only 0 and 2 selectable, 0 gives
    // 2, and 2 gives 2 again.
    return column;
}

int QmlNameTableViewItemSelectionModel::previousSelectableColumn(int column) const {
    for (int c = column - 1; c >= 0; --c)
        if (isColumnSelectable(c)) return c;
    return column;
}

// A refused index drops the whole command, including a Clear flag in it, so the present selection
// stays as it was.
void QmlNameTableViewItemSelectionModel::select(const QModelIndex& index, QItemSelectionModel::SelectionFlags command) {
    if (isColumnSelectable(index.column())) {
        QItemSelectionModel::select(index, command);
        return;
    }
    qDebug() << "Selection not allowed for index:" << index;
}

void QmlNameTableViewItemSelectionModel::select(const QItemSelection& selection,
                                                QItemSelectionModel::SelectionFlags command) {
    QItemSelection allowed;
    for (const QItemSelectionRange& range : selection) {
        const QAbstractItemModel* source = range.model();
        if (source == nullptr) continue;
        // Clamped to the known columns, so a very wide range costs at most 21 steps. With 1 and 3
        // hidden, columns 0 to 3 of rows 2 to 5 become two ranges, column 0 and column 2, each
        // with rows 2 to 5.
        const int left = std::max(range.left(), 0);
        const int right = std::min(range.right(), columnCount - 1);
        for (int column = left; column <= right; ++column) {
            if (!isColumnSelectable(column)) continue;
            // One column of the range at a time: a rectangle of shown columns
            // stays one range per column instead of one per cell.
            allowed.append(QItemSelectionRange(source->index(range.top(), column, range.parent()),
                                               source->index(range.bottom(), column, range.parent())));
        }
    }
    // Called even when nothing is left, so a ClearAndSelect over hidden columns still clears the
    // selection.
    QItemSelectionModel::select(allowed, command);
}

void QmlNameTableViewItemSelectionModel::setFlag(int column, bool value) {
    // An unchanged value emits nothing, which keeps QML bindings from running again without need.
    if (selectable_[static_cast<std::size_t>(column)] == value) return;
    selectable_[static_cast<std::size_t>(column)] = value;
    switch (column) {
// Makes one case per table row, such as case 3 emitting isName4VisibleChanged. Columns 0 and 2
// have no row and so no signal.
#define ARDO_FLAG_SIGNAL(name, flagColumn)                                                                             \
    case flagColumn: emit name##Changed(); break;
        ARDO_NAME_TABLE_COLUMN_FLAGS(ARDO_FLAG_SIGNAL)
#undef ARDO_FLAG_SIGNAL
    default: break;
    }
}
