#include "framework/model/entity_context.h"

#include <QDebug>

#include <utility>
#include <vector>

namespace dravikclient {

namespace {
constexpr qsizetype reservedIds = 10000;
constexpr qsizetype reservedAliases = 1000;
} // namespace

EntityContext::EntityContext(QObject* parent) : EntityProvider(parent) {
    idTable_.reserve(reservedIds);
    aliasTable_.reserve(reservedAliases);
}

// Kind index, aliases, then the owning id table: entities that only the
// context owned go last, and no signal is emitted.
EntityContext::~EntityContext() {
    lastList_ = nullptr;
    kinds_.clear();
    aliasTable_.clear();
    const std::vector<EntityTable::Chunk> owned = idTable_.takeAll();
}

bool EntityContext::contains(const QUuid& id) const {
    ARDO_ASSERT_THREAD(onOwningThread(), "entity context's");
    return !id.isNull() && idTable_.find(id) != EntityTable::none;
}

QSharedPointer<Entity> EntityContext::doGetSharedPointerById(const QUuid& id) const {
    ARDO_ASSERT_THREAD(onOwningThread(), "entity context's");
    const QSharedPointer<Entity>* const held = idTable_.held(id);
    return held ? *held : QSharedPointer<Entity>();
}

QSharedPointer<Entity> EntityContext::doGetSharedPointerByAlias(const QString& alias) const {
    ARDO_ASSERT_THREAD(onOwningThread(), "entity context's");
    return aliasTable_.value(alias).toStrongRef();
}

Entity* EntityContext::doGetById(const QUuid& id) const {
    ARDO_ASSERT_THREAD(onOwningThread(), "entity context's");
    const QSharedPointer<Entity>* const held = idTable_.held(id);
    return held ? held->data() : nullptr;
}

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

EntityContext::KindList& EntityContext::listFor(std::type_index kind) {
    if (!lastList_ || kind != lastKind_) {
        lastList_ = &kinds_[kind];
        lastKind_ = kind;
    }
    return *lastList_;
}

void EntityContext::fileUnder(std::type_index kind, std::uint32_t slot) {
    KindList& list = listFor(kind);
    EntityTable::Slot& held = idTable_.at(slot);
    held.list = &list;
    held.position = static_cast<std::uint32_t>(list.size());
    list.push(held.entity.data(), {slot, held.generation});
}

void EntityContext::dropKindEntry(std::uint32_t slot) {
    EntityTable::Slot& held = idTable_.at(slot);
    if (!held.list) return;
    KindList& list = *held.list;
    list.entityAt(held.position) = nullptr;
    held.list = nullptr;
    // Closing up at half keeps the list dense at a constant cost per detach.
    if (++list.holes * 2 >= list.size()) closeHoles(list);
}

void EntityContext::closeHoles(KindList& list) {
    std::size_t kept = 0;
    for (std::size_t position = 0; position < list.size(); ++position) {
        Entity* const entity = list.entityAt(position);
        if (!entity) continue;
        const KindList::Filed filed = list.filedAt(position);
        idTable_.at(filed.slot).position = static_cast<std::uint32_t>(kept);
        list.entityAt(kept) = entity;
        list.filedAt(kept++) = filed;
    }
    list.truncate(kept);
    list.holes = 0;
}

void EntityContext::dropAliasesOf(const QSharedPointer<Entity>& entity) {
    aliasTable_.removeIf([&entity](const auto& alias) { return alias.value() == entity; });
}

bool EntityContext::attachAs(std::type_index kind, QSharedPointer<Entity> entity) {
    ARDO_ASSERT_THREAD(onOwningThread(), "entity context's");
    if (!entity) return false;
    const QUuid id = entity->id();
    // A new id, the common case, costs one probe of the id table: its slot is
    // made and filled at once.
    if (const auto [slot, fresh] = idTable_.findOrInsert(id); fresh) {
        idTable_.at(slot).entity = std::move(entity);
        fileUnder(kind, slot);
        emit entityAttached(id);
        return true;
    } else {
        if (idTable_.at(slot).entity == entity) return true;
        if (refusedDuringWalk("replacing attach")) return false;
        // The null id is never "contained", so its replacement goes unsignalled.
        if (!id.isNull()) emit entityDetached(id);
    }
    // Receivers of entityDetached may have changed the tables: look again.
    const auto [slot, fresh] = idTable_.findOrInsert(id);
    // The replaced entity lives until its successor is filed and signalled:
    // its destruction cannot reach the tables half-way.
    QSharedPointer<Entity> replaced;
    if (fresh) {
        idTable_.at(slot).entity = std::move(entity);
    } else {
        if (idTable_.at(slot).entity == entity) return true;
        dropKindEntry(slot);
        dropAliasesOf(idTable_.at(slot).entity);
        replaced = idTable_.replace(slot, std::move(entity));
    }
    fileUnder(kind, slot);
    emit entityAttached(id);
    return true;
}

void EntityContext::pointAlias(const QString& alias, const QSharedPointer<Entity>& entity) {
    ARDO_ASSERT_THREAD(onOwningThread(), "entity context's");
    aliasTable_.insert(alias, entity.toWeakRef());
}

void EntityContext::detach(const QUuid& id) {
    ARDO_ASSERT_THREAD(onOwningThread(), "entity context's");
    if (refusedDuringWalk("detach")) return;
    if (const std::uint32_t slot = idTable_.find(id); slot != EntityTable::none) detachSlot(slot);
}

void EntityContext::detachSlot(std::uint32_t slot) {
    dropKindEntry(slot);
    // Alive until its receivers have heard of it.
    const QSharedPointer<Entity> entity = idTable_.take(slot);
    emit entityDetached(entity->id());
}

void EntityContext::detach(const QString& alias) {
    ARDO_ASSERT_THREAD(onOwningThread(), "entity context's");
    if (refusedDuringWalk("detach")) return;
    const QSharedPointer<Entity> entity = doGetSharedPointerByAlias(alias);
    aliasTable_.remove(alias);
    if (!entity) return;
    // An entity detached earlier and kept alive elsewhere may share its id
    // with a newer one: that one is not the alias's to remove.
    if (const std::uint32_t slot = idTable_.find(entity->id());
        slot != EntityTable::none && idTable_.at(slot).entity == entity)
        detachSlot(slot);
}

void EntityContext::detachAllOf(std::type_index kind) {
    ARDO_ASSERT_THREAD(onOwningThread(), "entity context's");
    if (refusedDuringWalk("detachAll")) return;
    // Receivers of entityDetached may detach, replace or attach others of the
    // list: each listed attachment is kept as its slot and generation, which
    // tell whether the slot still holds it without a probe of the index.
    std::vector<KindList::Filed> listed;
    if (const KindList* const list = kindList(kind)) {
        listed.reserve(list->size() - list->holes);
        for (std::size_t position = 0; position < list->size(); ++position) {
            if (list->entityAt(position)) listed.push_back(list->filedAt(position));
        }
    }
    for (const KindList::Filed& entry : listed) {
        if (idTable_.holds(entry.slot, entry.generation)) detachSlot(entry.slot);
    }
}

} // namespace dravikclient
