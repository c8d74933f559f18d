#include "desktop/handlers/resource_address_index.h"
#include "desktop/handlers/resource_address_lookup.h"

#include "desktop/models/key_assignment_resource.h"
#include "desktop/models/matrix_resource.h"
#include "desktop/models/resource_type.h"
#include "framework/model/entity_context.h"

#include <gtest/gtest.h>

#include <QSharedPointer>

namespace {

using namespace tavro_desktopclient;

class ResourceAddressIndexTest : public ::testing::Test {
protected:
    ResourceAddressIndexTest() {
        for (int m = 0; m < 2; ++m) {
            matrices_[m] = context_.createAndAttach<MatrixResource>();
            matrices_[m]->setMatrixIndex(m * 2);
        }
    }

    // A resource as the catalogue makes one: attached, then addressed.
    QSharedPointer<KeyAssignmentResource> resource(int number, int type, int matrix = 0) {
        const auto created = context_.createAndAttach<KeyAssignmentResource>();
        created->setKeyAssignmentIndex(number);
        created->setRole(type);
        created->setMatrixResource(matrices_[matrix / 2]);
        return created;
    }

    dravikclient::EntityContext context_;
    ResourceAddressIndex index_{&context_};
    QSharedPointer<MatrixResource> matrices_[2];
};

TEST_F(ResourceAddressIndexTest, FindsByTypeNumberAndMatrixAsMessagesNumberThem) {
    const auto port = resource(4, ResourceType::POINT_TO_POINT);
    const auto partyLine = resource(4, ResourceType::PARTY_LINE);
    const auto remote = resource(4, ResourceType::POINT_TO_POINT, 2);

    EXPECT_EQ(index_.find(3, ResourceType::POINT_TO_POINT, 0), port);
    EXPECT_EQ(index_.find(3, ResourceType::PARTY_LINE, 0), partyLine);
    EXPECT_EQ(index_.find(3, ResourceType::POINT_TO_POINT, 2), remote);
    EXPECT_EQ(index_.find(4, ResourceType::POINT_TO_POINT, 0), nullptr);
    EXPECT_EQ(index_.find(-1, ResourceType::POINT_TO_POINT, 0), nullptr);
    EXPECT_EQ(index_.find(3, ResourceType::POINT_TO_POINT, 1), nullptr);

    // Attached after the first lookups: filed at the next one.
    const auto later = resource(5, ResourceType::POINT_TO_POINT);
    EXPECT_EQ(index_.find(4, ResourceType::POINT_TO_POINT, 0), later);
}

TEST_F(ResourceAddressIndexTest, AnswersOnlyAttachedResourcesAndTheFirstOfAnAddress) {
    const auto first = resource(1, ResourceType::POINT_TO_POINT);
    const auto second = resource(1, ResourceType::POINT_TO_POINT);
    EXPECT_EQ(index_.find(0, ResourceType::POINT_TO_POINT, 0), first);

    context_.detach(first->id()); // still alive here, but no longer the intercom's
    EXPECT_EQ(index_.find(0, ResourceType::POINT_TO_POINT, 0), second);

    // A disconnect, then the next catalogue.
    context_.detachAll<KeyAssignmentResource>();
    EXPECT_EQ(index_.find(0, ResourceType::POINT_TO_POINT, 0), nullptr);
    const auto reconnected = resource(1, ResourceType::POINT_TO_POINT);
    EXPECT_EQ(index_.find(0, ResourceType::POINT_TO_POINT, 0), reconnected);
}

TEST_F(ResourceAddressIndexTest, ResourcesAttachedLongWithoutLookupsAreAllFound) {
    EXPECT_EQ(index_.find(0, ResourceType::POINT_TO_POINT, 0), nullptr);
    constexpr int kResources = 10000;
    for (int number = 1; number <= kResources; ++number) resource(number, ResourceType::POINT_TO_POINT);
    for (int number : {1, kResources / 2, kResources})
        EXPECT_EQ(index_.find(number - 1, ResourceType::POINT_TO_POINT, 0)->keyAssignmentIndex(), number);
}

} // namespace

// The per-answer index by key: the first entity filed under a key stays,
// whether its number sits in its matrix and type's array, falls past the
// arrays' few slots per entity (numbers the gateway sent), or is negative,
// and past the arrays' count of matrix and type pairs.
TEST(ResourceKeyIndex, KeepsTheFirstEntityOfEveryKeyInsideAndOutsideItsArrays) {
    using Key = ResourceKeyIndex::Key;
    const auto key = [](int matrix, int type, int number) {
        return *ResourceAddressLookup::keyOf(matrix, type, number);
    };
    int entities[8] = {};
    ResourceKeyIndex index(2); // 4096 + 8 slots
    const struct {
        Key key;
        int* entity;
    } filed[] = {
        {key(0, 1, 1), &entities[0]},    {key(0, 1, 1), &entities[1]},    // a repeat: the first stays
        {key(0, 1, 3000), &entities[2]}, {key(0, 2, 3000), &entities[3]}, // the second array outgrows the slots
        {key(0, 2, 3000), &entities[4]}, {key(0, 1, -1), &entities[5]},   // so does a negative number
        {key(1, 1, 2), &entities[6]},
    };
    for (const auto& [k, entity] : filed) index.file(k, entity);
    for (int type = 100; type < 200; ++type) index.file(key(0, type, 1), &entities[7]);

    EXPECT_EQ(index.value(key(0, 1, 1)), &entities[0]);
    EXPECT_EQ(index.value(key(0, 1, 3000)), &entities[2]);
    EXPECT_EQ(index.value(key(0, 2, 3000)), &entities[3]);
    EXPECT_EQ(index.value(key(0, 1, -1)), &entities[5]);
    EXPECT_EQ(index.value(key(1, 1, 2)), &entities[6]);
    EXPECT_EQ(index.value(key(0, 199, 1)), &entities[7]);
    for (const Key absent : {key(0, 1, 2), key(0, 2, 1), key(2, 1, 1), key(0, 1, 3001), key(1, 1, 1)})
        EXPECT_EQ(index.value(absent), nullptr);
}
