#pragma once
// The attached entities of one kind by a key each holds (a port's number, a
// resource's address), kept beside the entity context for the lookups the
// response handlers make per update: one hash lookup instead of a walk over
// every entity of the kind.
//
// It follows the context instead of being told: entities attached since the
// last lookup are filed at the next one, under the key they hold then
// (handlers set it right after attaching, before any lookup). A found entity
// is checked to be still attached and still at its key; a stale entry makes
// the lookup file everything again. As a walk would, it answers with the
// first entity attached at a key, and never with one whose key is empty.
//
// Threads: the main thread only, like the context it follows; no locks.

#include "framework/model/entity_context.h"

#include <QHash>
#include <QMetaObject>
#include <QObject>
#include <QSharedPointer>
#include <QUuid>

#include <cstddef>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace tavro_desktopclient {

template <class T, class Key>
class AttachedEntityIndex {
public:
    // An entity's key; empty for one no lookup may answer with.
    using KeyOf = std::function<std::optional<Key>(const T&)>;

    AttachedEntityIndex(dravikclient::EntityContext* context, KeyOf keyOf)
        : context_(context), keyOf_(std::move(keyOf)) {
        if (!context_) return;
        attaching_ = QObject::connect(context_, &dravikclient::EntityContext::entityAttached,
                                      [this](const QUuid& id) { noteAttached(id); });
    }
    ~AttachedEntityIndex() { QObject::disconnect(attaching_); }
    AttachedEntityIndex(const AttachedEntityIndex&) = delete;
    AttachedEntityIndex& operator=(const AttachedEntityIndex&) = delete;

    QSharedPointer<T> find(const Key& key) {
        if (!context_) return nullptr;
        if (stale_)
            fileAll();
        else
            fileAttached();
        const auto entry = entities_.constFind(key);
        if (entry == entities_.cend()) return nullptr;
        if (QSharedPointer<T> entity = context_->byId<T>(*entry); entity && keyOf_(*entity) == key) return entity;
        // Detached, or moved: another entity may hold the key now.
        fileAll();
        const QUuid holder = entities_.value(key);
        return holder.isNull() ? nullptr : context_->byId<T>(holder);
    }

private:
    // Past this many attaches (of any kind) beyond twice the entities filed,
    // filing everything at the next lookup is cheaper than remembering them.
    static constexpr std::size_t kFileAllAfter = 4096;

    void noteAttached(const QUuid& id) {
        if (stale_) return;
        if (attachedSince_.size() > kFileAllAfter + 2 * static_cast<std::size_t>(entities_.size())) {
            attachedSince_.clear();
            stale_ = true;
            return;
        }
        attachedSince_.push_back(id);
    }

    // A key held by an entity that is still attached there keeps it.
    void file(const QSharedPointer<T>& entity) {
        if (!entity) return;
        const std::optional<Key> key = keyOf_(*entity);
        if (!key) return;
        QUuid& holder = entities_[*key];
        if (!holder.isNull() && holder != entity->id()) {
            const QSharedPointer<T> current = context_->byId<T>(holder);
            if (current && keyOf_(*current) == key) return;
        }
        holder = entity->id();
    }

    void fileAttached() {
        // Swapped out first: filing reads the context, which attaches nothing.
        std::vector<QUuid> ids;
        ids.swap(attachedSince_);
        for (const QUuid& id : ids) file(context_->byId<T>(id));
    }

    // In attach order, so each key goes to its first entity.
    void fileAll() {
        entities_.clear();
        attachedSince_.clear();
        stale_ = false;
        for (T* entity : context_->findAll<T>([](T*) { return true; })) file(context_->byId<T>(entity->id()));
    }

    dravikclient::EntityContext* const context_;
    const KeyOf keyOf_;
    QMetaObject::Connection attaching_;
    QHash<Key, QUuid> entities_;
    std::vector<QUuid> attachedSince_;
    // Everything is filed again at the next lookup.
    bool stale_ = true;
};

} // namespace tavro_desktopclient
