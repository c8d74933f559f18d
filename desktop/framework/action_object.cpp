#include "desktop/framework/action_object.h"

namespace tavro_desktopclient {

ActionObject::ActionObject(dravikclient::ActionDispatcher* dispatcher, QObject* parent)
    : QObject(parent), dispatcher_(dispatcher) {}

ActionObject::~ActionObject() = default;

} // namespace tavro_desktopclient
