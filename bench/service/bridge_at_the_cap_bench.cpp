// The built gateway at its cap of connections under a memory budget of
// 1 GiB (named, so that the figures do not depend on the machine): 1,990 TLS
// connections, each pipelining 450 name lists and reading none of their
// answers. Beside them desktops connect one after another, each as a
// person's does: connect, choose "mockdata", ask the endpoint information
// and the first list. The figures: the desktops granted their intercom and
// those refused, apart; each granted desktop's time for the four (median and
// most; target at most 0.5 s), a refused one's time to its refusal (it asks
// nothing more), the gateway's peak resident memory beside
// what it held before the flood, and its own figures at its stop: what all
// connections held at most against the budget, and one connection's answers
// at most against their mark, and its resident memory two seconds after the
// last connection has gone beside before. ARDO_BRIDGE_CPUS (as taskset takes them, "2,3")
// puts the gateway on cores of its own, the flood's clients elsewhere.
//
// The flood is run twice: every connection choosing "mockdata" (most are
// refused, as the budget leaves room for sessions only to its pause mark, so
// the desktops' intercoms may be refused too), and only 150 of them choosing
// one (room is left: the desktops' intercoms are granted).

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "api/message_types.h"
#include "api/names.h"
#include "api/session_messages.h"
#include "testing/support/child_process.h"
#include "testing/support/free_port.h"
#include "testing/support/temporary_folder.h"
#include "testing/ws-client/ws_test_client.h"

extern char** environ;

namespace {
// Apart from the other benchmarks of the folder, which share its unity batch.
namespace AtTheCap {

using namespace std::chrono_literals;
using QuenbyMessages::MessageType;
using QuenbyMessages::ToInt;
using Clock = std::chrono::steady_clock;

#ifdef ARDO_BRIDGE_PROGRAM
constexpr const char* kBridgePath = ARDO_BRIDGE_PROGRAM;
#else
constexpr const char* kBridgePath = nullptr;
#endif

constexpr int kFlood = 1990;
constexpr int kLists = 450;
constexpr int kDesktops = 5;
constexpr int kConnectingThreads = 4;
constexpr auto kBound = 60s;

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The gateway, started as a user starts it, with a profile of its own.
class Bridge {
public:
    Bridge() : port_(ArdoTesting::FreePort()) {
        std::vector<std::string> environment{"HOME=" + profile_.Path().string()};
        for (char** variable = environ; *variable != nullptr; ++variable) {
            const std::string text = *variable;
            if (text.rfind("HOME=", 0) != 0 && text.rfind("USERPROFILE=", 0) != 0) environment.push_back(text);
        }
        std::vector<std::string> arguments{kBridgePath, "--port=" + std::to_string(port_), "--memory-budget=1024"};
        std::string program = kBridgePath;
        // On the cores the environment names, as its machine's others are busy.
        if (const char* cpus = std::getenv("ARDO_BRIDGE_CPUS")) {
            program = "/usr/bin/taskset";
            arguments.insert(arguments.begin(), {program, "-c", cpus});
        }
        pid_ = ArdoTesting::SpawnEndingWithThisProcess(program, std::move(arguments), std::move(environment),
                                                       (profile_.Path() / "console.txt").string());
    }
    ~Bridge() { Stop(); }
    bool Started() const { return pid_ > 0; }
    int Port() const { return port_; }
    // VmRSS and VmHWM, in bytes.
    double ResidentBytes() const { return StatusBytes("VmRSS:"); }
    double PeakResidentBytes() const { return StatusBytes("VmHWM:"); }
    void Stop() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    std::string Log() const { return ReadFile(profile_.Path() / "ardo" / "logs" / "vizedo.log"); }

private:
    double StatusBytes(const std::string& field) const {
        const std::string status = ReadFile("/proc/" + std::to_string(pid_) + "/status");
        const auto at = status.find(field);
        return at == std::string::npos ? 0 : std::stod(status.substr(at + field.size())) * 1024;
    }

