#pragma once
// The handlers of the gateway's answers, one per family, built together and
// registered beside a caller's own handlers: what tests and benchmarks use
// where the program registers the whole handler table.
//
// Threads: the main thread only, like the dispatcher that calls handlers.

#include "desktop/handlers/api_catalogue_action_handler.h"
#include "desktop/handlers/api_change_action_handler.h"
#include "desktop/handlers/api_configuration_action_handler.h"
#include "desktop/handlers/api_connection_action_handler.h"
#include "desktop/handlers/api_dropped_answer_action_handler.h"
#include "desktop/handlers/api_file_action_handler.h"
#include "desktop/handlers/api_port_action_handler.h"
#include "desktop/handlers/api_resource_list_action_handler.h"
#include "framework/application/action_dispatcher.h"

#include <memory>
#include <tuple>

namespace tavro_desktopclient {

template <class List>
class HandlerGroup;

template <class... Handlers>
class HandlerGroup<HandlerList<Handlers...>> {
public:
    explicit HandlerGroup(const HandlerDependencies& dependencies)
        : handlers_(std::make_unique<Handlers>(dependencies)...) {}

    // In table order; the dispatcher does not own them.
    void registerWith(dravikclient::ActionDispatcher& dispatcher) const {
        (dispatcher.registerActionHandler(std::get<std::unique_ptr<Handlers>>(handlers_).get()), ...);
    }

    template <class THandler>
    THandler& get() const {
        return *std::get<std::unique_ptr<THandler>>(handlers_);
    }

private:
    std::tuple<std::unique_ptr<Handlers>...> handlers_;
};

using ApiResponseHandlers = HandlerGroup<ApiResponseHandlerList>;

} // namespace tavro_desktopclient
