#include "desktop/models/entity_list_model_base.h"

#include "framework/model/entity.h"

#include <QMetaObject>
#include <QScopedValueRollback>
#include <QtGlobal>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <limits>
#include <utility>
#include <vector>

namespace tavro_desktopclient {

using dravikclient::Entity;

namespace {

// One pass of a least-significant-digit radix sort of `keys` into `sorted`.
template <class Key>
void sortByDigit(const std::vector<Key>& keys, std::vector<Key>& sorted, int shift, Key mask,
                 std::vector<std::uint32_t>& counts) {
    std::fill(counts.begin(), counts.end(), 0u);
    for (const Key key : keys) ++counts[static_cast<std::size_t>((key >> shift) & mask)];
    std::uint32_t start = 0;
    for (std::uint32_t& count : counts) start += std::exchange(count, start);
    for (const Key key : keys) sorted[counts[static_cast<std::size_t>((key >> shift) & mask)]++] = key;
}

// Whether two of the entries' keys are equal, found by sorting the keys
// as `Key`s on their `bits` low bits.
template <class Key, class KeyOf>
bool keysRepeat(const QList<EntityListModelBase::EntityPointer>& entries, const KeyOf& keyOf, int bits) {
    std::vector<Key> keys;
    keys.reserve(static_cast<std::size_t>(entries.size()));
    for (const auto& entry : entries) keys.push_back(static_cast<Key>(keyOf(entry)));
    // Digits of at most 12 bits: the counts stay in the first-level cache.
    const int passes = (bits + 11) / 12;
    const int digitBits = passes == 0 ? 1 : (bits + passes - 1) / passes;
    const Key mask = static_cast<Key>((Key{1} << digitBits) - 1);
    std::vector<Key> sorted(keys.size());
    std::vector<std::uint32_t> counts(std::size_t{1} << digitBits);
    for (int pass = 0; pass < passes; ++pass) {
        sortByDigit(keys, sorted, pass * digitBits, mask, counts);
        keys.swap(sorted);
    }
    return std::adjacent_find(keys.cbegin(), keys.cend()) != keys.cend();
}

// Whether an entity object occurs twice among `entries`. Their addresses are
// sorted over the bits where they differ: linear, in passes that walk arrays
// in order, where a hash set of tens of thousands of entries is probed at
// random far beyond the cache.
bool repeatsAnEntity(const QList<EntityListModelBase::EntityPointer>& entries) {
    if (entries.size() < 2) return false;
    if (entries.size() > qsizetype{std::numeric_limits<std::uint32_t>::max()}) return true; // checked by the set
    std::uintptr_t lowest = std::numeric_limits<std::uintptr_t>::max();
    std::uintptr_t highest = 0;
    std::uintptr_t anyBits = 0;
    for (const auto& entry : entries) {
        const auto address = reinterpret_cast<std::uintptr_t>(entry.data());
        lowest = std::min(lowest, address);
        highest = std::max(highest, address);
        anyBits |= address;
    }
    if (lowest == highest) return true;
    // Bits below the objects' common alignment are the same in every address.
    const int shift = std::countr_zero(anyBits | (std::uintptr_t{1} << 6));
    const std::uintptr_t range = (highest - lowest) >> shift;
    const int bits = std::bit_width(range);
    const auto keyOf = [lowest, shift](const EntityListModelBase::EntityPointer& entry) {
        return (reinterpret_cast<std::uintptr_t>(entry.data()) - lowest) >> shift;
    };
    return bits <= 32 ? keysRepeat<std::uint32_t>(entries, keyOf, bits)
                      : keysRepeat<std::uint64_t>(entries, keyOf, bits);
}

} // namespace

EntityListModelBase::EntityListModelBase(QObject* parent) : QAbstractListModel(parent) {}

EntityListModelBase::~EntityListModelBase() = default;

int EntityListModelBase::rowCount(const QModelIndex&) const {
    if (m_splitAt >= 0) return static_cast<int>(m_splitAt + m_keptTail.size());
    return static_cast<int>(m_visible.size());
}

QHash<int, QByteArray> EntityListModelBase::roleNames() const {
    return {{modelDataRole, QByteArrayLiteral("modelData")}};
}

Entity* EntityListModelBase::visibleEntityAt(int row) const {
    if (row < 0 || row >= rowCount()) return nullptr;
    if (m_splitAt >= 0)
        return row >= m_splitAt ? m_keptTail.at(m_keptTail.size() - 1 - (row - m_splitAt)).data()
                                : m_splitRows.at(row).data();
    return m_visible.at(row).data();
}

Entity* EntityListModelBase::sourceEntityAt(int row) const {
    settleSource();
    return row >= 0 && row < m_source.size() ? m_source.at(row).data() : nullptr;
}

int EntityListModelBase::visibleRowOf(const Entity* entity) const {
    if (!m_visibleRowsKept || m_rowShifts.size() > std::max<qsizetype>(64, m_visible.size() / 64)) indexVisibleRows();
    const auto placed = m_placedRows.constFind(entity);
    if (placed != m_placedRows.cend()) return shiftedRow(placed->row, placed->afterShifts);
    const int row = m_visibleRows.value(entity, -1);
    return row < 0 ? -1 : shiftedRow(row, 0);
}

const QHash<const Entity*, int>& EntityListModelBase::visibleRows() const {
    if (!m_visibleRowsKept || !m_rowShifts.isEmpty()) indexVisibleRows();
    return m_visibleRows;
}

void EntityListModelBase::addEntity(EntityPointer entity) {
    if (!entity) return;
    if (m_sourceSettled) {
        QSet<const Entity*>& objects = sourceObjects();
        if (objects.contains(entity.data())) return;
        objects.insert(entity.data());
        if (m_sourceIdsKept) ++m_sourceIds[entity->getId()];
    }
    // Moved in: the pointer made from the kind's own is the one kept, which
    // spares a reference count up and down per entity of a fill.
    m_source.append(std::move(entity));
    markDirty();
}

void EntityListModelBase::insertEntitySorted(const EntityPointer& entity, const Compare& compare) {
    settleSource();
    if (!entity || sourceIds().contains(entity->getId())) return;
    qsizetype position = m_source.size();
    for (qsizetype i = 0; i < m_source.size(); ++i) {
        const Entity* held = m_source.at(i).data();
        if (held && compare(held, entity.data()) > 0) {
            position = i;
            break;
        }
    }
    m_source.insert(position, entity);
    sourceObjects().insert(entity.data());
    ++m_sourceIds[entity->getId()];
    markDirty();
}

void EntityListModelBase::sortSource(const Comparator& less) {
    settleSource();
    if (m_source.isEmpty() || !less) return;
    std::stable_sort(m_source.begin(), m_source.end(),
                     [&less](const EntityPointer& a, const EntityPointer& b) { return less(a.data(), b.data()); });
    markDirty();
}

QHash<QUuid, int>& EntityListModelBase::sourceIds() {
    settleSource();
    if (!m_sourceIdsKept) {
        m_sourceIds.clear();
        m_sourceIds.reserve(m_source.size());
        for (const EntityPointer& entity : std::as_const(m_source)) ++m_sourceIds[entity->getId()];
        m_sourceIdsKept = true;
    }
    return m_sourceIds;
}

QSet<const Entity*>& EntityListModelBase::sourceObjects() {
    settleSource();
    if (!m_sourceObjectsKept) {
        m_sourceObjects.clear();
        m_sourceObjects.reserve(m_source.size());
        for (const EntityPointer& entity : std::as_const(m_source)) m_sourceObjects.insert(entity.data());
        m_sourceObjectsKept = true;
    }
    return m_sourceObjects;
}

void EntityListModelBase::forgetSource(const EntityPointer& entity) {
    if (m_sourceObjectsKept) m_sourceObjects.remove(entity.data());
    if (!m_sourceIdsKept) return;
    const auto id = m_sourceIds.find(entity->getId());
    if (id != m_sourceIds.end() && --id.value() == 0) m_sourceIds.erase(id);
}

void EntityListModelBase::removeAt(int position) {
    settleSource();
    if (position < 0 || position >= m_source.size()) return;
    forgetSource(m_source.at(position));
    m_source.removeAt(position);
    markDirty();
}

void EntityListModelBase::removeById(const QUuid& id) {
    if (!sourceIds().contains(id)) return;
    const auto found = std::find_if(m_source.cbegin(), m_source.cend(),
                                    [&id](const EntityPointer& entity) { return entity->getId() == id; });
    removeAt(static_cast<int>(found - m_source.cbegin()));
}

void EntityListModelBase::clear() {
    if (m_source.isEmpty()) return;
    m_source.clear();
    // The next fill starts from empty again: it appends unchecked.
    m_sourceSettled = false;
    m_sourceObjects.clear();
    m_sourceObjectsKept = false;
    m_sourceIds.clear();
    m_sourceIdsKept = false;
    markDirty();
}

void EntityListModelBase::settleSource() const {
    if (m_sourceSettled) return;
    m_sourceSettled = true;
    // Read without detaching: the rows may share the source's entries.
    if (!repeatsAnEntity(std::as_const(m_source))) return;
    m_sourceObjectsKept = true;
    m_sourceObjects.clear();
    m_sourceObjects.reserve(m_source.size());
    const auto isNew = [this](const EntityPointer& entity) {
        const qsizetype before = m_sourceObjects.size();
        m_sourceObjects.insert(entity.data());
        return m_sourceObjects.size() != before;
    };
    const QList<EntityPointer>& appended = std::as_const(m_source);
    qsizetype repeat = 0;
    while (repeat < appended.size() && isNew(appended.at(repeat))) ++repeat;
    if (repeat == appended.size()) return;
    // An entity put in twice stays where it was put in first.
    QList<EntityPointer> unique;
    unique.reserve(appended.size() - 1);
    unique.append(appended.cbegin(), appended.cbegin() + repeat);
    for (qsizetype i = repeat + 1; i < appended.size(); ++i)
        if (isNew(appended.at(i))) unique.append(appended.at(i));
    m_source = std::move(unique);
}

void EntityListModelBase::updateEntity(Entity* entity) {
    if (!entity) return;
    if (m_dirty || m_updating || m_splitAt >= 0 || m_secondFilter) {
        // Its row is signalled once the whole update has placed it.
        m_toldEntities.insert(entity);
        markDirty();
        return;
    }
    if (!sourceObjects().contains(entity)) return;
    try {
        const bool wanted = !m_filter || m_filter(entity);
        const int row = visibleRowOf(entity);
        if (row >= 0 && !wanted) {
            removeVisibleRow(row);
        } else if (row < 0 && wanted) {
            // A row coming in takes its place by the order; in source order
            // its place is its source position, which only the update knows.
            if (!m_comparator) {
                markDirty();
                m_toldEntities.insert(entity);
                return;
            }
            const auto source = std::find_if(m_source.cbegin(), m_source.cend(),
                                             [entity](const EntityPointer& held) { return held.data() == entity; });
            insertVisibleRow(*source);
        } else if (row >= 0) {
            const int place = m_comparator ? moveVisibleRowIfOutOfOrder(row) : row;
            // Proxies over the list filter and order by the same values:
            // told of this row alone, each re-tests and re-places only it.
            const QModelIndex changed = index(place);
            emit dataChanged(changed, changed, {modelDataRole});
        }
    } catch (const std::exception& error) {
        qWarning("List model row update dropped: %s", error.what());
    }
    reportCount();
}

qsizetype EntityListModelBase::placeFor(const Entity* entity, qsizetype skipped) const {
    // Binary search over the rows as if `skipped` were not among them.
    qsizetype low = 0;
    qsizetype high = m_visible.size() - (skipped >= 0 ? 1 : 0);
    while (low < high) {
        const qsizetype middle = low + (high - low) / 2;
        const qsizetype at = skipped >= 0 && middle >= skipped ? middle + 1 : middle;
        if (m_comparator(entity, m_visible.at(at).data()))
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

void EntityListModelBase::shiftVisibleRows(qsizetype from, int delta) {
    if (m_visibleRowsKept) m_rowShifts.append({from, delta});
}

void EntityListModelBase::placeVisibleRow(const Entity* entity, qsizetype row) {
    if (m_visibleRowsKept) m_placedRows.insert(entity, {static_cast<int>(row), m_rowShifts.size()});
}

int EntityListModelBase::shiftedRow(int row, qsizetype fromShift) const {
    for (qsizetype i = fromShift; i < m_rowShifts.size(); ++i)
        if (row >= m_rowShifts.at(i).from) row += m_rowShifts.at(i).delta;
    return row;
}

void EntityListModelBase::removeVisibleRow(int row) {
    beginRemoveRows(QModelIndex(), row, row);
    const Entity* entity = m_visible.at(row).data();
    m_visibleRows.remove(entity);
    m_placedRows.remove(entity);
    m_visible.removeAt(row);
    shiftVisibleRows(row + 1, -1);
    endRemoveRows();
}

void EntityListModelBase::insertVisibleRow(const EntityPointer& entity) {
    const qsizetype place = placeFor(entity.data(), -1);
    beginInsertRows(QModelIndex(), static_cast<int>(place), static_cast<int>(place));
    m_visible.insert(place, entity);
    shiftVisibleRows(place, 1);
    placeVisibleRow(entity.data(), place);
    endInsertRows();
}

int EntityListModelBase::moveVisibleRowIfOutOfOrder(int row) {
    const Entity* entity = m_visible.at(row).data();
    const bool afterPrevious = row == 0 || !m_comparator(entity, m_visible.at(row - 1).data());
    const bool beforeNext = row + 1 == m_visible.size() || !m_comparator(m_visible.at(row + 1).data(), entity);
    if (afterPrevious && beforeNext) return row;
    const qsizetype place = placeFor(entity, row);
    if (place == row) return row;
    // Qt names the destination as the row before which the moved row goes
    // in the list as it stands before the move.
    const int destination = static_cast<int>(place > row ? place + 1 : place);
    beginMoveRows(QModelIndex(), row, row, QModelIndex(), destination);
    m_visible.move(row, place);
    shiftVisibleRows(row + 1, -1);
    shiftVisibleRows(place, 1);
    placeVisibleRow(entity, place);
    endMoveRows();
    return static_cast<int>(place);
}

void EntityListModelBase::reportCount() {
    if (m_visible.size() == m_reportedCount) return;
    m_reportedCount = static_cast<int>(m_visible.size());
    emit countChanged();
}

void EntityListModelBase::markDirty() {
    m_dirty = true;
    queueUpdate();
}

void EntityListModelBase::requestUpdate() { markDirty(); }

void EntityListModelBase::updateNow() {
    m_dirty = true;
    doUpdate();
}

void EntityListModelBase::flushUpdate() { doUpdate(); }

void EntityListModelBase::queueUpdate() {
    // One pending call does the work of any number of changes made before it
    // runs, so a burst of changes posts one event.
    if (m_queued) return;
    m_queued = true;
    QMetaObject::invokeMethod(this, "doUpdate", Qt::QueuedConnection);
}

void EntityListModelBase::doUpdate() {
    if (m_updating) {
        // Asked for by a view while it handles this update's signals: the
        // rows are half-way, so it runs once this update is done.
        queueUpdate();
        return;
    }
    m_queued = false;
    if (!m_dirty) return;
    const QScopedValueRollback updating(m_updating, true);
    // Cleared first: a change made by a view while it handles the signals
    // below queues an update of its own instead of being lost.
    m_dirty = false;

    QList<EntityPointer> working;
    try {
        working = orderedAndFiltered();
    } catch (const std::exception& error) {
        // The update runs from the event loop: a filter or comparator that
        // throws leaves the rows as they are instead of ending the program.
        qWarning("List model update dropped: %s", error.what());
        return;
    }

    if (m_visible.isEmpty()) {
        fillRows(std::move(working));
    } else {
        // Indexed before any row moves: a view may look rows up while it
        // handles the removals, as it could before they began. Emptying the
        // list removes every row in one run and moves none, so a look-up made
        // then can still build the index from the rows as they stand.
        if (!working.isEmpty()) visibleRows();
        QHash<const Entity*, int> wanted;
        wanted.reserve(working.size());
        for (qsizetype i = 0; i < working.size(); ++i) wanted.insert(working.at(i).data(), static_cast<int>(i));
        removeRowsMissingFrom(wanted);
        if (!insertRowsMissingFrom(working, wanted)) {
            appendRowsMissingFrom(working);
            reorderAs(std::move(working), std::move(wanted));
        }
    }
    signalToldRows();
    reportCount();
}

void EntityListModelBase::signalToldRows() {
    if (m_toldEntities.isEmpty()) return;
    // Only looked up, never read: an entity told of may be gone by now.
    const QSet<const Entity*> told = std::exchange(m_toldEntities, {});
    for (const Entity* entity : told) {
        const int row = visibleRowOf(entity);
        if (row < 0) continue;
        const QModelIndex changed = index(row);
        emit dataChanged(changed, changed, {modelDataRole});
    }
}

QList<EntityListModelBase::EntityPointer> EntityListModelBase::orderedAndFiltered() const {
    settleSource();
    QList<EntityPointer> working = m_source;
    if (m_comparator) {
        std::stable_sort(working.begin(), working.end(), [this](const EntityPointer& a, const EntityPointer& b) {
            return m_comparator(a.data(), b.data());
        });
    }
    if (m_filter) working.removeIf([this](const EntityPointer& entity) { return !m_filter(entity.data()); });
    if (m_secondFilter) {
        const int left = static_cast<int>(working.size());
        working.removeIf([this, left](const EntityPointer& entity) { return !m_secondFilter(entity.data(), left); });
    }
    return working;
}

void EntityListModelBase::removeRowsMissingFrom(const QHash<const Entity*, int>& wanted) {
    // Removed from a plain list: the runs leave the rows behind them in place.
    m_splitRows = m_visible.take();
    m_splitAt = m_splitRows.size();
    m_keptTail.clear();
    for (qsizetype row = m_splitRows.size() - 1; row >= 0; --row) {
        if (wanted.contains(m_splitRows.at(row).data())) continue;
        const qsizetype last = row;
        while (row > 0 && !wanted.contains(m_splitRows.at(row - 1).data())) --row;
        const qsizetype first = row;
        for (qsizetype kept = m_splitAt - 1; kept > last; --kept) m_keptTail.append(std::move(m_splitRows[kept]));
        m_splitAt = last + 1;
        beginRemoveRows(QModelIndex(), static_cast<int>(first), static_cast<int>(last));
        m_splitAt = first;
        endRemoveRows();
    }
    // The rows kept behind the lowest removed run wait, reversed, in the kept
    // tail; the slots from m_splitAt on are removed or moved from.
    if (m_splitAt < m_splitRows.size()) {
        m_splitRows.resize(m_splitAt);
        m_splitRows.reserve(m_splitAt + m_keptTail.size());
        for (qsizetype i = m_keptTail.size() - 1; i >= 0; --i) m_splitRows.append(std::move(m_keptTail[i]));
    }
    m_visible.assign(std::exchange(m_splitRows, {}));
    m_splitAt = -1;
    m_keptTail.clear();
    indexVisibleRows();
}

void EntityListModelBase::indexVisibleRows() const {
    m_visibleRowsKept = true;
    m_rowShifts.clear();
    m_placedRows.clear();
    m_visibleRows.clear();
    // The rows as views see them, also while a removal has them apart.
    const int rows = rowCount();
    m_visibleRows.reserve(rows);
    for (int row = 0; row < rows; ++row) m_visibleRows.insert(visibleEntityAt(row), row);
}

void EntityListModelBase::fillRows(QList<EntityPointer> working) {
    if (working.isEmpty()) return;
    // Every row is new and already in its place: the update's list is moved
    // into the rows, and the rows are indexed only once something looks a row up, so a fill touches
    // each entity once and builds no index of them.
    beginInsertRows(QModelIndex(), 0, static_cast<int>(working.size()) - 1);
    m_visible.assign(std::move(working));
    m_visibleRows.clear();
    m_rowShifts.clear();
    m_placedRows.clear();
    m_visibleRowsKept = false;
    endInsertRows();
}

void EntityListModelBase::appendRowsMissingFrom(const QList<EntityPointer>& working) {
    // Counted first and appended after: no list of the new rows is built,
    // which at tens of thousands of rows costs more than a second look-up.
    const auto missing = [&rows = visibleRows()](const EntityPointer& entity) { return !rows.contains(entity.data()); };
    const auto added = std::count_if(working.cbegin(), working.cend(), missing);
    if (added == 0) return;
    const int first = static_cast<int>(m_visible.size());
    beginInsertRows(QModelIndex(), first, first + static_cast<int>(added) - 1);
    m_visibleRows.reserve(m_visible.size() + added);
    for (const EntityPointer& entity : working) {
        if (!missing(entity)) continue;
        m_visibleRows.insert(entity.data(), static_cast<int>(m_visible.size()));
        m_visible.append(entity);
    }
    endInsertRows();
}

bool EntityListModelBase::insertRowsMissingFrom(const QList<EntityPointer>& working, QHash<const Entity*, int>& rows) {
    // A view takes a few insertions row by row, where a layout change makes
    // it build every row it shows anew (a catalogue's rows, arriving a few
    // at a time, would cost that once per few).
    const qsizetype maxRuns = std::max<qsizetype>(64, working.size() / 64);
    const QHash<const Entity*, int>& kept = visibleRows();
    qsizetype runs = 0;
    int next = 0;
    for (qsizetype i = 0; i < working.size(); ++i) {
        const int row = kept.value(working.at(i).data(), -1);
        if (row < 0) {
            if (i == 0 || kept.contains(working.at(i - 1).data())) ++runs;
        } else if (row != next++) {
            return false;
        }
    }
    if (runs == 0 || runs > maxRuns) return runs == 0 && working.size() == m_visible.size();
    for (qsizetype i = 0; i < working.size();) {
        if (kept.contains(working.at(i).data()) && i < m_visible.size() && m_visible.at(i) == working.at(i)) {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < working.size() && !kept.contains(working.at(end).data())) ++end;
        beginInsertRows(QModelIndex(), static_cast<int>(i), static_cast<int>(end - 1));
        shiftVisibleRows(i, static_cast<int>(end - i));
        for (qsizetype row = i; row < end; ++row) {
            m_visible.insert(row, working.at(row));
            placeVisibleRow(working.at(row).data(), row);
        }
        endInsertRows();
        i = end;
    }
    m_visibleRows = std::move(rows);
    m_rowShifts.clear();
    m_placedRows.clear();
    m_visibleRowsKept = true;
    return true;
}

void EntityListModelBase::reorderAs(QList<EntityPointer> working, QHash<const Entity*, int>&& rows) {
    bool same = working.size() == m_visible.size();
    for (qsizetype row = 0; row < working.size() && same; ++row) same = working.at(row) == m_visible.at(row);
    if (same) return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::NoLayoutChangeHint);
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& index : before) {
        const Entity* entity = index.row() < m_visible.size() ? m_visible.at(index.row()).data() : nullptr;
        const int row = rows.value(entity, -1);
        after.append(row < 0 ? QModelIndex() : createIndex(row, index.column()));
    }
    m_visible.assign(std::move(working));
    m_visibleRows = std::move(rows);
    m_rowShifts.clear();
    m_placedRows.clear();
    m_visibleRowsKept = true;
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::NoLayoutChangeHint);
}

} // namespace tavro_desktopclient
