// The session: the states a live client reports from its own threads, the
// order in which a client is replaced, the change flags, view subscriptions
// of clients that are not live, and cancellation from the server thread
// racing the close of the session.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <sstream>
#include <thread>

#include "api/query_messages.h"
#include "api/session_messages.h"
#include "gateway/clients/intercom_client.h"
#include "gateway/comm/tests/log_capture.h"
#include "gateway/model/tests/test_worker.h"
#include "gateway/model/vizedo_matrix.h"
#include "gateway/model/wait_probe.h"
#include "gateway/sessions/tests/session_fixture.h"

namespace ArdoVizedo {
namespace {

using ConnectionState = QuenbyClient::ConnectionState;
using AuthorizationState = QuenbyClient::AuthorizationState;
using Model::Testing::TestWorker;

constexpr auto kWait = std::chrono::seconds(10);
constexpr std::uint32_t kLoopback = 0x7F000001; // a frame nobody talks to: the session is never started

// Lines written on any thread, read by the test.
class Journal {
public:
    void Add(std::string line) {
        const std::lock_guard lock(mutex_);
        lines_.push_back(std::move(line));
    }
    std::vector<std::string> Lines() const {
        const std::lock_guard lock(mutex_);
        return lines_;
    }
    // Waits (bounded) until at least `count` lines are there.
    std::vector<std::string> WaitFor(std::size_t count) const {
        const auto until = std::chrono::steady_clock::now() + kWait;
        while (Lines().size() < count && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return Lines();
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

// A live client whose frame is the test: it reports the states it is told
// and notes its stop. Its model is a small intercom, ready at once.
class ReportingClient : public IntercomClient {
public:
    // `ready`: the model is loaded at once; else only by Load.
    ReportingClient(Journal& journal, const std::string& name, bool ready = true)
        : IntercomClient(kLoopback), journal_(journal), name_(name) {
        if (ready) Load();
    }
    void Load() {
        auto set = Testing::SmallIntercom();
        set.configuration.names[1] = name_;
        GetIntercomConfiguration().loadModelSet(set);
    }
    void Stop() override {
        journal_.Add("stop " + name_);
        IntercomClient::Stop();
    }
    void Report(ConnectionState connection, AuthorizationState authorization) {
        ArdoComm::SessionModel status;
        status.connectionState = connection;
        status.authorizationState = authorization;
        OnSessionStatus(status);
    }

private:
    Journal& journal_;
    std::string name_;
};

std::string Text(const char* event, ConnectionState connection, AuthorizationState authorization) {
    std::ostringstream text;
    text << event << " " << connection << "/" << authorization;
    return text.str();
}

// A session on a worker thread whose events are written to a journal.
struct WorkerSession {
    WorkerSession() {
        worker.call([this] {
            session = std::make_shared<QuenbyClient>(ConnectionHandle(anchor), worker.poster());
            auto& s = *session;
            tokens.push_back(
                s.GetConnectResultEvent().Subscribe([this](QuenbyClient&, ConnectionState c, AuthorizationState a) {
                    journal.Add(Text("connect", c, a));
                }));
            tokens.push_back(s.GetSessionStateEvent().Subscribe(
                [this](QuenbyClient&, ConnectionState c, AuthorizationState a) { journal.Add(Text("state", c, a)); }));
            tokens.push_back(s.GetLoginResultEvent().Subscribe([this](QuenbyClient&, AuthorizationState a) {
                std::ostringstream text;
                text << "login " << a;
                journal.Add(text.str());
            }));
            return 0;
        });
    }
    ~WorkerSession() {
        worker.call([this] {
            tokens.clear();
            session.reset();
            return 0;
        });
    }
    std::shared_ptr<ReportingClient> Connect(const std::string& name) {
        auto client = std::make_shared<ReportingClient>(journal, name);
        worker.call([&] {
            session->SetClient(client);
            return 0;
        });
        return client;
    }

    CommTest::LogCapture commLog; // the never-started sessions' lines, kept off the console
    Journal journal;
    TestWorker worker;
    std::shared_ptr<int> anchor = std::make_shared<int>(0);
    std::shared_ptr<QuenbyClient> session;
    EventTokenList tokens;
};

// Reports come on a thread of the client's; the session answers on the worker.
TEST(QuenbyClientTest, StatesReportedFromAnotherThreadGiveOneConnectResultThenStates) {
    using C = ConnectionState;
    using A = AuthorizationState;
    struct Step {
        C connection;
        A authorization;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"connected, then logged in",
         {{C::Trying, A::Unknown},
          {C::Connected, A::Working},
          {C::Connected, A::Complete},
          {C::Disconnected, A::Complete}},
         {"state Trying/Unknown", "state Connected/Working", "connect Connected/Complete",
          "state Disconnected/Complete"}},
        {"refused at once",
         {{C::Disconnected, A::Unknown}, {C::Trying, A::Unknown}},
         {"connect Disconnected/Unknown", "state Trying/Unknown"}},
        {"a frame that wants a login", {{C::Connected, A::NeedInsecureAuth}}, {"connect Connected/NeedInsecureAuth"}},
    };
    for (const Case& c : cases) {
        WorkerSession fixture;
        const auto client = fixture.Connect("ICOM");
        std::thread frame([&] {
            for (const Step& step : c.steps) client->Report(step.connection, step.authorization);
        });
        frame.join();
        EXPECT_EQ(fixture.journal.WaitFor(c.expected.size()), c.expected) << c.what;
        fixture.worker.drain();
        EXPECT_EQ(fixture.journal.Lines(), c.expected) << c.what;
    }
}

TEST(QuenbyClientTest, ALoginIsAnsweredOnceWhenItEnds) {
    WorkerSession fixture;
    const auto client = fixture.Connect("ICOM");
    client->Report(ConnectionState::Connected, AuthorizationState::NeedInsecureAuth);
    fixture.worker.call([&] {
        fixture.session->ProcessLogin(QuenbyMessages::LoginRequest(false));
        return 0;
    });
    std::thread frame([&] { client->Report(ConnectionState::Connected, AuthorizationState::InvalidAuth); });
    frame.join();
    EXPECT_EQ(fixture.journal.WaitFor(3).back(), "login InvalidAuth");
    // The same state once more: a state report, but no second login answer.
    fixture.worker.call([&] {
        fixture.session->OnIntercomSessionStateChanged(ConnectionState::Connected, AuthorizationState::InvalidAuth);
        return 0;
    });
    EXPECT_EQ(fixture.journal.Lines(),
              (std::vector<std::string>{"connect Connected/NeedInsecureAuth", "state Connected/InvalidAuth",
                                        "login InvalidAuth", "state Connected/InvalidAuth"}));
}

// The old client stops before the new one takes over; its history goes with
// its configuration, and the new configuration is built over the new client.
TEST(QuenbyClientTest, ReplacingTheClientStopsTheOldOneAndRebuildsTheConfiguration) {
    WorkerSession fixture;
    const auto first = fixture.Connect("OLD1");
    first->Report(ConnectionState::Connected, AuthorizationState::Complete);
    fixture.worker.call([&] {
        EXPECT_NE(fixture.session->GetClientConfig(), nullptr);
        QuenbyMessages::IntercomNameChangeRequest rename;
        rename.GetAlphas().SetAlpha4("EDIT");
        fixture.session->GetIntercomNameHandler().ProcessIntercomNameChange(rename);
        EXPECT_EQ(fixture.session->GetActionHistory().undoDepth(), 1u);
        return 0;
    });

    const auto second = fixture.Connect("NEW1");
    fixture.worker.call([&] {
        EXPECT_EQ(fixture.session->GetClientConfig(), nullptr);
        EXPECT_EQ(fixture.session->GetActionHistory().undoDepth(), 0u);
        return 0;
    });
    first->Report(ConnectionState::Disconnected, AuthorizationState::Unknown); // from a client let go: dropped
    second->Report(ConnectionState::Connected, AuthorizationState::Complete);
    fixture.worker.drain();
    const std::string rebuiltOver = fixture.worker.call([&] {
        const Model::IntercomConfiguration* configuration = fixture.session->GetClientConfig();
        return configuration != nullptr ? configuration->intercomName() : std::string("none");
    });
    EXPECT_EQ(rebuiltOver, "NEW1");
    EXPECT_EQ(fixture.journal.Lines(),
              (std::vector<std::string>{"connect Connected/Complete", "stop OLD1", "connect Connected/Complete"}));

    // No client: nothing pending, and a late report finds nothing to answer.
    fixture.worker.call([&] {
        fixture.session->SetClient(nullptr);
        fixture.session->OnIntercomSessionStateChanged(ConnectionState::Connected, AuthorizationState::Complete);
        return 0;
    });
    EXPECT_EQ(fixture.journal.Lines().size(), 4u);
    EXPECT_EQ(fixture.journal.Lines().back(), "stop NEW1");
}

// Run in a wait probe, as the gateway runs it in turn with the session's
// requests, the connected report whose configuration data has not come
// parks instead of holding the worker; run again once the data has come, it
// builds the configuration and answers once.
TEST(QuenbyClientTest, AConnectedReportWaitingForItsDataParksAndIsAnsweredOnceWhenItComes) {
    TestWorker worker;
    Journal journal;
    std::atomic<int> wakes{0};
    std::function<void()> parked; // the worker's
    Model::RequestMemory memory;  // the worker's
    const auto attempt = [&](const std::function<void()>& task) {
        const Model::WaitProbe probe(Model::WaitProbe::Mode::Park, Model::WaitProbe::Scope::Anywhere, memory,
                                     [&] { ++wakes; });
        try {
            task();
            parked = nullptr;
        } catch (const Model::ParkedWait&) {
            parked = task;
            memory.passSteps(probe.stepsPassed());
        }
    };
    std::shared_ptr<QuenbyClient> session;
    EventTokenList tokens;
    const auto client = std::make_shared<ReportingClient>(journal, "LATE", false);
    worker.call([&] {
        session =
            std::make_shared<QuenbyClient>(ConnectionHandle(client), worker.poster(), [&](std::function<void()> task) {
                worker.post([&attempt, task] { attempt(task); });
            });
        tokens.push_back(session->GetConnectResultEvent().Subscribe(
            [&](QuenbyClient&, ConnectionState c, AuthorizationState a) { journal.Add(Text("connect", c, a)); }));
        session->SetClient(client);
        return 0;
    });
    client->Report(ConnectionState::Connected, AuthorizationState::Complete);
    worker.drain();
    EXPECT_TRUE(worker.call([&] { return parked != nullptr && session->GetClientConfig() == nullptr; }));
    EXPECT_TRUE(journal.Lines().empty());

    client->Load();
    EXPECT_EQ(wakes.load(), 1);
    worker.call([&] {
        attempt(parked);
        EXPECT_EQ(parked, nullptr);
        EXPECT_NE(session->GetClientConfig(), nullptr);
        return 0;
    });
    EXPECT_EQ(journal.Lines(), std::vector<std::string>{"connect Connected/Complete"});
    worker.call([&] {
        tokens.clear();
        session.reset();
        return 0;
    });
}

TEST(QuenbyClientTest, FunctionListsOfMatrixZeroMarkTheStructureChanged) {
    Testing::SessionFixture fixture;
    QuenbyClient& session = *fixture.session;
    Model::VizedoMatrix other(fixture.session->GetClientConfig(), 1, nullptr);
    session.OnFunctionListChanged(other.GetFunctionList(1), 5);
    EXPECT_FALSE(session.IsStructureChanged());
    EXPECT_FALSE(session.IsPendingChangesDropped());
    // The SPCL list, never shown to the desktop: its count flips on every read of an unchanged frame.
    const Model::FunctionList* spcls = session.GetClientConfig()->matrix(0)->GetFunctionList(6);
    ASSERT_NE(spcls, nullptr);
    session.OnFunctionListChanged(spcls, 2);
    EXPECT_FALSE(session.IsStructureChanged());
    EXPECT_FALSE(session.IsPendingChangesDropped());

    const Model::FunctionList* names = session.GetClientConfig()->matrix(0)->GetFunctionList(7);
    ASSERT_NE(names, nullptr);
    session.OnFunctionListChanged(names, 0);
    EXPECT_TRUE(session.IsStructureChanged());
    EXPECT_FALSE(session.IsPendingChangesDropped());
    session.OnFunctionListChanged(names, 3);
    EXPECT_TRUE(session.IsPendingChangesDropped());

    // A new client starts with clear flags.
    session.SetClient(fixture.client);
    EXPECT_FALSE(session.IsStructureChanged());
    EXPECT_FALSE(session.IsPendingChangesDropped());
}

TEST(QuenbyClientTest, ClientsThatAreNotLiveSubscribeNothing) {
    Testing::SessionFixture fixture;
    QuenbyClient& session = *fixture.session;
    EXPECT_TRUE(session.SubscribePort(2));
    EXPECT_TRUE(session.SubscribeFunctions());
    EXPECT_TRUE(session.GetSubscriptions().empty());
    session.Unsubscribe(ArdoComm::View::Port, 2);
    session.ReleaseSubscriptions();
    session.CancelActiveRequests();

    session.SetClient(nullptr);
    EXPECT_FALSE(session.Subscribe(ArdoComm::View::Port, 2));
    EXPECT_EQ(session.GetClientConfig(), nullptr);
}

// The server thread cancels through the cancel table while the worker runs a
// request that waits for frame data and then closes the session.
TEST(QuenbyClientTest, CancellingRacesTheCloseOfTheSession) {
    TestWorker worker;
    CancelTable table;
    const auto anchor = std::make_shared<int>(0);
    const ConnectionHandle connection(anchor);
    auto client = std::make_shared<ArdoTesting::RecordingClient>();
    auto set = Testing::SmallIntercom();
    client->GetIntercomConfiguration().updateCapabilities(set.capabilities);
    client->GetIntercomConfiguration().updateConfiguration(set.configuration); // no names: the wait runs

    std::shared_ptr<QuenbyClient> session;
    int errors = 0;
    EventTokenList tokens;
    worker.call([&] {
        session = std::make_shared<QuenbyClient>(connection, worker.poster());
        tokens.push_back(session->GetErrorResponseEvent().Subscribe([&](auto&, const auto&) { ++errors; }));
        session->SetClient(client);
        EXPECT_TRUE(session->CreateClientConfig());
        table.Add(connection, session->GetCancelToken());
        return 0;
    });

    std::atomic<bool> closed{false};
    std::thread server([&] {
        while (!closed) {
            if (const auto token = table.Find(connection)) {
                token->CancelRequests();
                token->CancelQueuedRequests();
            }
            std::this_thread::yield();
        }
    });
    // Thirty seconds of the model's time: only the cancel ends this wait.
    const auto answer = worker.call([&] { return session->GetMatrixListHandler().ProcessMatrixListRequest(); });
    EXPECT_EQ(answer, nullptr);
    worker.call([&] {
        table.Remove(connection);
        tokens.clear();
        session.reset();
        return 0;
    });
    closed = true;
    server.join();
    EXPECT_EQ(errors, 0) << "a cancelled wait is silent";
    EXPECT_EQ(table.Find(connection), nullptr);
}

} // namespace
} // namespace ArdoVizedo
