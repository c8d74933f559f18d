#pragma once
// A filtered, sorted proxy of a flat list that re-places one changed source
// row alone. Its rows live in a ProxyRowTable, so a row taken out or put in
// costs about the same at any list size. A list told of one entity's change
// (see EntityListModelBase::updateEntity) signals that row alone: a row that
// no longer sits between its neighbours is taken out and put back at its
// binary-searched place. Views see one removal and one insertion, then the
// row's data changed; the filter runs for no other row. A row that stays
// sees its data changed only.
//
// Until sort is called the rows keep their source order. A change of the
// source's rows places the rows that came in (in order, or in source order
// while unsorted) and drops those that left; a relayout or reset of the
// source tests and orders every row anew. invalidate does that too, as a
// relayout; invalidateFilter tests every row again and signals the rows
// that leave or come in. Subclasses filter with acceptsRow and order with
// lessThan (of two source indexes).
//
// Main thread only, like its source model.

#include "desktop/models/proxy_row_table.h"

#include <QAbstractProxyModel>
#include <QList>
#include <QMetaObject>
#include <QPersistentModelIndex>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace tavro_desktopclient {

class RowPlacingProxyModel : public QAbstractProxyModel {
    Q_OBJECT
    QML_ANONYMOUS
public:
    using QAbstractProxyModel::QAbstractProxyModel;

    void setSourceModel(QAbstractItemModel* source) override;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    QModelIndex sibling(int row, int column, const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QModelIndex mapToSource(const QModelIndex& proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex& sourceIndex) const override;

    // Orders the rows by lessThan (column 0 or more), or back in source
    // order (a negative column); the same order again changes nothing.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    int sortColumn() const { return m_sortColumn; }
    Qt::SortOrder sortOrder() const { return m_sortOrder; }

public slots:
    void invalidate();

signals:
    // The row at proxy row `from` is about to be re-placed (a removal and an
    // insertion), and was re-placed at `to`: a view that keeps its current
    // row by index takes it back there (see CurrentRowKeeper.qml).
    void rowAboutToBePlaced(int from);
    void rowPlaced(int from, int to);

protected:
    virtual bool acceptsRow(int sourceRow, const QModelIndex& sourceParent) const = 0;
    virtual bool lessThan(const QModelIndex& left, const QModelIndex& right) const = 0;
    // The source list asked its views for one re-sort of all rows
    // (EntityListModelBase::resort). Views that re-sort themselves then
    // leave it alone; a proxy that no view re-sorts does it here.
    virtual void sourceResorted() {}
    void invalidateFilter();
    // The rows' values changed: each is tested again (those that leave or
    // come in are signalled), and the rows shown are sorted as a sort, so a
    // view redraws the rows where they stand instead of building them anew.
    void retestAndResort();

private:
    bool isSorted() const { return m_sortColumn >= 0; }
    // Whether source row a goes before b in the proxy's order.
    bool before(int a, int b) const;
    // The accepted source rows, in order.
    std::vector<int> placedRows();
    void orderRows(std::vector<int>& rows) const;
    // Sorts the rows shown, as a relayout.
    void resortShownRows();
    // The proxy row, from `from` on, that an unshown source row goes to.
    int placeAmong(int from, int sourceRow) const;
    // The proxy rows of shown source rows, in order.
    std::vector<int> proxyRowsOf(const std::vector<int>& sourceRows) const;

    void sourceDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles);
    void sourceRowsInserted(const QModelIndex& parent, int first, int last);
    void sourceRowsAboutToBeRemoved(const QModelIndex& parent, int first, int last);
    void sourceRowsRemoved(const QModelIndex& parent, int first, int last);
    void sourceLayoutAboutToBeChanged();
    void sourceLayoutChanged();
    void sourceAboutToBeReset();
    void sourceReset();

    // Takes out the proxy rows of the given runs, each signalled, last first.
    void removeRuns(const std::vector<int>& proxyRows);
    // Shows source rows (not shown, accepted), each at its place.
    void insertRows(std::vector<int> sourceRows);
    // Re-places one shown source row that left its place.
    void placeRow(int sourceRow, int from);
    bool sitsInOrder(int proxyRow) const;

    // A relayout: persistent indexes follow their source rows.
    void beginRelayout(QAbstractItemModel::LayoutChangeHint hint);
    void endRelayout(QAbstractItemModel::LayoutChangeHint hint);

    ProxyRowTable m_rows;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    QList<QMetaObject::Connection> m_connections;
    // While relaying out: each persistent index and its source row.
    QModelIndexList m_heldIndexes;
    QList<QPersistentModelIndex> m_heldSources;
    bool m_relayingOut = false;
};

} // namespace tavro_desktopclient
