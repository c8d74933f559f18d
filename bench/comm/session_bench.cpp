// Requests per second through a protocol session against the frame
// emulator on 127.0.0.1 (stop-and-wait, one message at a time), beside a
// bare request/response loop over the same transport in the same run.
// "ratio" is the session's time over the bare loop's for the same requests.

#include "gateway/comm/tessel_session.h"
#include "protocol/messages/session_control_messages.h"
#include "protocol/model/comm_log.h"
#include "testing/frame-emulator/frame_emulator.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

constexpr int kBatch = 500;

/// The bare loop: the same transport, one datagram out, wait for the answer.
class BareClient : public ArdoComm::UDPTransport {
public:
    using UDPTransport::UDPTransport;
    ~BareClient() override { Stop(); }

    void ProcessReceivedData(const std::uint8_t*, std::size_t) override {
        {
            std::lock_guard lock(mutex_);
            ++replies_;
        }
        answered_.notify_one();
    }
    void roundTrip(const std::vector<std::uint8_t>& request) {
        std::unique_lock lock(mutex_);
        const int expected = replies_ + 1;
        Send(request.data(), request.size());
        answered_.wait(lock, [&] { return replies_ >= expected; });
    }

private:
    std::mutex mutex_;
    std::condition_variable answered_;
    int replies_ = 0;
};

bool waitUntil(const std::function<bool()>& done, std::chrono::seconds timeout) {
    const auto deadline = Clock::now() + timeout;
    while (!done()) {
        if (Clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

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

    BareClient bare(endpoint);
    bare.Start();
    Tessel::Message::ActivateQuery query;
    query.setSession(0x0042);
    query.Serialize();
    const std::vector<std::uint8_t> request(query.data(), query.data() + query.size());

    Seconds bareTime{};
    Seconds sessionTime{};
    for (auto _ : state) {
        auto start = Clock::now();
        for (int i = 0; i < kBatch; ++i) {
            bare.roundTrip(request);
        }
        bareTime += Clock::now() - start;

        frame.clearReceived();
        start = Clock::now();
        for (int i = 0; i < kBatch; ++i) {
            session.Enqueue(std::make_unique<Tessel::Message::ActivateQuery>());
        }
        // Polled, so the benchmark's own thread is no extra wake-up per request.
        waitUntil(
            [&] { return ArdoTesting::countOf(frame.received(), Tessel::Message::ActivateQuery::kType) >= kBatch; },
            60s);
        sessionTime += Clock::now() - start;
    }
    const double requests = static_cast<double>(state.iterations()) * kBatch;
    state.counters["session_per_s"] = requests / sessionTime.count();
    state.counters["bare_per_s"] = requests / bareTime.count();
    state.counters["ratio"] = sessionTime.count() / bareTime.count();
    session.Stop();
}

BENCHMARK(SessionAgainstBareLoop)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

} // namespace
