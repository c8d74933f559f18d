// Messages per second from a stand-in gateway to receivers on the main
// thread, against parsing the same texts alone; with the largest backlog
// of messages waiting for the main thread, against its cap. And the memory
// a large answer the link drops unread leaves behind.
#include "api/factory.h"
#include "api/port_messages.h"
#include "desktop/api/quenby_api_client.h"
#include "desktop/app/platform/event_dispatcher.h"
#include "testing/ws-peer/ws_peer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

using tavro_desktopclient::ApiLinkTiming;
using tavro_desktopclient::QuenbyApiClient;

constexpr int kMessages = 20000;

// Each port once: the link drops an update a later one of its batch
// supersedes, and every update here is to arrive.
std::vector<std::string> Updates() {
    std::vector<std::string> texts;
    for (int i = 0; i < kMessages; ++i) {
        QuenbyMessages::PortUpdate update(i);
        texts.push_back(QuenbyMessages::WriteQuenbyMessage(update));
    }
    return texts;
}

// With the program's event dispatcher, which every delivery goes through.
void EnsureApplication() {
    static int argc = 1;
    static char name[] = "desktop_api_bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* application = [] {
        tavro_desktopclient::platform::useQtEventDispatcher();
        return new QCoreApplication(argc, argv);
    }();
    (void)application;
}

void BM_ParseOnly(benchmark::State& state) {
    const std::vector<std::string> texts = Updates();
    for (auto _ : state) {
        for (const std::string& text : texts) benchmark::DoNotOptimize(QuenbyMessages::ParseQuenbyMessage(text));
    }
    state.SetItemsProcessed(state.iterations() * kMessages);
}
BENCHMARK(BM_ParseOnly)->Unit(benchmark::kMillisecond);

// Seconds from the first update sent to the last one delivered on the main
// thread, over a new link; nothing when not every update arrived.
std::optional<double> DeliverSeconds(const std::vector<std::string>& texts, const ApiLinkTiming& timing,
                                     std::size_t& peak) {
    ArdoTesting::WsPeer peer;
    QuenbyApiClient client(timing);
    int delivered = 0;
    QElapsedTimer clock;
    QObject::connect(&client, &QuenbyApiClient::vizedoConnectionStatusChanged, &client,
                     [&](const QuenbyApiClient::VizedoConnectionStatusChangedAction& status) {
                         if (!status.isConnected) return;
                         std::vector<ArdoTesting::WsPeerFrame> frames;
                         for (const std::string& text : texts) frames.push_back(ArdoTesting::WsPeerFrame::text(text));
                         clock.start();
                         peer.Send(std::move(frames));
                     });
    // The main thread runs its event loop as a program's would, until the last update.
    QEventLoop loop;
    QObject::connect(&client, &QuenbyApiClient::portUpdated, &client, [&](const QuenbyApiClient::PortUpdateAction&) {
        if (++delivered == static_cast<int>(texts.size())) loop.quit();
    });
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    client.SetEndpoint(peer.Endpoint());
    loop.exec();
    const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    client.Stop();
    peak = std::max(peak, client.BacklogPeak());
    if (delivered != static_cast<int>(texts.size())) return std::nullopt;
    return seconds;
}

double ParseSeconds(const std::vector<std::string>& texts) {
    QElapsedTimer clock;
    clock.start();
    for (const std::string& text : texts) benchmark::DoNotOptimize(QuenbyMessages::ParseQuenbyMessage(text));
    return static_cast<double>(clock.nsecsElapsed()) / 1e9;
}

// What a delivery benchmark holds: the texts, the link's timing with the
// backlog cap under test, and the largest backlog seen.
struct DeliveryRun {
    explicit DeliveryRun(const benchmark::State& state) {
        EnsureApplication();
        QuenbyApiClient::registerActionTypes();
        timing.backlogCap = static_cast<std::size_t>(state.range(0));
    }
    std::optional<double> Deliver(benchmark::State& state) {
        const std::optional<double> seconds = DeliverSeconds(texts, timing, peak);
        if (!seconds) state.SkipWithError("not every update arrived");
        return seconds;
    }
    void Report(benchmark::State& state) const {
        state.counters["backlogPeak"] = static_cast<double>(peak);
        state.counters["backlogCap"] = static_cast<double>(timing.backlogCap);
    }

