/*
 * Keeps a filtered, ordered view of a flat source in m_rows, a table of which source row each
 * proxy row shows. Source signals arrive at the handlers connected in setSourceModel, which test
 * rows with acceptsRow, order them with before and then change the table. Small changes go through
 * removeRuns, insertRows and placeRow, which signal just the rows touched, while a new order goes
 * through beginRelayout and endRelayout. Rows are taken out before others are put in, since places
 * are found by binary search in the table as it stands.
 */
#include "desktop/models/row_placing_proxy_model.h"

#include "desktop/models/entity_list_model_base.h"

#include <algorithm>

namespace tavro_desktopclient {

namespace {

// Up to this many source rows are found in the table one by one; more are
// found with one pass over all shown rows.
constexpr int kRowsFoundOneByOne = 32;

} // namespace

void RowPlacingProxyModel::setSourceModel(QAbstractItemModel* source) {
    beginResetModel();
    // Without this an earlier source that lives on would still change the rows, with row numbers
    // that mean nothing in the new one.
    for (const QMetaObject::Connection& connection : std::as_const(m_connections)) disconnect(connection);
    m_connections.clear();
    QAbstractProxyModel::setSourceModel(source);
    if (source) {
        using Model = QAbstractItemModel;
        using Self = RowPlacingProxyModel;
        const auto relayout = [this] { sourceLayoutAboutToBeChanged(); };
        const auto relaidOut = [this] { sourceLayoutChanged(); };
        const auto reset = [this] { sourceAboutToBeReset(); };
        const auto wasReset = [this] { sourceReset(); };
        m_connections = {
            connect(source, &Model::dataChanged, this, &Self::sourceDataChanged),
            connect(source, &Model::rowsInserted, this, &Self::sourceRowsInserted),
            connect(source, &Model::rowsAboutToBeRemoved, this, &Self::sourceRowsAboutToBeRemoved),
            connect(source, &Model::rowsRemoved, this, &Self::sourceRowsRemoved),
            // Moved source rows take their places anew.
            connect(source, &Model::rowsAboutToBeMoved, this, relayout),
            connect(source, &Model::rowsMoved, this, relaidOut),
            connect(source, &Model::layoutAboutToBeChanged, this, relayout),
            connect(source, &Model::layoutChanged, this, relaidOut),
            connect(source, &Model::modelAboutToBeReset, this, reset),
            connect(source, &Model::modelReset, this, wasReset),
            // The rows' columns are the source's: a change of them is a reset.
            connect(source, &Model::columnsAboutToBeInserted, this, reset),
            connect(source, &Model::columnsInserted, this, wasReset),
            connect(source, &Model::columnsAboutToBeRemoved, this, reset),
            connect(source, &Model::columnsRemoved, this, wasReset),
            connect(source, &Model::columnsAboutToBeMoved, this, reset),
            connect(source, &Model::columnsMoved, this, wasReset),
            connect(source, &QObject::destroyed, this,
                    [this] {
                        // The source is going away, so the table is emptied without asking it for
                        // rows or running the filter.
                        beginResetModel();
                        m_rows.assign({}, 0);
                        endResetModel();
                    }),
        };
        if (auto* list = qobject_cast<EntityListModelBase*>(source))
            m_connections << connect(list, &EntityListModelBase::resort, this, [this] { sourceResorted(); });
    }
    // The table is told the full source count too, as it also answers for source rows that the
    // filter hides.
    m_rows.assign(placedRows(), source ? source->rowCount() : 0);
    endResetModel();
}

QModelIndex RowPlacingProxyModel::index(int row, int column, const QModelIndex& parent) const {
    if (parent.isValid() || row < 0 || row >= m_rows.size() || column < 0 || column >= columnCount()) return {};
    return createIndex(row, column);
}

QModelIndex RowPlacingProxyModel::parent(const QModelIndex&) const { return {}; }

QModelIndex RowPlacingProxyModel::sibling(int row, int column, const QModelIndex&) const { return index(row, column); }

int RowPlacingProxyModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_rows.size(); }

int RowPlacingProxyModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() || !sourceModel() ? 0 : sourceModel()->columnCount();
}

bool RowPlacingProxyModel::hasChildren(const QModelIndex& parent) const {
    return !parent.isValid() && rowCount() > 0 && columnCount() > 0;
}

QModelIndex RowPlacingProxyModel::mapToSource(const QModelIndex& proxyIndex) const {
    // The row check covers an index kept from before rows were removed, which would otherwise read
    // past the table.
    if (!proxyIndex.isValid() || proxyIndex.model() != this || !sourceModel() || proxyIndex.row() >= m_rows.size())
        return {};
    return sourceModel()->index(m_rows.sourceAt(proxyIndex.row()), proxyIndex.column());
}

