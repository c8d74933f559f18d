#pragma once
// An in-process gateway core for tests: its own profile folder, a free
// port, the process's logging left as it is, the lines of "Ardo.Vizedo"
// kept, and desktop stand-ins that connect over TLS.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "api/message_types.h"
#include "api/session_messages.h"
#include "gateway/service/gateway_core.h"
#include "gateway/service/network_utilities.h"
#include "gateway/service/tests/log_capture.h"
#include "gateway/sessions/quenby_client.h"
#include "testing/support/reported_count.h"
#include "testing/support/temporary_folder.h"
#include "testing/ws-client/ws_test_client.h"

namespace ServiceTest {

using namespace std::chrono_literals;
using namespace ArdoVizedo;
using ArdoTesting::WsTestClient;
using QuenbyMessages::MessageType;
using QuenbyMessages::ToInt;

// Generous: only reached when a test fails, and CI runs under TSan on 2 cores.
constexpr auto kBound = 10s;

template <class Done>
inline bool Eventually(Done done, std::chrono::milliseconds bound = kBound) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

inline bool Contains(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// The texts as one, a line each: for the folded reports' counts (ReportedCount).
inline std::string Joined(const std::vector<std::string>& texts) {
    std::string joined;
    for (const std::string& text : texts) joined += text + "\n";
    return joined;
}

// An in-process gateway on a free port with its own profile folder; the
// process's logging is left as it is.
class GatewayCoreFixture : public ::testing::Test {
protected:
    // `sessionTiming`: the live intercoms' waits, else the production ones.
    explicit GatewayCoreFixture(std::optional<ArdoComm::SessionTiming> sessionTiming = {})
        : core(Options(sessionTiming)) {}

    GatewayCoreOptions Options(std::optional<ArdoComm::SessionTiming> sessionTiming = {}) {
        GatewayCoreOptions options;
        options.sessionTiming = sessionTiming;
        options.configureLogging = false;
        options.discovery.replyPort = 0; // a free port: never the frames' own
        options.onServerFailure = [this] { serverFailed = true; };
        // Never a look-up, which would ask the network: numeric addresses
        // (with a port, "127.0.0.1:27411") only, and a name resolves to
        // nothing, unless a test sets its own resolver before starting.
        options.resolveHost = [this](const std::string& host, std::uint16_t port) {
            return resolveHost ? resolveHost(host, port) : NumericOnly(host, port);
        };
        return options;
    }

    static HostResolver::Endpoints NumericOnly(const std::string& host, std::uint16_t port) {
        boost::system::error_code error;
        boost::asio::ip::make_address(host.substr(0, host.rfind(':')), error);
        return error ? HostResolver::Endpoints{} : NetworkUtilities::ResolveHost(host, port);
    }

    VizedoSettings Settings() {
        std::ostringstream out;
        std::ostringstream err;
        return VizedoSettings(profile.ProfileFolder(), out, err);
    }

    int StartCore(int port = 0) {
        core.Start(Settings(), port);
        EXPECT_TRUE(Eventually([&] { return core.GetServer().IsListening() || serverFailed; }));
        return core.GetServer().ListeningPort();
    }

    std::unique_ptr<WsTestClient> Connect(int port) {
        ArdoTesting::WsTestClientOptions options;
        options.port = port;
        std::string error;
        auto client = WsTestClient::Connect(options, &error);
        EXPECT_NE(client, nullptr) << error;
        return client;
    }

    // Runs `read` on the worker and hands back its result.
    template <class Read>
    auto OnWorker(Read read) {
        auto task = std::make_shared<std::packaged_task<decltype(read())()>>(std::move(read));
        auto result = task->get_future();
        core.Post([task] { (*task)(); });
        EXPECT_EQ(result.wait_for(kBound), std::future_status::ready);
        return result.get();
    }

    std::size_t SessionCount() {
        return OnWorker([&] { return core.Sessions().size(); });
    }

    // The only session's client configuration is built (its data arrived).
    bool OnlySessionIsConfigured() {
        return OnWorker([&] {
            const auto sessions = core.Sessions();
            return sessions.size() == 1 && sessions[0]->GetClientConfig() != nullptr;
        });
    }

    void SetIntercom(WsTestClient& client, const std::string& address) {
        QuenbyMessages::SetIntercomRequest request;
        request.SetIntercomIP(address);
        ASSERT_TRUE(client.Send(request));
    }

    // A desktop connected to a running core, with its intercom set and answered.
    std::unique_ptr<WsTestClient> ConnectTo(const std::string& intercom) {
        auto client = Connect(StartCore());
        if (client == nullptr) return nullptr;
        SetIntercom(*client, intercom);
        const auto answer =
            client->WaitFor<QuenbyMessages::SetIntercomResponse>(ToInt(MessageType::SetIntercomResponse), kBound);
        EXPECT_NE(answer, nullptr);
        if (answer) {
            EXPECT_EQ(answer->GetStatus(), 4);
        }
        return client;
    }

    HostResolver::Resolve resolveHost;
    ServiceTest::LogCapture log{"Ardo.Vizedo", Poco::Message::PRIO_INFORMATION};
    // The intercom sessions' lines, kept off the console.
    ServiceTest::LogCapture commLog{"Ardo.Comm"};
    ServiceTest::LogCapture serverLog{"Ardo.Quenby"};
    ArdoTesting::TemporaryFolder profile;
    std::atomic<bool> serverFailed{false};
    GatewayCore core;
};

} // namespace ServiceTest
