#pragma once
// STUB until their issues land: the handlers whose process() bodies are all
// still empty. Each takes its row's action types and nothing happens yet.

#include "desktop/handlers/handles_actions.h"

namespace tavro_desktopclient {

#define ARDO_STUB_HANDLER(Name, Actions)                                                                               \
    class Name : public HandlesActions<Actions> {                                                                      \
    public:                                                                                                            \
        explicit Name(HandlerDependencies dependencies) : HandlesActions(dependencies) {}                              \
    };

#undef ARDO_STUB_HANDLER

} // namespace tavro_desktopclient
