// The built ardo-bridge program, started as a user would start it, with a
// profile folder of its own.

#include "testing/support/free_port.h"
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "api/factory.h"
#include "api/file_messages.h"
#include "api/firmware_messages.h"
#include "api/message_types.h"
#include "api/names.h"
#include "api/port_messages.h"
#include "api/query_messages.h"
#include "api/session_messages.h"
#include "gateway/transport/log_allowance.h"
#include "testing/frame-emulator/frame_emulator.h"
#include "testing/support/child_process.h"
#include "testing/support/raw_connection.h"
#include "testing/support/reported_count.h"
#include "testing/support/temporary_folder.h"
#include "testing/ws-client/ws_test_client.h"

extern char** environ;

namespace {

using namespace std::chrono_literals;
using QuenbyMessages::MessageType;
using QuenbyMessages::ToInt;

constexpr auto kProgramBound = 20s; // only reached when a test fails
// The budget the flood tests are written for, whatever the machine's memory.
constexpr const char* kFloodBudget = "--memory-budget=1024";

#ifdef ARDO_BRIDGE_PATH
constexpr const char* kBridgePath = ARDO_BRIDGE_PATH;
#else
constexpr const char* kBridgePath = nullptr;
#endif

using ArdoTesting::ClientFrameHeader;
using ArdoTesting::FreePort;
using ArdoTesting::RawConnection;

// One run of the program; killed if a test leaves it running.
class BridgeProcess {
public:
    // `descriptorLimit`: what a shell's "ulimit" is given before the program
    // starts (as "-S -n 256"); empty: the limits as they are.
    BridgeProcess(const std::filesystem::path& home, std::vector<std::string> arguments,
                  std::vector<std::string> environment = {}, const std::string& descriptorLimit = {}) {
        environment.push_back("HOME=" + home.string());
        for (char** variable = environ; *variable != nullptr; ++variable) {
            const std::string text = *variable;
            if (text.rfind("HOME=", 0) != 0 && text.rfind("USERPROFILE=", 0) != 0) environment.push_back(text);
        }
        arguments.insert(arguments.begin(), kBridgePath);
        const char* program = kBridgePath;
        if (!descriptorLimit.empty()) {
            // The shell sets the limit on itself, then becomes the program.
            arguments.insert(arguments.begin(),
                             {"/bin/sh", "-c", "ulimit " + descriptorLimit + R"( && exec "$0" "$@")"});
            program = "/bin/sh";
        }
        pid_ = ArdoTesting::SpawnEndingWithThisProcess(program, std::move(arguments), std::move(environment),
                                                       (home / "console.txt").string());
    }
    ~BridgeProcess() {
        if (pid_ > 0 && !status_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }

    bool Started() const { return pid_ > 0; }
    // Limits the running program, as prlimit(1) would.
    bool Limit(int resource, rlim_t value) {
        const rlimit limit{value, value};
        return ::prlimit(pid_, static_cast<__rlimit_resource>(resource), &limit, nullptr) == 0;
    }
    void Signal(int signal) { ::kill(pid_, signal); }
    // The memory it holds (VmRSS), and the most it held (VmHWM), in bytes; 0
    // when it cannot be read.
    std::size_t ResidentBytes() const { return StatusBytes("VmRSS:"); }
    std::size_t PeakResidentBytes() const { return StatusBytes("VmHWM:"); }

    // The exit code, or none when it did not end in time or ended by a signal.
    std::optional<int> WaitForExit(std::chrono::milliseconds bound = kProgramBound) {
        const auto deadline = std::chrono::steady_clock::now() + bound;
        while (!status_) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                status_ = status;
                break;
            }
            if (std::chrono::steady_clock::now() > deadline) return std::nullopt;
            std::this_thread::sleep_for(10ms);
        }
        if (!WIFEXITED(*status_)) return std::nullopt;
        return WEXITSTATUS(*status_);
    }

private:
    std::size_t StatusBytes(const std::string& field) const {
        const std::string status = ArdoTesting::ReadFile("/proc/" + std::to_string(pid_) + "/status");
        const auto at = status.find(field);
        return at == std::string::npos ? 0 : std::stoul(status.substr(at + field.size())) * 1024;
    }

    pid_t pid_ = -1;
    std::optional<int> status_;
};

// `timeout`: the client's connect and each of its sends; `receiveBuffer`:
// its socket's (0: the system's).
std::unique_ptr<ArdoTesting::WsTestClient> ConnectWhenServing(int port, std::chrono::milliseconds timeout = 5s,
                                                              int receiveBuffer = 0) {
    ArdoTesting::WsTestClientOptions options;
    options.port = port;
    options.timeout = timeout;
    options.receiveBufferBytes = receiveBuffer;
    const auto deadline = std::chrono::steady_clock::now() + kProgramBound;
    while (std::chrono::steady_clock::now() < deadline) {
        if (auto client = ArdoTesting::WsTestClient::Connect(options)) return client;
        std::this_thread::sleep_for(50ms);
    }
    return nullptr;
}

// A desktop connected and answered on the intercom at `address`, or none.
std::unique_ptr<ArdoTesting::WsTestClient> OnIntercom(int port, const std::string& address,
                                                      std::chrono::milliseconds timeout = 5s) {
    auto client = ConnectWhenServing(port, timeout);
    QuenbyMessages::SetIntercomRequest request;
    request.SetIntercomIP(address);
    if (client && !(client->Send(request) && client->WaitFor(ToInt(MessageType::SetIntercomResponse), kProgramBound)))
        client.reset();
    return client;
}

// `count` port requests of port 0, each a frame of its own, to send at once.
std::string PortRequests(int count) {
    const std::string request = R"({"messageType":1,"portIndex":0})";
    const std::string frame = ClientFrameHeader(request.size()) + request;
    std::string frames;
    frames.reserve(frame.size() * static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) frames += frame;
    return frames;
}

class BridgeProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (kBridgePath == nullptr) GTEST_SKIP() << "ardo-bridge is not built";
    }
    std::string Log() const { return ArdoTesting::ReadFile(home.Path() / "ardo" / "logs" / "vizedo.log"); }
    std::string Console() const { return ArdoTesting::ReadFile(home.Path() / "console.txt"); }

    ArdoTesting::TemporaryFolder home;
};

TEST_F(BridgeProgramTest, ServesUntilSigtermThenExitsCleanly) {
    const int port = FreePort();
    BridgeProcess bridge(home.Path(), {"--port=" + std::to_string(port)});
    ASSERT_TRUE(bridge.Started());
    auto client = ConnectWhenServing(port);
    ASSERT_NE(client, nullptr) << Console();

    QuenbyMessages::TavroMessage request(ToInt(MessageType::RequestEndpointInformation));
    ASSERT_TRUE(client->Send(request));
    const auto answer = client->WaitFor<QuenbyMessages::EndpointInformationResponse>(
        ToInt(MessageType::EndpointInformationResponse), kProgramBound);
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->GetApplicationVersion(), "1.3.0");

    bridge.Signal(SIGTERM);
    const auto close = client->WaitForClose(kProgramBound);
    ASSERT_TRUE(close.has_value());
    EXPECT_EQ(close->code, 1000);
    EXPECT_EQ(bridge.WaitForExit(), 0) << Console();

    // Settings, certificate and log live in the profile folder.
    EXPECT_TRUE(std::filesystem::exists(home.Path() / "ardo" / "vizedo.conf"));
    EXPECT_TRUE(std::filesystem::exists(home.Path() / "ardo" / "vizedo-tls.pem"));
    const std::string log = Log();
    for (const char* line : {"Ardo.Vizedo: APPLICATION VERSION: 1.3.0",
                             "Ardo.Quenby: Connection opened. There are now 1 open connections."}) {
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
    } // With no budget named, it is the machine's, and the start-up line says how.
    EXPECT_TRUE(std::regex_search(
        log, std::regex(R"(\d+ MiB for all of them together \((a quarter of|the least default, above a quarter of) )"
                        R"(the (machine's memory|cgroup's memory limit) of \d+ MiB\))")))
        << log;
}

TEST_F(BridgeProgramTest, SigintRightAfterStartStillStopsInOrder) {
    BridgeProcess bridge(home.Path(), {"--port=" + std::to_string(FreePort())});
    ASSERT_TRUE(bridge.Started());
    // The settings file appears while Start runs: the signal comes before
    // the server listens.
    const auto deadline = std::chrono::steady_clock::now() + kProgramBound;
    while (!std::filesystem::exists(home.Path() / "ardo" / "vizedo.conf") &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(1ms);
    }
    bridge.Signal(SIGINT);
    EXPECT_EQ(bridge.WaitForExit(), 0) << Console();
}

TEST_F(BridgeProgramTest, APortInUseEndsTheProgramWithAFailure) {
    const int port = FreePort();
    BridgeProcess first(home.Path(), {"--port=" + std::to_string(port)});
    ASSERT_NE(ConnectWhenServing(port), nullptr) << Console();

    ArdoTesting::TemporaryFolder otherHome;
    BridgeProcess second(otherHome.Path(), {"--port=" + std::to_string(port)});
    const std::optional<int> code = second.WaitForExit();
    ASSERT_TRUE(code.has_value());
    EXPECT_NE(*code, 0);
    const std::string log = ArdoTesting::ReadFile(otherHome.Path() / "ardo" / "logs" / "vizedo.log");
    EXPECT_NE(log.find("The API server cannot serve on port " + std::to_string(port)), std::string::npos) << log;

    first.Signal(SIGTERM);
    EXPECT_EQ(first.WaitForExit(), 0);
}

TEST_F(BridgeProgramTest, WindowsServiceOptionsAnswerThatTheyAreWindowsOnly) {
    for (const char* option : {"--registerService", "/registerService", "--startup=auto", "/unregisterService"}) {
        const std::filesystem::path console = home.Path() / "console.txt";
        std::filesystem::remove(console);
        BridgeProcess bridge(home.Path(), {option});
        const std::optional<int> code = bridge.WaitForExit();
        ASSERT_TRUE(code.has_value()) << option;
        EXPECT_NE(*code, 0) << option;
        EXPECT_NE(Console().find("exists on Windows only"), std::string::npos) << option;
        // Nothing ran: no settings were read or written.
        EXPECT_FALSE(std::filesystem::exists(home.Path() / "ardo")) << option;
    }
}

// What a person asks the program on the command line is answered at once,
// before anything is read, written or served; --daemon does not hide it.
TEST_F(BridgeProgramTest, HelpVersionAndAFaultyCommandLineAreAnsweredWithoutServing) {
    const struct {
        std::vector<std::string> arguments;
        int status;
        std::vector<std::string> lines;
    } cases[] = {
        {{"--help"},
         0,
         {"usage: ardo-bridge [options]", "--help", "--version", "--port=port", "(default: 7882)",
          "--memory-budget=MiB", "(default: a quarter of", "--daemon", "--pidfile", "--umask", "--registerService"}},
        {{"-h"}, 0, {"usage: ardo-bridge [options]"}},
        {{"--daemon", "--help"}, 0, {"usage: ardo-bridge [options]"}},
        {{"--version"}, 0, {"ardo-bridge 1.3.0"}},
        {{"--bogus"}, 64, {"Unknown option specified: bogus", "Try 'ardo-bridge --help' for more information."}},
        {{"--daemon", "--bogus"}, 64, {"Unknown option specified: bogus"}},
        {{"--port=0"}, 64, {"port", "Try 'ardo-bridge --help'"}},
        {{"--port"}, 64, {"port", "Try 'ardo-bridge --help'"}},
        {{"--memory-budget=lots"}, 64, {"memory-budget", "Try 'ardo-bridge --help'"}},
        {{"--port=7000", "--port=7001"}, 64, {"port", "Try 'ardo-bridge --help'"}},
    };
    for (const auto& c : cases) {
        const std::string shown = ::testing::PrintToString(c.arguments);
        std::filesystem::remove(home.Path() / "console.txt");
        BridgeProcess bridge(home.Path(), c.arguments);
        EXPECT_EQ(bridge.WaitForExit(), c.status) << shown;
        const std::string console = Console();
        for (const std::string& line : c.lines) EXPECT_NE(console.find(line), std::string::npos) << shown << console;
        EXPECT_FALSE(std::filesystem::exists(home.Path() / "ardo")) << shown;
    }
}

