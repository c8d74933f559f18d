#pragma once

#include "desktop/models/chunked_row_list.h"

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QSet>
#include <QSharedPointer>
#include <QUuid>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace dravikclient {
class Entity;
}

namespace tavro_desktopclient {

// The list of entities behind a QML view. Handlers change the source list;
// every change only marks the model dirty and queues one update, which turns
// the source list into the visible rows (sorted by the comparator, then
// filtered) with row removals, one appended range and at most one layout
// change: never a reset and never dataChanged, since a delegate follows its
// entity's own signals (updateEntity alone signals its row's data changed,
// for the proxies over the list). Removed rows are announced in contiguous runs from the
// last to the first; a reorder moves every persistent index with its entity.
//
// Costs: membership and rows are hash look-ups; an update is O(n) plus the
// sort, however many rows it removes, adds or moves. An owner that changed
// one entity's sorted or filtered values may say so with updateEntity
// instead: its row stays, leaves, comes in or moves alone (one
// beginMoveRows, after a binary search of its new place), without a pass over
// the rows. The indexes a fill does
// not need (rows, identities, membership) are built, once, on their first
// look-up; a list filled from empty is checked for repeats the first time it
// is read.
//
// Main thread only: entities, models and their updates belong to it.
class EntityListModelBase : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(int length READ count NOTIFY countChanged)

public:
    using EntityPointer = QSharedPointer<dravikclient::Entity>;
    using Filter = std::function<bool(dravikclient::Entity*)>;
    using SecondFilter = std::function<bool(dravikclient::Entity*, int)>;
    using Comparator = std::function<bool(const dravikclient::Entity*, const dravikclient::Entity*)>;
    using Compare = std::function<int(const dravikclient::Entity*, const dravikclient::Entity*)>;

    static constexpr int modelDataRole = Qt::UserRole + 1;

    ~EntityListModelBase() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return rowCount(); }

    // Every entity put in, in the order it was put in, whatever the filters.
    const QList<EntityPointer>& getSourceList() const {
        settleSource();
        return m_source;
    }
    // Visible row of an entity object, or -1.
    int visibleRowOf(const dravikclient::Entity* entity) const;
    bool isDirty() const { return m_dirty; }

    void removeAt(int position);
    void removeById(const QUuid& id);
    void clear();

    // The values of one entity that the filter or the order read changed:
    // only its row is brought up to date, at once, and a row that stays is
    // signalled as changed, so that the proxies over the list re-test and
    // re-place that row alone (instead of a resort). With an update pending,
    // a second filter (which depends on the rows left) or no order to search
    // for a new row's place, it queues the whole update instead.
    void updateEntity(dravikclient::Entity* entity);

    void requestUpdate();
    void updateNow();
    void flushUpdate();
    void queueUpdate();

signals:
    void countChanged();
    // Never emitted by the model: owners emit it after changing values that
    // views sort or filter by in many rows at once (one entity's change is
    // told with updateEntity instead).
    void resort();

public slots:
    void doUpdate();

protected:
    explicit EntityListModelBase(QObject* parent);

    dravikclient::Entity* visibleEntityAt(int row) const;
    dravikclient::Entity* sourceEntityAt(int row) const;
    void addEntity(EntityPointer entity);
    void insertEntitySorted(const EntityPointer& entity, const Compare& compare);
    void sortSource(const Comparator& less);
    void setFilterFunction(Filter filter) { m_filter = std::move(filter); }
    void setSecondFilterFunction(SecondFilter filter) { m_secondFilter = std::move(filter); }
    void setComparatorFunction(Comparator comparator) { m_comparator = std::move(comparator); }

