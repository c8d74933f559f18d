#pragma once
// Handler bases: a handler class derives from ActionHandler<A>, ActionHandler<B>,
// ... for every action type it takes. The base is virtual, so a handler has
// one ActionHandlerBase, is registered once as that base, and a run-time cast
// from it reaches each of its ActionHandler<...> parts.

#include "dravikclient_application_export.h"

namespace dravikclient {

class DRAVIKCLIENT_APPLICATION_EXPORT ActionHandlerBase {
public:
    ActionHandlerBase() = default;
    virtual ~ActionHandlerBase();
    ActionHandlerBase(const ActionHandlerBase&) = delete;
    ActionHandlerBase& operator=(const ActionHandlerBase&) = delete;
};

template <class TAction>
class ActionHandler : public virtual ActionHandlerBase {
public:
    virtual void process(const TAction& action) const = 0;
};

} // namespace dravikclient
