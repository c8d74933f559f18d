// The gateway under many desktops: a hundred TLS connections at once, each
// with its own simulated intercom, asking every read request in turn. The
// figures: requests answered per second, the 99th-percentile time from
// sending a request to reading its answer, and the resident memory that
// one simulated-intercom session adds to the gateway. A second run adds a
// thousand connections that each began a message and stalled, so that their
// cost to the working desktops' latency shows beside the first; another
// adds one desktop whose frame (an emulator) has gone silent while its
// resource list request waits, parked, for the names (the working
// desktops' p99 at most twice the first run's). A third
// asks one desktop for the full resource list of "mockdata" again and again:
// the median repeat beside the first (at most 1.5 times it). A fourth has
// one desktop pipeline 8,000 of those lists (reading its answers or not)
// while a second desktop connects: the second's time from connecting to its
// endpoint information, its intercom and its first list (at most 0.5 s).

#include <benchmark/benchmark.h>

#include <Poco/AutoPtr.h>
#include <Poco/Logger.h>
#include <Poco/NullChannel.h>

#include <algorithm>
#include <atomic>
#include <barrier>
#include <chrono>
#include <fstream>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "api/message_types.h"
#include "api/session_messages.h"
#include "gateway/service/gateway_core.h"
#include "gateway/service/request_routing.h"
#include "testing/frame-emulator/frame_emulator.h"
#include "testing/support/temporary_folder.h"
#include "testing/ws-client/ws_test_client.h"

namespace {

using namespace std::chrono_literals;
using QuenbyMessages::MessageType;
using QuenbyMessages::ToInt;
using Clock = std::chrono::steady_clock;

constexpr int kConnections = 100;
constexpr int kRounds = 5;
constexpr auto kBound = 30s;

// The read requests and the answers they get.
constexpr std::pair<MessageType, MessageType> kReads[] = {
    {MessageType::MatrixListRequest, MessageType::MatrixListResponse},
    {MessageType::ConfigurationRequest, MessageType::ConfigurationResponse},
    {MessageType::IntercomNameRequest, MessageType::IntercomNameResponse},
    {MessageType::FrameMappingRequest, MessageType::FrameMappingResponse},
    {MessageType::PreviewChanges, MessageType::PreviewChangesResponse},
    {MessageType::UndoRequest, MessageType::UndoResponse},
    {MessageType::RedoRequest, MessageType::RedoResponse},
    {MessageType::RequestEndpointInformation, MessageType::EndpointInformationResponse},
};

long ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return resident * ::sysconf(_SC_PAGESIZE);
}

// Descriptors for the server's and the clients' ends of every connection.
void AllowAllDescriptors() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &limit);
    }
}

// Every line is formatted as in the gateway, and dropped.
void DropLogLines() {
    Poco::Logger::get("Ardo").setChannel(Poco::AutoPtr<Poco::NullChannel>(new Poco::NullChannel));
    Poco::Logger::setLevel("Ardo", Poco::Message::PRIO_INFORMATION);
}

// A gateway core on a free port with a profile folder of its own, listening.
class ListeningCore {
public:
    ListeningCore() : core_(Options()) {
        std::ostringstream out;
        std::ostringstream err;
        core_.Start(ArdoVizedo::VizedoSettings(profile_.ProfileFolder(), out, err), 0);
        const auto listening = Clock::now() + kBound;
        while (!core_.GetServer().IsListening() && Clock::now() < listening) std::this_thread::sleep_for(5ms);
    }
    ArdoVizedo::GatewayCore& operator*() { return core_; }
    // The requests parked for their frame's data, counted on the worker.
    std::size_t Parked() {
        auto count = std::make_shared<std::promise<std::size_t>>();
        auto result = count->get_future();
        core_.Post([this, count] { count->set_value(core_.ParkedRequestCount()); });
        return result.wait_for(kBound) == std::future_status::ready ? result.get() : 0;
    }
    ArdoVizedo::GatewayCore* operator->() { return &core_; }

    std::unique_ptr<ArdoTesting::WsTestClient> Connect() {
        ArdoTesting::WsTestClientOptions clientOptions;
        clientOptions.port = core_.GetServer().ListeningPort();
        clientOptions.timeout = kBound;
        return ArdoTesting::WsTestClient::Connect(clientOptions);
    }

private:
    static ArdoVizedo::GatewayCoreOptions Options() {
        ArdoVizedo::GatewayCoreOptions options;
        options.configureLogging = false;
        return options;
    }

    ArdoTesting::TemporaryFolder profile_;
    ArdoVizedo::GatewayCore core_;
};

