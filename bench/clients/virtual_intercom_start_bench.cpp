// A simulated intercom's Start: from the call to the session-status change
// that tells its session the model is filled. The largest simulation (nine
// frames, 72 ports, two matrices) against the plain one.

#include <benchmark/benchmark.h>

#include "gateway/clients/intercom_client.h"
#include "gateway/clients/virtual_intercom_factory.h"

#include <chrono>
#include <memory>
#include <optional>

namespace {

using Clock = std::chrono::steady_clock;

void startUntilStatusChange(benchmark::State& state, const char* address) {
    for (auto _ : state) {
        // Manual time: only the span from Start to the status change counts.
        const auto client =
            std::dynamic_pointer_cast<ArdoVizedo::IntercomClient>(ArdoVizedo::CreateVirtualIntercomClient(address));
        if (!client) {
            state.SkipWithError("no simulated intercom");
            return;
        }
        std::optional<Clock::time_point> changed;
        const auto token = client->GetSessionStatusChangedEvent().Subscribe([&changed] { changed = Clock::now(); });

        const Clock::time_point started = Clock::now();
        client->Start();
        if (!changed) {
            state.SkipWithError("no session-status change");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(*changed - started).count());
    }
}

BENCHMARK_CAPTURE(startUntilStatusChange, Plain, "mockdata")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(startUntilStatusChange, HybridWithTrunk, "mockdata-hybridbrask-trunk")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
