#include "desktop/models/told_rows.h"

#include <QCoreApplication>
#include <QHash>
#include <QMetaObject>
#include <QPointer>
#include <QSet>

#include <memory>
#include <utility>

namespace tavro_desktopclient {
namespace {

// The bursts' rows of one list, told once the main thread has caught up:
// alone while they are few, else as one re-sort.
struct BurstRows {
    QPointer<EntityListModelBase> list;
    bool every = false;
    QList<dravikclient::Entity*> entities; // looked up by the list, as ToldRows's
    QSet<const dravikclient::Entity*> added;
};

// The open burst, and the rows of those closed but not yet told. Main
// thread only.
struct OpenBurst {
    int depth = 0;
    bool tellQueued = false;
    QHash<const EntityListModelBase*, std::shared_ptr<BurstRows>> lists;
    QList<std::shared_ptr<BurstRows>> inOrder;
};

OpenBurst& openBurst() {
    static OpenBurst burst;
    return burst;
}

} // namespace

void ToldRows::add(dravikclient::Entity* entity) {
    if (!entity || m_every || m_added.contains(entity)) return;
    if (m_entities.size() == aloneAtMost) {
        // Past the limit nothing more is kept: the views re-sort.
        m_every = true;
        m_entities.clear();
        m_added.clear();
        return;
    }
    m_added.insert(entity);
    m_entities.append(entity);
}

void ToldRows::tell() {
    if (ToldRowsBurst::keep(*this)) return;
    tellNow();
}

void ToldRows::tellNow() {
    const bool every = std::exchange(m_every, false);
    const QList<dravikclient::Entity*> entities = std::exchange(m_entities, {});
    m_added.clear();
    if (!m_list) return;
    if (every) {
        emit m_list->resort();
        return;
    }
    for (dravikclient::Entity* entity : entities) m_list->updateEntity(entity);
}

void ToldRowsBurst::open() { ++openBurst().depth; }

bool ToldRowsBurst::isOpen() { return openBurst().depth > 0 || openBurst().tellQueued; }

bool ToldRowsBurst::keep(ToldRows& rows) {
    OpenBurst& burst = openBurst();
    if (burst.depth == 0 || !rows.m_list) return false;
    std::shared_ptr<BurstRows>& kept = burst.lists[rows.m_list.data()];
    // A list gone and another made at its address starts anew.
    if (!kept || kept->list != rows.m_list) {
        kept = std::make_shared<BurstRows>();
        kept->list = rows.m_list;
        burst.inOrder.append(kept);
    }
    if (std::exchange(rows.m_every, false)) kept->every = true;
    for (dravikclient::Entity* entity : std::exchange(rows.m_entities, {})) {
        if (kept->added.contains(entity)) continue;
        kept->added.insert(entity);
        kept->entities.append(entity);
    }
    rows.m_added.clear();
    return true;
}

void ToldRowsBurst::close() {
    OpenBurst& burst = openBurst();
    if (burst.depth == 0 || --burst.depth > 0) return;
    // Told behind the answers already waiting for the main thread: bursts
    // that arrive faster than it tells them join the rows told at once, so
    // a view re-places or re-sorts its rows once per catch-up, not once per
    // burst.
    if (std::exchange(burst.tellQueued, true)) return;
    QCoreApplication* const application = QCoreApplication::instance();
    if (!application) {
        tellKept();
        return;
    }
    QMetaObject::invokeMethod(application, &ToldRowsBurst::tellKept, Qt::QueuedConnection);
}

void ToldRowsBurst::tellKept() {
    OpenBurst& burst = openBurst();
    burst.tellQueued = false;
    // A burst opened meanwhile tells them all at its close.
    if (burst.depth > 0) return;
    // Telling may reach code that tells rows again: that is told at once.
    const QList<std::shared_ptr<BurstRows>> lists = std::exchange(burst.inOrder, {});
    burst.lists.clear();
    for (const std::shared_ptr<BurstRows>& rows : lists) {
        if (!rows->list) continue;
        if (rows->every || rows->entities.size() > ToldRows::aloneAtMost) {
            emit rows->list->resort();
            continue;
        }
        for (dravikclient::Entity* entity : std::as_const(rows->entities))
            if (rows->list) rows->list->updateEntity(entity);
    }
}

} // namespace tavro_desktopclient