// One desktop asks for the full resource list of "mockdata" (about 138 KB)
// again and again on one connection: every answer after the first must leave
// as fast as the first, not wait for the desktop's delayed acknowledgement.
void BM_RepeatedFullResourceList(benchmark::State& state) {
    constexpr int kRepeats = 20;
    DropLogLines();
    for (auto _ : state) {
        ListeningCore core;
        auto client = core.Connect();
        QuenbyMessages::SetIntercomRequest setIntercom;
        setIntercom.SetIntercomIP("mockdata");
        if (!client || !client->Send(setIntercom) ||
            !client->WaitFor(ToInt(MessageType::SetIntercomResponse), kBound)) {
            state.SkipWithError("no simulated intercom");
            break;
        }
        std::vector<double> times; // milliseconds
        for (int i = 0; i <= kRepeats; ++i) {
            QuenbyMessages::TavroMessage list(ToInt(MessageType::ResourceListRequest));
            const auto sent = Clock::now();
            if (!client->Send(list) || !client->WaitFor(ToInt(MessageType::ResourceListResponse), kBound)) {
                state.SkipWithError("a list was not answered");
                break;
            }
            times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
        }
        client->Close();
        core->Stop();
        if (times.size() < 2) break;
        const double first = times.front();
        std::vector<double> repeats(times.begin() + 1, times.end());
        std::sort(repeats.begin(), repeats.end());
        const double median = repeats[repeats.size() / 2];
        state.counters["first_ms"] = first;
        state.counters["repeat_median_ms"] = median;
        state.counters["repeat_over_first"] = median / first;
    }
}
BENCHMARK(BM_RepeatedFullResourceList)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// A desktop on a live frame that answers until the desktop is connected,
// then goes silent while the desktop's resource list waits for its names.
class SilentFrameDesktop {
public:
    explicit SilentFrameDesktop(ListeningCore& core) {
        client_ = core.Connect();
        QuenbyMessages::SetIntercomRequest setIntercom;
        setIntercom.SetIntercomIP("127.0.0.1:" + std::to_string(frame_.start()));
        if (!client_ || !client_->Send(setIntercom) ||
            !client_->WaitFor(ToInt(MessageType::SetIntercomResponse), kBound)) {
            return;
        }
        frame_.setSilent(true);
        QuenbyMessages::TavroMessage list(ToInt(MessageType::ResourceListRequest));
        if (!client_->Send(list)) return;
        const auto deadline = Clock::now() + kBound;
        while (core.Parked() == 0 && Clock::now() < deadline) std::this_thread::sleep_for(5ms);
        parked_ = core.Parked() > 0;
    }
    // Answering again, so that its client can end in order.
    void Answer() { frame_.setSilent(false); }
    bool Parked() const { return parked_; }

private:
    ArdoTesting::FrameEmulator frame_;
    std::unique_ptr<ArdoTesting::WsTestClient> client_;
    bool parked_ = false;
};

