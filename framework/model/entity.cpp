#include "framework/model/entity.h"

namespace dravikclient {

Entity::Entity(const QUuid& id, QObject* parent) : QObject(parent), id_(id) {}

Entity::~Entity() = default;

QSharedPointer<Entity> Entity::toSharedPointer() { return sharedFromThis(); }

} // namespace dravikclient
