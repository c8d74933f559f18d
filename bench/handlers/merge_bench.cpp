// A completed merge of a file that changes every port of a 1,200- and a
// 2,400-port intercom: each port's options and its statistics count, with
// the ports loaded (marks on the ports) and not loaded (the preview), with
// the list updates the merge queues. The cost per port should stay flat:
// doubling the ports at most 2.2 times the time.
#include "api/factory.h"
#include "api/file_messages.h"
#include "desktop/handlers/api_action_handler.h"
#include "desktop/handlers/singletons.h"
#include "desktop/models/application_model.h"
#include "desktop/models/application_state.h"
#include "desktop/models/file_mode_model.h"
#include "desktop/models/merge_file_change_model.h"
#include "desktop/models/visual_state_model.h"
#include "framework/model/entity_context.h"
#include "testing/port-fixture/synthetic_port_intercom.h"

#include <QCoreApplication>

#include "bench/handlers/bench_application.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using namespace tavro_desktopclient;

using bench::ensureApplication;

std::shared_ptr<const QuenbyMessages::MergeConfigurationFileResponse> everyPortChanged(int ports) {
    std::string ports_json;
    std::string counts;
    for (int i = 0; i < ports; ++i) {
        if (i > 0) {
            ports_json += ",";
            counts += ",";
        }
        ports_json += R"({"portIndex": )" + std::to_string(i) +
                      R"(, "keyLabels": {"isEnabled": true, "isSet": true}, "keyPanelInfo": [{"keypanelIndex": 0}]})";
        counts += R"({"resourceAddress": {"matrixIndex": 0, "resourceType": 0, "resourceIndex": )" + std::to_string(i) +
                  R"(}, "pendingChangeCount": 1})";
    }
    const std::string json = R"({"messageType": 111, "result": 3, "portChanges": [)" + ports_json +
                             R"(], "changeStatistics": {"pendingChangeCount": )" + std::to_string(ports) +
                             R"(, "resourceChanges": [)" + counts + "]}}";
    return std::dynamic_pointer_cast<const QuenbyMessages::MergeConfigurationFileResponse>(
        QuenbyMessages::ParseQuenbyMessage(json).message);
}

struct Fixture {
    explicit Fixture(int ports, bool loaded) : response(everyPortChanged(ports)) {
        ensureApplication();
        context.createAndAttachWithAlias<ApplicationModel>(SingletonAlias<ApplicationModel>::name());
        context.createAndAttachWithAlias<ApplicationState>(SingletonAlias<ApplicationState>::name());
        context.createAndAttachWithAlias<MergeFileChangeModel>(SingletonAlias<MergeFileChangeModel>::name());
        context.createAndAttachWithAlias<FileModeModel>(SingletonAlias<FileModeModel>::name());
        context.createAndAttachWithAlias<VisualStateModel>(SingletonAlias<VisualStateModel>::name());
        if (loaded) intercom = std::make_unique<ardo_testing::SyntheticPortIntercom>(context, ports);
        HandlerDependencies dependencies;
        dependencies.entityContext = &context;
        handler = std::make_unique<ApiActionHandler>(dependencies);
    }
    dravikclient::EntityContext context;
    std::unique_ptr<ardo_testing::SyntheticPortIntercom> intercom;
    std::unique_ptr<ApiActionHandler> handler;
    std::shared_ptr<const QuenbyMessages::MergeConfigurationFileResponse> response;
};

void mergeEveryPort(benchmark::State& state, bool loaded) {
    Fixture fixture(static_cast<int>(state.range(0)), loaded);
    const QuenbyApiClient::MergeFileResponseAction action{fixture.response};
    // An answer reaches the handler through the event loop, which has
    // delivered the list updates the previous merge queued: each round does
    // the same. Left queued, every entity the next merge detaches would make
    // Qt search the whole posted-event queue for its own events.
    for (auto _ : state) {
        fixture.handler->process(action);
        QCoreApplication::sendPostedEvents();
    }
    state.SetComplexityN(state.range(0));
}

void BM_MergeEveryLoadedPort(benchmark::State& state) { mergeEveryPort(state, true); }
void BM_MergeEveryUnloadedPort(benchmark::State& state) { mergeEveryPort(state, false); }

BENCHMARK(BM_MergeEveryLoadedPort)->Arg(1200)->Arg(2400)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_MergeEveryUnloadedPort)->Arg(1200)->Arg(2400)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

} // namespace