std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// What hostile or careless peers try, each against its own gateway: the
// gateway stays whole, says so in a few log lines, and serves the next desktop.
TEST_F(BridgeProgramTest, HostilePeersAreBoundedAndAnsweredAndAStopIsQuiet) {
    const int port = FreePort();
    // Time-outs a hundred times shorter: the 30 s stall time-out takes 300 ms.
    BridgeProcess bridge(home.Path(), {"--port=" + std::to_string(port), kFloodBudget}, {"ARDO_TEST_TIME_SCALE=0.01"});
    ASSERT_TRUE(bridge.Started());
    // A desktop asks at once, then stays idle for as long as it likes.
    auto idle = ConnectWhenServing(port);
    ASSERT_NE(idle, nullptr) << Console();
    QuenbyMessages::TavroMessage request(ToInt(MessageType::RequestEndpointInformation));
    ASSERT_TRUE(idle->Send(request));
    ASSERT_NE(idle->WaitFor(ToInt(MessageType::EndpointInformationResponse), kProgramBound), nullptr);

    // A message begun and left: closed; the idle desktop stays.
    auto stalled = ConnectWhenServing(port);
    ASSERT_NE(stalled, nullptr);
    ASSERT_TRUE(stalled->SendRaw(ClientFrameHeader(1000) + std::string(14, ' ')));
    const auto closed = stalled->WaitForClose(kProgramBound);
    ASSERT_TRUE(closed.has_value());
    EXPECT_EQ(closed->code, 1008) << Console();

    // A file name that would forge a log line, and file contents that do not decode.
    auto client = ConnectWhenServing(port);
    ASSERT_NE(client, nullptr);
    const std::string forged = "2001-01-01 00:00:00 Ardo.Vizedo: forged\\u001b";
    ASSERT_TRUE(
        client->SendText(R"({"messageType":103,"requestId":5,"fileName":"a.cfg\n)" + forged + R"(","data":"AAAA"})"));
    ASSERT_NE(client->WaitFor(ToInt(MessageType::OpenFileResponse), kProgramBound), nullptr);
    ASSERT_TRUE(client->SendText(R"({"messageType":18,"fileContents":"%%%%"})"));
    const auto imported = client->WaitFor(ToInt(MessageType::ResourceChangeResponse), kProgramBound);
    ASSERT_NE(imported, nullptr);
    EXPECT_NE(QuenbyMessages::WriteQuenbyMessage(*imported).find(R"("result":3)"), std::string::npos);

    ASSERT_TRUE(idle->Send(request));
    EXPECT_NE(idle->WaitFor(ToInt(MessageType::EndpointInformationResponse), kProgramBound), nullptr);

    // Stopped while two desktops do not answer the close.
    const std::size_t beforeStop = Console().size();
    bridge.Signal(SIGTERM);
    EXPECT_EQ(bridge.WaitForExit(), 0) << Console();
    EXPECT_EQ(Console().find("[error]", beforeStop), std::string::npos) << Console();
    const std::string log = Log();
    EXPECT_EQ(Count(log, "message stalled"), 1u) << log;
    EXPECT_EQ(log.find("\n" + forged.substr(0, 20)), std::string::npos) << log;
    EXPECT_NE(log.find("a.cfg\\n2001-01-01 00:00:00 Ardo.Vizedo: forged\\x1b"), std::string::npos) << log;
}

// One desktop's frame goes silent while its list waits for the names (the
// list's own 90 s): another desktop's intercom, endpoint information and list
// of "mockdata" are answered meanwhile, and the first desktop may leave.
TEST_F(BridgeProgramTest, ASilentFrameHoldsOnlyItsOwnDesktop) {
    const int port = FreePort();
    // The frame protocol's seconds last 200 ms; the requests' waits are as they are.
    BridgeProcess bridge(home.Path(), {"--port=" + std::to_string(port)}, {"ARDO_TEST_TIME_SCALE=0.2"});
    ASSERT_TRUE(bridge.Started());
    ArdoTesting::FrameEmulator frame;
    const auto setIntercom = [](ArdoTesting::WsTestClient& client, const std::string& address) {
        QuenbyMessages::SetIntercomRequest request;
        request.SetIntercomIP(address);
        return client.Send(request) &&
               client.WaitFor(ToInt(MessageType::SetIntercomResponse), kProgramBound) != nullptr;
    };
    auto waiting = ConnectWhenServing(port);
    ASSERT_NE(waiting, nullptr) << Console();
    ASSERT_TRUE(setIntercom(*waiting, "127.0.0.1:" + std::to_string(frame.start()))) << Log();
    frame.setSilent(true);
    QuenbyMessages::TavroMessage list(ToInt(MessageType::ResourceListRequest));
    ASSERT_TRUE(waiting->Send(list));
    const auto deadline = std::chrono::steady_clock::now() + kProgramBound;
    while (Log().find("Processing ResourceListRequest") == std::string::npos &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(10ms);
    }

    auto other = ConnectWhenServing(port);
    ASSERT_NE(other, nullptr);
    ASSERT_TRUE(setIntercom(*other, "mockdata")) << Log();
    QuenbyMessages::TavroMessage endpoint(ToInt(MessageType::RequestEndpointInformation));
    ASSERT_TRUE(other->Send(endpoint));
    EXPECT_NE(other->WaitFor(ToInt(MessageType::EndpointInformationResponse), kProgramBound), nullptr);
    ASSERT_TRUE(other->Send(list));
    EXPECT_NE(other->WaitFor(ToInt(MessageType::ResourceListResponse), kProgramBound), nullptr);
    EXPECT_EQ(waiting->WaitFor(ToInt(MessageType::ResourceListResponse), 0ms), nullptr) << "still waiting";

    waiting.reset();
    ASSERT_TRUE(other->Send(endpoint));
    EXPECT_NE(other->WaitFor(ToInt(MessageType::EndpointInformationResponse), kProgramBound), nullptr);
    frame.setSilent(false);
    bridge.Signal(SIGTERM);
    EXPECT_EQ(bridge.WaitForExit(), 0) << Console();
}

// Out of descriptors, the gateway backs off and logs the condition about once
// a second; once the stalled peers go, the next desktop is served.
TEST_F(BridgeProgramTest, OutOfDescriptorsTheLogStaysSmallAndTheNextDesktopIsServed) {
#if defined(ARDO_SANITIZE_ADDRESS)
    // UndefinedBehaviorSanitizer's type checks open files of their own, and
    // misreport every object once the process has no descriptor left.
    GTEST_SKIP() << "the sanitizer runtime needs descriptors of its own";
#endif
    const int port = FreePort();
    BridgeProcess bridge(home.Path(), {"--port=" + std::to_string(port), kFloodBudget});
    ASSERT_TRUE(bridge.Started());
    ASSERT_NE(ConnectWhenServing(port), nullptr) << Console();
    ASSERT_TRUE(bridge.Limit(RLIMIT_NOFILE, 64));

    std::vector<std::unique_ptr<RawConnection>> stalled;
    for (int i = 0; i < 80; ++i) stalled.push_back(std::make_unique<RawConnection>(port));
    std::this_thread::sleep_for(1500ms);
    const std::string during = Log();
    EXPECT_GE(Count(during, "Cannot accept connections"), 1u) << during;
    EXPECT_LE(Count(during, "Cannot accept connections"), 3u);
    EXPECT_LT(during.size(), 64u * 1024);

    stalled.clear();
    EXPECT_NE(ConnectWhenServing(port), nullptr) << Log();
    bridge.Signal(SIGTERM);
    EXPECT_EQ(bridge.WaitForExit(), 0) << Console();
}

// A flood of handshakes that peers reset half-way costs the log a line a
// second of each kind: what was logged before it stays in the log file (no
// rotation), and the reports add up to every handshake that failed.
TEST_F(BridgeProgramTest, AFloodOfResetHandshakesKeepsTheLogAndCountsEachOne) {
    const int port = FreePort();
    BridgeProcess bridge(home.Path(), {"--port=" + std::to_string(port), kFloodBudget});
    ASSERT_TRUE(bridge.Started());
    auto desktop = ConnectWhenServing(port);
    ASSERT_NE(desktop, nullptr) << Console();
    const auto lines = [](const std::string& text) { return Count(text, "\n"); };
    // The worker logs the opening after the handshake has been answered.
    const auto opened = [this] { return Log().find("Connection opened.") != std::string::npos; };
    for (const auto until = std::chrono::steady_clock::now() + kProgramBound;
         !opened() && std::chrono::steady_clock::now() < until;) {
        std::this_thread::sleep_for(20ms);
    }
    ASSERT_TRUE(opened()) << Log();
    const std::size_t linesBefore = lines(Log());

    // The start of a TLS ClientHello, then a reset.
    const std::string helloStart("\x16\x03\x01\x00\xa5\x01\x00\x00\xa1\x03\x03", 11);
    std::size_t reset = 0;
    for (int i = 0; i < 2000; ++i) {
        RawConnection peer(port);
        if (!peer.Connected()) continue;
        if (i % 2 == 0) peer.Send(helloStart);
        peer.Reset();
        ++reset;
    }
    ASSERT_GT(reset, 1900u);
    const std::string failed = "Connections that failed before they opened";
    const auto deadline = std::chrono::steady_clock::now() + kProgramBound;
    while (ArdoTesting::ReportedCount(Log(), failed) < reset && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(50ms);
    }
    const std::string log = Log();
    EXPECT_EQ(ArdoTesting::ReportedCount(log, failed), reset) << log;
    EXPECT_LE(lines(log) - linesBefore, 20u) << log;
    EXPECT_NE(log.find("Connection opened."), std::string::npos) << log;
    EXPECT_FALSE(std::filesystem::exists(home.Path() / "ardo" / "logs" / "vizedo.log.0"));
    desktop.reset();
    bridge.Signal(SIGTERM);
    EXPECT_EQ(bridge.WaitForExit(), 0) << Console();
}

