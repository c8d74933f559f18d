#pragma once
// The registry of live entities: owns them by id, names some by alias and
// files each under the kind it was attached as, so a kind's entities can be
// listed in attach order. A kind's list is a plain array of the entities, so
// a search by predicate walks dense memory however scattered the entities
// were created; a detach leaves a hole that is closed up, in order, once
// holes make up half the list.
//
// The typed operations are templates compiled into the program that names
// the kinds; they reach the tables directly, so program and library must be
// built against this same declaration.
//
// Rules beyond a plain registry, all for consistency between the tables:
// - a kind entry exists only for an entity the id table holds, so a replacing
//   attach drops the replaced entity's kind entry and the aliases that name
//   it (a replaced entity is no longer found by kind or alias);
// - detachAll and detach by alias detach an id only while the id table holds
//   the very object they found; detachAll only while it still holds it from
//   the attach it listed (one detached and attached again by a receiver of
//   entityDetached stays, as any entity attached meanwhile does);
// - a lookup walk (find, findAll) cannot be disturbed from its predicate:
//   detaching, or replacing an entity, inside it is refused and logged.
//
// Threads: not thread-safe, no locks; the owning (GUI) thread only, which
// debug builds assert at each operation's entry. Signals
// are emitted synchronously: on entityDetached from a detach the entity is out
// of the tables but alive; on entityDetached from a replacing attach the old
// entity is still registered; on entityAttached the new one is registered.

#include "common/thread_check.h"
#include "dravikclient_model_export.h"
#include "framework/model/entity.h"
#include "framework/model/entity_provider.h"
#include "framework/model/entity_table.h"

#include <QHash>
#include <QList>
#include <QSharedPointer>
#include <QString>
#include <QThread>
#include <QUuid>
#include <QWeakPointer>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

// For moc only: a meta-cast by the plain name "EntityProvider" yields the
// context too, as callers that know the provider by that name expect. No
// qobject_cast specialisation is declared, so qobject_cast is unchanged.
#ifdef Q_MOC_RUN
Q_DECLARE_INTERFACE(dravikclient::EntityProvider, "EntityProvider")
#endif

namespace dravikclient {

class DRAVIKCLIENT_MODEL_EXPORT EntityContext : public EntityProvider {
    Q_OBJECT
    Q_INTERFACES(dravikclient::EntityProvider)

public:
    explicit EntityContext(QObject* parent = nullptr);
    ~EntityContext() override;

    // False for the null id.
    bool contains(const QUuid& id) const;

    // Removes the entity stored under the id from the id table and its kind
    // entry, then emits entityDetached(id); aliases stay (weak).
    void detach(const QUuid& id);
    // Removes the alias, then detaches its entity when it is still the one
    // stored under its id. Other aliases of the entity stay.
    void detach(const QString& alias);

    // Registers the entity under its id, filed as T. Attaching the registered
    // object again changes nothing; another object under a registered id
    // replaces it (entityDetached, then entityAttached).
    template <class T>
    void attach(QSharedPointer<T> entity);
    // attach, then points the alias at the entity (also when attach changed
    // nothing); the alias's previous entity stays attached.
    template <class T>
    void attachWithAlias(QSharedPointer<T> entity, const QString& alias);
    template <class T>
    QSharedPointer<T> createAndAttach();
    template <class T>
    QSharedPointer<T> createAndAttachWithAlias(const QString& alias);
    // Detaches every live entity filed as T, in attach order.
    template <class T>
    void detachAll();

    // The live entities filed as exactly T, in attach order. An empty
    // predicate throws std::bad_function_call at the first candidate.
    template <class T>
    T* find(const std::function<bool(T*)>& predicate) const;
    template <class T>
    QList<T*> findAll(const std::function<bool(T*)>& predicate) const;
    // Null when the alias is unknown, its entity is gone or is no T.
    template <class T>
    T* byAlias(const QString& alias) const;
    // Shares the id table's ownership; null when nothing or no T is stored.
    template <class T>
    QSharedPointer<T> byId(const QUuid& id) const;
    // The id table's object itself, shared with no one: for a lookup per row
    // of a large selection, where taking a reference (an atomic write to each
    // entity's count) would hold every lookup until the previous one's memory
    // arrived. Valid only until the entity is detached.
    template <class T>
    T* objectById(const QUuid& id) const;

private:
    using KindList = EntityKindList;

    bool onOwningThread() const { return thread() == QThread::currentThread(); }

    // Counts running lookup walks; detaches are refused while it is not zero.
    class WalkGuard {
    public:
        explicit WalkGuard(int& depth) : depth_(depth) { ++depth_; }
        ~WalkGuard() { --depth_; }
        WalkGuard(const WalkGuard&) = delete;
        WalkGuard& operator=(const WalkGuard&) = delete;

    private:
        int& depth_;
    };

    QSharedPointer<Entity> doGetSharedPointerById(const QUuid& id) const override;
    QSharedPointer<Entity> doGetSharedPointerByAlias(const QString& alias) const override;
    virtual Entity* doGetById(const QUuid& id) const;
    virtual Entity* doGetByAlias(const QString& alias) const;

