#pragma once
// The entity context's id table: owns every registered entity in a slot and
// finds the slot by id. Slots are handed out in attach order (a freed one is
// reused), so entities attached together sit together, in chunks that never
// move once made, so the table grows without copying a slot. The index from
// id to slot is an open-addressing table of 8-byte buckets, each holding 32
// bits of the id's hash beside the slot's number. A lookup reads one
// bucket's cache line and then its slot, and a bucket's hash bits are enough
// to move it when the index grows or a removal closes up a probe run, so
// growing hashes no id again. Beside the buckets stands a byte per bucket,
// 7 bits of its hash or empty, and an attach probes those bytes sixteen at a
// time: a new id's probe reads a small array that stays in cache, where the
// buckets' cache lines are missed more the more entities there are, and it
// writes its bucket without reading it first. Lookups and detaches read the
// buckets alone, as each bucket found leads on to its slot anyway. At 40,000
// entities the index is half a megabyte and its bytes 64 KB, where a hash of
// shared pointers by id with a second hash for the kind entries held several
// megabytes of scattered nodes.
//
// Each slot also holds where its entity sits in its kind's list, so attach
// and detach probe this one index only, and a generation that changes
// whenever the slot's entity is released or replaced, so a detachAll can
// tell the very attachment it listed from a later one in the same slot.
//
// Threads: not thread-safe, no locks; the entity context's (GUI) thread only.

#include "dravikclient_model_export.h"
#include "framework/model/entity.h"

#include <QHashFunctions>
#include <QSharedPointer>
#include <QUuid>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace dravikclient {

// One kind's entities in attach order, not owning: the table holds every
// one. A detached entity leaves a null hole. Each entity's slot and its
// generation stand in a second array beside it, so a walk by predicate reads
// the entities' pointers alone. Entries sit in fixed chunks that never move:
// a growing list copies nothing and touches no more fresh memory than it
// fills, where a doubling array copied itself and faulted in twice its size.
struct EntityKindList {
    struct Filed {
        std::uint32_t slot;
        std::uint32_t generation;
    };
    static constexpr std::size_t chunkEntries = 1024;
    struct Chunk {
        Entity* entities[chunkEntries];
        Filed filed[chunkEntries];
    };

    std::size_t size() const { return count; }
    Entity*& entityAt(std::size_t position) {
        return chunks[position / chunkEntries]->entities[position % chunkEntries];
    }
    Entity* entityAt(std::size_t position) const {
        return chunks[position / chunkEntries]->entities[position % chunkEntries];
    }
    Filed& filedAt(std::size_t position) { return chunks[position / chunkEntries]->filed[position % chunkEntries]; }
    const Filed& filedAt(std::size_t position) const {
        return chunks[position / chunkEntries]->filed[position % chunkEntries];
    }
    void push(Entity* entity, Filed filed) {
        if (count % chunkEntries == 0) chunks.push_back(std::make_unique_for_overwrite<Chunk>());
        entityAt(count) = entity;
        filedAt(count) = filed;
        ++count;
    }
    // Keeps the first `kept` entries and frees the chunks past them.
    void truncate(std::size_t kept) {
        count = kept;
        chunks.resize((kept + chunkEntries - 1) / chunkEntries);
    }

    std::vector<std::unique_ptr<Chunk>> chunks;
    std::size_t count = 0;
    std::size_t holes = 0;
};

class DRAVIKCLIENT_MODEL_EXPORT EntityTable {
public:
    static constexpr std::uint32_t none = std::numeric_limits<std::uint32_t>::max();

    struct Slot {
        QSharedPointer<Entity> entity; // null while the slot is free
        EntityKindList* list = nullptr;
        std::uint32_t position = 0; // in list
        std::uint32_t generation = 0;
    };

    EntityTable();

    // Room for `count` entities without growing.
    void reserve(std::size_t count);
    std::size_t size() const { return size_; }

    // The slot holding the id, or none.
    std::uint32_t find(const QUuid& id) const;
    // The owning pointer held under the id, or null.
    const QSharedPointer<Entity>* held(const QUuid& id) const {
        const std::uint32_t slot = find(id);
        return slot == none ? nullptr : &at(slot).entity;
    }
    // The slot holding the id, and true when it was made for it now: the
    // caller fills its entity before anything else reads the table.
    std::pair<std::uint32_t, bool> findOrInsert(const QUuid& id);