// Peers that connect and then do nothing cannot keep a desktop out: with the
// flood still there, a new desktop's one attempt is served at once, and the
// desktop that came first keeps its place.
TEST_F(BridgeProgramTest, FloodsOfPeersThatDoNothingLockNoDesktopOut) {
    enum class Flood { IdleWebsockets, StalledHandshakes };
    struct Case {
        const char* name;
        std::string descriptorLimit; // as ulimit takes it; empty: as it is
        Flood flood;
        int count;
        const char* logged; // the limit's line
    };
    // This process holds its end of every flooding connection.
    rlimit own{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &own), 0);
    own.rlim_cur = own.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &own);
    const bool roomToRaise = own.rlim_max == RLIM_INFINITY || own.rlim_max >= 2400;
    const Case cases[] = {
        // A cap of 172 connections: 300 descriptors less those kept for files.
        {"idle websockets past the cap", "-n 300", Flood::IdleWebsockets, 200,
         "the oldest that sent no request gave way"},
        {"stalled handshakes past their cap", "", Flood::StalledHandshakes, 400,
         "Unfinished handshakes: 256, the most served; the oldest gave way"},
        // The soft limit is raised to the hard one at start.
        {"a low soft descriptor limit", "-S -n 256", Flood::StalledHandshakes, 400,
         "Unfinished handshakes: 256, the most served; the oldest gave way"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A flood of thousands here, or a limit raised there, needs a hard limit to match.
        if ((c.count > 1000 || c.descriptorLimit.rfind("-S", 0) == 0) && !roomToRaise) continue;
        ArdoTesting::TemporaryFolder profile;
        const int port = FreePort();
        BridgeProcess bridge(profile.Path(), {"--port=" + std::to_string(port), kFloodBudget}, {}, c.descriptorLimit);
        ASSERT_TRUE(bridge.Started());
        const auto log = [&] { return ArdoTesting::ReadFile(profile.Path() / "ardo" / "logs" / "vizedo.log"); };
        auto first = ConnectWhenServing(port);
        ASSERT_NE(first, nullptr) << log();
        QuenbyMessages::TavroMessage request(ToInt(MessageType::RequestEndpointInformation));
        ASSERT_TRUE(first->Send(request));
        ASSERT_NE(first->WaitFor(ToInt(MessageType::EndpointInformationResponse), kProgramBound), nullptr);

        std::vector<std::unique_ptr<ArdoTesting::WsTestClient>> idle;
        std::vector<std::unique_ptr<RawConnection>> stalled;
        for (int i = 0; i < c.count; ++i) {
            if (c.flood == Flood::IdleWebsockets) {
                ArdoTesting::WsTestClientOptions options;
                options.port = port;
                options.timeout = kProgramBound;
                idle.push_back(ArdoTesting::WsTestClient::Connect(options));
                ASSERT_NE(idle.back(), nullptr) << i;
            } else {
                stalled.push_back(std::make_unique<RawConnection>(port));
                ASSERT_TRUE(stalled.back()->Connected()) << i;
            }
        }
        // Within the websocket handshake's own 5 s time-out, which would
        // otherwise be what made room.
        ArdoTesting::WsTestClientOptions once;
        once.port = port;
        once.timeout = 4s;
        std::string error;
        const auto next = ArdoTesting::WsTestClient::Connect(once, &error);
        ASSERT_NE(next, nullptr) << error << log();
        ASSERT_TRUE(next->Send(request));
        EXPECT_NE(next->WaitFor(ToInt(MessageType::EndpointInformationResponse), kProgramBound), nullptr);
        ASSERT_TRUE(first->Send(request));
        EXPECT_NE(first->WaitFor(ToInt(MessageType::EndpointInformationResponse), kProgramBound), nullptr);

        bridge.Signal(SIGTERM);
        EXPECT_EQ(bridge.WaitForExit(), 0);
        const std::string text = log();
        EXPECT_GE(Count(text, c.logged), 1u) << text;
        EXPECT_LE(Count(text, c.logged), 10u) << "one line an interval";
        if (c.descriptorLimit == "-S -n 256") {
            EXPECT_EQ(Count(text, "(was 256)"), 1u) << text;
        }
    }
}

// Peers that announce huge messages and send a little make the gateway hold
// what they sent, not what they announced, whether they announce the message
// in its first frame or in a continuation of it: under a tight address-space
// limit it lives and serves.
TEST_F(BridgeProgramTest, AnnouncedHugeMessagesReserveNothing) {
#if defined(ARDO_SANITIZE_ADDRESS) || defined(ARDO_SANITIZE_THREAD)
    GTEST_SKIP() << "a sanitizer's shadow memory does not fit an address-space limit";
#endif
    const int port = FreePort();
    BridgeProcess bridge(home.Path(), {"--port=" + std::to_string(port), kFloodBudget});
    ASSERT_TRUE(bridge.Started());
    ASSERT_NE(ConnectWhenServing(port), nullptr) << Console();
    ASSERT_TRUE(bridge.Limit(RLIMIT_AS, rlim_t{2} * 1024 * 1024 * 1024));

    std::vector<std::unique_ptr<ArdoTesting::WsTestClient>> announcers;
    const std::string inFirstFrame = ClientFrameHeader(130'000'000) + std::string(4096, 'A');
    const std::string inContinuation = ClientFrameHeader(1, ArdoTesting::kFirstTextFragment) + "{" +
                                       ClientFrameHeader(130'000'000, ArdoTesting::kContinuation) +
                                       std::string(4096, 'A');
    for (int i = 0; i < 40; ++i) {
        auto announcer = ConnectWhenServing(port);
        ASSERT_NE(announcer, nullptr) << Console();
        ASSERT_TRUE(announcer->SendRaw(i % 2 == 0 ? inFirstFrame : inContinuation));
        announcers.push_back(std::move(announcer));
    }
    auto client = ConnectWhenServing(port);
    ASSERT_NE(client, nullptr) << Console();
    QuenbyMessages::TavroMessage request(ToInt(MessageType::RequestEndpointInformation));
    ASSERT_TRUE(client->Send(request));
    EXPECT_NE(client->WaitFor(ToInt(MessageType::EndpointInformationResponse), kProgramBound), nullptr);
    announcers.clear();
    bridge.Signal(SIGTERM);
    EXPECT_EQ(bridge.WaitForExit(), 0) << Console();
}

// The log files of the profile at `home`, the oldest first: the archives
// the log rotated into ("vizedo.log.9" to ".0"), then the current file.
std::string LogFiles(const std::filesystem::path& home) {
    const std::filesystem::path logs = home / "ardo" / "logs";
    std::string text;
    for (int archive = 9; archive >= 0; --archive) {
        const std::filesystem::path file = logs / ("vizedo.log." + std::to_string(archive));
        if (std::filesystem::exists(file)) text += ArdoTesting::ReadFile(file);
    }
    return text + ArdoTesting::ReadFile(logs / "vizedo.log");
}

// Kinds of reads a desktop asks of an intercom, and their lines.
const std::vector<std::string> kReads = {R"({"messageType":36})", R"({"messageType":1,"portIndex":0})",
                                         R"({"messageType":38})", R"({"messageType":64})",
                                         R"({"messageType":71})", R"({"messageType":100})"};
const std::vector<std::string> kReadLines = {"Processing RequestEndpointInformation", "Processing PortRequest",
                                             "Processing MatrixListRequest",          "Processing ConfigurationRequest",
                                             "Processing IntercomNameRequest",        "Processing ColorsRequest"};

