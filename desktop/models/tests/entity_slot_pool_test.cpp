// Slot storage of entity kinds: whatever order objects were freed in, the
// next ones take the lowest free slots, so they lie as the first ones did.
#include "desktop/models/entity_slot_pool.h"
#include "desktop/models/key_assignment_resource.h"

#include <QPointer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace tavro_desktopclient {
namespace {

constexpr std::size_t kObjectSize = 200;

// Every third, then the rest from the back: neither creation order nor its reverse.
template <class T>
std::vector<T> scrambled(std::vector<T> items) {
    std::vector<T> order;
    for (std::size_t i = 0; i < items.size(); i += 3) order.push_back(items[i]);
    for (std::size_t i = items.size(); i-- > 0;)
        if (i % 3 != 0) order.push_back(items[i]);
    return order;
}

TEST(EntitySlotPoolTest, ObjectsMadeAfterScatteredFreesLieAsTheFirstOnes) {
    if (!EntitySlotPool::pooling()) GTEST_SKIP() << "objects go to the global heap under AddressSanitizer";
    EntitySlotPool pool(kObjectSize);
    std::vector<void*> first;
    for (int i = 0; i < 1000; ++i) first.push_back(pool.allocate(kObjectSize));
    ASSERT_GT(pool.slabCount(), 1u);
    for (void* object : scrambled(first)) pool.release(object, kObjectSize);
    EXPECT_EQ(pool.slabCount(), 1u) << "one empty slab is kept, the others go";

    std::vector<void*> again;
    for (int i = 0; i < 1000; ++i) again.push_back(pool.allocate(kObjectSize));
    // Freed slabs come back from the heap wherever it puts them, but each
    // slab is filled in address order, and no two objects overlap.
    std::vector<void*> sorted = again;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end(),
                                 [](void* a, void* b) {
                                     return static_cast<std::byte*>(b) - static_cast<std::byte*>(a) <
                                            static_cast<std::ptrdiff_t>(kObjectSize);
                                 }),
              sorted.end());
    for (std::size_t i = 1; i < 8; ++i) EXPECT_GT(again[i], again[i - 1]) << "the kept slab is filled in order";

    // Holes are filled in the order their slots were first handed out.
    pool.release(again[700], kObjectSize);
    pool.release(again[5], kObjectSize);
    pool.release(again[300], kObjectSize);
    EXPECT_EQ(pool.allocate(kObjectSize), again[5]);
    EXPECT_EQ(pool.allocate(kObjectSize), again[300]);
    for (void* object : again)
        if (object != again[700]) pool.release(object, kObjectSize);
}

TEST(EntitySlotPoolTest, OtherSizesGoToTheHeap) {
    EntitySlotPool pool(kObjectSize);
    void* const larger = pool.allocate(kObjectSize + 8);
    EXPECT_EQ(pool.slabCount(), 0u);
    pool.release(larger, kObjectSize + 8);
    pool.release(nullptr, kObjectSize);
}

// A generated kind's entities take its slots: the holes that scattered
// releases leave are filled in the order the first entities were made.
TEST(EntitySlotPoolTest, KindEntitiesFillTheirHolesInCreationOrder) {
    std::vector<QSharedPointer<KeyAssignmentResource>> entities;
    for (int i = 0; i < 300; ++i) entities.push_back(KeyAssignmentResource::create());
    const QPointer<KeyAssignmentResource> watched = entities[3].data();
    std::vector<KeyAssignmentResource*> holes;
    for (std::size_t i = entities.size(); i-- > 0;) {
        if (i % 3 != 0) continue;
        holes.push_back(entities[i].data());
        entities[i]->setKeyAssignmentIndex(7);
        entities[i].reset();
    }
    EXPECT_TRUE(watched.isNull()) << "an entity in a slot is still a QObject that is destroyed";

    std::vector<QSharedPointer<KeyAssignmentResource>> remade;
    for (std::size_t i = 0; i < holes.size(); ++i) remade.push_back(KeyAssignmentResource::create());
    EXPECT_EQ(remade.front()->keyAssignmentIndex(), 0) << "a remade entity starts from its defaults";
    if (!EntitySlotPool::pooling()) GTEST_SKIP() << "objects go to the global heap under AddressSanitizer";
    std::reverse(holes.begin(), holes.end());
    for (std::size_t i = 0; i < holes.size(); ++i) EXPECT_EQ(remade[i].data(), holes[i]) << i;
}

} // namespace
} // namespace tavro_desktopclient
