// Requests per second through a protocol session against the frame
// emulator on 127.0.0.1 (stop-and-wait, one message at a time), beside two
// anchors in turn in the same run: a plain blocking sendto/recvfrom
// ping-pong between two threads, and a bare request/response loop over the
// session's own transport. "ratio" is the session's time over the plain
// ping-pong's for the same requests (target: at most 1.5),
// "over_bare_loop" its time over the bare loop's.
//
// Pinned to two cores of a shared 15-core host (taskset -c 12,13), two runs
// of three rounds: ratio 0.53-0.64 (before the session sent from its
// sending thread and carried a gapless burst on from the reply's thread:
// 1.84-2.83), the session 23-25k requests a second, the plain ping-pong
// 12-16k (this host's threads wake slowly from idle: the ping-pong's two
// threads both sleep each round, the session's reply thread is still at
// work on the last reply when the next one comes).

#include "bench/comm/bare_client.h"
#include "bench/comm/plain_ping_pong.h"
#include "gateway/comm/tessel_session.h"
#include "protocol/messages/session_control_messages.h"
#include "protocol/model/comm_log.h"
#include "testing/frame-emulator/frame_emulator.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

constexpr int kBatch = 500;

using CommBench::waitUntil;

void SessionAgainstBareLoop(benchmark::State& state) {
    Tessel::setCommLogLevel("warning");
    ArdoTesting::FrameEmulator frame;
    const auto endpoint = *ArdoComm::Endpoint::parse("127.0.0.1", frame.start());

    // The reply pause of the connected burst is the frame's breathing time,
    // not the session's cost: it is taken out on both sides.
    ArdoComm::SessionTiming timing;
    timing.burstGap = {};
    ArdoComm::TesselSession session(endpoint, timing);
    session.Start();
    if (!waitUntil(
            [&] {
                return session.state() == ArdoComm::SessionState::Connected &&
                       session.loginState() == ArdoComm::LoginState::Complete;
            },
            10s)) {
        state.SkipWithError("the session did not connect");
        return;
    }

    CommBench::BareClient bare(endpoint);
    bare.Start();
    CommBench::PlainPingPong plain;
    const auto request = CommBench::activateQueryBytes();

    Seconds plainTime{};
    Seconds bareTime{};
    Seconds sessionTime{};
    for (auto _ : state) {
        auto start = Clock::now();
        for (int i = 0; i < kBatch; ++i) {
            plain.roundTrip(request);
        }
        plainTime += Clock::now() - start;

        start = Clock::now();
        for (int i = 0; i < kBatch; ++i) {
            bare.roundTrip(request);
        }
        bareTime += Clock::now() - start;

        frame.clearReceived();
        start = Clock::now();
        for (int i = 0; i < kBatch; ++i) {
            session.Enqueue(std::make_unique<Tessel::Message::ActivateQuery>());
        }
        waitUntil(
            [&] { return ArdoTesting::countOf(frame.received(), Tessel::Message::ActivateQuery::kType) >= kBatch; },
            60s);
        sessionTime += Clock::now() - start;
    }
    const double requests = static_cast<double>(state.iterations()) * kBatch;
    state.counters["session_per_s"] = requests / sessionTime.count();
    state.counters["bare_per_s"] = requests / bareTime.count();
    state.counters["plain_per_s"] = requests / plainTime.count();
    state.counters["ratio"] = sessionTime.count() / plainTime.count();
    state.counters["over_bare_loop"] = sessionTime.count() / bareTime.count();
    session.Stop();
}

BENCHMARK(SessionAgainstBareLoop)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

} // namespace