    ArdoTesting::TemporaryFolder profile_;
    int port_;
    pid_t pid_ = -1;
};

std::unique_ptr<ArdoTesting::WsTestClient> Connect(int port, int receiveBuffer = 0) {
    ArdoTesting::WsTestClientOptions options;
    options.port = port;
    options.timeout = kBound;
    options.resumeTls = true;
    options.receiveBufferBytes = receiveBuffer;
    return ArdoTesting::WsTestClient::Connect(options);
}

// Whether the intercom was granted; none when no answer came.
std::optional<bool> ChooseMockdata(ArdoTesting::WsTestClient& client) {
    QuenbyMessages::SetIntercomRequest request;
    request.SetIntercomIP("mockdata");
    if (!client.Send(request)) return std::nullopt;
    const auto answer =
        client.WaitFor<QuenbyMessages::SetIntercomResponse>(ToInt(MessageType::SetIntercomResponse), kBound);
    if (!answer) return std::nullopt;
    return answer->GetStatus() == static_cast<int>(QuenbyMessages::IntercomState::Connected);
}

// The flood's connections, each its lists sent; none when one failed.
std::vector<std::unique_ptr<ArdoTesting::WsTestClient>> Flood(int port, int choosing) {
    std::string lists;
    const std::string list = R"({"messageType":0})";
    for (int i = 0; i < kLists; ++i) lists += ArdoTesting::ClientFrameHeader(list.size()) + list;
    std::vector<std::unique_ptr<ArdoTesting::WsTestClient>> flood(kFlood);
    std::vector<std::thread> threads;
    for (int t = 0; t < kConnectingThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = t; i < kFlood; i += kConnectingThreads) {
                auto client = Connect(port, 16 * 1024);
                if (!client || (i < choosing && !ChooseMockdata(*client))) return;
                flood[static_cast<std::size_t>(i)] = std::move(client);
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    if (std::any_of(flood.begin(), flood.end(), [](const auto& client) { return !client; })) return {};
    for (auto& client : flood) {
        if (!client->SendRaw(lists)) return {};
    }
    return flood;
}

struct DesktopTimes {
    double connect = 0, chosen = 0, endpoint = 0, listed = 0; // seconds from connecting
    bool granted = false;
};

std::optional<DesktopTimes> DesktopBeside(int port) {
    DesktopTimes times;
    const auto start = Clock::now();
    const auto since = [&start] { return std::chrono::duration<double>(Clock::now() - start).count(); };
    auto desktop = Connect(port);
    if (!desktop) return std::nullopt;
    times.connect = since();
    const std::optional<bool> granted = ChooseMockdata(*desktop);
    if (!granted) return std::nullopt;
    times.granted = *granted;
    times.chosen = since();
    if (!*granted) {
        desktop->Close();
        return times; // refused: a person is told so and asks nothing more
    }
    QuenbyMessages::TavroMessage endpoint(ToInt(MessageType::RequestEndpointInformation));
    if (!desktop->Send(endpoint) || !desktop->WaitFor(ToInt(MessageType::EndpointInformationResponse), kBound))
        return std::nullopt;
    times.endpoint = since();
    if (!desktop->SendText(R"({"messageType":0})") ||
        !desktop->WaitFor(ToInt(MessageType::ResourceListResponse), kBound))
        return std::nullopt;
    times.listed = since();
    desktop->Close();
    return times;
}

void BM_DesktopBesideConnectionsAtTheCap(benchmark::State& state) {
    if (kBridgePath == nullptr) {
        state.SkipWithError("ardo-bridge is not built");
        return;
    }
    rlimit descriptors{};
    ::getrlimit(RLIMIT_NOFILE, &descriptors);
    descriptors.rlim_cur = descriptors.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &descriptors);
    if (descriptors.rlim_cur != RLIM_INFINITY && descriptors.rlim_cur < 2 * kFlood + 256) {
        state.SkipWithError("too few descriptors for the flood");
        return;
    }
    const int choosing = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Bridge bridge;
        std::unique_ptr<ArdoTesting::WsTestClient> ready;
        for (const auto until = Clock::now() + kBound; !ready && Clock::now() < until;
             std::this_thread::sleep_for(50ms))
            ready = Connect(bridge.Port());
        if (!bridge.Started() || !ready) {
            state.SkipWithError("the gateway did not serve");
            break;
        }
        ready.reset();
        const double before = bridge.ResidentBytes();
        auto flood = Flood(bridge.Port(), choosing);
        if (flood.empty()) {
            state.SkipWithError("the flood did not connect");
            break;
        }
        std::this_thread::sleep_for(1s); // the lists arrive and fill what they may
        std::vector<double> granted;
        std::vector<double> refused;
        int answered = 0;
        for (int d = 0; d < kDesktops; ++d) {
            const std::optional<DesktopTimes> times = DesktopBeside(bridge.Port());
            if (!times) break;
            ++answered;
            if (!times->granted) {
                refused.push_back(times->chosen);
                continue;
            }
            if (granted.empty()) {
                state.counters["first_connect_s"] = times->connect;
                state.counters["first_intercom_s"] = times->chosen - times->connect;
                state.counters["first_endpoint_s"] = times->endpoint - times->chosen;
                state.counters["first_list_s"] = times->listed - times->endpoint;
            }
            granted.push_back(times->listed);
        }
        if (answered != kDesktops) {
            state.SkipWithError("a desktop beside was not served");
            break;
        }
        const auto median = [](std::vector<double>& times) {
            std::sort(times.begin(), times.end());
            return times[times.size() / 2];
        };
        if (!granted.empty()) {
            state.counters["desktop_median_s"] = median(granted);
            state.counters["desktop_most_s"] = granted.back();
        }
        if (!refused.empty()) state.counters["refused_median_s"] = median(refused);
        state.counters["desktops_granted"] = static_cast<double>(granted.size());
        state.counters["desktops_refused"] = static_cast<double>(refused.size());
        state.counters["peak_beside_start_MiB"] = (bridge.PeakResidentBytes() - before) / (1 << 20);
        flood.clear();
        // Once every connection has gone, and a sweep after that.
        for (const auto until = Clock::now() + kBound;
             bridge.Log().find("There are now 0 open connections") == std::string::npos && Clock::now() < until;) {
            std::this_thread::sleep_for(50ms);
        }
        std::this_thread::sleep_for(2s);
        state.counters["resident_after_beside_start_MiB"] = (bridge.ResidentBytes() - before) / (1 << 20);
        bridge.Stop();
        const std::string log = bridge.Log();
        std::smatch held;
        if (std::regex_search(
                log, held,
                std::regex(R"(held at most (\d+) bytes together, of its memory budget of (\d+); )"
                           R"(one connection's answers waited at most (\d+) bytes, past their mark of (\d+))"))) {
            state.counters["held_past_budget_MiB"] = (std::stod(held[1]) - std::stod(held[2])) / (1 << 20);
            state.counters["answers_past_mark_KiB"] = (std::stod(held[3]) - std::stod(held[4])) / 1024;
        }
    }
}
BENCHMARK(BM_DesktopBesideConnectionsAtTheCap)
    ->ArgName("choosing")
    ->Arg(kFlood)
    ->Arg(150)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

} // namespace AtTheCap
} // namespace
