// A completed merge of a file that changes every port of a 1,200- and a
// 2,400-port intercom: each port's options and its statistics count, with
// the ports loaded (marks on the ports) and not loaded (the preview), with
// the list updates the merge queues. The cost per port should stay flat:
// doubling the ports at most 2.2 times the time. Likewise a merge that
// changes every list of a catalogue of 5,000 and 10,000 resources: each
// party line, IFB and assignment group, and as many special and IFB
// special lists, each with a member.
#include "api/factory.h"
#include "api/file_messages.h"
#include "bench/growth_in_turn.h"
#include "bench/handlers/bench_application.h"
#include "desktop/handlers/api_file_action_handler.h"
#include "desktop/handlers/singletons.h"
#include "desktop/models/application_model.h"
#include "desktop/models/application_state.h"
#include "desktop/models/file_mode_model.h"
#include "desktop/models/intercom_device.h"
#include "desktop/models/merge_file_change_model.h"
#include "desktop/models/visual_state_model.h"
#include "framework/model/entity_context.h"
#include "testing/port-fixture/synthetic_port_intercom.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <chrono>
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
        // The connected intercom bounds the counts the merge shows.
        context.createAndAttachWithAlias<IntercomDevice>(SingletonAlias<IntercomDevice>::name())->setPortCount(ports);
        if (loaded) intercom = std::make_unique<ardo_testing::SyntheticPortIntercom>(context, ports);
        HandlerDependencies dependencies;
        dependencies.entityContext = &context;
        handler = std::make_unique<ApiFileActionHandler>(dependencies);
    }
    dravikclient::EntityContext context;
    std::unique_ptr<ardo_testing::SyntheticPortIntercom> intercom;
    std::unique_ptr<ApiFileActionHandler> handler;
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

// Both sizes in turn, each round on the same host minute: "ratio" is the
// growth for twice the ports (target at most 2.2). Arg: 1 loaded, 0 not.
void BM_MergeEveryPortGrowth(benchmark::State& state) {
    const bool loaded = state.range(0) == 1;
    Fixture small(1200, loaded);
    Fixture large(2400, loaded);
    const auto merge = [](Fixture& fixture) {
        const QuenbyApiClient::MergeFileResponseAction action{fixture.response};
        const auto start = std::chrono::steady_clock::now();
        fixture.handler->process(action);
        QCoreApplication::sendPostedEvents();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    timeGrowthInTurn(
        state, [&] { return merge(small); }, [&] { return merge(large); });
    state.SetLabel(loaded ? "loaded" : "unloaded");
}
BENCHMARK(BM_MergeEveryPortGrowth)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Every party line, IFB and assignment group of the catalogue changed (as
// bench::resourceRecords numbers them: a third of its lists each), as many
// special and IFB special lists, each list with one member of its own and
// its count; IFBs change their gain alone, which counts on their output port.
std::string everyListChanged(int resources) {
    const int lists = resources / 15;
    std::string partyLines, ifbs, specialLists, ifbSpecialLists, groups, counts;
    const auto append = [](std::string& to, const std::string& record) {
        if (!to.empty()) to += ',';
        to += record;
    };
    for (int i = 0; i < lists; ++i) {
        const std::string n = std::to_string(i);
        append(partyLines, R"({"index": )" + n + R"(, "memberList": [{"index": )" + n +
                               R"(, "pll": true, "plt": true, "member": true}]})");
        append(ifbs, R"({"index": )" + n + R"(, "inputPort": )" + n + R"(, "outputGain": 3})");
        append(specialLists, R"({"index": )" + n + R"(, "portMembers": [{"index": )" + n + R"(, "member": true}]})");
        append(ifbSpecialLists, R"({"index": )" + n + R"(, "ifbml": [{"index": )" + n + R"(, "member": true}]})");
        append(groups, R"({"index": )" + n +
                           R"(, "memberList": [{"matrixIndex": 0, "resourceType": 0, "resourceIndex": )" + n + "}]}");
        for (const int type : {1, 2, 3, 14, 13})
            append(counts, R"({"resourceAddress": {"matrixIndex": 0, "resourceType": )" + std::to_string(type) +
                               R"(, "resourceIndex": )" + n + R"(}, "pendingChangeCount": 1})");
    }
    return R"({"messageType": 111, "result": 3, "partyLineChanges": [)" + partyLines + R"(], "ifbChanges": [)" + ifbs +
           R"(], "slChanges": [)" + specialLists + R"(], "ifbslChanges": [)" + ifbSpecialLists +
           R"(], "agChanges": [)" + groups + R"(], "changeStatistics": {"pendingChangeCount": )" +
           std::to_string(5 * lists) + R"(, "resourceChanges": [)" + counts + "]}}";
}

// One merge of every list on a loaded catalogue, its queued list updates
// delivered as the event loop would.
struct ListMerge {
    explicit ListMerge(int resources)
        : answer(bench::parsed<QuenbyApiClient::MergeFileResponseAction>(everyListChanged(resources))) {
        handlers.context.createAndAttachWithAlias<MergeFileChangeModel>(SingletonAlias<MergeFileChangeModel>::name());
        bench::connectWithCatalogue(handlers.dispatcher, resources);
    }
    void operator()() {
        handlers.dispatcher.dispatch(answer);
        QCoreApplication::sendPostedEvents();
    }
    bench::StartedHandlers handlers;
    const QuenbyApiClient::MergeFileResponseAction answer;
};

void BM_MergeEveryList(benchmark::State& state) { bench::atSize<ListMerge>(state); }
BENCHMARK(BM_MergeEveryList)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_MergeEveryListGrowth(benchmark::State& state) { bench::growthFrom5000To10000<ListMerge>(state); }
BENCHMARK(BM_MergeEveryListGrowth)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
