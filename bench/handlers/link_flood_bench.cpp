// 200,000 name updates against 200,000 port updates, through the link and
// the handlers to the views' proxies: each flood is sent as the gateway
// sends it (one JSON text frame per update, over the TLS websocket) to the
// program's client, whose signals reach the handlers and the models on the
// main thread as in the program. Every port of the flood is loaded first,
// so each port update does its whole work (its options change), as each
// name update does. "ratio" is the names' time over the ports' (at most 2);
// "largestStallMs" the longest the main thread's heartbeat waited in either
// flood (at most 250 ms). No view is drawn here: bench/app's
// gateway_floods_bench runs both floods through the built program with its
// views drawn. And 20,000 rounds of a name change answer, a change answer
// and a port update for one port, while the popup editing that port's names
// is open with a name typed, which must stay.
//
// Pinned to two cores of a shared 15-core host (taskset -c 12,13): ports
// 2.7-4.4 s (each update finds its port among the 4,000 loaded ones through
// the handlers' index by port number, no walk over them, then sets every
// one of its options), names 0.6-1.0 s, ratio 0.20-0.27,
// largest stall 48-77 ms; the change flood 1.6-2.3 s, largest stall 15-22 ms.
#include "api/factory.h"
#include "api/port_messages.h"
#include "bench/handlers/bench_application.h"
#include "desktop/api/quenby_api_client.h"
#include "desktop/app/api_response_wiring.h"
#include "desktop/handlers/name_editor_action_handler.h"
#include "desktop/handlers/singletons.h"
#include "desktop/models/application_state.h"
#include "desktop/models/assignable_resource_proxy_models.h"
#include "desktop/models/edit_name_change_view_model.h"
#include "desktop/models/intercom_manager_item_view_model.h"
#include "desktop/models/key_assignment_resource.h"
#include "desktop/models/name_editor_view_model.h"
#include "desktop/models/name_model.h"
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

std::string flag(const char* key, bool on) {
    return std::string("\"") + key + R"(":{"isEnabled":true,"isSet":)" + (on ? "true" : "false") + "}";
}

// Every option of the port new, as the frame reports a port changed.
std::string portUpdate(int index, int round) {
    std::string fields;
    for (const char* key :
         {"keyLabels", "setupPageRestrict", "toneEnabled", "keyPanelPrivacy", "portIsTif", "tifDialOutRestrict",
          "doNotInterrupt", "keyPanelMirroring", "remoteAssignmentGains", "priorityCallVolume"})
        fields += "," + flag(key, round % 2 == 1);
    return R"({"messageType":44,"port":{"portIndex":)" + std::to_string(index) + fields +
           R"(,"priorityCallVolumeGain":)" + std::to_string(round % 10) + "}}";
}

// A port answer as a keypanel or property editor's request brings it: the
// port is loaded.
std::string portAnswer(int index) {
    return R"({"messageType":3,"responseId":900,"port":{"portIndex":)" + std::to_string(index) +
           R"(,"pageCount":4,"keyPanelInfo":[{"keypanelIndex":0,"setupPageIndex":0,)"
           R"("configuredKeypanelType":200,"configuredUsage":1}]}})";
}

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
        HandlerDependencies dependencies;
        dependencies.entityContext = &context;
        dependencies.dispatcher = &dispatcher;
        dependencies.apiClient = &client;
        nameEditor = std::make_unique<NameEditorActionHandler>(dependencies);
        dispatcher.registerActionHandler(nameEditor.get());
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

    // `prepare` runs once the intercom is connected, before the flood is sent.
    template <class Signal>
    FloodResult run(const std::vector<std::string>& texts, Signal counted, int expected,
                    const std::function<void(LinkedHandlers&)>& prepare = {}) {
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
            if (prepare) prepare(*this);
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

    std::unique_ptr<NameEditorActionHandler> nameEditor;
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

// The end of a flood: the link drops an update a later one of its batch
// supersedes, so the updates' own count says nothing.
const std::string kFloodEnd = R"({"messageType":45,"matrix":{"matrixIndex":0,"alphas":{"alpha4":"MAIN"}}})";

template <class Update>
std::vector<std::string> flood(const Update& update) {
    std::vector<std::string> texts;
    texts.reserve(kUpdates + 1);
    for (int i = 0; i < kUpdates; ++i) texts.push_back(update(i % kCataloguePorts, i / kCataloguePorts));
    texts.push_back(kFloodEnd);
    return texts;
}

void loadPorts(LinkedHandlers& handlers) {
    for (int i = 0; i < kCataloguePorts; ++i)
        handlers.dispatcher.dispatch(bench::parsed<QuenbyApiClient::PortResponseAction>(portAnswer(i)));
}

// The floods in turn, a few times each, over a new link every time: the
// ratio is taken over all of them, as the host's speed drifts between runs.
void BM_NameUpdatesAgainstPortUpdatesOverTheLink(benchmark::State& state) {
    bench::ensureApplication();
    const std::vector<std::string> ports = flood(portUpdate);
    const std::vector<std::string> names = flood(nameUpdate);
    double portSeconds = 0;
    double nameSeconds = 0;
    double stall = 0;
    for (auto _ : state) {
        FloodResult portRun;
        FloodResult nameRun;
        {
            LinkedHandlers handlers;
            portRun = handlers.run(ports, &QuenbyApiClient::matrixResourceUpdated, 1, loadPorts);
        }
        {
            LinkedHandlers handlers;
            nameRun = handlers.run(names, &QuenbyApiClient::matrixResourceUpdated, 1);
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
        R"({"messageType":44,"port":{"portIndex":0}})",
    };
}

// The popup editing port 1's names, open, with a name typed.
void typeInTheNamePopup(LinkedHandlers& handlers) {
    const auto* port = handlers.context.find<KeyAssignmentResource>(
        [](KeyAssignmentResource* r) { return r->role() == 0 && r->keyAssignmentIndex() == 1; });
    const auto* row = handlers.context.find<NameModel>([port](NameModel* n) {
        return port && n->intercomManagerItemViewModel() &&
               n->intercomManagerItemViewModel()->keyAssignmentResource() == port;
    });
    if (!row) return;
    handlers.dispatcher.dispatch(FillNameChangeViewModelAction{row->id()});
    handlers.dispatcher.dispatch(UpdatePopupModelNameAction{QStringLiteral("TYPED"), 0, 0});
}

QString typed(const LinkedHandlers& handlers) {
    return singleton<NameEditorViewModel>(&handlers.context)->editNameVm()->alpha_4();
}

constexpr int kRounds = 20000;

void BM_ChangeAnswersForOnePortOverTheLink(benchmark::State& state) {
    bench::ensureApplication();
    std::vector<std::string> texts;
    for (int round = 0; round < kRounds; ++round)
        for (std::string& text : changeRound(round)) texts.push_back(std::move(text));
    texts.push_back(kFloodEnd);
    double stall = 0;
    for (auto _ : state) {
        LinkedHandlers handlers;
        const FloodResult run = handlers.run(texts, &QuenbyApiClient::matrixResourceUpdated, 1, typeInTheNamePopup);
        if (!run.whole) {
            state.SkipWithError("not every update arrived");
            break;
        }
        if (typed(handlers) != QStringLiteral("TYPED")) {
            state.SkipWithError("the name typed in the popup was lost");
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
