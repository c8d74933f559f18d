#pragma once
// Builds every handler of the handler table, each with its own copy of the
// dependencies, and hands it to the framework in table order; the framework
// then owns it. Once per process, on the main thread, before the initialise
// action.

#include "desktop/handlers/base_action_handler.h"

#include <QSharedPointer>

#include <functional>

namespace dravikclient {
class ActionHandlerBase;
}

namespace tavro_desktopclient {

// Usually the framework's registerActionHandler.
using HandlerRegistrar = std::function<void(QSharedPointer<dravikclient::ActionHandlerBase>)>;

void registerActionHandlers(const HandlerRegistrar& registrar, const HandlerDependencies& dependencies);

} // namespace tavro_desktopclient
