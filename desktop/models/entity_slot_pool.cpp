/*
 * Hands out equal slots from slabs that track their free slots as set bits. To allocate, the
 * lowest free bit is taken from the slab slabWithRoom returns, which is a new one when the others
 * are full. To release, the slab is found by address, the bit is set again and the slab may be
 * dropped. Both slab lists and the two counters must change together, so allocate and release hold
 * the mutex while they call the private helpers.
 */
#include "desktop/models/entity_slot_pool.h"

#include <algorithm>
#include <bit>
#include <functional>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define ARDO_SLOTS_BYPASSED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ARDO_SLOTS_BYPASSED 1
#endif
#endif

namespace tavro_desktopclient {

namespace {

constexpr std::size_t kSlabBytes = 64 * 1024;
constexpr std::size_t kFirstSlabSlots = 8;
constexpr std::size_t kBitsPerWord = 64;

// Slots sit back to back, so each size is a multiple of the alignment to keep the next slot
// aligned: with an alignment of 16, 40 bytes become 48 and 0 become 16.
constexpr std::size_t roundedToAlignment(std::size_t size) {
    constexpr std::size_t alignment = alignof(std::max_align_t);
    return (std::max<std::size_t>(size, 1) + alignment - 1) / alignment * alignment;
}

} // namespace

EntitySlotPool::Slab::Slab(std::size_t slotCount, std::size_t slotSize)
    : memory(std::make_unique_for_overwrite<std::byte[]>(slotCount * slotSize)), slotTotal(slotCount),
      freeBits((slotCount + kBitsPerWord - 1) / kBitsPerWord, ~std::uint64_t{0}) {
    // Bits past the last slot must be clear, or allocate would hand out memory beyond the slab:
    // 100 slots take two words, and the second keeps its low 36 bits.
    if (const std::size_t tail = slotCount % kBitsPerWord) freeBits.back() = (std::uint64_t{1} << tail) - 1;
}

// The slot size is computed before the slab limit that divides by it; an object larger than
// kSlabBytes still gets slabs of one slot.
EntitySlotPool::EntitySlotPool(std::size_t objectSize)
    : objectSize_(objectSize), slotSize_(roundedToAlignment(objectSize)),
      maxSlotsPerSlab_(std::max<std::size_t>(1, kSlabBytes / slotSize_)) {}

EntitySlotPool::~EntitySlotPool() = default;

bool EntitySlotPool::pooling() {
#ifdef ARDO_SLOTS_BYPASSED
    return false;
#else
    return true;
#endif
}

// The size alone chooses between pool and heap, so release must be given the size that allocate
// was given.
bool EntitySlotPool::pooled(std::size_t size) const { return pooling() && size == objectSize_; }

void* EntitySlotPool::allocate(std::size_t size) {
    if (!pooled(size)) return ::operator new(size);
    const std::lock_guard<std::mutex> locked(lock_);
    Slab& slab = slabWithRoom();
    // The slab has a free slot, so a non-zero word exists and the result needs no check against
    // the end.
    const auto word = std::find_if(slab.freeBits.begin(), slab.freeBits.end(), [](std::uint64_t w) { return w != 0; });
    const auto bit = static_cast<std::size_t>(std::countr_zero(*word));
    *word &= *word - 1; // clears the lowest set bit
    ++slab.used;
    // Bit 3 of word 1, for example, is slot 67.
    const auto slot = static_cast<std::size_t>(word - slab.freeBits.begin()) * kBitsPerWord + bit;
    return slab.memory.get() + slot * slotSize_;
}

void EntitySlotPool::release(void* object, std::size_t size) noexcept {
    if (!object) return;
    if (!pooled(size)) {
        ::operator delete(object, size);
        return;
    }
    const std::lock_guard<std::mutex> locked(lock_);
    auto* const bytes = static_cast<std::byte*>(object);
    // Finds the first slab that starts after the object; the one before it in address order holds
    // the object.
    const auto after = std::upper_bound(byAddress_.begin(), byAddress_.end(), bytes, [](std::byte* p, Slab* slab) {
        return std::less<const std::byte*>()(p, slab->memory.get());
    });
    // Every pooled object was handed out from one of the slabs, and a slab
    // goes only once it is empty.
    Slab& slab = **(after - 1);
    const std::size_t index = slab.order;
    const auto slot = static_cast<std::size_t>(bytes - slab.memory.get()) / slotSize_;
    slab.freeBits[slot / kBitsPerWord] |= std::uint64_t{1} << (slot % kBitsPerWord);
    --slab.used;
    // Moving the search start back to this slab keeps every slab before it full.
    firstWithRoom_ = std::min(firstWithRoom_, index);
    if (slab.used == 0) dropIfSpare(index);
}

std::size_t EntitySlotPool::slabCount() const {
    const std::lock_guard<std::mutex> locked(lock_);
    return slabs_.size();
}

// Every slab before firstWithRoom_ is full.
EntitySlotPool::Slab& EntitySlotPool::slabWithRoom() {
    while (firstWithRoom_ < slabs_.size() && slabs_[firstWithRoom_]->used == slabs_[firstWithRoom_]->slotTotal)
        ++firstWithRoom_;
    if (firstWithRoom_ < slabs_.size()) return *slabs_[firstWithRoom_];
    // Slabs grow with the kind, so a singleton kind holds little memory.
    const std::size_t count = std::clamp(heldSlots_, std::min(kFirstSlabSlots, maxSlotsPerSlab_), maxSlotsPerSlab_);
    // While no slab is dropped, the counts run 8, 8, 16, 32 and so on, up to maxSlotsPerSlab_.
    slabs_.push_back(std::make_unique<Slab>(count, slotSize_));
    Slab* const slab = slabs_.back().get();
    slab->order = slabs_.size() - 1;
    byAddress_.insert(std::upper_bound(byAddress_.begin(), byAddress_.end(), slab,
                                       [](Slab* a, Slab* b) {
                                           // Built-in < gives no dependable order for pointers
                                           // into separate arrays; std::less does.
                                           return std::less<const std::byte*>()(a->memory.get(), b->memory.get());
                                       }),
                      slab);
    heldSlots_ += count;
    return *slab;
}

// One empty slab is kept, so a kind that makes and frees one entity at a
// slab's edge does not allocate a slab each time.
void EntitySlotPool::dropIfSpare(std::size_t index) {
    const bool anotherEmpty = std::any_of(slabs_.begin(), slabs_.end(),
                                          [&](const auto& slab) { return slab->used == 0 && slab != slabs_[index]; });
    if (!anotherEmpty) return;
    heldSlots_ -= slabs_[index]->slotTotal;
    // Must come before the erase below, which destroys the slab this pointer names.
    byAddress_.erase(std::find(byAddress_.begin(), byAddress_.end(), slabs_[index].get()));
    slabs_.erase(slabs_.begin() + static_cast<std::ptrdiff_t>(index));
    for (std::size_t later = index; later < slabs_.size(); ++later) slabs_[later]->order = later;
    if (firstWithRoom_ > index) --firstWithRoom_;
}

} // namespace tavro_desktopclient
