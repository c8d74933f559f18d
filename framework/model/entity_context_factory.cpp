#include "framework/model/entity_context_factory.h"

#include "framework/model/entity_context.h"

namespace dravikclient {

EntityContextFactory::EntityContextFactory(QObject* parent) : QObject(parent) {}

EntityContextFactory::~EntityContextFactory() = default;

QSharedPointer<EntityContext> EntityContextFactory::doCreate() const {
    return QSharedPointer<EntityContext>::create(nullptr);
}

EntityContext* EntityContextFactory::doCreate(QObject* parent) const { return new EntityContext(parent); }

} // namespace dravikclient
