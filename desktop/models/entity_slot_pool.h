#pragma once
// The storage of one entity kind: its objects live in slabs of equal slots,
// and a new object takes the lowest free slot of the oldest slab with room. However many
// entities earlier connections made and freed, the entities made after them
// lie in creation order, so a search that reads each entity of a kind walks
// memory in order rather than wherever the heap put freed blocks.
//
// Generated kinds route their operator new and delete here. An object of
// another size (a subclass) goes to the global heap. Under AddressSanitizer
// every object goes to the global heap, so a use after free is still caught.
//
// Threads: entities belong to the GUI thread, but a slab is shared by many
// objects, so allocate and release take the pool's mutex and stay sound from
// any thread.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace tavro_desktopclient {

class EntitySlotPool {
public:
    explicit EntitySlotPool(std::size_t objectSize);
    ~EntitySlotPool();
    EntitySlotPool(const EntitySlotPool&) = delete;
    EntitySlotPool& operator=(const EntitySlotPool&) = delete;

    // The pool of kind T, made on first use and never destroyed, so an
    // entity released during the program's exit still finds it.
    template <class T>
    static EntitySlotPool& of() {
        static EntitySlotPool* const pool = new EntitySlotPool(sizeof(T));
        return *pool;
    }

    void* allocate(std::size_t size);
    void release(void* object, std::size_t size) noexcept;

    // False where every object goes to the global heap (AddressSanitizer).
    static bool pooling();
    // Slabs held, empty ones included (at most one is kept empty).
    std::size_t slabCount() const;

private:
    struct Slab {
        Slab(std::size_t slotCount, std::size_t slotSize);
        std::unique_ptr<std::byte[]> memory;
        std::size_t slotTotal;
        std::size_t used = 0;
        std::size_t order = 0;               // its place in slabs_
        std::vector<std::uint64_t> freeBits; // a set bit is a free slot
    };

    bool pooled(std::size_t size) const;
    Slab& slabWithRoom();
    void dropIfSpare(std::size_t index);

    const std::size_t objectSize_;
    const std::size_t slotSize_;
    const std::size_t maxSlotsPerSlab_;
    mutable std::mutex lock_;
    // Guarded by lock_: slabs in the order they were made, the same slabs in
    // address order (to find an object's slab), the first that may have room.
    std::vector<std::unique_ptr<Slab>> slabs_;
    std::vector<Slab*> byAddress_;
    std::size_t firstWithRoom_ = 0;
    std::size_t heldSlots_ = 0;
};

} // namespace tavro_desktopclient