    const std::vector<std::string> texts = Updates();
    ApiLinkTiming timing;
    std::size_t peak = 0;
};

void BM_DeliveredToMainThread(benchmark::State& state) {
    DeliveryRun run(state);
    for (auto _ : state) {
        const std::optional<double> seconds = run.Deliver(state);
        if (!seconds) break;
        state.SetIterationTime(*seconds);
    }
    state.SetItemsProcessed(state.iterations() * kMessages);
    run.Report(state);
}
BENCHMARK(BM_DeliveredToMainThread)->Arg(4096)->Arg(256)->UseManualTime()->Unit(benchmark::kMillisecond);

// The parse alone and the delivery of the same texts in turn, every
// iteration: "ratio" is the delivery's rate against the parse's, taken
// under the same state of the machine (whose speed drifts between runs).
// One link's delivery may run at half the speed of the next on a shared
// host: the ratio is taken over a few dozen links.
void BM_DeliveredAgainstParseOnly(benchmark::State& state) {
    DeliveryRun run(state);
    double parsing = 0;
    double delivering = 0;
    for (auto _ : state) {
        const double parsed = ParseSeconds(run.texts);
        const std::optional<double> delivered = run.Deliver(state);
        if (!delivered) break;
        parsing += parsed;
        delivering += *delivered;
        state.SetIterationTime(parsed + *delivered);
    }
    state.counters["ratio"] = delivering > 0 ? parsing / delivering : 0;
    run.Report(state);
}
BENCHMARK(BM_DeliveredAgainstParseOnly)
    ->Arg(4096)
    ->Arg(256)
    ->MinTime(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The program's resident memory, in MiB.
double ResidentMiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// A resource list of 54,540 entries (40 MB) whose last entry cannot be read:
// the resident memory before it is sent, and once its drop has reached the
// main thread ("residentAfterMiB" should come back near "residentBeforeMiB").
void BM_LargeAnswerDropped(benchmark::State& state) {
    EnsureApplication();
    QuenbyApiClient::registerActionTypes();
    constexpr int kEntries = 54540;
    const std::string description(640, 'D');
    std::string text = R"({"messageType":2,"resource":[)";
    for (int i = 0; i < kEntries; ++i)
        text += R"({"resourceIndex":)" + std::to_string(i) + R"(,"matrixIndex":0,"resourceType":0,"alphas":)" +
                R"({"alpha4":"P)" + std::to_string(i % 1000) + R"("},"description":")" + description + R"("},)";
    text += R"({"alphas":{"alpha4":[1]}}]})";
    for (auto _ : state) {
        ArdoTesting::WsPeer peer;
        QuenbyApiClient client;
        QEventLoop loop;
        QElapsedTimer clock;
        bool dropped = false;
        QObject::connect(&client, &QuenbyApiClient::vizedoConnectionStatusChanged, &client,
                         [&](const QuenbyApiClient::VizedoConnectionStatusChangedAction& status) {
                             if (!status.isConnected) return;
                             state.counters["residentBeforeMiB"] = ResidentMiB();
                             clock.start();
                             peer.Send({ArdoTesting::WsPeerFrame::text(text)});
                         });
        QObject::connect(&client, &QuenbyApiClient::answerDropped, &client,
                         [&](const QuenbyApiClient::AnswerDroppedAction&) {
                             dropped = true;
                             state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
                             // The trim runs once the transport has let the message go.
                             QTimer::singleShot(200, &loop, &QEventLoop::quit);
                         });
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        client.SetEndpoint(peer.Endpoint());
        loop.exec();
        state.counters["residentAfterMiB"] = ResidentMiB();
        client.Stop();
        if (!dropped) state.SkipWithError("the answer was not dropped");
    }
    state.counters["answerMB"] = static_cast<double>(text.size()) / 1e6;
}
BENCHMARK(BM_LargeAnswerDropped)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
