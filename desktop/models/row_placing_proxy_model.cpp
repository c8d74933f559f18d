#include "desktop/models/row_placing_proxy_model.h"

#include "desktop/models/entity_list_model_base.h"

#include <QScopedValueRollback>

namespace tavro_desktopclient {

void RowPlacingProxyModel::setSourceModel(QAbstractItemModel* source) {
    // Connected before the base class connects: the row is in its place by
    // the time the base class handles the change.
    disconnect(m_placeChanged);
    disconnect(m_resorted);
    if (source)
        m_placeChanged =
            connect(source, &QAbstractItemModel::dataChanged, this, &RowPlacingProxyModel::placeChangedRow);
    if (auto* list = qobject_cast<EntityListModelBase*>(source))
        m_resorted = connect(list, &EntityListModelBase::resort, this, [this] { sourceResorted(); });
    QSortFilterProxyModel::setSourceModel(source);
}

bool RowPlacingProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    if (m_placing == Placing::No || sourceParent.isValid()) return acceptsRow(sourceRow, sourceParent);
    if (sourceRow == m_placedRow) return m_placing == Placing::PuttingBack;
    if (const std::optional<bool> shown = shownRow(sourceRow)) return *shown;
    return mapFromSource(sourceModel()->index(sourceRow, 0, sourceParent)).isValid();
}

void RowPlacingProxyModel::placeChangedRow(const QModelIndex& topLeft, const QModelIndex& bottomRight) {
    if (m_placing != Placing::No || topLeft.parent().isValid() || topLeft.row() != bottomRight.row() ||
        sortColumn() < 0 || !dynamicSortFilter())
        return;
    const QModelIndex shown = mapFromSource(topLeft);
    // A row that comes in or leaves is placed or removed by the base class.
    if (!shown.isValid() || !acceptsRow(topLeft.row(), {}) || sitsInOrder(shown)) return;
    beforePlacing();
    const int from = shown.row();
    emit rowAboutToBePlaced(from);
    {
        const QScopedValueRollback placed(m_placedRow, topLeft.row());
        {
            const QScopedValueRollback placing(m_placing, Placing::TakingOut);
            invalidateRowsFilter();
        }
        const QScopedValueRollback placing(m_placing, Placing::PuttingBack);
        invalidateRowsFilter();
    }
    const QModelIndex placedAt = mapFromSource(topLeft);
    emit rowPlaced(from, placedAt.isValid() ? placedAt.row() : -1);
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
