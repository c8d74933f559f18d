// 200,000 name updates against 200,000 port updates, end to end: each flood
// is sent as the gateway sends it (one JSON text frame per update, over the
// TLS websocket) to the program's client, whose signals reach the handlers
// and the models on the main thread as in the program. "ratio" is the names'
// time over the ports' (at most 2); "largestStallMs" the longest the main
// thread's heartbeat waited in either flood (at most 250 ms). And 20,000
// rounds of a name change answer, a change answer and a port update for one
// port, the popup editing that port's names open with a name typed.
#include "api/factory.h"
#include "api/port_messages.h"
#include "bench/handlers/bench_application.h"
#include "desktop/api/quenby_api_client.h"
#include "desktop/app/api_response_wiring.h"
#include "desktop/handlers/singletons.h"
#include "desktop/models/application_state.h"
#include "desktop/models/assignable_resource_proxy_models.h"
#include "desktop/models/name_table_proxy_models.h"
#include "testing/ws-peer/ws_peer.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace link_flood {
namespace {

using namespace tavro_desktopclient;

constexpr int kUpdates = 200000;
constexpr int kCatalogue = 10000;
constexpr int kCataloguePorts = kCatalogue * 2 / 5;
// The main thread's heartbeat, as a person's typing would be served.
constexpr int kHeartbeatMs = 10;

std::string portUpdate(int index) { return R"({"messageType":44,"port":{"portIndex":)" + std::to_string(index) + "}}"; }

// A port's new names, as the frame echoes a rename.
std::string nameUpdate(int index, int round) {
    const std::string name = "N" + std::to_string(round % 1000);
    return R"({"messageType":4,"resourceUpdate":{"resourceIndex":)" + std::to_string(index) +
           R"(,"matrixIndex":0,"resourceType":0,"alphas":{"alpha4":")" + name + R"(","alpha8":")" + name +
           R"(-LONG"}}})";
}

struct FloodResult {
    double seconds = 0;
    double largestStallMs = 0;
    bool whole = false;
};

// Handlers connected to an intercom with a catalogue, behind a live link to a
// stand-in gateway: `texts` are sent once the link is up, and the run ends
// when `delivered` has counted them all.
struct LinkedHandlers : bench::StartedHandlers {
    LinkedHandlers() : client(ApiLinkTiming{}) {
        QuenbyApiClient::registerActionTypes();
        connectApiClient(client, &owner, &dispatcher);
        // The views the main window keeps over the names: the intercom
        // manager's chain, sorted by name, and the names table's.
        auto* state = singleton<ApplicationState>(&context);
        matrices.setSourceModel(state->intercomManagerItemViewModels());
        kinds.setSourceModel(&matrices);
        search.setSourceModel(&kinds);
        search.setIsDescriptionSearchEnabled(true);
        search.setShowAllAlphas(true);
        search.setSortByAlpha(true);
        search.sortList();
        duplicates.setSourceModel(state->nameModels());
        types.setSourceModel(&duplicates);
        types.setIsFilterActive(true);
        names.setSourceModel(&types);
        // What the views do when a list asks for a re-sort.
        QObject::connect(state->intercomManagerItemViewModels(), &EntityListModelBase::resort, &owner, [this] {
            kinds.invalidate();
            search.sortList();
        });
        QObject::connect(state->nameModels(), &EntityListModelBase::resort, &owner,
                         [this] { names.forgetTestedRows(); });
    }
    ~LinkedHandlers() { client.Stop(); }

    template <class Signal>
    FloodResult run(const std::vector<std::string>& texts, Signal counted, int expected) {
        FloodResult result;
        QEventLoop loop;
        QElapsedTimer clock;
        QElapsedTimer sinceBeat;
        qint64 largestGap = 0;
        int delivered = 0;
        QTimer heartbeat;
        heartbeat.setInterval(kHeartbeatMs);
        QObject::connect(&heartbeat, &QTimer::timeout, &owner,
                         [&] { largestGap = std::max(largestGap, sinceBeat.restart()); });
        bool sent = false;
        const auto send = [&] {
            if (sent) return;
            sent = true;
            bench::connectWithCatalogue(dispatcher, kCatalogue);
            std::vector<ArdoTesting::WsPeerFrame> frames;
            frames.reserve(texts.size());
            for (const std::string& text : texts) frames.push_back(ArdoTesting::WsPeerFrame::text(text));
            clock.start();
            sinceBeat.start();
            heartbeat.start();
            peer.Send(std::move(frames));
        };
        QObject::connect(&client, &QuenbyApiClient::vizedoConnectionStatusChanged, &owner,
                         [&](const QuenbyApiClient::VizedoConnectionStatusChangedAction& status) {
                             if (status.isConnected) send();
                         });
        // Connected after the program's own wiring: counts each update once it has been handled.
        QObject::connect(&client, counted, &owner, [&](const auto&) {
            if (++delivered == expected) loop.quit();
        });
        QTimer::singleShot(120000, &loop, &QEventLoop::quit);
        client.SetEndpoint(peer.Endpoint());
        loop.exec();
        heartbeat.stop();
        result.seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
        result.largestStallMs = static_cast<double>(std::max(largestGap, sinceBeat.elapsed()));
        result.whole = delivered == expected;
        return result;
    }

