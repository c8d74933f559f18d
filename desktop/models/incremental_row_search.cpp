#include "desktop/models/incremental_row_search.h"

namespace tavro_desktopclient {

void RowSearchMemory::follow(QAbstractItemModel* source) {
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
        QObject::connect(source, &QAbstractItemModel::dataChanged, drop),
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

RowSearchMemory::Reuse RowSearchMemory::reuseFor(const QString& query, bool reusable) const {
    if (!reusable || !m_matchedKnown) return Reuse::Nothing;
    if (query == m_testedQuery) return Reuse::Everything;
    if (query.startsWith(m_testedQuery)) return Reuse::Unmatched;
    if (m_testedQuery.startsWith(query)) return Reuse::Matched;
    return Reuse::Nothing;
}

bool RowSearchMemory::storeAccepted(std::vector<char>&& accepted) {
    const bool changed = !m_acceptedKnown || accepted != m_accepted;
    m_accepted = std::move(accepted);
    m_acceptedKnown = true;
    return changed;
}

} // namespace tavro_desktopclient