QModelIndex RowPlacingProxyModel::mapFromSource(const QModelIndex& sourceIndex) const {
    if (!sourceIndex.isValid() || sourceIndex.model() != sourceModel() || sourceIndex.parent().isValid()) return {};
    // A source row that the filter hides has no proxy row and maps to an invalid index.
    const int row = m_rows.proxyRowOf(sourceIndex.row());
    return row < 0 ? QModelIndex() : createIndex(row, sourceIndex.column());
}

void RowPlacingProxyModel::sort(int column, Qt::SortOrder order) {
    if (column == m_sortColumn && order == m_sortOrder) return;
    m_sortColumn = column;
    m_sortOrder = order;
    resortShownRows();
}

void RowPlacingProxyModel::resortShownRows() {
    // The rows shown are sorted as they stand: equal rows keep their order.
    beginRelayout(QAbstractItemModel::VerticalSortHint);
    // Starts from the rows shown, so the filter is not run. With a negative sort column, orderRows
    // puts them back by source row number.
    std::vector<int> rows = m_rows.rows();
    orderRows(rows);
    m_rows.assign(rows, m_rows.sourceCount());
    endRelayout(QAbstractItemModel::VerticalSortHint);
}

void RowPlacingProxyModel::invalidate() {
    beginRelayout(QAbstractItemModel::NoLayoutChangeHint);
    m_rows.assign(placedRows(), sourceModel() ? sourceModel()->rowCount() : 0);
    endRelayout(QAbstractItemModel::NoLayoutChangeHint);
}

void RowPlacingProxyModel::invalidateFilter() {
    std::vector<int> leaving;
    std::vector<int> coming;
    // Both lists are gathered before the table changes, because isShown must answer for the old
    // state.
    for (int row = 0; row < m_rows.sourceCount(); ++row) {
        const bool accepted = acceptsRow(row, {});
        if (accepted != m_rows.isShown(row)) (accepted ? coming : leaving).push_back(row);
    }
    removeRuns(proxyRowsOf(leaving));
    insertRows(std::move(coming));
}

void RowPlacingProxyModel::retestAndResort() {
    // Rows that come in may be placed among rows whose values are out of order by now; the sort
    // after it puts them right. While unsorted, places depend on source row numbers alone and no
    // sort is needed.
    invalidateFilter();
    if (isSorted()) resortShownRows();
}

bool RowPlacingProxyModel::before(int a, int b) const {
    const bool ascending = m_sortOrder == Qt::AscendingOrder;
    if (!isSorted()) return ascending ? a < b : b < a;
    const QModelIndex left = sourceModel()->index(a, m_sortColumn);
    const QModelIndex right = sourceModel()->index(b, m_sortColumn);
    // Descending order swaps the arguments instead of negating the result. Equal rows then go
    // before each other in neither direction, which std::stable_sort needs and which keeps ties in
    // place.
    return ascending ? lessThan(left, right) : lessThan(right, left);
}

std::vector<int> RowPlacingProxyModel::placedRows() {
    std::vector<int> rows;
    const int count = sourceModel() ? sourceModel()->rowCount() : 0;
    // Candidates are gathered in source order, so rows that compare equal end up in source order
    // after the stable sort.
    for (int row = 0; row < count; ++row)
        if (acceptsRow(row, {})) rows.push_back(row);
    orderRows(rows);
    return rows;
}

void RowPlacingProxyModel::orderRows(std::vector<int>& rows) const {
    std::stable_sort(rows.begin(), rows.end(), [this](int a, int b) { return before(a, b); });
}

int RowPlacingProxyModel::placeAmong(int from, int sourceRow) const {
    // After the rows it does not go before: equal rows keep their order.
    int end = m_rows.size();
    // The rows from `from` on must be in order already. Placing a 3 among 1, 3, 3, 5 looks at the
    // second 3 and goes right, looks at the 5 and goes left, and returns 3, the place after both
    // equal rows.
    while (from < end) {
        const int middle = from + (end - from) / 2;
        if (before(sourceRow, m_rows.sourceAt(middle)))
            end = middle;
        else
            from = middle + 1;
    }
    return from;
}