    // The untyped bodies of the templates, kept in the library. attachAs
    // returns false when it refused the entity (a replacement during a walk);
    // it takes the entity by value, so an attach moves the caller's reference
    // into the table instead of taking one more and dropping the caller's.
    bool attachAs(std::type_index kind, QSharedPointer<Entity> entity);
    void pointAlias(const QString& alias, const QSharedPointer<Entity>& entity);
    void detachAllOf(std::type_index kind);

    void fileUnder(std::type_index kind, std::uint32_t slot);
    void dropKindEntry(std::uint32_t slot);
    // Detaches the entity the id table holds in the slot.
    void detachSlot(std::uint32_t slot);
    void closeHoles(KindList& list);
    void dropAliasesOf(const QSharedPointer<Entity>& entity);
    bool refusedDuringWalk(const char* operation) const;
    const KindList* kindList(std::type_index kind) const;
    KindList& listFor(std::type_index kind);

    // Walks T's list by position, so an entity attached by the predicate is
    // visited too; holes cannot close during a walk (detaches are refused).
    template <class T, class Visit>
    void walk(const Visit& visit) const;

    // Owns the entities; each slot also says where its entity is filed.
    EntityTable idTable_;
    QHash<QString, QWeakPointer<Entity>> aliasTable_;
    // Node-based, so a list stays where it is while other kinds are added.
    std::unordered_map<std::type_index, KindList> kinds_;
    // The kind filed last, as attaches come in runs of one kind: comparing
    // kinds costs less than hashing one's name.
    std::type_index lastKind_ = typeid(void);
    KindList* lastList_ = nullptr;
    mutable int walkDepth_ = 0;
};

template <class T>
void EntityContext::attach(QSharedPointer<T> entity) {
    attachAs(std::type_index(typeid(T)), std::move(entity));
}

template <class T>
void EntityContext::attachWithAlias(QSharedPointer<T> entity, const QString& alias) {
    if (entity && attachAs(std::type_index(typeid(T)), entity)) pointAlias(alias, entity);
}

template <class T>
QSharedPointer<T> EntityContext::createAndAttach() {
    QSharedPointer<T> entity = T::create();
    attach<T>(entity);
    return entity;
}

template <class T>
QSharedPointer<T> EntityContext::createAndAttachWithAlias(const QString& alias) {
    QSharedPointer<T> entity = T::create();
    attachWithAlias<T>(entity, alias);
    return entity;
}

template <class T>
void EntityContext::detachAll() {
    detachAllOf(std::type_index(typeid(T)));
}

// An entity filed as T was attached through a QSharedPointer<T>, so it is a T.
template <class T, class Visit>
void EntityContext::walk(const Visit& visit) const {
    ARDO_ASSERT_THREAD(onOwningThread(), "entity context's");
    const WalkGuard guard(walkDepth_);
    const KindList* const list = kindList(std::type_index(typeid(T)));
    if (!list) return;
    // A chunk at a time, its entries read straight from it; the size is read
    // again after every visit.
    constexpr std::size_t chunkEntries = KindList::chunkEntries;
    for (std::size_t first = 0; first < list->size(); first += chunkEntries) {
        Entity* const* const entities = list->chunks[first / chunkEntries]->entities;
        for (std::size_t offset = 0; offset < chunkEntries && first + offset < list->size(); ++offset) {
            if (Entity* const entity = entities[offset]; entity && !visit(static_cast<T*>(entity))) return;
        }
    }
}

template <class T>
T* EntityContext::find(const std::function<bool(T*)>& predicate) const {
    T* found = nullptr;
    walk<T>([&](T* candidate) {
        if (predicate(candidate)) found = candidate;
        return found == nullptr;
    });
    return found;
}

template <class T>
QList<T*> EntityContext::findAll(const std::function<bool(T*)>& predicate) const {
    QList<T*> accepted;
    walk<T>([&](T* candidate) {
        if (predicate(candidate)) accepted.append(candidate);
        return true;
    });
    return accepted;
}

template <class T>
T* EntityContext::byAlias(const QString& alias) const {
    ARDO_ASSERT_THREAD(onOwningThread(), "entity context's");
    const auto entry = aliasTable_.constFind(alias);
    return entry == aliasTable_.cend() ? nullptr : qobject_cast<T*>(entry->toStrongRef().data());
}

template <class T>
QSharedPointer<T> EntityContext::byId(const QUuid& id) const {
    ARDO_ASSERT_THREAD(onOwningThread(), "entity context's");
    const QSharedPointer<Entity>* const held = idTable_.held(id);
    return held ? qSharedPointerObjectCast<T>(*held) : QSharedPointer<T>();
}

template <class T>
T* EntityContext::objectById(const QUuid& id) const {
    ARDO_ASSERT_THREAD(onOwningThread(), "entity context's");
    const QSharedPointer<Entity>* const held = idTable_.held(id);
    return held ? qobject_cast<T*>(held->data()) : nullptr;
}

} // namespace dravikclient
