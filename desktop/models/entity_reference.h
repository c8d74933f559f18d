#pragma once

#include <QSharedPointer>
#include <QUuid>

namespace tavro_desktopclient {

// An entity's reference to a child entity. It is never null: it starts on a
// placeholder of its own (made with T::create()) and a null replacement is
// refused. It may later point at an entity that others share (one attached
// to the entity context); a reset then must not wipe that shared entity, so
// it goes back to its own placeholder instead.
// Main thread only, like every entity.
template <typename T>
class EntityReference {
public:
    explicit EntityReference(QSharedPointer<T> placeholder) : m_own(placeholder), m_held(std::move(placeholder)) {}

    T* get() const { return m_held.data(); }
    QSharedPointer<T> shared() const { return m_held; }
    QUuid id() const { return m_held->getId(); }

    // Stores the new entity; true when its identity differs from the one held
    // (another object with the same identity replaces it silently). Null is
    // refused and keeps the held entity.
    bool set(const QSharedPointer<T>& entity) {
        if (!entity) return false;
        const bool changed = entity->getId() != m_held->getId();
        m_held = entity;
        return changed;
    }

    // Resets what the holder owns: its own placeholder in place; a shared
    // entity is left alone and the reference returns to the placeholder, reset
    // first. True when the reference changed identity.
    bool resetHeld() {
        m_own->reset();
        if (m_held == m_own) return false;
        const bool changed = m_held->getId() != m_own->getId();
        m_held = m_own;
        return changed;
    }

private:
    QSharedPointer<T> m_own;
    QSharedPointer<T> m_held;
};

} // namespace tavro_desktopclient
