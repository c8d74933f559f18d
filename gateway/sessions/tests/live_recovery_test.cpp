// A desktop's session on a live intercom while the frame misbehaves, against
// the frame emulator over UDP with every wait scaled down: state changes
// reach the desktop while the worker is busy, names the frame refused or
// never answered are read again until the resource list completes, and a
// set the frame refuses is answered as a failure and stays pending for the
// desktop: applied, cleared or undone from there as any other change.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "api/change_messages.h"
#include "api/names.h"
#include "api/resource_messages.h"
#include "gateway/clients/intercom_client.h"
#include "gateway/comm/endpoint.h"
#include "gateway/sessions/quenby_client.h"
#include "gateway/sessions/tests/posted_worker.h"
#include "protocol/model/comm_log.h"
#include "testing/frame-emulator/frame_emulator.h"

namespace ArdoVizedo::LiveRecoveryTests {
namespace {

using namespace std::chrono_literals;
using ArdoTesting::Fault;
using Connection = QuenbyClient::ConnectionState;

// Generous: only reached when a test fails, and CI runs under TSan on 2 cores.
constexpr auto kBound = 10s;
// One second of the session lasts 50 ms, one of the model's waits 10 ms.
const ArdoComm::SessionTiming kTiming = ArdoComm::SessionTiming{}.scaled(0.05);
constexpr int kListTimeout = 1000; // model seconds: 10 s, only reached on failure
constexpr std::uint16_t kAlphaRequest = 9;
constexpr std::uint16_t kAlphaSet = 10;

template <typename Done>
bool Eventually(Done done) {
    const auto deadline = std::chrono::steady_clock::now() + kBound;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

class LiveRecoveryTest : public ::testing::Test {
protected:
    // The faults make the session log a lot; kept off the console, whose
    // writer thread runs in a library the thread sanitizer cannot see into.
    LiveRecoveryTest() : previousLogLevel(Tessel::commLogger().getLevel()) { Tessel::setCommLogLevel("none"); }
    ~LiveRecoveryTest() override {
        if (session) session->SetClient(nullptr); // stops the client's threads before the frame goes
        frame.stop();
        Tessel::commLogger().setLevel(previousLogLevel);
    }

    // A session whose client is the emulated frame, its configuration built.
    bool Connect() {
        {
            const std::lock_guard lock(mutex);
            loggedIn = false;
        }
        client = std::make_shared<IntercomClient>(*ArdoComm::Endpoint::parse("127.0.0.1", frame.start()), kTiming);
        client->GetIntercomConfiguration().waitControl()->setSecondLength(10ms);
        session = std::make_shared<QuenbyClient>(ConnectionHandle(anchor), worker.Poster());
        tokens.push_back(session->GetSessionStateEvent().Subscribe(
            [this](QuenbyClient&, Connection connection, QuenbyClient::AuthorizationState) {
                const std::lock_guard lock(mutex);
                states.push_back(connection);
            }));
        // The first settled state is the connect's result, not a state change.
        tokens.push_back(session->GetConnectResultEvent().Subscribe(
            [this](QuenbyClient&, Connection connection, QuenbyClient::AuthorizationState authorization) {
                const std::lock_guard lock(mutex);
                loggedIn =
                    connection == Connection::Connected && authorization == QuenbyClient::AuthorizationState::Complete;
            }));
        session->SetClient(client);
        client->Start();
        // Connected and logged in, the set-intercom result handled on the worker.
        // The login is waited for as the desktop sees it: the client's own
        // state is set before its report is posted, and a report still on its
        // way to the worker would hold every later one behind it.
        return Eventually([&] {
            worker.RunPending();
            return session->GetClientConfig() != nullptr && LoggedIn() && worker.Waiting() == 0;
        });
    }
    std::vector<Connection> States() {
        const std::lock_guard lock(mutex);
        return states;
    }
    bool LoggedIn() {
        const std::lock_guard lock(mutex);
        return loggedIn;
    }
    /// Makes a new 8-character name of `port` pending, as the desktop does;
    /// the texts of every pending change.
    std::vector<std::string> MakePendingName(std::uint16_t port, const std::string& name) {
        QuenbyMessages::Data::Resource resource(port, 0, 0);
        resource.GetAlphas().SetAlpha8(name);
        QuenbyMessages::ResourceChangeRequest change;
        change.SetResource({resource});
        EXPECT_EQ(session->GetResourceHandler().ProcessResourceChange(change)->GetResult(), 0);
        return session->GetChangeHandler().PreviewChanges()->GetChanges();
    }
    bool Reported(Connection connection, std::size_t from = 0) {
        const auto seen = States();
        return std::find(seen.begin() + static_cast<std::ptrdiff_t>(std::min(from, seen.size())), seen.end(),
                         connection) != seen.end();
    }

    const int previousLogLevel;
    ArdoTesting::FrameEmulator frame;
    PostedWorker worker;
    std::shared_ptr<int> anchor = std::make_shared<int>(0); // stands for the connection
    std::shared_ptr<IntercomClient> client;
    std::shared_ptr<QuenbyClient> session;
    EventTokenList tokens;
    std::mutex mutex;
    std::vector<Connection> states;
    bool loggedIn = false;
};

TEST_F(LiveRecoveryTest, StateChangesReachTheDesktopWhileTheWorkerIsBusy) {
    ASSERT_TRUE(Connect());
    const std::size_t before = States().size();
    // From here the worker runs nothing, as while it waits for a resource list.
    frame.setSilent(true);
    ASSERT_TRUE(Eventually([&] { return Reported(Connection::Disconnected, before); }));
    frame.setSilent(false);
    ASSERT_TRUE(Eventually([&] { return Reported(Connection::Connected, before); }));
    EXPECT_EQ(worker.Waiting() > 0, true) << "the session's own work still waits for the worker";
    // Running it later sends nothing twice. Reports still on their way from the
    // link's own threads land first; the worker's share waits for RunPending.
    std::size_t reported = States().size();
    for (int settle = 0; settle < 20; ++settle) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const std::size_t now = States().size();
        if (now == reported) break;
        reported = now;
    }
    worker.RunPending();
    EXPECT_EQ(States().size(), reported);
}

TEST_F(LiveRecoveryTest, NamesTheFrameRefusedOrNeverAnsweredAreReadAgain) {
    struct Case {
        const char* what;
        std::function<void(ArdoTesting::FrameEmulator&)> fault;
        std::function<void(ArdoTesting::FrameEmulator&)> heal;
    };
    const std::vector<Case> cases = {
        {"three refused name replies", [](auto& f) { f.injectFault(Fault::Nak, 3, kAlphaRequest); }, [](auto&) {}},
        {"six silent seconds during population", [](auto& f) { f.setSilent(true); },
         [](auto& f) { f.setSilent(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Connect());
        frame.clearReceived();
        c.fault(frame);
        std::thread healer([&] {
            std::this_thread::sleep_for(kTiming.replyTimeout * 6);
            c.heal(frame);
        });
        const auto list = session->GetResourceHandler().ProcessResourceList(kListTimeout);
        healer.join();
        ASSERT_NE(list, nullptr);
        EXPECT_FALSE(list->GetResource().empty());
        session->SetClient(nullptr);
        frame.stop();
    }
}

TEST_F(LiveRecoveryTest, ASetTheFrameRefusesIsAnsweredAsAFailureAndStaysPending) {
    using QuenbyAPI::ChangeType;
    // What the desktop does once the apply was refused, and whether the name
    // then reaches the frame with the next apply. The frame outlives the
    // cases, so each names its own port.
    struct Case {
        const char* what;
        std::uint16_t port;
        std::function<void(ChangeHandler&)> then;
        bool reachesTheFrame;
    };
    const std::vector<Case> cases = {
        {"applies again", 2, [](ChangeHandler&) {}, true},
        {"clears it", 3,
         [](ChangeHandler& changes) {
             changes.ProcessChangeRequest(QuenbyMessages::ChangeRequest(ChangeType::CLEAR_ALL));
         },
         false},
        {"undoes it", 4, [](ChangeHandler& changes) { changes.Undo(); }, false},
    };
    const QuenbyMessages::ChangeRequest apply(ChangeType::ALL_CHANGES);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Connect());
        ChangeHandler& changes = session->GetChangeHandler();
        ASSERT_NE(session->GetResourceHandler().ProcessResourceList(kListTimeout), nullptr);
        const auto pending = MakePendingName(c.port, "REFUSED");
        ASSERT_FALSE(pending.empty());

        frame.injectFault(Fault::Nak, 1, kAlphaSet);
        const auto refused = changes.ProcessChangeRequest(apply);
        EXPECT_EQ(refused->GetStatus(), static_cast<int>(QuenbyMessages::ResponseStatus::IntercomFailure));
        EXPECT_GT(refused->GetPendingChangeCount(), 0) << "the desktop sees the change still waits";
        EXPECT_EQ(changes.PreviewChanges()->GetChanges(), pending);
        EXPECT_NE(frame.model().alpha(0, 0, 3, c.port), "REFUSED");
        EXPECT_FALSE(frame.holdsExclusiveControl());

        c.then(changes);
        frame.clearReceived();
        const auto next = changes.ProcessChangeRequest(apply);
        EXPECT_EQ(next->GetStatus(), 1);
        EXPECT_EQ(next->GetPendingChangeCount(), 0);
        EXPECT_TRUE(changes.PreviewChanges()->GetChanges().empty());
        if (c.reachesTheFrame) {
            EXPECT_TRUE(Eventually([&] { return frame.model().alpha(0, 0, 3, c.port) == "REFUSED"; }));
            EXPECT_EQ(frame.receivedCounts()[kAlphaSet], 1U) << "sent once, not beside a kept copy";
        } else {
            EXPECT_EQ(frame.receivedCounts()[kAlphaSet], 0U) << "nothing the desktop dropped goes to the frame";
            EXPECT_NE(frame.model().alpha(0, 0, 3, c.port), "REFUSED");
        }
        session->SetClient(nullptr);
        frame.stop();
    }
}

// The frame falls silent before it answers the apply: once the wait for its
// answer is over, the desktop learns that nothing is known to be applied,
// and nothing of it reaches the frame unless the desktop applies it again.
TEST_F(LiveRecoveryTest, AnApplyTheFrameNeverAnswersIsWithdrawnAndStaysPending) {
    using QuenbyAPI::ChangeType;
    const QuenbyMessages::ChangeRequest apply(ChangeType::ALL_CHANGES);
    ASSERT_TRUE(Connect());
    ChangeHandler& changes = session->GetChangeHandler();
    ASSERT_NE(session->GetResourceHandler().ProcessResourceList(kListTimeout), nullptr);
    const auto pending = MakePendingName(5, "UNHEARD");
    ASSERT_FALSE(pending.empty());

    frame.setSilent(true);
    const auto unanswered = changes.ProcessChangeRequest(apply);
    EXPECT_EQ(unanswered->GetStatus(), static_cast<int>(QuenbyMessages::ResponseStatus::NetworkTimeout));
    EXPECT_GT(unanswered->GetPendingChangeCount(), 0);
    EXPECT_EQ(changes.PreviewChanges()->GetChanges(), pending);

    // Back again: the session reconnects and sends nothing of its own.
    const std::size_t before = States().size();
    frame.clearReceived();
    frame.setSilent(false);
    ASSERT_TRUE(Eventually([&] {
        worker.RunPending();
        return Reported(Connection::Connected, before);
    }));
    EXPECT_EQ(frame.receivedCounts()[kAlphaSet], 0U);
    EXPECT_NE(frame.model().alpha(0, 0, 3, 5), "UNHEARD");

    const auto applied = changes.ProcessChangeRequest(apply);
    EXPECT_EQ(applied->GetStatus(), 1);
    EXPECT_EQ(applied->GetPendingChangeCount(), 0);
    EXPECT_TRUE(Eventually([&] { return frame.model().alpha(0, 0, 3, 5) == "UNHEARD"; }));
    EXPECT_EQ(frame.receivedCounts()[kAlphaSet], 1U);
}

} // namespace
} // namespace ArdoVizedo::LiveRecoveryTests
