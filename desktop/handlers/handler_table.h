#pragma once
// The one table of the program's action handlers: each handler with the
// action types it takes, in the order they are registered, which is the
// order in which the dispatcher calls two handlers of one type (the
// application handler before the API handler on a change response, and
// before the resource finder on new settings). The table gives each
// handler its bases, drives the registration and the tests. Its rows come
// from actions.table (handler_rows.h, in the build tree).

#include "desktop/api/quenby_api_client.h"
#include "desktop/handlers/action_types.h"
#include "desktop/services/application_settings_service.h"
#include "desktop/services/user_data_service.h"
#include "desktop/services/workspace_layout_service.h"

namespace tavro_desktopclient {

template <class... Actions>
struct ActionList {};

template <class... Handlers>
struct HandlerList {};

} // namespace tavro_desktopclient

#include "desktop/handlers/handler_rows.h"
