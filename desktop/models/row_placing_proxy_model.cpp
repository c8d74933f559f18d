#include "desktop/models/row_placing_proxy_model.h"

#include "desktop/models/entity_list_model_base.h"

namespace tavro_desktopclient {

void RowPlacingProxyModel::setSourceModel(QAbstractItemModel* source) {
    // Taken out before the base class handles the change, which puts the
    // row back at its binary-searched place; told as placed after that.
    disconnect(m_takeOut);
    disconnect(m_putBack);
    disconnect(m_resorted);
    m_placing = Placing::No;
    m_placedRow = -1;
    if (source)
        m_takeOut = connect(source, &QAbstractItemModel::dataChanged, this, &RowPlacingProxyModel::takeOutChangedRow);
    if (auto* list = qobject_cast<EntityListModelBase*>(source))
        m_resorted = connect(list, &EntityListModelBase::resort, this, [this] { sourceResorted(); });
    QSortFilterProxyModel::setSourceModel(source);
    if (source)
        m_putBack = connect(source, &QAbstractItemModel::dataChanged, this, &RowPlacingProxyModel::tellRowPlaced);
}

bool RowPlacingProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    if (m_placing == Placing::No || sourceParent.isValid()) return acceptsRow(sourceRow, sourceParent);
    if (sourceRow == m_placedRow) return m_placing == Placing::PuttingBack;
    if (const std::optional<bool> shown = shownRow(sourceRow)) return *shown;
    return mapFromSource(sourceModel()->index(sourceRow, 0, sourceParent)).isValid();
}

void RowPlacingProxyModel::takeOutChangedRow(const QModelIndex& topLeft, const QModelIndex& bottomRight) {
    if (m_placing != Placing::No || topLeft.parent().isValid() || topLeft.row() != bottomRight.row() ||
        sortColumn() < 0 || !dynamicSortFilter())
        return;
    const QModelIndex shown = mapFromSource(topLeft);
    // A row that comes in or leaves is placed or removed by the base class.
    if (!shown.isValid() || !acceptsRow(topLeft.row(), {}) || sitsInOrder(shown)) return;
    beforePlacing();
    m_placedFrom = shown.row();
    emit rowAboutToBePlaced(m_placedFrom);
    m_placedRow = topLeft.row();
    m_placing = Placing::TakingOut;
    invalidateRowsFilter();
    // The base class's own handling of this change finds the row unshown and
    // accepted: it inserts that one row, with a binary search of its place,
    // instead of a second pass of the filter over every row.
    m_placing = Placing::PuttingBack;
}

void RowPlacingProxyModel::tellRowPlaced(const QModelIndex& topLeft) {
    if (m_placing != Placing::PuttingBack || topLeft.parent().isValid() || topLeft.row() != m_placedRow) return;
    m_placing = Placing::No;
    m_placedRow = -1;
    const QModelIndex placedAt = mapFromSource(topLeft);
    // Views saw the row's data changed after its insertion before the base
    // class inserted it: they still do.
    if (placedAt.isValid()) emit dataChanged(placedAt, index(placedAt.row(), columnCount() - 1));
    emit rowPlaced(m_placedFrom, placedAt.isValid() ? placedAt.row() : -1);
}

bool RowPlacingProxyModel::sitsInOrder(const QModelIndex& proxyIndex) const {
    const int row = proxyIndex.row();
    const QModelIndex self = mapToSource(proxyIndex);
    const bool ascending = sortOrder() == Qt::AscendingOrder;
    const auto before = [this, ascending](const QModelIndex& a, const QModelIndex& b) {
        return ascending ? lessThan(a, b) : lessThan(b, a);
    };
    if (row > 0 && before(self, mapToSource(index(row - 1, 0)))) return false;
    return row + 1 >= rowCount() || !before(mapToSource(index(row + 1, 0)), self);
}

} // namespace tavro_desktopclient
