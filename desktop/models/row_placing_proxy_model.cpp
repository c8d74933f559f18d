#include "desktop/models/row_placing_proxy_model.h"

#include "desktop/models/entity_list_model_base.h"

#include <QMetaMethod>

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
    if (m_placing == Placing::No || sourceParent.isValid() || sourceRow != m_placedRow)
        return acceptsRow(sourceRow, sourceParent);
    return m_placing == Placing::PuttingBack;
}

void RowPlacingProxyModel::takeOutChangedRow(const QModelIndex& topLeft, const QModelIndex& bottomRight) {
    if (m_placing != Placing::No || topLeft.parent().isValid() || topLeft.row() != bottomRight.row() ||
        sortColumn() < 0 || !dynamicSortFilter())
        return;
    const QModelIndex shown = mapFromSource(topLeft);
    // A row that comes in or leaves is placed or removed by the base class.
    if (!shown.isValid() || !acceptsRow(topLeft.row(), {}) || sitsInOrder(shown)) return;
    m_placedFrom = shown.row();
    emit rowAboutToBePlaced(m_placedFrom);
    m_placedRow = topLeft.row();
    m_placing = Placing::TakingOut;
    // The base class's handler of a source row's change, run for this row
    // while it is refused, removes that row alone. It is an undocumented
    // slot: were it missing, the base class would find the row shown and out
    // of order, and re-sort the list with a relayout, slower but right.
    static const QMetaMethod changedRowHandler =
        QSortFilterProxyModel::staticMetaObject.method(QSortFilterProxyModel::staticMetaObject.indexOfMethod(
            "_q_sourceDataChanged(QModelIndex,QModelIndex,QList<int>)"));
    if (changedRowHandler.isValid())
        changedRowHandler.invoke(this, Qt::DirectConnection, Q_ARG(QModelIndex, topLeft),
                                 Q_ARG(QModelIndex, bottomRight), Q_ARG(QList<int>, {}));
    // The base class's own handling of this change then finds the row
    // unshown and accepted: it inserts that one row at its binary-searched
    // place.
    m_placing = Placing::PuttingBack;
}

void RowPlacingProxyModel::tellRowPlaced(const QModelIndex& topLeft) {
    if (m_placing != Placing::PuttingBack || topLeft.parent().isValid() || topLeft.row() != m_placedRow) return;
    m_placing = Placing::No;
    m_placedRow = -1;
    const QModelIndex placedAt = mapFromSource(topLeft);
    // The base class signals no change of a row it inserts; views are told
    // the re-placed row's data changed, as for a row that stays.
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
