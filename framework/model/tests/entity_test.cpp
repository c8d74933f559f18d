#include "framework/model/entity.h"

#include <gtest/gtest.h>

#include <QMetaProperty>

namespace {

using dravikclient::Entity;

TEST(Entity, SharesOwnershipOnlyWhenASharedPointerOwnsIt) {
    Entity onStack(QUuid::createUuid());
    EXPECT_TRUE(onStack.toSharedPointer().isNull());

    QWeakPointer<Entity> watch;
    QSharedPointer<Entity> shared;
    {
        auto owner = QSharedPointer<Entity>::create(QUuid::createUuid());
        watch = owner;
        shared = owner->toSharedPointer();
        EXPECT_EQ(shared, owner);
    }
    EXPECT_FALSE(watch.isNull()); // the second reference keeps it alive
    shared.reset();
    EXPECT_TRUE(watch.isNull());
}

TEST(Entity, IdIsAReadOnlyConstantPropertyAndMayBeNull) {
    Entity unnamed{QUuid()};
    EXPECT_TRUE(unnamed.id().isNull());

    const QUuid id = QUuid::createUuid();
    Entity entity(id);
    const int index = entity.metaObject()->indexOfProperty("id");
    ASSERT_GE(index, 0);
    const QMetaProperty property = entity.metaObject()->property(index);
    EXPECT_TRUE(property.isConstant());
    EXPECT_FALSE(property.isWritable());
    EXPECT_EQ(entity.property("id").value<QUuid>(), id);
    EXPECT_FALSE(entity.setProperty("id", QVariant::fromValue(QUuid::createUuid())));
    EXPECT_EQ(entity.getId(), id);
    EXPECT_STREQ(entity.metaObject()->className(), "dravikclient::Entity");
    EXPECT_EQ(entity.qt_metacast("QEnableSharedFromThis<Entity>"),
              static_cast<QEnableSharedFromThis<Entity>*>(&entity));
}

} // namespace
