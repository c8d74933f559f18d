// The resource catalogue of a connect, at 5,000 and 10,000 resources: twice
// the resources should cost at most 2.2 times as much. Ten connect and
// disconnect cycles: they should end at the entity count they started from
// ("entitiesLeft" 0), and a lookup after the last connect should take at
// most 1.1 times as long as after the first ("lookupRatio" for a search by
// predicate, "aliasLookupRatio" for a singleton by its alias).
#include "api/factory.h"
#include "api/query_messages.h"
#include "api/resource_messages.h"
#include "api/session_messages.h"
#include "bench/handlers/bench_application.h"
#include "desktop/handlers/api_response_handlers.h"
#include "desktop/handlers/application_action_handler.h"
#include "desktop/handlers/singletons.h"
#include "desktop/models/application_model.h"
#include "desktop/models/assignment_group_resource.h"
#include "desktop/models/input_alpha_resource.h"
#include "desktop/models/intercom_manager_item_view_model.h"
#include "desktop/models/key_assignment_resource.h"
#include "desktop/models/matrix_resource.h"
#include "desktop/models/name_model.h"
#include "framework/application/action_dispatcher.h"
#include "framework/model/entity_context.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace tavro_desktopclient;
using Client = QuenbyApiClient;

using bench::catalogue;
using bench::ensureApplication;
using bench::parsed;

// Both handlers on one entity context, as the program registers them, with
// no gateway behind them.
class Handlers : public bench::StartedHandlers {
public:
    void connect() {
        dispatcher.dispatch(IntercomConnectAction{QStringLiteral("10.0.0.5")});
        dispatcher.dispatch(connectAnswer);
        dispatcher.dispatch(matrices);
    }
    void disconnect() { dispatcher.dispatch(IntercomDisconnectAction{}); }
    int entities() const {
        return count<KeyAssignmentResource>() + count<InputAlphaResource>() + count<AssignmentGroupResource>() +
               count<NameModel>() + count<IntercomManagerItemViewModel>() + count<MatrixResource>();
    }
    template <class T>
    int count() const {
        return static_cast<int>(context.findAll<T>([](T*) { return true; }).size());
    }

    const Client::IntercomConnectResponseAction connectAnswer = parsed<Client::IntercomConnectResponseAction>(
        R"({"messageType": 29, "status": 4, "data": {"intercomName": "Main", "portCount": 4096,
           "resourceCounts": {"partyLineCount": 4096, "ifbCount": 4096, "assignmentGroupCount": 4096}}})");
    const Client::MatrixListResponseAction matrices = parsed<Client::MatrixListResponseAction>(
        R"({"messageType": 39, "matrix": [{"matrixIndex": 0, "alphas": {"alpha4": "MAIN"}}]})");
};

void BM_Catalogue(benchmark::State& state) {
    Handlers handlers;
    const auto answer = parsed<Client::KeyAssignmentResourceListResponseAction>(catalogue(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        handlers.disconnect();
        handlers.connect();
        state.ResumeTiming();
        handlers.dispatcher.dispatch(answer);
    }
    state.counters["resources"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_Catalogue)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The fastest of fifteen rounds of a lookup, in nanoseconds per call: the
// fastest round is the one least disturbed by the machine's other work.
template <class Lookup>
double nanosecondsOf(const Lookup& lookup) {
    constexpr int kRepeats = 200;
    double best = 0;
    for (int round = 0; round < 15; ++round) {
        const auto started = std::chrono::steady_clock::now();
        for (int i = 0; i < kRepeats; ++i) benchmark::DoNotOptimize(lookup());
        const double each =
            std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - started).count() / kRepeats;
        if (round == 0 || each < best) best = each;
    }
    return best;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// "lookupRatio": finding the catalogue's last port by its number, the way
// the handlers search resources; "aliasLookupRatio": a singleton by its
// alias. Both after the tenth connect against after the first, the median
// over the iterations (each a new context).
void BM_ConnectDisconnectCycles(benchmark::State& state) {
    constexpr int kResources = 5000;
    constexpr int kLastPort = kResources * 2 / 5;
    const auto answer = parsed<Client::KeyAssignmentResourceListResponseAction>(catalogue(kResources));
    std::vector<double> firsts;
    std::vector<double> lasts;
    std::vector<double> ratios[2];
    int startingEntities = 0;
    int endingEntities = 0;
    for (auto _ : state) {
        double first[2] = {0, 0};
        double last[2] = {0, 0};
        Handlers handlers;
        startingEntities = handlers.entities();
        for (int cycle = 0; cycle < 10; ++cycle) {
            handlers.connect();
            handlers.dispatcher.dispatch(answer);
            const double lookups[2] = {
                nanosecondsOf([&handlers] {
                    return handlers.context.find<KeyAssignmentResource>([](KeyAssignmentResource* r) {
                        return r->role() == 0 && r->keyAssignmentIndex() == kLastPort;
                    });
                }),
                nanosecondsOf([&handlers] { return singleton<ApplicationModel>(&handlers.context); }),
            };
            for (int kind = 0; kind < 2; ++kind) {
                if (cycle == 0) first[kind] = lookups[kind];
                last[kind] = lookups[kind];
            }
            handlers.disconnect();
        }
        endingEntities = handlers.entities();
        firsts.push_back(first[0]);
        lasts.push_back(last[0]);
        for (int kind = 0; kind < 2; ++kind) ratios[kind].push_back(first[kind] > 0 ? last[kind] / first[kind] : 0);
    }
    state.counters["entitiesLeft"] = endingEntities - startingEntities;
    state.counters["firstLookupNs"] = median(firsts);
    state.counters["lastLookupNs"] = median(lasts);
    state.counters["lookupRatio"] = median(ratios[0]);
    state.counters["aliasLookupRatio"] = median(ratios[1]);
}
BENCHMARK(BM_ConnectDisconnectCycles)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
