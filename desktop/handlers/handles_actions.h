#pragma once
// A handler's bases from its row of the handler table: BaseActionHandler,
// then one ActionHandler<T> per listed action type, in the listed order.
//
// Every listed type gets an empty process(); a handler overrides the ones it
// implements, so an action it does not act on yet does nothing.

#include "desktop/handlers/base_action_handler.h"
#include "desktop/handlers/handler_table.h"
#include "framework/application/action_handler.h"

namespace tavro_desktopclient {

template <class TAction>
class IgnoredAction : public virtual dravikclient::ActionHandler<TAction> {
public:
    void process(const TAction& /*action*/) const override {}
};

template <class List>
class HandlesActions;

template <class... TActions>
class HandlesActions<ActionList<TActions...>> : public BaseActionHandler, public IgnoredAction<TActions>... {
public:
    using Actions = ActionList<TActions...>;
    explicit HandlesActions(const HandlerDependencies& dependencies) : BaseActionHandler(dependencies) {}
};

} // namespace tavro_desktopclient
