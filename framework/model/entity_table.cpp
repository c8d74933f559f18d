#include "framework/model/entity_table.h"

#include <QHashSeed>

#include <algorithm>
#include <bit>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace dravikclient {

namespace {
constexpr std::size_t fewestBuckets = 16;

// The power of two that keeps `count` buckets at most three quarters full.
std::size_t bucketsFor(std::size_t count) {
    std::size_t buckets = fewestBuckets;
    while (buckets / 4 * 3 < count) buckets *= 2;
    return buckets;
}
} // namespace

EntityTable::EntityTable() : seed_(QHashSeed::globalSeed()) { growIndex(fewestBuckets); }

void EntityTable::reserve(std::size_t count) {
    chunks_.reserve(count / chunkSlots + 1);
    if (const std::size_t buckets = bucketsFor(count); buckets > buckets_.size()) growIndex(buckets);
}

std::size_t EntityTable::probeTags(const QUuid& id, std::uint32_t mixed) const {
    std::size_t place = homeOf(mixed);
#ifdef __SSE2__
    // Sixteen tags a step: one compare finds the run's end, another the tags
    // that match before it, whose buckets alone are read.
    const __m128i tag = _mm_set1_epi8(static_cast<char>(tagOf(mixed)));
    for (;; place = (place + tagGroup) & mask()) {
        const __m128i group = _mm_loadu_si128(reinterpret_cast<const __m128i*>(tags_.data() + place));
        const unsigned empty = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(group, _mm_setzero_si128())));
        const unsigned inRun = empty ? (empty & (0u - empty)) - 1 : 0xFFFFu;
        for (unsigned same = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(group, tag))) & inRun; same; same &= same - 1) {
            const std::size_t candidate = (place + std::countr_zero(same)) & mask();
            const std::uint64_t bucket = buckets_[candidate];
            if (mixedOf(bucket) == mixed && at(slotOf(bucket)).entity->id() == id) return candidate;
        }
        if (empty) return (place + std::countr_zero(empty)) & mask();
    }
#else
    for (;; place = (place + 1) & mask()) {
        const std::uint64_t bucket = buckets_[place];
        if (bucket == 0 || (mixedOf(bucket) == mixed && at(slotOf(bucket)).entity->id() == id)) return place;
    }
#endif
}

std::pair<std::uint32_t, bool> EntityTable::findOrInsert(const QUuid& id) {
    // Three quarters full at most, checked without a loop: an attach pays this on every call.
    if (size_ + 1 > buckets_.size() / 4 * 3) growIndex(buckets_.size() * 2);
    const std::uint32_t mixed = mix(id);
    const std::size_t place = probeTags(id, mixed);
    if (buckets_[place] != 0) return {slotOf(buckets_[place]), false};
    std::uint32_t slot;
    if (freeSlots_.empty()) {
        if (slotCount_ % chunkSlots == 0) chunks_.push_back(std::make_unique<Slot[]>(chunkSlots));
        slot = slotCount_++;
    } else {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    }
    buckets_[place] = bucketOf(mixed, slot);
    setTag(place, tagOf(mixed));
    ++size_;
    return {slot, true};
}

QSharedPointer<Entity> EntityTable::replace(std::uint32_t slot, QSharedPointer<Entity> entity) {
    Slot& held = at(slot);
    ++held.generation;
    held.list = nullptr;
    return std::exchange(held.entity, std::move(entity));
}

QSharedPointer<Entity> EntityTable::take(std::uint32_t slot) {
    Slot& held = at(slot);
    const std::uint64_t own = bucketOf(mix(held.entity->id()), slot);
    std::size_t place = homeOf(mixedOf(own));
    while (buckets_[place] != own) place = (place + 1) & mask();
    eraseBucket(place);
    --size_;
    ++held.generation;
    held.list = nullptr;
    freeSlots_.push_back(slot);
    return std::move(held.entity);
}

std::vector<EntityTable::Chunk> EntityTable::takeAll() {
    std::vector<Chunk> taken = std::move(chunks_);
    chunks_.clear();
    slotCount_ = 0;
    freeSlots_.clear();
    std::fill(buckets_.begin(), buckets_.end(), 0);
    std::fill(tags_.begin(), tags_.end(), 0);
    size_ = 0;
    return taken;
}

void EntityTable::growIndex(std::size_t buckets) {
    std::vector<std::uint64_t> previous(buckets, 0);
    previous.swap(buckets_);
    tags_.assign(buckets + tagGroup - 1, 0);
    unsigned bits = 0;
    while ((std::size_t{1} << bits) < buckets) ++bits;
    shift_ = 32 - bits;
    // Placed inline, with the table's start and mask held locally: growing
    // places every bucket, and a call per bucket that read both again from
    // the members cost a fifth of the growth.
    std::uint64_t* const table = buckets_.data();
    std::uint8_t* const tags = tags_.data();
    const std::size_t last = buckets - 1;
    for (const std::uint64_t bucket : previous) {
        if (bucket == 0) continue;
        std::size_t place = homeOf(mixedOf(bucket));
        while (table[place] != 0) place = (place + 1) & last;
        table[place] = bucket;
        tags[place] = tagOf(mixedOf(bucket));
        if (place < tagGroup - 1) tags[buckets + place] = tags[place];
    }
}

// Closes up the probe run behind the emptied bucket: a later bucket moves
// into the hole unless its home lies after the hole, so every id stays
// reachable from its home without tombstones.
void EntityTable::eraseBucket(std::size_t place) {
    std::size_t hole = place;
    for (std::size_t next = (hole + 1) & mask(); buckets_[next] != 0; next = (next + 1) & mask()) {
        const std::size_t fromHome = (next - homeOf(mixedOf(buckets_[next]))) & mask();
        if (fromHome >= ((next - hole) & mask())) {
            buckets_[hole] = buckets_[next];
            setTag(hole, tags_[next]);
            hole = next;
        }
    }
    buckets_[hole] = 0;
    setTag(hole, 0);
}

} // namespace dravikclient
