/*
 * Turns clicks and keys into selections on the model passed in, using two remembered cells: the
 * anchor, where a shift selection starts, and the extent end, its moving corner. Plain moves set
 * the anchor and drop the extent end; shift moves keep the anchor, select the rectangle between
 * the two and store the new corner. Both are persistent indexes, so they follow row changes and
 * turn invalid when their cell is removed.
 */
#include "desktop/app/adapters/qml_table_view_selection_adapter.h"

#include "desktop/app/adapters/qml_name_table_view_item_selection_model.h"

#include <QAbstractItemModel>
#include <QItemSelectionModel>
#include <QUuid>

#include <algorithm>
#include <optional>

namespace {

constexpr int idRole = 260;

// A selection model can exist without an item model. The click and key methods dereference model()
// straight after this check.
bool usable(const QItemSelectionModel* selectionModel) {
    return selectionModel != nullptr && selectionModel->model() != nullptr;
}

// A selection range needs its top left and bottom right corners, while a shift selection may grow
// in any direction. Cells (4,3) and (2,5) give the range (2,3) to (4,5).
QItemSelection rectangle(const QAbstractItemModel& model, const QModelIndex& a, const QModelIndex& b) {
    return QItemSelection(model.index(std::min(a.row(), b.row()), std::min(a.column(), b.column())),
                          model.index(std::max(a.row(), b.row()), std::max(a.column(), b.column())));
}

// The cell an arrow key moves to from (row, column); none for other keys.
std::optional<QModelIndex> arrowTarget(int key, const QModelIndex& from,
                                       const QmlNameTableViewItemSelectionModel& selection) {
    const QAbstractItemModel& model = *selection.model();
    const int row = from.row();
    const int column = from.column();
    switch (key) {
    case Qt::Key_Left: return model.index(row, selection.previousSelectableColumn(column));
    case Qt::Key_Up: return model.index(std::max(row - 1, 0), column);
    case Qt::Key_Right: return model.index(row, selection.nextSelectableColumn(column));
    case Qt::Key_Down: return model.index(std::min(row + 1, model.rowCount() - 1), column);
    // No value means the key is not an arrow, and callers then leave the selection alone. An arrow
    // at the top or bottom edge still yields a target, the same cell.
    default: return std::nullopt;
    }
}

} // namespace

QString
QmlTableViewSelectionAdapter::convertItemSelectionModelToString(const QItemSelectionModel* selectionModel) const {
    if (selectionModel == nullptr) return {};
    QModelIndexList indexes = selectionModel->selectedIndexes();
    // An invalid current index has no data and column -1, which is how "=-1" comes about when
    // there is no current cell either.
    if (indexes.isEmpty()) indexes.append(selectionModel->currentIndex());
    QString text;
    for (qsizetype i = 0; i < indexes.size(); ++i) {
        const QModelIndex& index = indexes[i];
        const QVariant id = index.data(idRole);
        // A string can also be convertible to QUuid, so the exact type is compared too. Only real
        // QUuid values get the braced form; string ids keep their own spelling.
        if (id.canConvert<QUuid>() && id.metaType() == QMetaType::fromType<QUuid>())
            text += id.toUuid().toString(QUuid::WithBraces);
        else
            text += id.toString();
        text += QLatin1Char('=') + QString::number(index.column());
        if (i + 1 < indexes.size()) text += QLatin1Char(',');
    }
    return text;
}

void QmlTableViewSelectionAdapter::setAnchor(const QModelIndex& index) {
    anchor_ = index;
    // An extent end left from an earlier shift selection would make the next shift-arrow continue
    // from there instead of from the new anchor.
    extentEnd_ = QPersistentModelIndex();
}

void QmlTableViewSelectionAdapter::normalClick(int row, int column, QItemSelectionModel* selectionModel) {
    if (!usable(selectionModel)) return;
    const QModelIndex target = selectionModel->model()->index(row, column);
    setAnchor(target);
    selectionModel->select(target, QItemSelectionModel::ClearAndSelect);
    // The Current flag alone contains no Select, Deselect or Toggle, so this call asks only for
    // the current cell to move, not for another selection.
    selectionModel->setCurrentIndex(target, QItemSelectionModel::Current);
}

// Neither the anchor nor the current cell moves here, so repeated shift-clicks pivot on one cell.
// With the anchor at (1,1), a shift-click on (3,2) selects rows 1 to 3 and columns 1 to 2; one on
// (0,1) then selects rows 0 to 1 of column 1.
void QmlTableViewSelectionAdapter::shiftClick(int row, int column, QmlNameTableViewItemSelectionModel* selectionModel) {
    if (!usable(selectionModel)) return;
    if (!anchor_.isValid()) {
        normalClick(row, column, selectionModel);
        return;
    }
    const QAbstractItemModel& model = *selectionModel->model();
    const QModelIndex target = model.index(row, column);
    selectionModel->select(rectangle(model, anchor_, target), QItemSelectionModel::ClearAndSelect);
    // Lets a following shift-arrow go on from the clicked corner.
    extentEnd_ = target;
}

