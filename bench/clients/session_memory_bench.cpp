// What one desktop's session costs on a large intercom, and how long its
// connect takes: a live client on an emulated frame of 600, 1,200 and 2,400
// ports (a panel slot and four setup pages of 16 keys on every port, every
// port named), from Start until its model is built, a session's pending
// layer stands over it and every name is in. "bytes_per_port" is the heap
// that grew over that span, divided by the ports, "rss_per_port" the same
// of the resident memory (after the allocator gave back what it could);
// the time is the span.

#include <benchmark/benchmark.h>

#include "gateway/clients/intercom_client.h"
#include "gateway/comm/endpoint.h"
#include "gateway/model/intercom_configuration.h"
#include "testing/frame-emulator/frame_emulator.h"

#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <thread>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

std::int64_t heapInUse() {
    malloc_trim(0);
    const struct mallinfo2 info = mallinfo2();
    return static_cast<std::int64_t>(info.uordblks + info.hblkhd);
}

/// Resident bytes, as the system counts them.
std::int64_t residentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::int64_t pages = 0;
    std::int64_t resident = 0;
    statm >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

bool waitUntil(const std::function<bool()>& done) {
    const auto deadline = Clock::now() + 60s;
    while (!done()) {
        if (Clock::now() > deadline) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

void SessionOnALargeFrame(benchmark::State& state) {
    const auto ports = static_cast<std::uint16_t>(state.range(0));
    ArdoTesting::FrameEmulator frame(ArdoTesting::EmulatedIntercom::large(ports));
    const auto endpoint = *ArdoComm::Endpoint::parse("127.0.0.1", frame.start());
    std::int64_t held = 0;
    std::int64_t resident = 0;
    for (auto _ : state) {
        const std::int64_t before = heapInUse();
        const std::int64_t residentBefore = residentBytes();
        const Clock::time_point started = Clock::now();
        auto client = std::make_unique<ArdoVizedo::IntercomClient>(endpoint, ArdoComm::SessionTiming{}.scaled(0.05));
        ArdoVizedo::Model::IntercomConfiguration& root = client->GetIntercomConfiguration();
        client->Start();
        if (!waitUntil([&] { return root.isConfigurationDataReady(); })) {
            state.SkipWithError("the configuration did not arrive");
            return;
        }
        // The session's pending layer; the root's events for it are not
        // needed here and are dropped.
        ArdoVizedo::Model::IntercomConfiguration pending(&root, ArdoVizedo::Model::TaskPoster([](auto) {}));
        client->Subscribe(ArdoComm::Subscription(ArdoComm::View::Functions, 0));
        if (!waitUntil([&] { return root.areFunctionsReady(); })) {
            state.SkipWithError("the names did not arrive");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - started).count());
        held = heapInUse() - before;
        resident = residentBytes() - residentBefore;
        client->Stop();
    }
    state.counters["bytes_per_port"] = static_cast<double>(held) / ports;
    state.counters["rss_per_port"] = static_cast<double>(resident) / ports;
    frame.stop();
}

BENCHMARK(SessionOnALargeFrame)
    ->Arg(600)
    ->Arg(1200)
    ->Arg(2400)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

} // namespace
