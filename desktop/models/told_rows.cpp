#include "desktop/models/told_rows.h"

#include <utility>

namespace tavro_desktopclient {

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

} // namespace tavro_desktopclient
