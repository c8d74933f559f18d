/*
 * Checks at compile time that each handler derives from its own row of the handler table, then
 * creates the handlers and passes them to the registrar one by one. Creating a handler needs its
 * complete type, so a handler added to the table also needs its header included here.
 */
#include "desktop/handlers/handler_registration.h"

#include "desktop/handlers/api_catalogue_action_handler.h"
#include "desktop/handlers/api_change_action_handler.h"
#include "desktop/handlers/api_configuration_action_handler.h"
#include "desktop/handlers/api_connection_action_handler.h"
#include "desktop/handlers/api_dropped_answer_action_handler.h"
#include "desktop/handlers/api_file_action_handler.h"
#include "desktop/handlers/api_port_action_handler.h"
#include "desktop/handlers/api_resource_list_action_handler.h"
#include "desktop/handlers/application_action_handler.h"
#include "desktop/handlers/assignment_group_editor_action_handler.h"
#include "desktop/handlers/file_io_action_handler.h"
#include "desktop/handlers/ifb_editor_action_handler.h"
#include "desktop/handlers/ifb_special_list_editor_action_handler.h"
#include "desktop/handlers/intercom_configuration_action_handler.h"
#include "desktop/handlers/intercom_frame_setup_action_handler.h"
#include "desktop/handlers/name_editor_action_handler.h"
#include "desktop/handlers/party_line_editor_action_handler.h"
#include "desktop/handlers/port_allocation_action_handler.h"
#include "desktop/handlers/port_editor_action_handler.h"
#include "desktop/handlers/property_editor_action_handler.h"
#include "desktop/handlers/resource_finder_action_handler.h"
#include "desktop/handlers/special_assignment_action_handler.h"
#include "desktop/handlers/special_list_editor_action_handler.h"
#include "desktop/handlers/workspace_action_handler.h"

#include <QSharedPointer>

#include <type_traits>

namespace tavro_desktopclient {
namespace {

// Each handler takes its own row of the table, so every action of the table
// reaches the handlers that the table names.
#define ARDO_CHECK_HANDLER_ROW(stem)                                                                                   \
    static_assert(std::is_same_v<stem##ActionHandler::Actions, stem##ActionTypes>,                                     \
                  #stem "ActionHandler must derive from HandlesActions<" #stem "ActionTypes>");
// Expands to one static_assert for each row. A handler that derives from another row's action list
// would still compile by itself, but would be registered for the wrong actions; here it stops the
// build with a message that names it.
ARDO_HANDLER_ROWS(ARDO_CHECK_HANDLER_ROW)
#undef ARDO_CHECK_HANDLER_ROW

template <class... Handlers>
void registerInOrder(const HandlerRegistrar& registrar, const HandlerDependencies& dependencies,
                     HandlerList<Handlers...> /*table*/) {
    (registrar(QSharedPointer<dravikclient::ActionHandlerBase>(QSharedPointer<Handlers>::create(dependencies))), ...);
}

} // namespace

// The HandlerTable object is empty and serves only to let the compiler deduce the list of handler
// types. The fold over the comma operator runs from left to right, so one handler is created and
// handed over before the next is created, and the order of the table is kept.
void registerActionHandlers(const HandlerRegistrar& registrar, const HandlerDependencies& dependencies) {
    registerInOrder(registrar, dependencies, HandlerTable{});
}

} // namespace tavro_desktopclient