void RowPlacingProxyModel::sourceDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                             const QList<int>& roles) {
    if (!topLeft.isValid() || topLeft.parent().isValid()) return;
    std::vector<int> leaving;
    std::vector<int> coming;
    std::vector<int> changed;
    const int last = std::min(bottomRight.row(), m_rows.sourceCount() - 1);
    // Sorts the touched rows into three groups: those that now pass, those that no longer pass,
    // and those shown before and after. Rows hidden before and after need nothing.
    for (int row = topLeft.row(); row <= last; ++row) {
        const bool accepted = acceptsRow(row, {});
        const bool shown = m_rows.isShown(row);
        if (shown != accepted)
            (accepted ? coming : leaving).push_back(row);
        else if (shown)
            changed.push_back(row);
    }
    removeRuns(proxyRowsOf(leaving));
    // Looked up after the removal, which shifts the proxy rows behind it.
    std::vector<int> changedRows = proxyRowsOf(changed);
    if (isSorted()) {
        const bool inOrder =
            std::all_of(changedRows.begin(), changedRows.end(), [this](int row) { return sitsInOrder(row); });
        // One row out of place is moved alone. placeRow reports its data as changed itself, so the
        // list is cleared to keep the loop below from reporting it twice.
        if (!inOrder && changed.size() == 1) {
            placeRow(changed.front(), changedRows.front());
            changedRows.clear();
        } else if (!inOrder) {
            // Many rows out of order: one relayout, as a sort.
            resortShownRows();
            changedRows = proxyRowsOf(changed);
        }
    }
    // The changed rows' data, by runs of neighbouring rows.
    for (std::size_t first = 0; first < changedRows.size();) {
        // Changed rows 2, 3, 4 and 7 give two signals, one for 2 to 4 and one for 7.
        std::size_t end = first + 1;
        while (end < changedRows.size() && changedRows[end] == changedRows[end - 1] + 1) ++end;
        emit dataChanged(index(changedRows[first], topLeft.column()), index(changedRows[end - 1], bottomRight.column()),
                         roles);
        first = end;
    }
    // Comes last: the search for places needs the shown rows in order, and inserting earlier would
    // shift the proxy rows reported above.
    insertRows(std::move(coming));
}

void RowPlacingProxyModel::sourceRowsInserted(const QModelIndex& parent, int first, int last) {
    if (parent.isValid()) return;
    // The source has its new rows already, so the table must renumber first; otherwise the row
    // numbers tested and placed below would not match its own.
    m_rows.insertSourceRows(first, last - first + 1);
    std::vector<int> coming;
    for (int row = first; row <= last; ++row)
        if (acceptsRow(row, {})) coming.push_back(row);
    insertRows(std::move(coming));
}

void RowPlacingProxyModel::sourceRowsAboutToBeRemoved(const QModelIndex& parent, int first, int last) {
    if (parent.isValid()) return;
    last = std::min(last, m_rows.sourceCount() - 1);
    std::vector<int> leaving;
    for (int row = first; row <= last; ++row)
        if (m_rows.isShown(row)) leaving.push_back(row);
    // The rows leave the proxy while the source still holds them, so that a view reacting to the
    // removal can still read them. The source row numbers close up later, in sourceRowsRemoved.
    removeRuns(proxyRowsOf(leaving));
}

void RowPlacingProxyModel::sourceRowsRemoved(const QModelIndex& parent, int first, int last) {
    if (parent.isValid()) return;
    m_rows.removeSourceRows(first, std::min(last, m_rows.sourceCount() - 1) - first + 1);
}

void RowPlacingProxyModel::sourceLayoutAboutToBeChanged() {
    // The flag pairs the two signals: a second announcement before the change arrives is ignored,
    // and so is a change that was never announced. A relayout is thus begun and ended once.
    if (m_relayingOut) return;
    m_relayingOut = true;
    beginRelayout(QAbstractItemModel::NoLayoutChangeHint);
}

void RowPlacingProxyModel::sourceLayoutChanged() {
    if (!m_relayingOut) return;
    m_relayingOut = false;
    m_rows.assign(placedRows(), sourceModel()->rowCount());
    endRelayout(QAbstractItemModel::NoLayoutChangeHint);
}

void RowPlacingProxyModel::sourceAboutToBeReset() { beginResetModel(); }

void RowPlacingProxyModel::sourceReset() {
    m_rows.assign(placedRows(), sourceModel()->rowCount());
    endResetModel();
}

