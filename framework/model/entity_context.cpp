#include "framework/model/entity_context.h"

#include <QDebug>

#include <vector>

namespace dravikclient {

namespace {
constexpr qsizetype reservedIds = 10000;
constexpr qsizetype reservedAliases = 1000;
} // namespace

EntityContext::EntityContext(QObject* parent) : EntityProvider(parent) {
    idTable_.reserve(reservedIds);
    aliasTable_.reserve(reservedAliases);
    kindEntries_.reserve(reservedIds);
}

// Kind index, aliases, then the owning id table: entities that only the
// context owned go last, and no signal is emitted.
EntityContext::~EntityContext() {
    kindEntries_.clear();
    kinds_.clear();
    aliasTable_.clear();
    idTable_.clear();
}

bool EntityContext::contains(const QUuid& id) const { return !id.isNull() && idTable_.contains(id); }

QSharedPointer<Entity> EntityContext::doGetSharedPointerById(const QUuid& id) const { return idTable_.value(id); }

QSharedPointer<Entity> EntityContext::doGetSharedPointerByAlias(const QString& alias) const {
    return aliasTable_.value(alias).toStrongRef();
}

Entity* EntityContext::doGetById(const QUuid& id) const { return idTable_.value(id).data(); }

Entity* EntityContext::doGetByAlias(const QString& alias) const { return doGetSharedPointerByAlias(alias).data(); }

bool EntityContext::refusedDuringWalk(const char* operation) const {
    if (walkDepth_ == 0) return false;
    qWarning().noquote() << "EntityContext:" << operation << "refused inside a lookup predicate";
    return true;
}

const EntityContext::KindList* EntityContext::kindList(std::type_index kind) const {
    const auto list = kinds_.find(kind);
    return list == kinds_.end() ? nullptr : &list->second;
}

void EntityContext::fileUnder(std::type_index kind, Entity* entity) {
    KindList& list = kinds_[kind];
    kindEntries_.insert(entity, KindEntry{&list, list.entries.size()});
    list.entries.push_back(entity);
}

void EntityContext::dropKindEntry(const Entity* entity) {
    const auto entry = kindEntries_.constFind(entity);
    if (entry == kindEntries_.cend()) return;
    KindList& list = *entry->list;
    list.entries[entry->position] = nullptr;
    kindEntries_.erase(entry);
    // Closing up at half keeps the list dense at a constant cost per detach.
    if (++list.holes * 2 >= list.entries.size()) closeHoles(list);
}

void EntityContext::closeHoles(KindList& list) {
    std::size_t kept = 0;
    for (Entity* const entity : list.entries) {
        if (!entity) continue;
        kindEntries_[entity].position = kept;
        list.entries[kept++] = entity;
    }
    list.entries.resize(kept);
    list.holes = 0;
}

void EntityContext::dropAliasesOf(const QSharedPointer<Entity>& entity) {
    aliasTable_.removeIf([&entity](const auto& alias) { return alias.value() == entity; });
}

bool EntityContext::attachAs(std::type_index kind, const QSharedPointer<Entity>& entity) {
    if (!entity) return false;
    const QUuid id = entity->id();
    // A new id, the common case, costs one probe of the id table: its slot is
    // made and filled at once.
    const qsizetype before = idTable_.size();
    if (QSharedPointer<Entity>& fresh = idTable_[id]; idTable_.size() != before) {
        fresh = entity;
        fileUnder(kind, entity.data());
        emit entityAttached(id);
        return true;
    }
    if (const auto held = idTable_.constFind(id); held != idTable_.cend()) {
        if (held->data() == entity.data()) return true;
        if (refusedDuringWalk("replacing attach")) return false;
        // The null id is never "contained", so its replacement goes unsignalled.
        if (!id.isNull()) emit entityDetached(id);
    }
    // Receivers of entityDetached may have changed the tables: look again.
    QSharedPointer<Entity>& slot = idTable_[id];
    if (slot == entity) return true;
    if (slot) {
        dropKindEntry(slot.data());
        dropAliasesOf(slot);
    }
    slot = entity;
    fileUnder(kind, entity.data());
    emit entityAttached(id);
    return true;
}

void EntityContext::pointAlias(const QString& alias, const QSharedPointer<Entity>& entity) {
    aliasTable_.insert(alias, entity.toWeakRef());
}

void EntityContext::detach(const QUuid& id) {
    if (refusedDuringWalk("detach")) return;
    const auto held = idTable_.find(id);
    if (held != idTable_.end() && *held) detachHeld(held);
}

void EntityContext::detachHeld(QHash<QUuid, QSharedPointer<Entity>>::iterator held) {
    // Alive until its receivers have heard of it.
    const QSharedPointer<Entity> entity = *held;
    const QUuid id = held.key();
    dropKindEntry(entity.data());
    idTable_.erase(held);
    emit entityDetached(id);
}

void EntityContext::detach(const QString& alias) {
    if (refusedDuringWalk("detach")) return;
    const QSharedPointer<Entity> entity = doGetSharedPointerByAlias(alias);
    aliasTable_.remove(alias);
    if (!entity) return;
    // An entity detached earlier and kept alive elsewhere may share its id
    // with a newer one: that one is not the alias's to remove.
    if (idTable_.value(entity->id()) == entity) detach(entity->id());
}

void EntityContext::detachAllOf(std::type_index kind) {
    if (refusedDuringWalk("detachAll")) return;
    // Receivers of entityDetached may detach others of the list: keep weak
    // references, not the list's own pointers. A listed entity is owned by
    // the id table, so its own shared pointer is the table's, found without
    // a probe of the table.
    std::vector<QWeakPointer<Entity>> found;
    if (const KindList* const list = kindList(kind)) {
        found.reserve(list->entries.size() - list->holes);
        for (Entity* const entity : list->entries) {
            if (entity) found.push_back(entity->toSharedPointer().toWeakRef());
        }
    }
    for (const QWeakPointer<Entity>& entry : found) {
        const QSharedPointer<Entity> entity = entry.toStrongRef();
        if (!entity) continue;
        const auto held = idTable_.find(entity->id());
        if (held != idTable_.end() && *held == entity) detachHeld(held);
    }
}

} // namespace dravikclient
