/*
 * Registers the application's handlers into a plain list and compares that list with HandlerTable,
 * the compile-time table of handlers and the actions each takes. Nothing is dispatched: dynamic
 * casts to ActionHandler<T> show which actions an object accepts. One test walks list and table in
 * step, checking position, class and accepted actions; the other checks the order of handlers for
 * actions that two of them share.
 */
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
#include "desktop/handlers/handler_registration.h"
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

#include <gtest/gtest.h>

#include <string>
#include <typeindex>
#include <vector>

namespace tavro_desktopclient {
namespace {

using Registered = std::vector<QSharedPointer<dravikclient::ActionHandlerBase>>;

// The dependencies are default-constructed, so the handlers serve only for inspecting their types.
// The list shares ownership, which keeps the raw pointers used below valid.
Registered registerAll() {
    Registered handlers;
    registerActionHandlers(
        [&handlers](QSharedPointer<dravikclient::ActionHandlerBase> handler) {
            handlers.push_back(std::move(handler));
        },
        HandlerDependencies{});
    return handlers;
}

// The row argument only lets the compiler deduce A. For T = int and a row of char and int this
// folds to false || true; an empty row gives false.
template <class T, class... A>
constexpr bool listed(ActionList<A...> /*row*/) {
    return (std::is_same_v<T, A> || ...);
}

template <class... A>
constexpr std::size_t size(ActionList<A...> /*row*/) {
    return sizeof...(A);
}

// Casts `handler` (of class H) to ActionHandler<T> for every type T of one
// row of the table; a cast succeeds exactly when T is in H's own row. Each
// disagreement is noted (one assertion per handler keeps this cheap to build).
template <class H, class... A>
void castsForRow(const dravikclient::ActionHandlerBase* handler, ActionList<A...> /*row*/,
                 std::vector<std::string>& wrong) {
    // The three arrays run in step, one element for each type of the row. A row must hold at least
    // one type, since an array cannot be empty.
    const bool casts[] = {dynamic_cast<const dravikclient::ActionHandler<A>*>(handler) != nullptr...};
    const bool listedInRow[] = {listed<A>(typename H::Actions{})...};
    const char* names[] = {typeid(A).name()...};
    for (std::size_t i = 0; i < sizeof...(A); ++i)
        if (casts[i] != listedInRow[i]) wrong.emplace_back(names[i]);
}

// Checks one handler against all rows, not just its own, so an action it takes from another
// handler's row is noted as well as one it lacks. An action found in no row is out of reach here.
template <class H, class... Rows>
std::vector<std::string> wrongCasts(const dravikclient::ActionHandlerBase* handler, HandlerList<Rows...> /*table*/) {
    std::vector<std::string> wrong;
    (castsForRow<H>(handler, typename Rows::Actions{}, wrong), ...);
    return wrong;
}

template <class... Handlers>
void expectTable(const Registered& registered, HandlerList<Handlers...> table) {
    // Must be fatal: the fold below indexes the list once per table entry and would run past a
    // shorter one.
    ASSERT_EQ(registered.size(), sizeof...(Handlers));
    std::size_t position = 0;
    (
        [&] {
            // The comma fold runs left to right, so position follows the table's order. It is
            // already advanced when printed, so the first handler is reported as position 1.
            const dravikclient::ActionHandlerBase* handler = registered[position++].data();
            EXPECT_NE(dynamic_cast<const Handlers*>(handler), nullptr) << "position " << position;
            EXPECT_EQ(wrongCasts<Handlers>(handler, table), std::vector<std::string>()) << typeid(Handlers).name();
        }(),
        ...);
}

// Counts handler and action pairs, so an action two handlers take counts twice: rows of 2 and 3
// give 5 even if they share a type.
template <class... Handlers>
std::size_t pairCount(HandlerList<Handlers...> /*table*/) {
    return (size(typename Handlers::Actions{}) + ...);
}

// Which handlers of the registered list take T, in registration order: the
// dispatcher calls them in that order.
template <class T>
std::vector<std::type_index> handlersOf(const Registered& registered) {
    std::vector<std::type_index> found;
    for (const auto& handler : registered) {
        const auto* object = handler.data();
        if (dynamic_cast<const dravikclient::ActionHandler<T>*>(object)) found.emplace_back(typeid(*object));
    }
    return found;
}

TEST(HandlerTable, RegistersTheTwentyFourHandlersInOrderEachTakingExactlyItsRow) {
    const Registered registered = registerAll();
    expectTable(registered, HandlerTable{});
    // The casts compare the handlers with the table itself, so an action dropped from a row and
    // its class together would go unnoticed there. The fixed total catches that, and has to change
    // with each action added or removed.
    EXPECT_EQ(pairCount(HandlerTable{}), 398u);
}

// Comparing whole vectors pins the order and also rules out a third handler for these actions.
TEST(HandlerTable, TypesWithTwoHandlersReachTheApplicationHandlerFirst) {
    const Registered registered = registerAll();
    const std::type_index application = typeid(ApplicationActionHandler);
    EXPECT_EQ(handlersOf<ApplicationSettingsService::ApplicationSettingsChangedAction>(registered),
              (std::vector<std::type_index>{application, typeid(ResourceFinderActionHandler)}));
    EXPECT_EQ(handlersOf<QuenbyApiClient::ChangeResponseAction>(registered),
              (std::vector<std::type_index>{application, typeid(ApiChangeActionHandler)}));
    EXPECT_EQ(handlersOf<SaveApplicationSettingsAction>(registered),
              (std::vector<std::type_index>{application, typeid(ResourceFinderActionHandler)}));
}

} // namespace
} // namespace tavro_desktopclient
