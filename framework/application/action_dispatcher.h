#pragma once
// Delivers an action value to every registered handler that takes its type,
// synchronously and in registration order. Actions are plain values whose
// static type is their identity.
//
// The first dispatch of a type finds its handlers by run-time cast and keeps
// them in handlerCache; later dispatches call them directly. A type's entry is
// complete before its first handler runs, so a handler that throws, or a
// nested dispatch of the same type, never leaves handlers out of it. A nested
// dispatch of another type may add an entry meanwhile: the outer walk holds a
// reference to its own entry (stable in a node-based map), never an iterator.
//
// dispatch catches nothing: what a handler throws reaches the caller, and the
// boundaries that call it (QML action calls, queued relays) catch and log.
//
// Threads: not thread-safe, no locks; the GUI thread only (the dispatcher's
// own), which debug builds assert at each entry. Registration is refused
// while a dispatch runs (it would empty the entry being walked).

#include "common/thread_check.h"
#include "dravikclient_application_export.h"
#include "framework/application/action_handler.h"

#include <QObject>
#include <QThread>

#include <any>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace dravikclient {

class DRAVIKCLIENT_APPLICATION_EXPORT ActionDispatcher : public QObject {
public:
    explicit ActionDispatcher(QObject* parent = nullptr);
    ~ActionDispatcher() override;

    // Not owning: whoever registers keeps the handler alive. Duplicates stay.
    // Throws std::bad_alloc for a null handler and std::logic_error during a
    // dispatch, both before anything changes.
    void registerActionHandler(ActionHandlerBase* handler);

    template <class TAction>
    void dispatch(const TAction& action);

private:
    class DispatchScope {
    public:
        explicit DispatchScope(int& depth) : depth_(depth) { ++depth_; }
        ~DispatchScope() { --depth_; }
        DispatchScope(const DispatchScope&) = delete;
        DispatchScope& operator=(const DispatchScope&) = delete;

    private:
        int& depth_;
    };

    std::vector<ActionHandlerBase*> handlers;
    // Per dispatched action type, its handlers seen through ActionHandler<TAction>*.
    std::unordered_map<std::type_index, std::vector<std::any>> handlerCache;
    int dispatchDepth_ = 0;
};

template <class TAction>
void ActionDispatcher::dispatch(const TAction& action) {
    ARDO_ASSERT_THREAD(thread() == QThread::currentThread(), "dispatcher's");
    const DispatchScope scope(dispatchDepth_);
    const std::type_index key(typeid(TAction));
    auto entry = handlerCache.find(key);
    if (entry == handlerCache.end()) {
        std::vector<std::any> receivers;
        for (ActionHandlerBase* handler : handlers) {
            if (auto* typed = dynamic_cast<ActionHandler<TAction>*>(handler)) receivers.emplace_back(typed);
        }
        if (receivers.empty()) return;
        entry = handlerCache.emplace(key, std::move(receivers)).first;
    }
    const std::vector<std::any>& receivers = entry->second;
    for (const std::any& receiver : receivers) std::any_cast<ActionHandler<TAction>*>(receiver)->process(action);
}

} // namespace dravikclient
