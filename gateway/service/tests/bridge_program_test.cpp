// The built ardo-bridge program, started as a user would start it, with a
// profile folder of its own.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "api/message_types.h"
#include "api/session_messages.h"
#include "testing/support/temporary_folder.h"
#include "testing/ws-client/ws_test_client.h"

extern char** environ;

namespace {

using namespace std::chrono_literals;
using QuenbyMessages::MessageType;
using QuenbyMessages::ToInt;

constexpr auto kBound = 20s; // only reached when a test fails

#ifdef ARDO_BRIDGE_PATH
constexpr const char* kBridgePath = ARDO_BRIDGE_PATH;
#else
constexpr const char* kBridgePath = nullptr;
#endif

// A port that was free a moment ago, on the loopback address.
int FreePort() {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(socket);
    return ntohs(address.sin_port);
}

// One run of the program; killed if a test leaves it running.
class BridgeProcess {
public:
    BridgeProcess(const std::filesystem::path& home, std::vector<std::string> arguments) {
        std::vector<std::string> environment{"HOME=" + home.string()};
        for (char** variable = environ; *variable != nullptr; ++variable) {
            const std::string text = *variable;
            if (text.rfind("HOME=", 0) != 0 && text.rfind("USERPROFILE=", 0) != 0) environment.push_back(text);
        }
        arguments.insert(arguments.begin(), kBridgePath);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        const std::string output = (home / "console.txt").string();
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        const int result = posix_spawn(&pid_, kBridgePath, &actions, nullptr, Pointers(arguments).data(),
                                       Pointers(environment).data());
        posix_spawn_file_actions_destroy(&actions);
        if (result != 0) pid_ = -1;
    }
    ~BridgeProcess() {
        if (pid_ > 0 && !status_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }

    bool Started() const { return pid_ > 0; }
    void Signal(int signal) { ::kill(pid_, signal); }

    // The exit code, or none when it did not end in time or ended by a signal.
    std::optional<int> WaitForExit(std::chrono::milliseconds bound = kBound) {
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
    static std::vector<char*> Pointers(std::vector<std::string>& texts) {
        std::vector<char*> pointers;
        for (auto& text : texts) pointers.push_back(text.data());
        pointers.push_back(nullptr);
        return pointers;
    }

    pid_t pid_ = -1;
    std::optional<int> status_;
};

std::unique_ptr<ArdoTesting::WsTestClient> ConnectWhenServing(int port) {
    ArdoTesting::WsTestClientOptions options;
    options.port = port;
    const auto deadline = std::chrono::steady_clock::now() + kBound;
    while (std::chrono::steady_clock::now() < deadline) {
        if (auto client = ArdoTesting::WsTestClient::Connect(options)) return client;
        std::this_thread::sleep_for(50ms);
    }
    return nullptr;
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
        ToInt(MessageType::EndpointInformationResponse), kBound);
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->GetApplicationVersion(), "1.3.0");

    bridge.Signal(SIGTERM);
    const auto close = client->WaitForClose(kBound);
    ASSERT_TRUE(close.has_value());
    EXPECT_EQ(close->code, 1000);
    EXPECT_EQ(bridge.WaitForExit(), 0) << Console();

    // Settings, certificate and log live in the profile folder.
    EXPECT_TRUE(std::filesystem::exists(home.Path() / "ardo" / "vizedo.conf"));
    EXPECT_TRUE(std::filesystem::exists(home.Path() / "ardo" / "vizedo-tls.pem"));
    const std::string log = Log();
    for (const char* line : {"Ardo.Vizedo: APPLICATION VERSION: 1.3.0", "Ardo.Vizedo: Connection opened.",
                             "Ardo.Vizedo: There are now 1 open connections."}) {
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
    }
}

TEST_F(BridgeProgramTest, SigintRightAfterStartStillStopsInOrder) {
    BridgeProcess bridge(home.Path(), {"--port=" + std::to_string(FreePort())});
    ASSERT_TRUE(bridge.Started());
    // The settings file appears while Start runs: the signal comes before
    // the server listens.
    const auto deadline = std::chrono::steady_clock::now() + kBound;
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

} // namespace