// One peer's flood of what peers can do wrong, each against its own gateway:
// a line a second of each kind with the true count, so that the start-up
// record (with the certificate's fingerprint) is still in the log after it.
// The lines valid requests cause are allowed by address, not by connection:
// however many connections share them, one after another or at once, the
// lines written as they are stay within one address's burst and rate.
TEST_F(BridgeProgramTest, FloodsOfMalformedMessagesAndShortConnectionsKeepTheStartUpRecord) {
    struct Case {
        const char* name;
        int connections;  // each opened, sent its messages, then left without a close
        int messagesEach; // of each of `messages`, sent in turn
        int peersAtOnce;
        // Valid requests instead of "{", which is no API message, asked of
        // this intercom; their answers are read as they come, and each
        // one's lines counted as its `counted`.
        std::vector<std::string> messages = {"{"};
        const char* intercom = nullptr;
        std::vector<std::string> counted = {"Unknown message type recieved"};
    };
#if defined(ARDO_SANITIZE_ADDRESS) || defined(ARDO_SANITIZE_THREAD)
    constexpr int kShare = 10; // the same floods, a tenth as long
#else
    constexpr int kShare = 1;
#endif
    const std::vector<std::string> endpoints(kReads.begin(), kReads.begin() + 1);
    const std::vector<std::string> matrixLists(kReads.begin() + 2, kReads.begin() + 3);
    const Case cases[] = {
        {"200000 malformed messages on one connection", 1, 200'000 / kShare, 1},
        {"20000 short connections", 20'000 / kShare, 2, 8},
        // A line each, and two each; the lines other desktops caused stay.
        {"200000 endpoint requests on one connection", 1, 200'000 / kShare, 1, endpoints, nullptr, {kReadLines[0]}},
        {"200000 matrix lists on one connection", 1, 200'000 / kShare, 1, matrixLists, "mockdata", {kReadLines[2]}},
        // Six kinds of reads, by many connections one after another, and by several at once.
        {"2000 short connections of 100 reads of six kinds", 2000 / kShare, 100, 4, kReads, "mockdata", kReadLines},
        {"20 connections at once, 2000 reads of six kinds each", 20, 2000 / kShare, 20, kReads, "mockdata", kReadLines},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ArdoTesting::TemporaryFolder profile;
        const int port = FreePort();
        BridgeProcess bridge(profile.Path(), {"--port=" + std::to_string(port), kFloodBudget});
        ASSERT_TRUE(bridge.Started());
        const auto log = [&] { return LogFiles(profile.Path()); };
        auto desktop = ConnectWhenServing(port);
        ASSERT_NE(desktop, nullptr) << log();
        // A line another desktop caused before the flood.
        const std::string earlier = "Processing SetIntercomRequest{Intercom=mockdata-before-the-flood}";
        QuenbyMessages::SetIntercomRequest setIntercom;
        setIntercom.SetIntercomIP("mockdata-before-the-flood");
        ASSERT_TRUE(desktop->Send(setIntercom));
        ASSERT_NE(desktop->WaitFor(ToInt(MessageType::SetIntercomResponse), kProgramBound), nullptr);
        const std::string record = log();
        const auto fingerprint = record.find("(SHA-256 ");
        ASSERT_NE(fingerprint, std::string::npos) << record;
        const std::string startUp = record.substr(fingerprint, 60);
        ASSERT_NE(record.find(earlier), std::string::npos) << record;

        const bool answered = c.messages.front() != "{";
        // Answered requests go in chunks of about 2000, each read before the next.
        const int rounds = answered ? std::max<int>(1, 2000 / static_cast<int>(c.messages.size())) : c.messagesEach;
        const auto chunkOf = [&c](int count) {
            std::string frames;
            for (int i = 0; i < count; ++i) {
                for (const std::string& message : c.messages) frames += ClientFrameHeader(message.size()) + message;
            }
            return frames;
        };
        const std::string chunk = chunkOf(std::min(rounds, c.messagesEach));
        std::atomic<int> left{0};
        const auto peer = [&](int connections) {
            for (int i = 0; i < connections; ++i) {
                ArdoTesting::WsTestClientOptions options;
                options.port = port;
                options.timeout = kProgramBound;
                options.resumeTls = true;
                auto client = ArdoTesting::WsTestClient::Connect(options);
                if (client == nullptr) continue;
                if (c.intercom != nullptr) {
                    QuenbyMessages::SetIntercomRequest request;
                    request.SetIntercomIP(c.intercom);
                    if (!client->Send(request) ||
                        !client->WaitFor(ToInt(MessageType::SetIntercomResponse), kProgramBound)) {
                        continue;
                    }
                }
                bool sent = true;
                for (int at = 0; sent && at < c.messagesEach; at += rounds) {
                    const int now = std::min(rounds, c.messagesEach - at);
                    sent = client->SendRaw(now == rounds || now == c.messagesEach ? chunk : chunkOf(now));
                    const int answers = answered ? now * static_cast<int>(c.messages.size()) : 0;
                    for (int read = 0; sent && read < answers; ++read) {
                        sent = client->ReceiveText(kProgramBound).has_value();
                    }
                }
                if (!sent) continue;
                client->Drop();
                ++left;
            }
        };
        const auto floodStart = std::chrono::steady_clock::now();
        std::vector<std::thread> peers;
        for (int i = 0; i < c.peersAtOnce; ++i) peers.emplace_back(peer, c.connections / c.peersAtOnce);
        for (std::thread& running : peers) running.join();
        ASSERT_EQ(left, c.connections);

        // The last report of each kind follows within the interval. Every
        // message is counted, and every close of every kind, with the one
        // that saw the gateway serving.
        const std::size_t sent = static_cast<std::size_t>(c.connections) * c.messagesEach;
        const std::size_t closed = static_cast<std::size_t>(c.connections);
        // Of each counted line, those written as they are and those the
        // reports count; and the connections' closes.
        const auto counted = [&](const std::string& text) {
            std::vector<std::pair<std::size_t, std::size_t>> each;
            for (const std::string& counted : c.counted) {
                std::size_t whole = 0;
                std::istringstream lines(text);
                for (std::string line; std::getline(lines, line);) {
                    if (line.find(counted) != std::string::npos &&
                        line.find(" since the last report)") == std::string::npos)
                        ++whole;
                }
                each.emplace_back(whole, ArdoTesting::ReportedCount(text, counted));
            }
            return std::pair(each, ArdoTesting::ReportedCount(text, "Connection closed"));
        };
        const auto addUp = [&](const auto& count) {
            for (const auto& [whole, reported] : count.first) {
                if (whole + reported != sent) return false;
            }
            return count.second == closed;
        };
        for (const auto until = std::chrono::steady_clock::now() + kProgramBound;
             !addUp(counted(log())) && std::chrono::steady_clock::now() < until;) {
            std::this_thread::sleep_for(50ms);
        }
        const std::string text = log();
        const auto count = counted(text);
        EXPECT_TRUE(addUp(count)) << text.substr(text.size() - std::min<std::size_t>(text.size(), 4000));
        if (answered) {
            // One address's burst of 100 and then 10 a second, for as long
            // as the flood lasted (a second more for the clocks' slack).
            const auto lasted =
                std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - floodStart);
            const std::size_t allowed = 100 + 10 * (static_cast<std::size_t>(lasted.count()) + 1);
            for (std::size_t i = 0; i < c.counted.size(); ++i) {
                EXPECT_LE(count.first[i].first, allowed) << c.counted[i] << " written as they are";
            }
        }
        EXPECT_NE(text.find(startUp), std::string::npos) << "the start-up record is gone";
        EXPECT_NE(text.find("APPLICATION VERSION: 1.3.0"), std::string::npos);
        EXPECT_NE(text.find(earlier), std::string::npos) << "another desktop's line is gone";
        EXPECT_NE(text.find("most from 127.0.0.1: "), std::string::npos) << "the reports name who flooded";
        desktop->Close();
        bridge.Signal(SIGTERM);
        EXPECT_EQ(bridge.WaitForExit(), 0);
    }
}

// Peers of many source addresses, IPv4 and IPv6 alike (in a network
// namespace of their own, made by with_many_addresses.sh), each case against
// its own gateway with remote connections allowed: what they make it write
// together stays within the log's allowances for all peers, so the start-up
// record stays however many addresses there are. The reports count every
// request, and name each address with an exact count or the range it lies
// in. Valid reads of six kinds; and the sessions of intercoms that never
// answer, whose lines the sessions' own threads write.
TEST_F(BridgeProgramTest, ManyAddressesKeepTheLogWithinItsAllowanceAndTheStartUpRecord) {
    const char* prefix = std::getenv("ARDO_TEST_MANY_ADDRESSES");
    if (prefix == nullptr) GTEST_SKIP() << "runs in a network namespace of its own (with_many_addresses.sh)";
    struct Case {
        const char* name;
        int addresses;
        const char* intercom;
        int rounds; // of the six reads, each connection; none: it stays until its session wrote enough
        const char* timeScale = "1";
        const char* budget = kFloodBudget;
    };
    const Case cases[] = {
        {"1000 addresses, 16 rounds of six reads each", 1000, "mockdata", 16},
        // Their sessions try again and again, a hundred times as often as
        // they would. Each is admitted as a large intercom's, its size never
        // told: room for all of them.
        {"100 addresses whose intercoms never answer", 100, "127.0.0.9", 0, "0.01", "--memory-budget=8192"},
    };
    // What all peers may write, kept as it is and in the two folds' reports,
    // and room for the gateway's own lines.
    const std::size_t allowed = ArdoVizedo::kPeerLinesKept.burst + 2 * ArdoVizedo::kPeerReports.burst + 256 * 1024;
    // Session lines to wait for: far more than all peers may keep.
    const std::size_t sessionLines = 4 * ArdoVizedo::kPeerLinesKept.burst / 100;
    const auto sourceOf = [prefix](int i) {
        return i % 2 ? std::string(prefix) + std::to_string(1000 + i)
                     : "127.1." + std::to_string(i / 200) + "." + std::to_string(1 + i % 200);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ArdoTesting::TemporaryFolder profile;
        std::filesystem::create_directories(profile.Path() / "ardo");
        ArdoTesting::WriteFile(profile.Path() / "ardo" / "vizedo.conf", R"({"allowRemoteConnections":true})");
        const int port = FreePort();
        BridgeProcess bridge(profile.Path(), {"--port=" + std::to_string(port), c.budget},
                             {std::string("ARDO_TEST_TIME_SCALE=") + c.timeScale});
        ASSERT_TRUE(bridge.Started());
        const auto log = [&] { return LogFiles(profile.Path()); };
        ASSERT_NE(ConnectWhenServing(port), nullptr) << log();
        const std::string record = log();
        const auto fingerprint = record.find("(SHA-256 ");
        ASSERT_NE(fingerprint, std::string::npos) << record;
        const std::string startUp = record.substr(fingerprint, 60);

        std::string chunk;
        for (int i = 0; i < c.rounds; ++i) {
            for (const std::string& read : kReads) chunk += ClientFrameHeader(read.size()) + read;
        }
        const auto sessionLinesCounted = [&] {
            std::size_t whole = 0;
            const std::string text = log();
            std::istringstream lines(text);
            for (std::string line; std::getline(lines, line);) {
                whole += line.find("Ardo.Comm: ") != std::string::npos &&
                         line.find(" since the last report)") == std::string::npos;
            }
            return whole + ArdoTesting::ReportedCount(text, "TesselSession<") +
                   ArdoTesting::ReportedCount(text, "UDPTransport");
        };
        std::atomic<int> served{0};
        std::vector<std::unique_ptr<ArdoTesting::WsTestClient>> staying(static_cast<std::size_t>(c.addresses));
        const auto peer = [&](int first, int step) {
            for (int i = first; i < c.addresses; i += step) {
                ArdoTesting::WsTestClientOptions options;
                options.host = i % 2 ? "::1" : "127.0.0.1";
                options.sourceAddress = sourceOf(i);
                options.port = port;
                options.timeout = kProgramBound;
                options.resumeTls = true;
                auto client = ArdoTesting::WsTestClient::Connect(options);
                if (client == nullptr) continue;
                QuenbyMessages::SetIntercomRequest request;
                request.SetIntercomIP(c.intercom);
                if (!client->Send(request) ||
                    !client->WaitFor(ToInt(MessageType::SetIntercomResponse), kProgramBound)) {
                    continue;
                }
                bool sent = c.rounds == 0 || client->SendRaw(chunk);
                for (std::size_t read = 0; sent && read < c.rounds * kReads.size(); ++read) {
                    sent = client->ReceiveText(kProgramBound).has_value();
                }
                if (!sent) continue;
                ++served;
                if (c.rounds == 0) {
                    staying[static_cast<std::size_t>(i)] = std::move(client);
                } else {
                    client->Drop();
                }
            }
        };
        std::vector<std::thread> peers;
        for (int i = 0; i < 8; ++i) peers.emplace_back(peer, i, 8);
        for (std::thread& running : peers) running.join();
        ASSERT_EQ(served, c.addresses) << log().substr(0, 4000);
        if (c.rounds == 0) {
            for (const auto until = std::chrono::steady_clock::now() + kProgramBound;
                 sessionLinesCounted() < sessionLines && std::chrono::steady_clock::now() < until;) {
                std::this_thread::sleep_for(100ms);
            }
            EXPECT_GE(sessionLinesCounted(), sessionLines);
            for (auto& client : staying) client->Drop();
        }

        // Every read counted, each address named with no more than it sent.
        const std::size_t sent = static_cast<std::size_t>(c.addresses) * static_cast<std::size_t>(c.rounds);
        const auto counted = [&](const std::string& text, const std::string& kind) {
            std::size_t whole = 0;
            std::istringstream lines(text);
            for (std::string line; std::getline(lines, line);) {
                whole +=
                    line.find(kind) != std::string::npos && line.find(" since the last report)") == std::string::npos;
            }
            return whole + ArdoTesting::ReportedCount(text, kind);
        };
        const auto addUp = [&](const std::string& text) {
            for (const std::string& kind : kReadLines) {
                if (counted(text, kind) != sent) return false;
            }
            return ArdoTesting::ReportedCount(text, "Connection closed") == static_cast<std::size_t>(c.addresses) + 1;
        };
        for (const auto until = std::chrono::steady_clock::now() + kProgramBound;
             !addUp(log()) && std::chrono::steady_clock::now() < until;) {
            std::this_thread::sleep_for(50ms);
        }
        const std::string text = log();
        EXPECT_TRUE(addUp(text)) << text.substr(text.size() - std::min<std::size_t>(text.size(), 4000));
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            const bool read = std::any_of(kReadLines.begin(), kReadLines.end(), [&line](const std::string& kind) {
                return line.find(kind) != std::string::npos;
            });
            const bool once = line.find("Connection opened") != std::string::npos;
            if (!read && !once) continue;
            for (const auto& [address, count] : ArdoTesting::ReportedPeers(line)) {
                EXPECT_LE(count.low, once ? 1u : static_cast<std::size_t>(c.rounds)) << line;
            }
        }
        EXPECT_LE(text.size(), allowed) << "the peers' lines passed their allowance";
        EXPECT_NE(text.find(startUp), std::string::npos) << "the start-up record is gone";
        bridge.Signal(SIGTERM);
        EXPECT_EQ(bridge.WaitForExit(), 0);
    }
}

// While 8,000 port requests of one desktop wait on the worker, a second
// desktop that connects is served in turn: its intercom, its endpoint
// information, its list and its configuration are worked before the first
// one's backlog ends, as the order of the worker's log lines shows (the
// colours request the first desktop sent behind its backlog comes last). The
// answers to the backlog, about 12 MB, are left unread.
TEST_F(BridgeProgramTest, ASecondDesktopIsServedInTurnBesideAnotherOnesBacklog) {
#if defined(ARDO_SANITIZE_ADDRESS) || defined(ARDO_SANITIZE_THREAD)
    constexpr int kBacklog = 2000; // still many times what the second desktop takes
#else
    constexpr int kBacklog = 8000;
#endif
    const int port = FreePort();
    BridgeProcess bridge(home.Path(), {"--port=" + std::to_string(port), kFloodBudget});
    ASSERT_TRUE(bridge.Started());
    auto first = OnIntercom(port, "mockdata");
    ASSERT_NE(first, nullptr) << Log();
    const std::string colours = R"({"messageType":100})";
    const std::string backlog = PortRequests(kBacklog) + ClientFrameHeader(colours.size()) + colours;
    ASSERT_TRUE(first->SendRaw(backlog));

    auto second = OnIntercom(port, "mockdata-beside-a-backlog");
    ASSERT_NE(second, nullptr) << Log();
    for (const auto& [request, answer] : {std::pair{R"({"messageType":36})", MessageType::EndpointInformationResponse},
                                          std::pair{R"({"messageType":0})", MessageType::ResourceListResponse},
                                          std::pair{R"({"messageType":64})", MessageType::ConfigurationResponse}}) {
        ASSERT_TRUE(second->SendText(request));
        ASSERT_NE(second->WaitFor(ToInt(answer), kProgramBound), nullptr) << request;
    }
    const auto firstsLast = [&] { return Log().find("Processing ColorsRequest"); };
    // The first desktop reads its answers only now: its backlog waits for it
    // meanwhile, and takes its time on two busy cores under a sanitizer.
    const std::string coloursAnswer = R"("messageType":)" + std::to_string(ToInt(MessageType::ColorsResponse));
    for (auto text = first->ReceiveText(3 * kProgramBound); text && text->find(coloursAnswer) == std::string::npos;
         text = first->ReceiveText(3 * kProgramBound)) {
    }
    const std::string log = Log();
    ASSERT_NE(firstsLast(), std::string::npos) << log.substr(log.size() - std::min<std::size_t>(log.size(), 4000));
    EXPECT_NE(log.find("Processing SetIntercomRequest{Intercom=mockdata-beside-a-backlog}"), std::string::npos);
    EXPECT_LT(log.find("Processing ConfigurationRequest"), firstsLast())
        << "the second desktop waited for the first one's backlog";
    second->Close();
    first.reset();
    bridge.Signal(SIGTERM);
    EXPECT_EQ(bridge.WaitForExit(), 0) << Console();
}

// What the gateway says at its stop of what its connections held at most:
// all of them together, and one connection's answers waiting.
struct HeldAtMost {
    std::size_t together = 0;
    std::size_t budget = 0;
    std::size_t answers = 0;
    std::size_t mark = 0;
};
std::optional<HeldAtMost> ReportedHeldAtMost(const std::string& log) {
    const std::regex line(R"(connections held at most (\d+) bytes together, of its memory budget of (\d+); )"
                          R"(one connection's answers waited at most (\d+) bytes, past their mark of (\d+))");
    std::smatch found;
    if (!std::regex_search(log, found, line)) return std::nullopt;
    return HeldAtMost{std::stoul(found[1]), std::stoul(found[2]), std::stoul(found[3]), std::stoul(found[4])};
}

// What one client makes the gateway hold, each against its own gateway:
// answers past their high mark hold its requests and its reading, so that
// one that reads them, however slowly, gets every one of them and one that
// reads none holds a few MiB until it is closed at the answer stall time;
// pongs fold into one, 16 MiB of requests wait to be worked, and a message
// is refused past 2 MiB unless it is known by then to carry a file; each
// limit is counted in the folded reports, the memory goes back however the
// client goes, and a desktop beside it is served throughout.
TEST_F(BridgeProgramTest, WhatOneClientMakesTheGatewayHoldIsBoundedAndGoesBackHoweverItEnds) {
#if defined(ARDO_SANITIZE_ADDRESS) || defined(ARDO_SANITIZE_THREAD)
    constexpr int kShare = 10;            // the same floods, a tenth as long
    constexpr int kPortRequests = 40'000; // still past the bound of requests waiting
    constexpr bool kMeasured = false;     // a sanitizer keeps freed memory in quarantine
    constexpr auto kHoldBound = 4 * kProgramBound;
#else
    constexpr int kShare = 1;
    constexpr int kPortRequests = 400'000;
    constexpr bool kMeasured = true;
    constexpr auto kHoldBound = kProgramBound;
#endif
    constexpr std::size_t kMiB = 1024 * 1024;
    const std::string pings = [] {
        std::string frames;
        for (int i = 0; i < 10'000; ++i) frames += ClientFrameHeader(0, '\x89');
        return frames;
    }();
    QuenbyMessages::TavroMessage names(ToInt(MessageType::ResourceListRequest));
    // The names of "mockdata" are about 140 kB: a hundred lists pass the
    // answers' high mark many times over, six hundred pass what the gateway
    // once let wait before it closed a client that read them all.
    const auto askForNames = [&names](ArdoTesting::WsTestClient& client, int times) {
        for (int i = 0; i < times; ++i) {
            if (!client.Send(names)) return false;
        }
        return true;
    };
    struct Case {
        const char* name;
        const char* timeScale;
        bool mockdata;                                        // the client and the desktop on "mockdata"
        std::function<bool(ArdoTesting::WsTestClient&)> hold; // what it sends
        // How fast it reads its answers, all `answers` of them; 0: it reads nothing.
        std::size_t readRate;
        int answers;
        std::uint16_t closeCode; // the gateway's close; 0: the client leaves without one
        const char* closeReason;
        const char* logged;   // the report of what it did; none for a reader
        std::size_t mostHeld; // the gateway's peak, beyond what it held before
    };
    const Case cases[] = {
        {"a burst of names read as a busy desktop reads them: every answer", "1", true,
         [&](auto& client) { return askForNames(client, 600 / kShare); }, 16 * kMiB, 600 / kShare, 0, "", nullptr,
         48 * kMiB},
        // Each write of what waits takes longer than the stall time to go:
        // only what the peer's TCP took shows that it reads.
        {"names read slower than one write of them goes in the stall time: every answer", "0.01", true,
         [&](auto& client) { return askForNames(client, 80 / kShare); }, 2 * kMiB, 80 / kShare, 0, "", nullptr,
         48 * kMiB},
        {"answers never read, closed once none was taken for the stall time", "0.1", true,
         [&](auto& client) { return askForNames(client, 1000); }, 0, 0, 1008, "answers not read",
         "its peer took none of the", 48 * kMiB},
        // Requests of 2 kB answers: besides the answers, at most the 16 MiB
        // of requests waiting.
        {"port requests in one send, answers never read, closed once none was taken", "0.1", true,
         [&](auto& client) { return client.SendRaw(PortRequests(kPortRequests)); }, 0, 0, 1008, "answers not read",
         "its peer took none of the", 64 * kMiB},
        {"pings and answers never read, then a plain disconnect", "1", true,
         [&](auto& client) {
             // Answers that wait, fewer than hold its reading: its pings are read.
             if (!askForNames(client, 10)) return false;
             for (int i = 0; i < 50 / kShare; ++i) {
                 if (!client.SendRaw(pings)) return false;
             }
             return true;
         },
         0, 0, 0, "", "with one pong: it has not taken the last", 48 * kMiB},
        {"a message with its type last, refused by 2 MiB", "1", false,
         [](auto& client) {
             return client.SendRaw(ClientFrameHeader(120 * kMiB) + R"({"fileName":"a.cfg","data":")" +
                                   std::string(2 * kMiB + 64 * 1024, 'A'));
         },
         0, 0, 1009, "message too big", "Closing a connection from 127.0.0.1: message too big", 16 * kMiB},
        {"a file stalled half-way, closed at its time-out", "0.05", true,
         [&](auto& client) {
             return client.SendRaw(ClientFrameHeader(60 * kMiB) +
                                   R"({"messageType":103,"requestId":1,"fileName":"a.cfg","data":")" +
                                   std::string(20 * kMiB, 'A'));
         },
         0, 0, 1008, "message stalled", "Closing a connection from 127.0.0.1: message stalled", 64 * kMiB},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ArdoTesting::TemporaryFolder profile;
        const int port = FreePort();
        BridgeProcess bridge(profile.Path(), {"--port=" + std::to_string(port), kFloodBudget},
                             {std::string("ARDO_TEST_TIME_SCALE=") + c.timeScale});
        ASSERT_TRUE(bridge.Started());
        const auto log = [&] { return ArdoTesting::ReadFile(profile.Path() / "ardo" / "logs" / "vizedo.log"); };
        QuenbyMessages::TavroMessage endpoint(ToInt(MessageType::RequestEndpointInformation));
        const auto served = [&endpoint](ArdoTesting::WsTestClient& client) {
            return client.Send(endpoint) &&
                   client.WaitFor(ToInt(MessageType::EndpointInformationResponse), kProgramBound) != nullptr;
        };
        // Each a desktop, so that no time-out of peers that send nothing ends it.
        const auto connect = [&](int receiveBuffer) {
            // Its sends wait while the gateway works what it sent before.
            auto client = ConnectWhenServing(port, kHoldBound, receiveBuffer);
            QuenbyMessages::SetIntercomRequest request;
            request.SetIntercomIP("mockdata");
            if (client && c.mockdata &&
                !(client->Send(request) && client->WaitFor(ToInt(MessageType::SetIntercomResponse), kProgramBound)))
                client.reset();
            if (client && !served(*client)) client.reset();
            return client;
        };
        auto desktop = connect(0);
        // Its system holds little of what it has not read, so that its
        // answers wait in the gateway.
        auto client = connect(64 * 1024);
        ASSERT_TRUE(desktop && client) << log();
        const std::size_t before = bridge.ResidentBytes();

        ASSERT_TRUE(c.hold(*client));
        const std::size_t ends = ArdoTesting::ReportedCount(log(), "Connection closed");
        std::size_t largestAnswer = 0;
        if (c.readRate != 0) {
            client->ReadAtMost(c.readRate);
            int answered = 0;
            while (answered < c.answers) {
                const std::optional<std::string> text = client->ReceiveText(kHoldBound);
                if (!text) break;
                largestAnswer = std::max(largestAnswer, text->size());
                if (text->rfind(R"({"messageType":2,)", 0) == 0) ++answered;
            }
            EXPECT_EQ(answered, c.answers);
            client->ReadAtMost(0);
            EXPECT_TRUE(served(*client)) << "the reader was not served after its burst";
            client->Close();
        } else {
            // Read nothing until the gateway has seen what it did.
            const auto watched = std::chrono::steady_clock::now();
            for (const auto until = std::chrono::steady_clock::now() + kHoldBound;
                 log().find(c.logged) == std::string::npos && std::chrono::steady_clock::now() < until;) {
                std::this_thread::sleep_for(20ms);
            }
            if (c.closeCode != 0) {
                // What was queued before the close still comes, then the
                // close; a gateway too slow to send them all within the
                // closing handshake's 5 s ends the connection without it.
                // That time runs from the close, which may come well before
                // its line shows in the log on a busy machine, and never
                // before the watch began.
                const auto closed = client->WaitForClose(kProgramBound);
                const bool closingHandshakeOver = std::chrono::steady_clock::now() - watched >= 4500ms;
                ASSERT_TRUE(closed.has_value());
                if (!closingHandshakeOver || closed->code != 1006) {
                    EXPECT_EQ(closed->code, c.closeCode);
                    EXPECT_EQ(closed->reason, c.closeReason);
                }
            } else {
                client->Drop();
            }
        }
        client.reset();
        for (const auto until = std::chrono::steady_clock::now() + kProgramBound;
             ArdoTesting::ReportedCount(log(), "Connection closed") == ends &&
             std::chrono::steady_clock::now() < until;) {
            std::this_thread::sleep_for(20ms);
        }
        EXPECT_TRUE(served(*desktop));
        if (kMeasured) {
            EXPECT_LT(bridge.PeakResidentBytes(), before + c.mostHeld) << before;
            const auto given = [&] { return bridge.ResidentBytes() < before + 32 * kMiB; };
            for (const auto until = std::chrono::steady_clock::now() + kProgramBound;
                 !given() && std::chrono::steady_clock::now() < until;) {
                std::this_thread::sleep_for(20ms);
            }
            EXPECT_TRUE(given()) << before << " then " << bridge.ResidentBytes();
        }
        desktop->Close();
        bridge.Signal(SIGTERM);
        EXPECT_EQ(bridge.WaitForExit(), 0);
        const std::string written = log();
        if (c.logged == nullptr) {
            // A reader is neither closed nor reported for its burst, and its
            // answers passed their mark by the one being made as they
            // reached it at most (counted with its frame's few bytes).
            EXPECT_EQ(written.find("answers not read"), std::string::npos) << written;
            const std::optional<HeldAtMost> held = ReportedHeldAtMost(written);
            ASSERT_TRUE(held.has_value()) << written;
            EXPECT_LE(held->answers, held->mark + largestAnswer + 1024) << largestAnswer;
            continue;
        }
        // Each close once; the folded pings many times.
        const std::size_t reported = ArdoTesting::ReportedCount(written, c.logged);
        if (c.closeCode != 0) {
            EXPECT_EQ(reported, 1u) << written;
        } else {
            EXPECT_GE(reported, 1u) << written;
        }
    }
}

// The descriptors this process may hold, its soft limit raised to the hard
// one: it holds its end of every connection of a flood.
std::size_t RaiseOwnDescriptorLimit() {
    rlimit own{};
    if (::getrlimit(RLIMIT_NOFILE, &own) != 0) return 0;
    own.rlim_cur = own.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &own);
    ::getrlimit(RLIMIT_NOFILE, &own);
    return own.rlim_cur == RLIM_INFINITY ? SIZE_MAX : static_cast<std::size_t>(own.rlim_cur);
}

