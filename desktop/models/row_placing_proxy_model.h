#pragma once
// A sorted proxy that re-places one changed source row alone. Qt's own
// handling of a source row's dataChanged re-tests its filter but re-sorts
// only when the changed roles include the sort role, and then with a
// relayout of the whole list. A list told of one entity's change (see
// EntityListModelBase::updateEntity) signals that row alone: a row that no
// longer sits between its neighbours is first taken out by the base class's
// own handler of a changed row, run for it alone while the filter refuses
// it; then the base class's handling of the change finds it accepted and not
// shown, and inserts it at its binary-searched place. Views see one removal
// and one insertion, then the row's data changed; the filter runs for no
// other row. A row that stays sees its data changed only.
//
// Subclasses filter with acceptsRow instead of filterAcceptsRow.
//
// Main thread only, like its source model.

#include <QSortFilterProxyModel>

namespace tavro_desktopclient {

class RowPlacingProxyModel : public QSortFilterProxyModel {
    Q_OBJECT
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    void setSourceModel(QAbstractItemModel* source) override;

signals:
    // The row at proxy row `from` is about to be re-placed (a removal and an
    // insertion), and was re-placed at `to`: a view that keeps its current
    // row by index takes it back there (see CurrentRowKeeper.qml).
    void rowAboutToBePlaced(int from);
    void rowPlaced(int from, int to);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const final;
    virtual bool acceptsRow(int sourceRow, const QModelIndex& sourceParent) const = 0;
    // The source list asked its views for one re-sort of all rows
    // (EntityListModelBase::resort). Views that re-sort themselves then
    // leave it alone; a proxy that no view re-sorts does it here.
    virtual void sourceResorted() {}

private:
    void takeOutChangedRow(const QModelIndex& topLeft, const QModelIndex& bottomRight);
    void tellRowPlaced(const QModelIndex& topLeft);
    bool sitsInOrder(const QModelIndex& proxyIndex) const;

    enum class Placing { No, TakingOut, PuttingBack };
    Placing m_placing = Placing::No;
    // The source row being re-placed, and the proxy row it left.
    int m_placedRow = -1;
    int m_placedFrom = -1;
    QMetaObject::Connection m_takeOut;
    QMetaObject::Connection m_putBack;
    QMetaObject::Connection m_resorted;
};

} // namespace tavro_desktopclient
