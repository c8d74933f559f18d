#pragma once
// The boundary between the dispatcher and whoever calls it from outside a
// handler (QML action calls, relays of signals): nothing a handler throws may
// reach QML or Qt's event loop, so it is logged here and the action dropped.
// Nested dispatches inside handlers use the dispatcher directly, so a failure
// unwinds to the outermost boundary.
//
// Threads: the GUI thread, like the dispatcher.

#include "framework/application/action_dispatcher.h"

#include <exception>
#include <typeinfo>

namespace tavro_desktopclient {

// Logs that a dispatch of the action type failed, with what it threw.
void logDispatchFailure(const std::type_info& action, const char* what) noexcept;

// Dispatches, catching and logging what escapes. Returns whether the dispatch
// ran to its end. A null dispatcher (before start-up or after shutdown)
// dispatches nothing.
template <class TAction>
bool guardedDispatch(dravikclient::ActionDispatcher* dispatcher, const TAction& action) noexcept {
    if (!dispatcher) {
        logDispatchFailure(typeid(TAction), "no action dispatcher");
        return false;
    }
    try {
        dispatcher->dispatch(action);
        return true;
    } catch (const std::exception& error) {
        logDispatchFailure(typeid(TAction), error.what());
    } catch (...) {
        logDispatchFailure(typeid(TAction), "an exception of unknown type");
    }
    return false;
}

} // namespace tavro_desktopclient