// All connections together make the gateway hold no more than its memory
// budget, whatever they do and however fast the machine is: sessions take
// it to its pause mark and no further (a set-intercom past it is refused
// and logged), and a desktop beside is served throughout. Each case waits
// for the budget to reach its mark, however long a sanitizer takes, and
// checks the gateway's own figures at its stop: the total past the budget,
// and a connection's answers past their mark, by at most about one message.
TEST_F(BridgeProgramTest, ManyConnectionsStayWithinTheBudgetAndADesktopBesideIsServed) {
#if defined(ARDO_SANITIZE_ADDRESS) || defined(ARDO_SANITIZE_THREAD)
    constexpr int kShare = 10;        // the same floods, a tenth as large
    constexpr bool kMeasured = false; // a sanitizer keeps freed memory in quarantine
    constexpr auto kBound = 6 * kProgramBound;
#else
    constexpr int kShare = 1;
    constexpr bool kMeasured = true;
    constexpr auto kBound = 2 * kProgramBound;
#endif
    constexpr std::size_t kMiB = 1024 * 1024;
    // A list of the names of "mockdata", framed: about 150 kB.
    constexpr std::size_t kOneAnswer = 256 * 1024;
    const std::size_t descriptors = RaiseOwnDescriptorLimit();
    struct Case {
        const char* name;
        const char* timeScale;
        std::size_t budgetMiB;
        int readNothing; // connections that choose "mockdata", ask `lists` and read nothing
        int readers;     // that do the same and read every answer, at `readRate`
        int lists;
        std::size_t readRate;
        // Connections that send 20 MB of a file message and stop, each
        // holding 32 MiB of the budget for it: what brings a small budget
        // past its pause mark whatever the machine's speed.
        int stalledUploads;
    };
    const Case cases[] = {
        // Far more sessions than the budget takes: most are refused.
        {"connections at the cap, each on an intercom, asking lists and reading nothing", "1", 512 / kShare,
         1990 / kShare, 0, 20, 0, 0},
        // Readers slowed down beside peers that take their room.
        {"readers beside connections that read nothing, under a small budget", "1", 128, 4, 8, 40, 2 * kMiB, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int flood = c.readNothing + c.readers;
        if (descriptors < static_cast<std::size_t>(flood) + 128) GTEST_SKIP() << "too few descriptors for the flood";
        ArdoTesting::TemporaryFolder profile;
        const int port = FreePort();
        BridgeProcess bridge(profile.Path(),
                             {"--port=" + std::to_string(port), "--memory-budget=" + std::to_string(c.budgetMiB)},
                             {std::string("ARDO_TEST_TIME_SCALE=") + c.timeScale});
        ASSERT_TRUE(bridge.Started());
        const auto log = [&] { return ArdoTesting::ReadFile(profile.Path() / "ardo" / "logs" / "vizedo.log"); };
        // A desktop as a person has one, connected before the flood.
        auto desktop = OnIntercom(port, "mockdata", kBound);
        ASSERT_NE(desktop, nullptr) << log();
        const std::size_t before = bridge.ResidentBytes();

        // Each sets its intercom, answered whether it has room or not; its
        // system holds little of what it has not read.
        std::vector<std::unique_ptr<ArdoTesting::WsTestClient>> clients;
        int granted = 0;
        for (int i = 0; i < flood; ++i) {
            ArdoTesting::WsTestClientOptions options;
            options.port = port;
            options.timeout = kBound;
            options.resumeTls = true;
            options.receiveBufferBytes = 16 * 1024;
            auto client = ArdoTesting::WsTestClient::Connect(options);
            ASSERT_NE(client, nullptr) << i << log();
            QuenbyMessages::SetIntercomRequest request;
            request.SetIntercomIP("mockdata");
            ASSERT_TRUE(client->Send(request));
            const auto answer =
                client->WaitFor<QuenbyMessages::SetIntercomResponse>(ToInt(MessageType::SetIntercomResponse), kBound);
            ASSERT_NE(answer, nullptr) << i << log();
            if (answer->GetStatus() == static_cast<int>(QuenbyMessages::IntercomState::Connected)) ++granted;
            clients.push_back(std::move(client));
        }
        const std::string lists = [&] {
            const std::string list = R"({"messageType":0})";
            std::string frames;
            for (int i = 0; i < c.lists; ++i) frames += ClientFrameHeader(list.size()) + list;
            return frames;
        }();
        const std::string upload = ClientFrameHeader(100 * kMiB) +
                                   R"({"messageType":103,"requestId":1,"fileName":"a.cfg","data":")" +
                                   std::string(20 * kMiB, 'A');
        for (int u = 0; u < c.stalledUploads; ++u) {
            clients.push_back(ConnectWhenServing(port, kBound));
            ASSERT_NE(clients.back(), nullptr);
            // Read no further once the budget holds it: what is left waits in TCP.
            clients.back()->SendRawReading(
                upload, [](const std::string&) {}, 2s);
        }
        for (int i = 0; i < flood; ++i) ASSERT_TRUE(clients[static_cast<std::size_t>(i)]->SendRaw(lists));
        // Each reader reads all its answers, however long the budget holds it.
        std::vector<int> answered(static_cast<std::size_t>(c.readers), 0);
        std::vector<std::thread> readers;
        for (int r = 0; r < c.readers; ++r) {
            readers.emplace_back([&, r] {
                auto& client = *clients[static_cast<std::size_t>(c.readNothing + r)];
                client.ReadAtMost(c.readRate);
                int& count = answered[static_cast<std::size_t>(r)];
                for (auto text = client.ReceiveText(kBound); text && count < c.lists;
                     text = count < c.lists ? client.ReceiveText(kBound) : std::nullopt) {
                    if (text->rfind(R"({"messageType":2,)", 0) == 0) ++count;
                }
            });
        }
        // Pressed, or full: however long it takes to come.
        const auto reached = [&] { return ArdoTesting::ReportedCount(log(), "The connections hold ") > 0; };
        for (const auto until = std::chrono::steady_clock::now() + kBound;
             !reached() && std::chrono::steady_clock::now() < until;) {
            std::this_thread::sleep_for(20ms);
        }
        EXPECT_TRUE(reached()) << log();
        // The desktop beside asks as it would, and a new one is answered.
        QuenbyMessages::TavroMessage endpoint(ToInt(MessageType::RequestEndpointInformation));
        EXPECT_TRUE(desktop->SendText(R"({"messageType":0})") &&
                    desktop->WaitFor(ToInt(MessageType::ResourceListResponse), kBound));
        EXPECT_TRUE(desktop->Send(endpoint) &&
                    desktop->WaitFor(ToInt(MessageType::EndpointInformationResponse), kBound));
        auto next = ConnectWhenServing(port, kBound);
        ASSERT_NE(next, nullptr);
        EXPECT_TRUE(next->Send(endpoint) && next->WaitFor(ToInt(MessageType::EndpointInformationResponse), kBound));
        for (std::thread& reader : readers) reader.join();
        // Every reader whole, and still open.
        for (int r = 0; r < c.readers; ++r) {
            auto& reader = *clients[static_cast<std::size_t>(c.readNothing + r)];
            EXPECT_EQ(answered[static_cast<std::size_t>(r)], c.lists) << "reader " << r;
            reader.ReadAtMost(0);
            EXPECT_TRUE(reader.Send(endpoint) &&
                        reader.WaitFor(ToInt(MessageType::EndpointInformationResponse), kBound))
                << "reader " << r;
        }
        if (kMeasured) {
            // Beside the budget, what the allocator keeps of its own.
            EXPECT_LT(bridge.PeakResidentBytes(), before + c.budgetMiB * kMiB + 64 * kMiB) << before;
        }
        const std::size_t connections = clients.size() + 2;
        clients.clear();
        next.reset();
        desktop->Close();
        bridge.Signal(SIGTERM);
        EXPECT_EQ(bridge.WaitForExit(), 0) << Console();
        const std::string written = log();
        EXPECT_EQ(ArdoTesting::ReportedCount(written, "Refusing the intercom mockdata"),
                  static_cast<std::size_t>(flood - granted));
        const std::optional<HeldAtMost> held = ReportedHeldAtMost(written);
        ASSERT_TRUE(held.has_value()) << written;
        EXPECT_EQ(held->budget, c.budgetMiB * kMiB);
        // Past the budget by what each connection had read ahead (one
        // request, the rest of a read) or a reader's one answer at most.
        EXPECT_LT(held->together, held->budget + c.readers * kOneAnswer + connections * 64 * 1024) << written;
        EXPECT_LT(held->answers, held->mark + kOneAnswer) << written;
    }
}