void QmlTableViewSelectionAdapter::arrowKey(int key, QmlNameTableViewItemSelectionModel* selectionModel) {
    if (!usable(selectionModel)) return;
    const QAbstractItemModel& model = *selectionModel->model();
    const QModelIndex current = selectionModel->currentIndex();
    if (!current.isValid()) {
        const QModelIndex first = model.index(0, selectionModel->nextSelectableColumn(0));
        selectionModel->select(first, QItemSelectionModel::ClearAndSelect);
        selectionModel->setCurrentIndex(first, QItemSelectionModel::Current);
        return;
    }
    const std::optional<QModelIndex> target = arrowTarget(key, current, *selectionModel);
    if (!target) return;
    selectionModel->clearSelection();
    selectionModel->select(*target, QItemSelectionModel::ClearAndSelect);
    selectionModel->setCurrentIndex(*target, QItemSelectionModel::Current);
    setAnchor(*target);
}

void QmlTableViewSelectionAdapter::shiftArrow(int key, QmlNameTableViewItemSelectionModel* selectionModel) {
    if (!usable(selectionModel) || !anchor_.isValid()) return;
    // The first shift-arrow steps from the anchor, later ones from the last corner. From anchor
    // (2,2), Down twice selects rows 2 to 4, and Up then shrinks that to rows 2 to 3.
    const QModelIndex from = extentEnd_.isValid() ? QModelIndex(extentEnd_) : QModelIndex(anchor_);
    const std::optional<QModelIndex> target = arrowTarget(key, from, *selectionModel);
    if (!target) return;
    selectionModel->select(rectangle(*selectionModel->model(), anchor_, *target), QItemSelectionModel::ClearAndSelect);
    extentEnd_ = *target;
}

void QmlTableViewSelectionAdapter::tabNavigate(int direction, QmlNameTableViewItemSelectionModel* selectionModel) {
    if (!usable(selectionModel)) return;
    const QAbstractItemModel& model = *selectionModel->model();
    const int rows = model.rowCount();
    const int columns = model.columnCount();
    // Without columns no column is selectable and the walk below would
    // never end; only +1 and -1 are steps.
    if (columns <= 0 || rows <= 0 || (direction != 1 && direction != -1)) return;
    QModelIndex current = selectionModel->currentIndex();
    if (!current.isValid()) current = model.index(0, 0);
    // The first step may leave the table, and the loop wraps it only if isColumnSelectable refuses
    // that column. With five columns, a step forward from column 4 gives 5; when refused it
    // becomes 6, which wraps to column 0 of the next row. Backward from column 0 mirrors this and
    // wraps to column 4 of the previous row.
    int column = current.column() + direction;
    int row = current.row();
    // Bounded: one full pass over every cell of the table finds column 0.
    for (qint64 steps = 0; !selectionModel->isColumnSelectable(column) && steps <= qint64(rows + 1) * (columns + 1);
         ++steps) {
        column += direction;
        if (column >= columns) {
            column = 0;
            ++row;
        } else if (column < 0) {
            column = columns - 1;
            --row;
        }
    }
    // Wrapping past the last or first row leaves row at rows or -1. The clamp returns to the edge
    // row but keeps the wrapped column.
    row = std::clamp(row, 0, rows - 1);
    const QModelIndex target = model.index(row, column);
    setAnchor(target);
    selectionModel->setCurrentIndex(target, QItemSelectionModel::Current);
    selectionModel->select(target, QItemSelectionModel::ClearAndSelect);
}

void QmlTableViewSelectionAdapter::rightClick(int row, int col, QItemSelectionModel* selectionModel) {
    if (!usable(selectionModel)) return;
    const QModelIndex target = selectionModel->model()->index(row, col);
    // A right-click inside the selection keeps all of it, together with the anchor and the current
    // cell.
    if (selectionModel->isSelected(target)) return;
    selectionModel->clearSelection();
    selectionModel->select(target, QItemSelectionModel::SelectCurrent);
    setAnchor(target);
    selectionModel->setCurrentIndex(target, QItemSelectionModel::Current);
}

void QmlTableViewSelectionAdapter::selectAll(QItemSelectionModel* selectionModel) const {
    if (!usable(selectionModel)) return;
    const QAbstractItemModel& model = *selectionModel->model();
    // An empty model has no corner cells to build the range from.
    if (model.rowCount() <= 0 || model.columnCount() <= 0) return;
    selectionModel->select(
        QItemSelection(model.index(0, 0), model.index(model.rowCount() - 1, model.columnCount() - 1)),
        QItemSelectionModel::ClearAndSelect);
}
