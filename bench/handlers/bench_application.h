#pragma once
// The one Qt application the handler benchmarks need for their entities' signals.

#include "desktop/handlers/api_action_handler.h"
#include "desktop/handlers/application_action_handler.h"
#include "desktop/handlers/application_action_objects.h"
#include "framework/application/action_dispatcher.h"
#include "framework/model/entity_context.h"

#include <QCoreApplication>

#include <memory>

namespace tavro_desktopclient::bench {

inline void ensureApplication() {
    static int argc = 1;
    static char name[] = "handlers_bench";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) static QCoreApplication application(argc, argv);
}

// The application and response handlers on one entity context, registered
// as the program registers them and initialised, with no gateway behind them.
struct StartedHandlers {
    StartedHandlers() {
        ensureApplication();
        HandlerDependencies dependencies;
        dependencies.entityContext = &context;
        dependencies.dispatcher = &dispatcher;
        application = std::make_unique<ApplicationActionHandler>(dependencies);
        api = std::make_unique<ApiActionHandler>(dependencies);
        dispatcher.registerActionHandler(application.get());
        dispatcher.registerActionHandler(api.get());
        dispatcher.dispatch(Application_Hook_InitalizeAction{});
    }

    dravikclient::EntityContext context;
    dravikclient::ActionDispatcher dispatcher;
    std::unique_ptr<ApplicationActionHandler> application;
    std::unique_ptr<ApiActionHandler> api;
};

} // namespace tavro_desktopclient::bench