    QObject owner;
    MatrixFilterProxyModel matrices;
    AssignableResourceFilterProxyModel kinds;
    AssignableResourceSearchProxyModel search;
    NameDuplicateFilterProxyModel duplicates;
    NameResourceTypeFilterProxyModel types;
    NameSearchProxyModel names;
    ArdoTesting::WsPeer peer;
    QuenbyApiClient client;
};

std::vector<std::string> portFlood() {
    std::vector<std::string> texts;
    texts.reserve(kUpdates);
    for (int i = 0; i < kUpdates; ++i) texts.push_back(portUpdate(i % kCataloguePorts));
    return texts;
}

std::vector<std::string> nameFlood() {
    std::vector<std::string> texts;
    texts.reserve(kUpdates);
    for (int i = 0; i < kUpdates; ++i) texts.push_back(nameUpdate(i % kCataloguePorts, i / kCataloguePorts));
    return texts;
}

// The floods in turn, a few times each, over a new link every time: the
// ratio is taken over all of them, as the host's speed drifts between runs.
void BM_NameUpdatesAgainstPortUpdatesOverTheLink(benchmark::State& state) {
    bench::ensureApplication();
    const std::vector<std::string> ports = portFlood();
    const std::vector<std::string> names = nameFlood();
    double portSeconds = 0;
    double nameSeconds = 0;
    double stall = 0;
    for (auto _ : state) {
        FloodResult portRun;
        FloodResult nameRun;
        {
            LinkedHandlers handlers;
            portRun = handlers.run(ports, &QuenbyApiClient::portUpdated, kUpdates);
        }
        {
            LinkedHandlers handlers;
            nameRun = handlers.run(names, &QuenbyApiClient::resourceUpdated, kUpdates);
        }
        if (!portRun.whole || !nameRun.whole) {
            state.SkipWithError("not every update arrived");
            break;
        }
        portSeconds += portRun.seconds;
        nameSeconds += nameRun.seconds;
        stall = std::max({stall, portRun.largestStallMs, nameRun.largestStallMs});
        state.SetIterationTime(portRun.seconds + nameRun.seconds);
    }
    const auto runs = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["portsSeconds"] = portSeconds / runs;
    state.counters["namesSeconds"] = nameSeconds / runs;
    state.counters["ratio"] = portSeconds > 0 ? nameSeconds / portSeconds : 0;
    state.counters["largestStallMs"] = stall;
}
BENCHMARK(BM_NameUpdatesAgainstPortUpdatesOverTheLink)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// One round of what renaming port 1 and applying it brings, as the gateway
// sends it: the name change's answer, the apply's answer and the port's update.
std::vector<std::string> changeRound(int round) {
    const std::string name = "R" + std::to_string(round % 1000);
    const std::string statistics =
        R"("changeStatistics":{"pendingChangeCount":)" + std::to_string(round % 7) +
        R"(,"nameEditorChangeCount":1,"resourceTypeChanges":[{"resourceType":0,"pendingChangeCount":1}],)"
        R"("resourceChanges":[{"resourceAddress":{"matrixIndex":0,"resourceType":0,"resourceIndex":0},)"
        R"("pendingChangeCount":1}]})";
    return {
        R"({"messageType":49,"result":0,"resourceChange":[{"resource":{"resourceIndex":0,"matrixIndex":0,)"
        R"("resourceType":0,"alphas":{"alpha4":")" +
            name + R"(","alpha8":")" + name + R"(-LONG"}},"pendingChangeCount":1}],)" + statistics + "}",
        R"({"messageType":43,"type":4,"status":1,"resource":[{"matrixIndex":0,"resourceType":0,"resourceIndex":0}],)" +
            statistics + "}",
        portUpdate(0),
    };
}

constexpr int kRounds = 20000;

void BM_ChangeAnswersForOnePortOverTheLink(benchmark::State& state) {
    bench::ensureApplication();
    std::vector<std::string> texts;
    for (int round = 0; round < kRounds; ++round)
        for (std::string& text : changeRound(round)) texts.push_back(std::move(text));
    // The end of the flood: the link may drop superseded answers and updates,
    // so their count says nothing.
    texts.push_back(R"({"messageType":45,"matrix":{"matrixIndex":0,"alphas":{"alpha4":"MAIN"}}})");
    double stall = 0;
    for (auto _ : state) {
        LinkedHandlers handlers;
        const FloodResult run = handlers.run(texts, &QuenbyApiClient::matrixResourceUpdated, 1);
        if (!run.whole) {
            state.SkipWithError("not every update arrived");
            break;
        }
        stall = std::max(stall, run.largestStallMs);
        state.SetIterationTime(run.seconds);
    }
    state.counters["largestStallMs"] = stall;
}
BENCHMARK(BM_ChangeAnswersForOnePortOverTheLink)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace link_flood