    // A slot's address stays until takeAll.
    Slot& at(std::uint32_t slot) { return chunks_[slot / chunkSlots][slot % chunkSlots]; }
    const Slot& at(std::uint32_t slot) const { return chunks_[slot / chunkSlots][slot % chunkSlots]; }
    // True while the slot holds the attachment that had this generation.
    bool holds(std::uint32_t slot, std::uint32_t generation) const {
        return slot < slotCount_ && at(slot).generation == generation && at(slot).entity;
    }

    // Puts another entity in an occupied slot, under the same id.
    QSharedPointer<Entity> replace(std::uint32_t slot, QSharedPointer<Entity> entity);
    // Removes the slot's id from the index and frees the slot; returns its
    // entity. The slot must be occupied and out of its kind's list.
    QSharedPointer<Entity> take(std::uint32_t slot);
    using Chunk = std::unique_ptr<Slot[]>;
    // Empties the table; the caller releases the returned slots.
    std::vector<Chunk> takeAll();

private:
    static constexpr std::uint32_t chunkSlots = 1024;

    // Bucket layout: the id's mixed hash in the high half, slot + 1 in the
    // low half; 0 is an empty bucket.
    static std::uint64_t bucketOf(std::uint32_t mixed, std::uint32_t slot) {
        return (std::uint64_t{mixed} << 32) | (std::uint64_t{slot} + 1);
    }
    static std::uint32_t mixedOf(std::uint64_t bucket) { return static_cast<std::uint32_t>(bucket >> 32); }
    static std::uint32_t slotOf(std::uint64_t bucket) { return static_cast<std::uint32_t>(bucket) - 1; }

    // Qt's seeded hash of the id, its high bits spread into 32: the top ones
    // pick the home bucket, all of them sort out most mismatches unread.
    std::uint32_t mix(const QUuid& id) const {
        return static_cast<std::uint32_t>((std::uint64_t{qHash(id, seed_)} * 0x9E3779B97F4A7C15ull) >> 32);
    }
    std::size_t homeOf(std::uint32_t mixed) const { return mixed >> shift_; }
    std::size_t mask() const { return buckets_.size() - 1; }
    // A tag per bucket for an attach's probe: 0 while the bucket is empty,
    // else 7 bits of its id's hash below a set high bit.
    static constexpr std::size_t tagGroup = 16; // tags compared at once
    static std::uint8_t tagOf(std::uint32_t mixed) { return static_cast<std::uint8_t>(0x80 | (mixed & 0x7F)); }
    // The tags past the index's end repeat its first ones, so a group read
    // from any place runs on round the end.
    void setTag(std::size_t place, std::uint8_t tag) {
        tags_[place] = tag;
        if (place < tagGroup - 1) tags_[buckets_.size() + place] = tag;
    }
    // The place holding the id, or the empty one that ends its run.
    std::size_t probeTags(const QUuid& id, std::uint32_t mixed) const;
    void growIndex(std::size_t buckets);
    void eraseBucket(std::size_t place);

    std::vector<Chunk> chunks_;
    std::uint32_t slotCount_ = 0; // slots ever made
    std::vector<std::uint32_t> freeSlots_;
    std::vector<std::uint64_t> buckets_; // a power of two, at most three quarters full
    std::vector<std::uint8_t> tags_;     // buckets + tagGroup - 1
    unsigned shift_ = 32;                // 32 - log2(buckets)
    std::size_t size_ = 0;
    std::size_t seed_;
};

inline std::uint32_t EntityTable::find(const QUuid& id) const {
    const std::uint32_t mixed = mix(id);
    for (std::size_t place = homeOf(mixed);; place = (place + 1) & mask()) {
        const std::uint64_t bucket = buckets_[place];
        if (bucket == 0) return none;
        if (mixedOf(bucket) == mixed && at(slotOf(bucket)).entity->id() == id) return slotOf(bucket);
    }
}

} // namespace dravikclient
