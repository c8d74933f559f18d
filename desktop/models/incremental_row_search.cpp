/*
 * Remembers the per-row search results of one source model and discards them as that model
 * changes. Through the signals connected in follow, structural changes drop everything, while
 * changed data goes to forgetRows, which clears the named rows and the ranking. Before a new
 * search, reuseFor tells how far the results of the last tested query still serve, and
 * storeAccepted reports whether a new acceptance result differs from the old.
 */
#include "desktop/models/incremental_row_search.h"

namespace tavro_desktopclient {

void RowSearchMemory::follow(QAbstractItemModel* source) {
    // The lambdas are connected without a context object, so the former source would keep firing
    // them if its connections were not cut here.
    unfollow();
    forget();
    m_source = source;
    if (!source) return;
    const auto drop = [this] { forget(); };
    m_connections = {
        QObject::connect(source, &QAbstractItemModel::rowsAboutToBeInserted, drop),
        QObject::connect(source, &QAbstractItemModel::rowsAboutToBeRemoved, drop),
        QObject::connect(source, &QAbstractItemModel::rowsAboutToBeMoved, drop),
        QObject::connect(source, &QAbstractItemModel::layoutAboutToBeChanged, drop),
        QObject::connect(source, &QAbstractItemModel::modelAboutToBeReset, drop),
        QObject::connect(source, &QAbstractItemModel::dataChanged,
                         [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                             // Rows under a valid parent are numbered within that parent and would
                             // clear unrelated top-level entries.
                             if (topLeft.parent().isValid()) return;
                             forgetRows(topLeft.row(), bottomRight.row());
                         }),
        QObject::connect(source, &QObject::destroyed,
                         [this] {
                             forget();
                             m_source = nullptr;
                         }),
    };
}

void RowSearchMemory::unfollow() {
    for (const QMetaObject::Connection& connection : std::as_const(m_connections)) QObject::disconnect(connection);
    m_connections.clear();
}

void RowSearchMemory::forgetRows(int first, int last) {
    if (first < 0 || last < first) return;
    const auto from = static_cast<std::size_t>(first);
    const auto to = static_cast<std::size_t>(last) + 1;
    // The rows themselves (the entity objects) are the same; their texts and
    // order values are not.
    if (m_matchedKnown && to <= m_matched.size()) std::fill(m_matched.begin() + from, m_matched.begin() + to, untested);
    if (m_acceptedKnown && to <= m_accepted.size())
        std::fill(m_accepted.begin() + from, m_accepted.begin() + to, unknownAcceptance);
    m_rankKnown = false;
    m_rankHeld = true;
}

RowSearchMemory::Reuse RowSearchMemory::reuseFor(const QString& query, bool reusable) const {
    if (!reusable || !m_matchedKnown) return Reuse::Nothing;
    // Equality is tested first because startsWith also holds for equal strings. After "ab", the
    // query "abc" gives Unmatched and "a" gives Matched.
    if (query == m_testedQuery) return Reuse::Everything;
    if (query.startsWith(m_testedQuery)) return Reuse::Unmatched;
    if (m_testedQuery.startsWith(query)) return Reuse::Matched;
    return Reuse::Nothing;
}

bool RowSearchMemory::storeAccepted(std::vector<char>&& accepted) {
    // Must be compared before the move overwrites the old result. A row that forgetRows set to
    // unknownAcceptance counts as changed once it holds any other value.
    const bool changed = !m_acceptedKnown || accepted != m_accepted;
    m_accepted = std::move(accepted);
    m_acceptedKnown = true;
    return changed;
}

} // namespace tavro_desktopclient
