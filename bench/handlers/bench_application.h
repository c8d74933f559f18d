#pragma once
// The one Qt application the handler benchmarks need for their entities' signals.

#include "api/factory.h"
#include "bench/growth_in_turn.h"
#include "desktop/app/platform/event_dispatcher.h"
#include "desktop/handlers/action_types.h"
#include "desktop/handlers/api_response_handlers.h"
#include "desktop/handlers/application_action_handler.h"
#include "desktop/handlers/application_action_objects.h"
#include "framework/application/action_dispatcher.h"
#include "framework/model/entity_context.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

namespace tavro_desktopclient::bench {

// With the program's event dispatcher, which every answer from the link goes through.
inline void ensureApplication() {
    static int argc = 1;
    static char name[] = "handlers_bench";
    static char* argv[] = {name, nullptr};
    if (QCoreApplication::instance()) return;
    platform::useQtEventDispatcher();
    static QCoreApplication application(argc, argv);
}

// An answer as the client hands it on: parsed from the gateway's text.
template <class TAction>
TAction parsed(const std::string& json) {
    using Message = typename decltype(TAction::message)::element_type;
    return TAction{std::dynamic_pointer_cast<const Message>(QuenbyMessages::ParseQuenbyMessage(json).message)};
}

// The records of a catalogue of `count` resources: ports with their input
// names, then party lines, IFBs and assignment groups. `alpha(type, n)`
// names the resource: n is its number, for lists their place in the catalogue.
template <class AlphaOf>
std::string resourceRecords(int count, const AlphaOf& alpha) {
    std::string records;
    const auto add = [&](int index, int type, int label) {
        if (!records.empty()) records += ',';
        const std::string text = alpha(type, label);
        records += R"({"resourceIndex": )" + std::to_string(index) + R"(, "matrixIndex": 0, "resourceType": )" +
                   std::to_string(type) + R"(, "alphas": {"alpha4": ")" + text + R"(", "alpha8": ")" + text +
                   R"(-LONG"}})";
    };
    const int ports = count * 2 / 5;
    for (int i = 0; i < ports; ++i) {
        add(i, 0, i);
        add(i, 10, i);
    }
    for (int i = 0; i < count - 2 * ports; ++i) add(i / 3, 1 + (i % 3 == 2 ? 12 : i % 3), i);
    return records;
}

inline std::string catalogue(int count) {
    return R"({"messageType": 2, "resource": [)" +
           resourceRecords(count,
                           [](int type, int index) {
                               return (type == 0 ? "P" : type == 10 ? "I" : "L") + std::to_string(index);
                           }) +
           "]}";
}

// The application and response handlers on one entity context, registered
// as the program registers them and initialised, with no gateway behind them.
struct StartedHandlers {
    StartedHandlers() {
        ensureApplication();
        HandlerDependencies dependencies;
        dependencies.entityContext = &context;
        dependencies.dispatcher = &dispatcher;
        application = std::make_unique<ApplicationActionHandler>(dependencies);
        api = std::make_unique<ApiResponseHandlers>(dependencies);
        dispatcher.registerActionHandler(application.get());
        api->registerWith(dispatcher);
        dispatcher.dispatch(Application_Hook_InitalizeAction{});
    }

    dravikclient::EntityContext context;
    dravikclient::ActionDispatcher dispatcher;
    std::unique_ptr<ApplicationActionHandler> application;
    std::unique_ptr<ApiResponseHandlers> api;
};

// Connected to an intercom large enough for a catalogue of `resources`, and
// that catalogue loaded.
inline void connectWithCatalogue(dravikclient::ActionDispatcher& dispatcher, int resources) {
    using Client = QuenbyApiClient;
    dispatcher.dispatch(IntercomConnectAction{QStringLiteral("10.0.0.5")});
    dispatcher.dispatch(parsed<Client::IntercomConnectResponseAction>(
        R"({"messageType": 29, "status": 4, "data": {"intercomName": "Main", "portCount": 8192,
           "inputAlphasEnabled": true,
           "resourceCounts": {"partyLineCount": 4096, "ifbCount": 4096, "assignmentGroupCount": 4096,
                              "specialListCount": 4096, "ifbSpecialListCount": 4096}}})"));
    dispatcher.dispatch(parsed<Client::MatrixListResponseAction>(
        R"({"messageType": 39, "matrix": [{"matrixIndex": 0, "alphas": {"alpha4": "MAIN"}}]})"));
    dispatcher.dispatch(parsed<Client::KeyAssignmentResourceListResponseAction>(catalogue(resources)));
}

// One step (a callable made for a catalogue's size) at the benchmark's size.
template <class Step>
void atSize(benchmark::State& state) {
    Step step(static_cast<int>(state.range(0)));
    for (auto _ : state) step();
    state.counters["resources"] = static_cast<double>(state.range(0));
}

// One step (a callable made for a catalogue's size) on 5,000 and 10,000
// resources in turn: the counter "ratio" is the larger's time over the smaller's.
template <class Step>
void growthFrom5000To10000(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Step small(5000);
    Step large(10000);
    const auto seconds = [](Step& step) {
        const auto start = Clock::now();
        step();
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    timeGrowthInTurn(
        state, [&] { return seconds(small); }, [&] { return seconds(large); });
}

} // namespace tavro_desktopclient::bench
