#pragma once
// A sorted proxy that re-places one changed source row alone. Qt's own
// handling of a source row's dataChanged re-tests its filter but re-sorts
// only when the changed roles include the sort role, and then with a
// relayout of the whole list. A list told of one entity's change (see
// EntityListModelBase::updateEntity) signals that row alone: a row that no
// longer sits between its neighbours leaves before the base class handles
// the change, and the base class, finding it accepted and not shown, inserts
// it at its binary-searched place; views see one removal and one insertion,
// then the row's data changed. A row that stays sees its data changed only.
// While the row is taken out the other rows keep what the proxy shows: their
// filter is read from the current mapping, never run again.
//
// Subclasses filter with acceptsRow instead of filterAcceptsRow.
//
// Main thread only, like its source model.

#include <QSortFilterProxyModel>

#include <optional>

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
    // Whether the proxy shows a top-level source row, where the subclass
    // keeps that itself: read instead of the proxy's mapping, which costs a
    // hash probe a row, so that re-placing a row in tens of thousands stays
    // a walk over an array. Called from beforePlacing on.
    virtual std::optional<bool> shownRow(int /*sourceRow*/) const { return std::nullopt; }
    virtual void beforePlacing() {}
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
