#include "framework/model/entity_provider.h"

namespace dravikclient {

EntityProvider::EntityProvider(QObject* parent) : QObject(parent) {}

EntityProvider::~EntityProvider() = default;

} // namespace dravikclient