// Desktops of one large live intercom are admitted by what their sessions
// will hold, reserved before their models fill, whether they come one after
// another or all at once: a budget that fits them all takes them all and
// stays whole with nobody closed; one that fits eleven answers the twelfth
// that the gateway has no room. Once they have gone the gateway's memory
// goes back to about what it was.
TEST_F(BridgeProgramTest, DesktopsOfALargeIntercomAreAdmittedByWhatTheirSessionsWillHold) {
#if defined(ARDO_SANITIZE_ADDRESS) || defined(ARDO_SANITIZE_THREAD)
    constexpr bool kMeasured = false; // a sanitizer keeps freed memory in quarantine
    constexpr auto kBound = 9 * kProgramBound;
#else
    constexpr bool kMeasured = true;
    constexpr auto kBound = 3 * kProgramBound;
#endif
    constexpr std::size_t kMiB = 1024 * 1024;
    constexpr int kConnected = static_cast<int>(QuenbyMessages::IntercomState::Connected);
    constexpr int kNoRoom = static_cast<int>(QuenbyMessages::IntercomState::NoRoom);
    struct Case {
        const char* name;
        std::size_t budgetMiB; // each session is admitted as about 50 MiB
        int desktops;
        bool together;
        int admitted;
    };
    const Case cases[] = {
#if defined(ARDO_SANITIZE_ADDRESS) || defined(ARDO_SANITIZE_THREAD)
        // A sanitizer's shadow multiplies what each session holds: fewer.
        {"6 desktops at once, a budget that fits them", 800, 6, true, 6},
        {"4 desktops one after another, a budget that fits 3", 512, 4, false, 3},
#else
        {"30 desktops at once, a budget that fits 30", 2600, 30, true, 30},
        {"12 desktops one after another, a budget that fits 11", 1024, 12, false, 11},
#endif
    };
    ArdoTesting::FrameEmulator frame(ArdoTesting::EmulatedIntercom::large(2400));
    const std::string intercom = "127.0.0.1:" + std::to_string(frame.start());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ArdoTesting::TemporaryFolder profile;
        const int port = FreePort();
        BridgeProcess bridge(profile.Path(),
                             {"--port=" + std::to_string(port), "--memory-budget=" + std::to_string(c.budgetMiB)});
        ASSERT_TRUE(bridge.Started());
        const auto log = [&] { return ArdoTesting::ReadFile(profile.Path() / "ardo" / "logs" / "vizedo.log"); };
        std::vector<std::unique_ptr<ArdoTesting::WsTestClient>> desktops;
        for (int i = 0; i < c.desktops; ++i) {
            desktops.push_back(ConnectWhenServing(port, kBound));
            ASSERT_NE(desktops.back(), nullptr) << log();
        }
        const std::size_t before = bridge.ResidentBytes();

        QuenbyMessages::SetIntercomRequest request;
        request.SetIntercomIP(intercom);
        const auto status = [&](ArdoTesting::WsTestClient& desktop) {
            const auto answer =
                desktop.WaitFor<QuenbyMessages::SetIntercomResponse>(ToInt(MessageType::SetIntercomResponse), kBound);
            return answer ? answer->GetStatus() : -1;
        };
        std::vector<int> statuses;
        if (c.together) {
            for (auto& desktop : desktops) ASSERT_TRUE(desktop->Send(request));
            for (auto& desktop : desktops) statuses.push_back(status(*desktop));
        } else {
            for (auto& desktop : desktops) {
                ASSERT_TRUE(desktop->Send(request));
                statuses.push_back(status(*desktop));
            }
        }
        EXPECT_EQ(std::count(statuses.begin(), statuses.end(), kConnected), c.admitted) << log();
        EXPECT_EQ(std::count(statuses.begin(), statuses.end(), kNoRoom), c.desktops - c.admitted) << log();
        if (!c.together) {
            EXPECT_EQ(statuses.back(), kNoRoom);
        }

        // Each admitted desktop's model fills: every name of its intercom comes.
        for (std::size_t i = 0; i < desktops.size(); ++i) {
            if (statuses[i] != kConnected) continue;
            EXPECT_TRUE(desktops[i]->SendText(R"({"messageType":0})") &&
                        desktops[i]->WaitFor(ToInt(MessageType::ResourceListResponse), kBound))
                << i;
        }
        if (kMeasured) {
            EXPECT_LT(bridge.ResidentBytes(), c.budgetMiB * kMiB);
        }
        // Nobody was closed for the others: each is answered still.
        QuenbyMessages::TavroMessage endpoint(ToInt(MessageType::RequestEndpointInformation));
        for (std::size_t i = 0; i < desktops.size(); ++i) {
            EXPECT_TRUE(desktops[i]->Send(endpoint) &&
                        desktops[i]->WaitFor(ToInt(MessageType::EndpointInformationResponse), kBound))
                << i;
        }

        // They all go; what their sessions held goes back to the system.
        desktops.clear();
        if (kMeasured) {
            const std::size_t near = before + 64 * kMiB;
            for (const auto until = std::chrono::steady_clock::now() + kBound;
                 bridge.ResidentBytes() > near && std::chrono::steady_clock::now() < until;) {
                std::this_thread::sleep_for(50ms);
            }
            EXPECT_LE(bridge.ResidentBytes(), near) << "at start " << before;
        }
        bridge.Signal(SIGTERM);
        EXPECT_EQ(bridge.WaitForExit(), 0) << Console();
        const std::string written = log();
        EXPECT_EQ(ArdoTesting::ReportedCount(written, "Refusing the intercom " + intercom),
                  static_cast<std::size_t>(c.desktops - c.admitted))
            << written;
        EXPECT_EQ(written.find("\"memory budget\""), std::string::npos) << written;
        const std::optional<HeldAtMost> held = ReportedHeldAtMost(written);
        ASSERT_TRUE(held.has_value()) << written;
        EXPECT_LE(held->together, held->budget) << written;
    }
}