private:
    void markDirty();
    void settleSource() const;
    QList<EntityPointer> orderedAndFiltered() const;
    void removeRowsMissingFrom(const QHash<const dravikclient::Entity*, int>& wanted);
    void fillRows(QList<EntityPointer> working);
    void appendRowsMissingFrom(const QList<EntityPointer>& working);
    // The runs of new rows inserted where `working` has them, when the rows
    // kept stand in its order already and the runs are few; whether it did.
    bool insertRowsMissingFrom(const QList<EntityPointer>& working, QHash<const dravikclient::Entity*, int>& rows);
    void reorderAs(QList<EntityPointer> working, QHash<const dravikclient::Entity*, int>&& rows);
    QHash<QUuid, int>& sourceIds();
    QSet<const dravikclient::Entity*>& sourceObjects();
    void forgetSource(const EntityPointer& entity);
    void indexVisibleRows() const;
    // Row index upkeep of a one-row change: the rows from `from` on moved
    // by delta; a row put in at `row` is kept apart with the shifts it
    // already knows of.
    void shiftVisibleRows(qsizetype from, int delta);
    void placeVisibleRow(const dravikclient::Entity* entity, qsizetype row);
    int shiftedRow(int row, qsizetype fromShift) const;
    void removeVisibleRow(int row);
    void insertVisibleRow(const EntityPointer& entity);
    // The row's place after the move, if any.
    int moveVisibleRowIfOutOfOrder(int row);
    // The row before which entity goes among the visible rows other than
    // `skipped` (after its equals).
    qsizetype placeFor(const dravikclient::Entity* entity, qsizetype skipped) const;
    void reportCount();
    // The rows of the entities told of while an update was pending, once it
    // has placed them (rows the update moved are signalled by the move).
    void signalToldRows();
    const QHash<const dravikclient::Entity*, int>& visibleRows() const;

    int m_reportedCount = 0;
    bool m_dirty = false;
    bool m_queued = false;
    bool m_updating = false;
    // Mutable for settleSource only: a read of the source first drops the
    // repeated entries a fill from empty appended unchecked.
    mutable QList<EntityPointer> m_source;
    ChunkedRowList m_visible;
    Filter m_filter;
    SecondFilter m_secondFilter;
    Comparator m_comparator;

    // A list filled from empty (new, or cleared) only appends until it is
    // first read, which checks once, by sorting addresses, that no entity
    // was put in twice (and drops the repeats if one was). The set of the
    // source's entity objects is built, sized once, when an add or removal
    // first needs it: a fill of tens of thousands of rows probes no hash,
    // which at that size outruns the cache. From then on every add is
    // checked against the set.
    mutable bool m_sourceSettled = false;
    mutable QSet<const dravikclient::Entity*> m_sourceObjects;
    mutable bool m_sourceObjectsKept = false;
    // Identity -> number of source entries with it. Built the first time an
    // entity is looked up by identity and kept from then on, so a list that is
    // only filled and cleared never reads its entities' ids: at tens of
    // thousands of rows that index is the dearest part of each add.
    QHash<QUuid, int> m_sourceIds;
    bool m_sourceIdsKept = false;
    // Entity -> visible row; after a fill of an empty model it is built the
    // first time a row is looked up.
    mutable QHash<const dravikclient::Entity*, int> m_visibleRows;
    mutable bool m_visibleRowsKept = true;
    // One-row changes since the index was built: each shifts the rows from
    // a row on by one, and a look-up applies the shifts made after its entry.
    // Rows put in or moved since then are kept apart, with the number of
    // shifts they were placed after. Once the shifts outnumber a sixty-fourth
    // of the rows (at least 64) the next look-up builds the index again: a
    // change costs a constant share of a build, a look-up a bounded walk.
    struct RowShift {
        qsizetype from;
        int delta;
    };
    struct PlacedRow {
        int row;
        qsizetype afterShifts;
    };
    mutable QList<RowShift> m_rowShifts;
    mutable QHash<const dravikclient::Entity*, PlacedRow> m_placedRows;

    // Entities told of while an update was pending (see signalToldRows).
    QSet<const dravikclient::Entity*> m_toldEntities;

    // While rows are being removed, they are a plain list up to m_splitAt
    // and the rows after it are the kept tail, held in reverse order, so no
    // removal moves the rows behind it.
    qsizetype m_splitAt = -1;
    QList<EntityPointer> m_splitRows;
    QList<EntityPointer> m_keptTail;
};

} // namespace tavro_desktopclient