void BM_HundredDesktopsReadInTurn(benchmark::State& state) {
    const auto stalledCount = static_cast<int>(state.range(0));
    const bool silentFrame = state.range(1) != 0;
    AllowAllDescriptors();
    DropLogLines();

    for (auto _ : state) {
        ListeningCore core;
        std::optional<SilentFrameDesktop> silent;
        if (silentFrame && !silent.emplace(core).Parked()) {
            state.SkipWithError("the silent frame's request was not parked");
            break;
        }

        // Each begins a message of 1000 bytes, sends 14 and goes silent.
        std::vector<std::unique_ptr<ArdoTesting::WsTestClient>> stalled;
        for (int i = 0; i < stalledCount; ++i) {
            auto client = core.Connect();
            if (!client || !client->SendRaw(ArdoTesting::ClientFrameHeader(1000) + std::string(14, ' '))) {
                state.SkipWithError("a stalled connection could not be made");
                break;
            }
            stalled.push_back(std::move(client));
        }

        std::mutex mutex;
        std::vector<double> latencies; // milliseconds; guarded by mutex
        std::atomic<int> failures{0};
        std::atomic<long> connectedBytes{0};
        std::atomic<long> sessionBytes{0};
        Clock::time_point started;
        // Everyone connects, then everyone sets an intercom, then the reads start together.
        std::barrier connected(kConnections, [&]() noexcept { connectedBytes = ResidentBytes(); });
        std::barrier ready(kConnections, [&]() noexcept {
            sessionBytes = ResidentBytes();
            started = Clock::now();
        });

        std::vector<std::thread> desktops;
        for (int i = 0; i < kConnections; ++i) {
            desktops.emplace_back([&] {
                auto client = core.Connect();
                connected.arrive_and_wait();
                QuenbyMessages::SetIntercomRequest setIntercom;
                setIntercom.SetIntercomIP("mockdata-brask");
                if (!client || !client->Send(setIntercom) ||
                    !client->WaitFor(ToInt(MessageType::SetIntercomResponse), kBound)) {
                    ++failures;
                }
                ready.arrive_and_wait();
                if (!client) return;
                std::vector<double> mine;
                for (int round = 0; round < kRounds; ++round) {
                    for (const auto& [request, answer] : kReads) {
                        QuenbyMessages::TavroMessage message(ToInt(request));
                        const auto sent = Clock::now();
                        if (!client->Send(message) || !client->WaitFor(ToInt(answer), kBound)) {
                            ++failures;
                            continue;
                        }
                        mine.push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
                    }
                }
                client->Close();
                const std::lock_guard lock(mutex);
                latencies.insert(latencies.end(), mine.begin(), mine.end());
            });
        }
        for (auto& desktop : desktops) desktop.join();
        const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
        stalled.clear();
        if (silent) silent->Answer();
        core->Stop();

        std::sort(latencies.begin(), latencies.end());
        const double p99 = latencies.empty() ? 0 : latencies[latencies.size() * 99 / 100];
        state.counters["requests_per_s"] = static_cast<double>(latencies.size()) / seconds;
        state.counters["p99_ms"] = p99;
        state.counters["median_ms"] = latencies.empty() ? 0 : latencies[latencies.size() / 2];
        state.counters["session_kB"] = static_cast<double>(sessionBytes - connectedBytes) / kConnections / 1024;
        state.counters["failures"] = failures.load();
        state.counters["answered"] = static_cast<double>(latencies.size());
    }
}
BENCHMARK(BM_HundredDesktopsReadInTurn)
    ->ArgNames({"stalled", "silent_frame"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1000, 0})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

// One desktop sends 8,000 requests for the names of "mockdata" at once;
// another connects beside its backlog and asks for the endpoint
// information, its intercom and its own list, each once the last is in.
void BM_SecondDesktopBesideABacklog(benchmark::State& state) {
    constexpr int kBacklog = 8000;
    const bool backlogRead = state.range(0) != 0;
    DropLogLines();
    const auto onMockdata = [](ArdoTesting::WsTestClient& client) {
        QuenbyMessages::SetIntercomRequest setIntercom;
        setIntercom.SetIntercomIP("mockdata");
        return client.Send(setIntercom) && client.WaitFor(ToInt(MessageType::SetIntercomResponse), kBound);
    };
    for (auto _ : state) {
        ListeningCore core;
        auto first = core.Connect();
        if (!first || !onMockdata(*first)) {
            state.SkipWithError("no simulated intercom");
            break;
        }
        std::string backlog;
        const std::string list = R"({"messageType":0})";
        for (int i = 0; i < kBacklog; ++i) backlog += ArdoTesting::ClientFrameHeader(list.size()) + list;
        if (!first->SendRaw(backlog)) {
            state.SkipWithError("the backlog was not sent");
            break;
        }
        std::atomic<int> backlogAnswered{0};
        std::thread reader([&] {
            if (!backlogRead) return;
            while (backlogAnswered < kBacklog && first->WaitFor(ToInt(MessageType::ResourceListResponse), kBound)) {
                ++backlogAnswered;
            }
        });

        const auto connecting = Clock::now();
        auto second = core.Connect();
        const auto connected = Clock::now();
        QuenbyMessages::TavroMessage endpoint(ToInt(MessageType::RequestEndpointInformation));
        QuenbyMessages::TavroMessage names(ToInt(MessageType::ResourceListRequest));
        const bool served = second && second->Send(endpoint) &&
                            second->WaitFor(ToInt(MessageType::EndpointInformationResponse), kBound) &&
                            onMockdata(*second) && second->Send(names) &&
                            second->WaitFor(ToInt(MessageType::ResourceListResponse), kBound);
        const auto listed = Clock::now();
        const int backlogBeside = backlogAnswered.load();
        reader.join();
        first.reset();
        second.reset();
        core->Stop();
        if (!served) {
            state.SkipWithError("the second desktop was not served");
            break;
        }
        state.counters["connect_ms"] = std::chrono::duration<double, std::milli>(connected - connecting).count();
        state.counters["served_ms"] = std::chrono::duration<double, std::milli>(listed - connecting).count();
        state.counters["backlog_answered_before"] = backlogBeside;
    }
}
BENCHMARK(BM_SecondDesktopBesideABacklog)
    ->ArgName("backlog_read")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