// At the budget the connections whose peers have taken nothing for the stall
// time go (one that never took anything at once), the heaviest first, each
// with its close frame, code and reason, and a line; a desktop that reads
// stays. Files begun and left fill a small budget.
TEST_F(BridgeProgramTest, AtTheBudgetThoseThatTookNothingGoWithTheirCloseFrame) {
#if defined(ARDO_SANITIZE_ADDRESS) || defined(ARDO_SANITIZE_THREAD)
    constexpr auto kBound = 6 * kProgramBound;
#else
    constexpr auto kBound = kProgramBound;
#endif
    constexpr std::size_t kMiB = 1024 * 1024;
    const int port = FreePort();
    // The stall time ten times shorter: 3 s, well past a busy machine's delays.
    BridgeProcess bridge(home.Path(), {"--port=" + std::to_string(port), "--memory-budget=64"},
                         {"ARDO_TEST_TIME_SCALE=0.1"});
    ASSERT_TRUE(bridge.Started());
    auto desktop = OnIntercom(port, "mockdata", kBound);
    ASSERT_NE(desktop, nullptr) << Log();
    // The first grows to 64 MiB on the way, which takes the budget to its
    // limit; the second is read no further from there. Neither's peer takes
    // anything: the heavier goes, and is enough.
    const std::string upload = ClientFrameHeader(100 * kMiB) +
                               R"({"messageType":103,"requestId":1,"fileName":"a.cfg","data":")" +
                               std::string(40 * kMiB, 'A');
    std::vector<std::optional<ArdoTesting::CloseFrame>> closes(2);
    std::atomic<std::size_t> ended{0};
    std::vector<std::thread> uploads;
    for (std::size_t u = 0; u < closes.size(); ++u) {
        auto client = ConnectWhenServing(port, kBound);
        ASSERT_NE(client, nullptr);
        // Read no further once the budget holds it: what is left waits in TCP.
        client->SendRawReading(
            upload, [](const std::string&) {}, 2s);
        uploads.emplace_back(
            [&closes, &ended, u, client = std::shared_ptr<ArdoTesting::WsTestClient>(std::move(client)), kBound] {
                closes[u] = client->WaitForClose(kBound);
                ++ended;
            });
    }
    QuenbyMessages::TavroMessage endpoint(ToInt(MessageType::RequestEndpointInformation));
    const auto closed = [&] { return ArdoTesting::ReportedCount(Log(), R"((1013, "memory budget"))"); };
    // Until both have ended: the second holds its file once the first has gone.
    for (const auto until = std::chrono::steady_clock::now() + kBound;
         ended < closes.size() && std::chrono::steady_clock::now() < until;) {
        // The desktop asks and reads meanwhile, as one does.
        EXPECT_TRUE(desktop->Send(endpoint) &&
                    desktop->WaitFor(ToInt(MessageType::EndpointInformationResponse), kBound));
        std::this_thread::sleep_for(50ms);
    }
    for (std::thread& thread : uploads) thread.join();
    std::size_t framed = 0;
    for (const auto& close : closes) {
        ASSERT_TRUE(close.has_value());
        if (close->code != 1013) continue;
        EXPECT_EQ(close->reason, "memory budget");
        ++framed;
    }
    EXPECT_GE(framed, 1u);
    EXPECT_TRUE(desktop->Send(endpoint) && desktop->WaitFor(ToInt(MessageType::EndpointInformationResponse), kBound))
        << "the desktop that reads stays";
    desktop->Close();
    bridge.Signal(SIGTERM);
    EXPECT_EQ(bridge.WaitForExit(), 0) << Console();
    // Its stop writes what its last second folded.
    EXPECT_EQ(closed(), framed) << "each close for the budget sent its frame" << Log();
}

// A desktop's small messages are taken whatever large ones arrive beside
// them: file uploads that fill the share of messages arriving (384 MiB)
// refuse one another there (1009), never a desktop's request.
TEST_F(BridgeProgramTest, ADesktopsSmallMessagesAreTakenWhileUploadsFillTheShareOfMessagesArriving) {
#if defined(ARDO_SANITIZE_ADDRESS) || defined(ARDO_SANITIZE_THREAD)
    GTEST_SKIP() << "a sanitizer's shadow of the uploads would take more memory than they do";
#endif
    constexpr std::size_t kMiB = 1024 * 1024;
    const int port = FreePort();
    BridgeProcess bridge(home.Path(), {"--port=" + std::to_string(port), kFloodBudget});
    ASSERT_TRUE(bridge.Started());
    auto desktop = OnIntercom(port, "mockdata");
    ASSERT_NE(desktop, nullptr) << Log();
    // Files of the largest size begun and not finished: each holds 128 MiB,
    // so three fill the share and the fourth is refused.
    const std::string begun = ClientFrameHeader(133 * kMiB) +
                              R"({"messageType":103,"requestId":1,"fileName":"a.cfg","data":")" +
                              std::string(120 * kMiB, 'A');
    // The refusal's own line, not the close it may be followed by.
    const std::string refused = ": message too big for the memory budget";
    std::vector<std::unique_ptr<ArdoTesting::WsTestClient>> uploads;
    for (int i = 0; i < 4; ++i) {
        uploads.push_back(ConnectWhenServing(port, kProgramBound));
        ASSERT_NE(uploads.back(), nullptr) << Log();
        uploads.back()->SendRaw(begun); // the refused one's send ends early
    }
    // The refused one's close may come after what it still sends, or be lost with it.
    for (const auto until = std::chrono::steady_clock::now() + kProgramBound;
         ArdoTesting::ReportedCount(Log(), refused) == 0 && std::chrono::steady_clock::now() < until;) {
        std::this_thread::sleep_for(20ms);
    }
    // A desktop's requests of a few dozen bytes, each answered.
    QuenbyMessages::TavroMessage endpoint(ToInt(MessageType::RequestEndpointInformation));
    for (int round = 0; round < 40; ++round) {
        ASSERT_TRUE(desktop->Send(endpoint) &&
                    desktop->WaitFor(ToInt(MessageType::EndpointInformationResponse), kProgramBound))
            << "round " << round << Log();
    }
    for (auto& upload : uploads) upload->Drop();
    desktop->Close();
    bridge.Signal(SIGTERM);
    EXPECT_EQ(bridge.WaitForExit(), 0) << Console();
    EXPECT_EQ(ArdoTesting::ReportedCount(Log(), refused), 1u) << Log();
}

// A file message near its bound is read once, its Base64 decoded where it
// lies: parsing it holds about its size again, not a copy of its text too.
TEST_F(BridgeProgramTest, AFileMessageIsParsedWithinAboutTwiceItsSize) {
#if defined(ARDO_SANITIZE_ADDRESS) || defined(ARDO_SANITIZE_THREAD)
    GTEST_SKIP() << "a sanitizer keeps freed memory in quarantine";
#endif
    constexpr std::size_t kMiB = 1024 * 1024;
    const int port = FreePort();
    BridgeProcess bridge(home.Path(), {"--port=" + std::to_string(port), kFloodBudget});
    ASSERT_TRUE(bridge.Started());
    auto client = OnIntercom(port, "mockdata");
    ASSERT_NE(client, nullptr) << Log();
    const std::size_t before = bridge.ResidentBytes();
    // Within the default file bound; zeros that are no workbook, so that
    // nothing but the message itself is held.
    const std::string contents(128 * kMiB, 'A');
    const std::string message = R"({"messageType":18,"fileContents":")" + contents + R"("})";
    ASSERT_TRUE(client->SendText(message));
    const auto imported = client->WaitFor(ToInt(MessageType::ResourceChangeResponse), kProgramBound);
    ASSERT_NE(imported, nullptr) << Log();
    // Read whole, and found to be no workbook.
    EXPECT_NE(QuenbyMessages::WriteQuenbyMessage(*imported).find(R"("result":2)"), std::string::npos)
        << QuenbyMessages::WriteQuenbyMessage(*imported);
    EXPECT_LT(bridge.PeakResidentBytes(), before + message.size() * 9 / 4) << before;
    client->Close();
    bridge.Signal(SIGTERM);
    EXPECT_EQ(bridge.WaitForExit(), 0);
}

// A client that pipelines many more requests than the gateway holds for it
// (200,000 port requests, in one send) and reads its answers as they come
// gets every one: the gateway reads its requests only as they are worked,
// holding at most their bound beside the answers on their way, and a desktop
// that asks beside it is answered in turn, before the client's backlog ends.
TEST_F(BridgeProgramTest, RequestsPipelinedPastTheirBoundAreReadAsTheyAreWorkedAndEachIsAnswered) {
#if defined(ARDO_SANITIZE_ADDRESS) || defined(ARDO_SANITIZE_THREAD)
    constexpr int kRequests = 20'000; // past the bound, if the worker is the slower
    constexpr bool kMeasured = false; // a sanitizer keeps freed memory in quarantine
#else
    constexpr int kRequests = 200'000;
    constexpr bool kMeasured = true;
#endif
    constexpr std::size_t kMiB = 1024 * 1024;
    const int port = FreePort();
    BridgeProcess bridge(home.Path(), {"--port=" + std::to_string(port), kFloodBudget});
    ASSERT_TRUE(bridge.Started());
    auto client = OnIntercom(port, "mockdata", kProgramBound);
    auto desktop = OnIntercom(port, "mockdata-beside-a-backlog");
    ASSERT_TRUE(client && desktop) << Log();
    const std::size_t before = bridge.ResidentBytes();

    std::atomic<int> answered{0};
    std::atomic<int> answeredWhenServed{-1};
    std::thread beside([&] {
        for (const auto until = std::chrono::steady_clock::now() + kProgramBound;
             answered < 1000 && std::chrono::steady_clock::now() < until;) {
            std::this_thread::sleep_for(1ms);
        }
        QuenbyMessages::TavroMessage endpoint(ToInt(MessageType::RequestEndpointInformation));
        if (desktop->Send(endpoint) && desktop->WaitFor(ToInt(MessageType::EndpointInformationResponse), kProgramBound))
            answeredWhenServed = answered.load();
    });
    const auto count = [&answered](const std::string& text) {
        if (text.rfind(R"({"messageType":3,)", 0) == 0) ++answered;
    };
    EXPECT_TRUE(client->SendRawReading(PortRequests(kRequests), count, kProgramBound));
    while (answered < kRequests) {
        const std::optional<std::string> text = client->ReceiveText(kProgramBound);
        if (!text) break;
        count(*text);
    }
    beside.join();
    EXPECT_EQ(answered, kRequests);
    EXPECT_GE(answeredWhenServed, 0) << "the desktop beside it was not answered";
    EXPECT_LT(answeredWhenServed, kRequests) << "the desktop beside it waited for the backlog";
    const std::size_t peak = bridge.PeakResidentBytes();
    client->Close();
    client.reset();
    if (kMeasured) {
        EXPECT_LT(peak, before + 48 * kMiB) << before;
        const auto given = [&] { return bridge.ResidentBytes() < before + 16 * kMiB; };
        for (const auto until = std::chrono::steady_clock::now() + kProgramBound;
             !given() && std::chrono::steady_clock::now() < until;) {
            std::this_thread::sleep_for(20ms);
        }
        EXPECT_TRUE(given()) << before << " then " << bridge.ResidentBytes();
        // Its reading paused: unsanitized, the server reads requests many
        // times faster than the worker answers them.
        EXPECT_GT(ArdoTesting::ReportedCount(Log(), "bytes of its requests wait to be worked"), 0u);
    }
    desktop->Close();
    bridge.Signal(SIGTERM);
    EXPECT_EQ(bridge.WaitForExit(), 0) << Console();
}

