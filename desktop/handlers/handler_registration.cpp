#include "desktop/handlers/handler_registration.h"

#include "desktop/handlers/application_action_handler.h"
#include "desktop/handlers/stub_handlers.h"
#include "framework/application/gui_application.h"

#include <QSharedPointer>

namespace tavro_desktopclient {
namespace {

template <class... Handlers>
void registerInOrder(dravikclient::GuiApplication& application, const HandlerDependencies& dependencies,
                     HandlerList<Handlers...> /*table*/) {
    (application.registerActionHandler(
         QSharedPointer<dravikclient::ActionHandlerBase>(QSharedPointer<Handlers>::create(dependencies))),
     ...);
}

} // namespace

void registerActionHandlers(dravikclient::GuiApplication& application, const HandlerDependencies& dependencies) {
    registerInOrder(application, dependencies, HandlerTable{});
}

} // namespace tavro_desktopclient
