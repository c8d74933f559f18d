/*
 * Keeps the list of handlers and empties the per-type cache whenever that list grows.
 */
#include "framework/application/action_dispatcher.h"

#include <new>
#include <stdexcept>

namespace dravikclient {

ActionHandlerBase::~ActionHandlerBase() = default;

ActionDispatcher::ActionDispatcher(QObject* parent) : QObject(parent) {}

ActionDispatcher::~ActionDispatcher() {
    handlerCache.clear();
    handlers.clear();
}

void ActionDispatcher::registerActionHandler(ActionHandlerBase* handler) {
    ARDO_ASSERT_THREAD(thread() == QThread::currentThread(), "dispatcher's");
    if (!handler) throw std::bad_alloc();
    if (dispatchDepth_ > 0)
        throw std::logic_error("ActionDispatcher: a handler cannot be registered during a dispatch");
    // Grows the list first, so a failed allocation throws while cache and list are still
    // unchanged.
    handlers.reserve(handlers.size() + 1);
    // The cached lists lack the new handler; the next dispatch of each type rebuilds its own.
    handlerCache.clear();
    handlers.push_back(handler);
}

} // namespace dravikclient