// The types of the answers to one request, in order: an endpoint request
// sent behind it marks where they end.
std::vector<int> AnswersTo(ArdoTesting::WsTestClient& client, const std::string& request) {
    const int marker = ToInt(MessageType::EndpointInformationResponse);
    std::vector<int> answers;
    if (!client.SendText(request) || !client.SendText(R"({"messageType":36})")) return {-1};
    for (auto text = client.ReceiveText(kProgramBound); text; text = client.ReceiveText(kProgramBound)) {
        const auto message = QuenbyMessages::ParseQuenbyMessage(*text, {}).message;
        if (message == nullptr) return {-2};
        if (message->GetMessageType() == marker) return answers;
        answers.push_back(message->GetMessageType());
    }
    answers.push_back(-3); // no marker: unanswered
    return answers;
}

// A simulated intercom answers the keypanel firmware request at once from
// what it simulates (every port, keypanel 0's type), so a request behind
// three of them waits for none of their time-outs; a request outside its
// ranges is answered with the failure in the words of its log line.
TEST_F(BridgeProgramTest, ASimulatedIntercomAnswersFirmwareAtOnceAndOutOfRangeWithTheFailure) {
    const int port = FreePort();
    BridgeProcess bridge(home.Path(), {"--port=" + std::to_string(port)});
    ASSERT_TRUE(bridge.Started());
    auto client = OnIntercom(port, "mockdata");
    ASSERT_NE(client, nullptr) << Console();

    const auto sent = std::chrono::steady_clock::now();
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(client->SendText(R"({"messageType":97})"));
    ASSERT_TRUE(client->SendText(R"({"messageType":1,"portIndex":0,"requestId":1})"));
    for (int i = 0; i < 3; ++i) {
        const auto firmware = client->WaitFor<QuenbyMessages::KeyPanelFirmwareResponse>(
            ToInt(MessageType::KeyPanelFirmwareResponse), kProgramBound);
        ASSERT_NE(firmware, nullptr) << Log();
        ASSERT_EQ(firmware->GetPorts().size(), 64u);
        EXPECT_EQ(firmware->GetPorts().front().GetKeyPanelInfo().size(), 1u) << "keypanel 0's type";
    }
    EXPECT_NE(client->WaitFor(ToInt(MessageType::PortResponse), kProgramBound), nullptr);
    EXPECT_LT(std::chrono::steady_clock::now() - sent, 5s) << "within the first firmware request's own 10 s";

    const struct {
        const char* request;
        const char* words;
    } refused[] = {
        {R"({"messageType":1,"portIndex":99999})",
         "Port request for Port[99999] exceeds valid range. Ignoring request..."},
        {R"({"messageType":40})",
         "Keypanel request for Port[-1] + Keypanel[-1] exceeds valid ranges. Ignoring request..."},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.request);
        ASSERT_TRUE(client->SendText(r.request));
        const auto failure =
            client->WaitFor<QuenbyMessages::MessageResponse>(ToInt(MessageType::MessageResponse), kProgramBound);
        ASSERT_NE(failure, nullptr);
        EXPECT_EQ(failure->GetStatus(), 2);
        EXPECT_EQ(failure->GetErrorMessage(), r.words);
    }
    client->Close();
    bridge.Signal(SIGTERM);
    EXPECT_EQ(bridge.WaitForExit(), 0) << Console();
}

// Every request a desktop sends, each once, on a simulated intercom
// ("mockdata") and on a setup file saved from it and opened on another
// connection: each is answered, once and at once (no time-out where nothing
// waited), with its answers' types in order. An endpoint request behind each
// one marks where its answers end. The answers of a frame whose data does
// not come are the session units' tests: its waits last up to a minute each.
TEST_F(BridgeProgramTest, EveryRequestADesktopSendsIsAnsweredLiveAndFromAFile) {
    const int port = FreePort();
    BridgeProcess bridge(home.Path(), {"--port=" + std::to_string(port)});
    ASSERT_TRUE(bridge.Started());
    auto live = OnIntercom(port, "mockdata");
    ASSERT_NE(live, nullptr) << Console();
    const std::size_t logAtLive = Log().size();
    QuenbyMessages::ByteArray file;
    QuenbyMessages::SaveFileRequest save;
    ASSERT_TRUE(live->Send(save));
    for (auto saved =
             live->WaitFor<QuenbyMessages::SaveFileResponse>(ToInt(MessageType::SaveFileResponse), kProgramBound);
         saved;
         saved = live->WaitFor<QuenbyMessages::SaveFileResponse>(ToInt(MessageType::SaveFileResponse), kProgramBound)) {
        if (saved->GetResult() == static_cast<int>(QuenbyMessages::SaveFileResult::Success)) {
            file = saved->GetData();
            break;
        }
    }
    ASSERT_FALSE(file.empty()) << Log();

    auto fromFile = ConnectWhenServing(port);
    ASSERT_NE(fromFile, nullptr);
    QuenbyMessages::OpenFileRequest open;
    open.SetFileName("mockdata.cfg");
    open.GetData() = file;
    ASSERT_TRUE(fromFile->Send(open));
    std::shared_ptr<QuenbyMessages::OpenFileResponse> opened;
    do {
        opened =
            fromFile->WaitFor<QuenbyMessages::OpenFileResponse>(ToInt(MessageType::OpenFileResponse), kProgramBound);
    } while (opened && opened->GetTransferRequestResult() ==
                           static_cast<int>(QuenbyMessages::OpenFileResult::StatusUpdate_TransferComplete));
    ASSERT_NE(opened, nullptr);
    ASSERT_EQ(opened->GetTransferRequestResult(), static_cast<int>(QuenbyMessages::OpenFileResult::Success)) << Log();

    // Each request with its answers' types, live and from the file (the
    // endpoint request, 36, is the marker behind each). Refused
    // (out of range, or an edit the table cannot take), a request gets the
    // failure (14); the ones that ask for no answer and whose desktop waits
    // for none (10, 17, 112) get nothing. Not asked here: those that choose
    // the intercom or the file (28, 103, done above) or leave it (35), the
    // discovery (11, 13), and the login (31, 33), which a desktop sends only
    // when a frame asks for it.
    struct Case {
        const char* request;
        std::vector<int> answers;
    };
    const Case cases[] = {
        {R"({"messageType":54,"requestType":1,"index":0,"requestId":1})", {55}}, // IFBs
        {R"({"messageType":54,"requestType":0,"index":0,"requestId":1})", {55}},
        {R"({"messageType":56,"requestType":1,"index":0,"requestId":2})", {57}}, // IFB special lists
        {R"({"messageType":56,"requestType":0,"index":0,"requestId":2})", {57}},
        {R"({"messageType":58,"requestType":1,"index":0,"requestId":3})", {59}}, // special lists
        {R"({"messageType":58,"requestType":0,"index":0,"requestId":3})", {59}},
        {R"({"messageType":52,"requestType":1,"requestId":9})", {53}}, // party lines
        {R"({"messageType":52,"requestType":0,"index":0,"requestId":9})", {53}},
        {R"({"messageType":86})", {87}}, // port allocation
        // An edit that changes nothing is taken; one of a port outside its frame is refused.
        {R"({"messageType":88})", {89}},
        {R"({"messageType":88,"frameMapping":{"frames":[{"frameIndex":0,"portAllocationTable":[{"portIndex":0}]}]}})",
         {89}},
        {R"({"messageType":88,"frameMapping":{"frames":[{"frameIndex":0,"portAllocationTable":[{"portIndex":99999,"connection":1}]}]}})",
         {14}},
        {R"({"messageType":90})", {91}},                                               // frame mapping
        {R"({"messageType":1,"portIndex":0,"requestId":4})", {3}},                     // a port
        {R"({"messageType":40,"portIndex":0,"keyPanelIndex":0,"requestId":5})", {41}}, // a keypanel
        {R"({"messageType":6,"portIndex":0,"pageIndex":0,"requestId":6})", {7}},       // a setup page
        {R"({"messageType":81,"requestType":1,"requestId":7})", {82}},                 // assignment groups
        {R"({"messageType":81,"requestType":0,"index":0,"requestId":8})", {82}},
        {R"({"messageType":97})", {98}}, // keypanel firmware
        {R"({"messageType":0})", {2}},
        {R"({"messageType":8})", {9}},
        {R"({"messageType":38})", {39}},
        {R"({"messageType":64})", {65}},
        {R"({"messageType":71})", {72}},
        {R"({"messageType":100})", {101}},
        {R"({"messageType":25})", {26}},
        {R"({"messageType":106})", {107}},
        {R"({"messageType":15,"keyChanges":[]})", {16}},
        {R"({"messageType":46,"portIndex":0,"keyPanelIndex":0,"keyIndex":0})", {47}},
        {R"({"messageType":48})", {49}},
        {R"({"messageType":50,"port":{"portIndex":0}})", {51}},
        {R"({"messageType":67})", {68}},
        {R"({"messageType":69})", {70}},
        {R"({"messageType":73})", {74}},
        {R"({"messageType":75})", {76}},
        {R"({"messageType":77})", {78}},
        {R"({"messageType":79})", {80}},
        {R"({"messageType":84})", {85}},
        {R"({"messageType":92})", {93}},
        {R"({"messageType":105})", {49}},
        {R"({"messageType":21})", {22}},
        {R"({"messageType":23})", {24}},
        {R"({"messageType":27,"type":0})", {43}},
        {R"({"messageType":18})", {49}},
        {R"({"messageType":20})", {19}},
        {R"({"messageType":108,"requestId":10})", {109, 109}}, // begun, then the file
        {R"({"messageType":110,"requestId":11})", {111}},
        {R"({"messageType":1,"portIndex":"x"})", {14}},
        {R"({"messageType":1,"portIndex":99999})", {14}},
        {R"({"messageType":40})", {14}},
        {R"({"messageType":6,"portIndex":0,"pageIndex":999})", {14}},
        {R"({"messageType":52,"requestType":0,"index":99999})", {14}},
        {R"({"messageType":10,"adapterIP":"127.0.0.1"})", {}},
        {R"({"messageType":17,"type":0,"index":0})", {}},
        {R"({"messageType":112})", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        EXPECT_EQ(AnswersTo(*live, c.request), c.answers) << "on the simulated intercom";
        EXPECT_EQ(AnswersTo(*fromFile, c.request), c.answers) << "from the file";
    }
    EXPECT_EQ(Log().find("timeout", logAtLive), std::string::npos) << Log().substr(logAtLive);
    // "mockdata" names a simulation, not an address that failed to parse.
    EXPECT_EQ(Log().find("Not an IPv4 address"), std::string::npos);
    live->Close();
    fromFile->Close();
    bridge.Signal(SIGTERM);
    EXPECT_EQ(bridge.WaitForExit(), 0) << Console();
}

} // namespace
