#include "desktop/handlers/resource_address_index.h"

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