std::vector<int> RowPlacingProxyModel::proxyRowsOf(const std::vector<int>& sourceRows) const {
    std::vector<int> proxyRows;
    // Both ways return ascending proxy rows, which removeRuns and the run loop in
    // sourceDataChanged rely on to find neighbours.
    if (static_cast<int>(sourceRows.size()) <= kRowsFoundOneByOne) {
        for (const int row : sourceRows) proxyRows.push_back(m_rows.proxyRowOf(row));
        std::sort(proxyRows.begin(), proxyRows.end());
        return proxyRows;
    }
    // Marks the wanted source rows, then walks the shown rows in proxy order. With source rows 5,
    // 2, 9 shown and 9 and 5 wanted, the result is 0, 2 and needs no sort.
    std::vector<char> wanted(static_cast<std::size_t>(m_rows.sourceCount()), 0);
    for (const int row : sourceRows) wanted[static_cast<std::size_t>(row)] = 1;
    const std::vector<int> shown = m_rows.rows();
    for (int proxyRow = 0; proxyRow < static_cast<int>(shown.size()); ++proxyRow)
        if (wanted[static_cast<std::size_t>(shown[static_cast<std::size_t>(proxyRow)])]) proxyRows.push_back(proxyRow);
    return proxyRows;
}

void RowPlacingProxyModel::removeRuns(const std::vector<int>& proxyRows) {
    // Going from the end keeps the smaller row numbers valid: for 1, 2, 5 it removes 5 first, then
    // 1 to 2 as one run.
    for (std::size_t end = proxyRows.size(); end > 0;) {
        std::size_t first = end - 1;
        while (first > 0 && proxyRows[first - 1] == proxyRows[first] - 1) --first;
        const int from = proxyRows[first];
        const int to = proxyRows[end - 1];
        beginRemoveRows({}, from, to);
        m_rows.remove(from, to - from + 1);
        endRemoveRows();
        end = first;
    }
}

void RowPlacingProxyModel::insertRows(std::vector<int> sourceRows) {
    if (sourceRows.empty()) return;
    orderRows(sourceRows);
    // Rows in order go to places in order: each search starts at the last
    // place, and rows going to one place go in as one run.
    struct Run {
        int at;
        std::vector<int> rows;
    };
    std::vector<Run> runs;
    int from = 0;
    // With values 10, 20, 30 shown and 12, 14, 25 coming in, 12 and 14 both go to place 1 and 25
    // to place 2, which makes two runs. Each place counts in the table before any insertion.
    for (const int row : sourceRows) {
        from = placeAmong(from, row);
        if (runs.empty() || runs.back().at != from) runs.push_back({from, {}});
        runs.back().rows.push_back(row);
    }
    // The last run first, so that the places found stay right.
    for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
        beginInsertRows({}, run->at, run->at + static_cast<int>(run->rows.size()) - 1);
        m_rows.insert(run->at, run->rows);
        endInsertRows();
    }
}

void RowPlacingProxyModel::placeRow(int sourceRow, int from) {
    emit rowAboutToBePlaced(from);
    beginRemoveRows({}, from, from);
    m_rows.remove(from, 1);
    endRemoveRows();
    // Searched once the row is out, as placeAmong expects. Moving the 40 in 10, 40, 20, 30
    // searches 10, 20, 30 and gives 3, which is also its final row.
    const int to = placeAmong(0, sourceRow);
    beginInsertRows({}, to, to);
    m_rows.insert(to, {sourceRow});
    endInsertRows();
    // Views are told the re-placed row's data changed, as for a row that
    // stays.
    emit dataChanged(index(to, 0), index(to, columnCount() - 1));
    emit rowPlaced(from, to);
}

bool RowPlacingProxyModel::sitsInOrder(int proxyRow) const {
    const int self = m_rows.sourceAt(proxyRow);
    // Only a strict "goes before" counts as out of order, so a row equal to a neighbour stays
    // where it is.
    if (proxyRow > 0 && before(self, m_rows.sourceAt(proxyRow - 1))) return false;
    return proxyRow + 1 >= m_rows.size() || !before(m_rows.sourceAt(proxyRow + 1), self);
}

void RowPlacingProxyModel::beginRelayout(QAbstractItemModel::LayoutChangeHint hint) {
    emit layoutAboutToBeChanged({}, hint);
    // Read after the signal, since views may create persistent indexes in answer to it. The table
    // must still hold the old order here, or mapToSource would pair them with the wrong source
    // rows.
    m_heldIndexes = persistentIndexList();
    m_heldSources.clear();
    for (const QModelIndex& held : std::as_const(m_heldIndexes)) m_heldSources << mapToSource(held);
}

void RowPlacingProxyModel::endRelayout(QAbstractItemModel::LayoutChangeHint hint) {
    for (qsizetype i = 0; i < m_heldIndexes.size(); ++i)
        changePersistentIndex(m_heldIndexes.at(i), mapFromSource(m_heldSources.at(i)));
    m_heldIndexes.clear();
    m_heldSources.clear();
    emit layoutChanged({}, hint);
}

} // namespace tavro_desktopclient
