#pragma once
// Builds every handler of the handler table, each with its own copy of the
// dependencies, and hands it to the framework in table order; the framework
// then owns it. Once per process, on the main thread, before the initialise
// action.

#include "desktop/handlers/base_action_handler.h"

namespace dravikclient {
class GuiApplication;
}

namespace tavro_desktopclient {

void registerActionHandlers(dravikclient::GuiApplication& application, const HandlerDependencies& dependencies);

} // namespace tavro_desktopclient
