// Messages per second from a stand-in gateway to receivers on the main
// thread, against parsing the same texts alone; with the largest backlog
// of messages waiting for the main thread, against its cap.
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

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

using tavro_desktopclient::ApiLinkTiming;
using tavro_desktopclient::QuenbyApiClient;

constexpr int kMessages = 20000;

std::vector<std::string> Updates() {
    std::vector<std::string> texts;
    for (int i = 0; i < kMessages; ++i) {
        QuenbyMessages::PortUpdate update(i % 512);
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

} // namespace
