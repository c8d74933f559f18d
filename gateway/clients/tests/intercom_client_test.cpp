// The live client: its status bookkeeping on its own, then against the
// frame emulator over UDP on 127.0.0.1 with every wait of the session scaled
// down (connect, insecure and secure login, a capability conflict, a frame
// that goes silent, stop).

#include "gateway/clients/intercom_client.h"

#include "api/base64.h"
#include "api/message_types.h"
#include "api/session_messages.h"
#include "gateway/comm/intercom_changes.h"
#include "gateway/comm/port_changes.h"
#include "gateway/comm/tessel_session.h"
#include "gateway/comm/tests/comm_test_support.h"
#include "gateway/model/wait_probe.h"
#include "protocol/model/configuration_model_set.h"
#include "testing/frame-emulator/frame_emulator.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace ArdoVizedo {
namespace {

using ArdoComm::SecureAuthenticationModel;
using ArdoComm::SessionModel;
using ArdoTesting::EmulatedIntercom;
using ArdoTesting::FrameEmulator;
using ArdoTesting::LoginMode;
using CommTest::eventually;
using Connection = SessionModel::ConnectionState;
using Authorization = SessionModel::AuthorizationState;
using Requirement = Tessel::Model::CapabilityRequirement;
using RequirementKind = Tessel::Model::CapabilityRequirementKind;

// One second of the session lasts 40 ms here.
const ArdoComm::SessionTiming kTiming = ArdoComm::SessionTiming{}.scaled(0.04);
// A reply later than its time-out is asked for again, and a second login
// token starts the login over: the login tests give the frame 250 ms a
// second, which a loaded machine under a sanitizer still keeps to.
const ArdoComm::SessionTiming kLoginTiming = ArdoComm::SessionTiming{}.scaled(0.25);
// Generous: the threaded tests also run under ThreadSanitizer on loaded cores.
constexpr std::chrono::seconds kBound{10};

/// A client with its two events recorded (they come from the session's threads).
class ObservedClient {
public:
    // The client is named first but built last, after the mutex and the lists its events write to.
    // The subscriptions are made in the body, when all of these exist.
    explicit ObservedClient(const ArdoComm::Endpoint& frame, const ArdoComm::SessionTiming& timing = kTiming)
        : client(frame, timing) {
        // The states are read inside the callback, so each report is stored with the pair that
        // held when it was handled.
        statusToken_ = client.GetSessionStatusChangedEvent().Subscribe([this] {
            const std::lock_guard lock(mutex_);
            ++statusChanges_;
            reported_.emplace_back(client.GetSessionState(), client.GetAuthState());
        });
        // The request is copied and left unanswered. The tests hash the password themselves and
        // answer later through ProcessLogin.
        hashToken_ = client.GetSecurePasswordHashNeededEvent().Subscribe([this](SecureAuthenticationModel& request) {
            const std::lock_guard lock(mutex_);
            hashRequests_.push_back(request);
        });
    }

    int statusChanges() const {
        const std::lock_guard lock(mutex_);
        return statusChanges_;
    }
    /// The latest hash request once one has come.
    std::optional<SecureAuthenticationModel> waitForHashRequest(std::size_t count = 1) {
        // The count covers all requests since the client was made, so a test waiting for a second
        // one passes 2. After kBound without it the result is empty.
        if (!eventually([&] { return hashRequestCount() >= count; }, kBound)) return std::nullopt;
        const std::lock_guard lock(mutex_);
        // Returned as a copy, so the caller can use it after the lock is released.
        return hashRequests_.back();
    }
    std::size_t hashRequestCount() const {
        const std::lock_guard lock(mutex_);
        return hashRequests_.size();
    }
    /// In the states, and their report counted: the client's states are set
    /// before their report is sent.
    bool reaches(Connection connection, Authorization authorization) {
        return eventually(
            [&] {
                // The states are read before the mutex is taken, so this thread never calls into
                // the client while holding it.
                if (client.GetSessionState() != connection || client.GetAuthState() != authorization) return false;
                const std::lock_guard lock(mutex_);
                // Any report of this pair so far satisfies the search, since reported_ is never
                // emptied. The check above is what ties the result to the present states.
                return std::find(reported_.begin(), reported_.end(), std::pair(connection, authorization)) !=
                       reported_.end();
            },
            kBound);
    }

private:
    // Guards the counter and the two lists, which the session's threads write while the test reads
    // them.
    mutable std::mutex mutex_;
    int statusChanges_ = 0;
    std::vector<std::pair<Connection, Authorization>> reported_;
    std::vector<SecureAuthenticationModel> hashRequests_;
    EventPublisher<>::Token statusToken_;
    EventPublisher<SecureAuthenticationModel&>::Token hashToken_;

public:
    // Last, so that it goes first: a report its session's thread is making
    // still writes into the members above (a token let go does not wait for
    // it), and the client ends that thread before they go.
    IntercomClient client;
};

SessionModel connection(Connection state, std::vector<Requirement> conflicts = {}) {
    return SessionModel::connection(state, std::move(conflicts));
}

// The password is passed on as given: Base64 text for an insecure login, the hash answer for a
// secure one. The default address is the emulator's, so a test gives another one only to provoke a
// mismatch.
QuenbyMessages::LoginRequest loginRequest(bool secure, const std::string& user, const std::string& password,
                                          const std::string& address = "127.0.0.1") {
    Json::Value message;
    message["isSecure"] = secure;
    message["username"] = user;
    message["password"] = password;
    message["intercomIP"] = address;
    return QuenbyMessages::LoginRequest(message);
}

std::string base64(const std::string& text) {
    return QuenbyMessages::Base64Encode(std::vector<std::uint8_t>(text.begin(), text.end()));
}

// For clients that are never started, so nothing has to listen there.
const ArdoComm::Endpoint kUnstarted = *ArdoComm::Endpoint::parse("127.0.0.1", 9);

TEST(IntercomClientTest, OnlyAnIPv4FrameMakesAClient) {
    EXPECT_THROW(IntercomClient(*ArdoComm::Endpoint::parse("::1")), std::invalid_argument);
    const IntercomClient byAddress(0x7F000001);
    EXPECT_EQ(byAddress.GetAddress(), 0x7F000001u);
    EXPECT_EQ(byAddress.GetIntercomConfiguration().sourceType(), Client::LiveIntercom);
    EXPECT_EQ(byAddress.GetSessionState(), Connection::Uninitialized);
    EXPECT_EQ(byAddress.GetAuthState(), Authorization::Unknown);
}

// The client is not started. The records are handed in directly on this thread, so each count can
// be checked right after its call.
TEST(IntercomClientTest, StatusRecordsRaiseAnEventOnlyWhenAStateChanges) {
    ObservedClient observed(kUnstarted);
    auto& client = observed.client;
    const std::vector<Requirement> three{
        {3, RequirementKind::Required}, {12, RequirementKind::Forbidden}, {13, RequirementKind::Required}};
    struct Step {
        const char* what;
        SessionModel status;
        // A running total and not the number for this step: the repeated Trying leaves it at 1.
        int events;
        std::size_t conflicts;
    };
    // The second conflict record carries no requirements and repeats the state, so it raises no
    // event and the three stored texts stay. Login rights are no state of their own and change
    // neither number.
    const Step steps[] = {
        {"connection changes", connection(Connection::Trying), 1, 0},
        {"repeated", connection(Connection::Trying), 1, 0},
        {"authorization only", SessionModel::authorization(Authorization::Working), 2, 0},
        {"conflict with three requirements", connection(Connection::CapabilityConflict, three), 3, 3},
        {"conflict again without requirements", connection(Connection::CapabilityConflict), 3, 3},
        {"rights only", SessionModel::loginRights(true, false), 3, 3},
    };
    for (const auto& step : steps) {
        client.OnSessionStatus(step.status);
        EXPECT_EQ(observed.statusChanges(), step.events) << step.what;
        EXPECT_EQ(client.GetCapabilityConflicts().size(), step.conflicts) << step.what;
    }
    const auto texts = client.GetCapabilityConflicts();
    for (std::size_t i = 0; i < three.size(); ++i) EXPECT_EQ(texts[i], three[i].toString()) << "in order";
}

TEST(IntercomClientTest, SendMessageQueuesOnlyWhatWaitsForTheNextApply) {
    // The using declaration makes the base's session() callable from the test, which needs it to
    // look at the pending changes.
    struct Exposed : IntercomClient {
        using IntercomClient::IntercomClient;
        using IntercomClient::session;
    } client(kUnstarted);
    // Key activity goes out without waiting for an apply, so nothing is left pending. A null
    // message is ignored.
    client.SendMessage(std::make_unique<ArdoComm::KeyActivityChange>(0, 0, 0, 0, true));
    client.SendMessage(nullptr);
    EXPECT_FALSE(client.session().intercom().HasPendingChanges()) << "sent at once";
    // Even a keypanel change without keypanels is queued, so the kind of message decides and not
    // its content.
    client.SendMessage(std::make_unique<ArdoComm::KeypanelChange>(ArdoComm::KeypanelChange::Keypanels{}));
    EXPECT_TRUE(client.session().intercom().HasPendingChanges());
}

class LiveClientTest : public ::testing::Test {
protected:
    // The frame is declared before the observed client, so it is ready when start() is called
    // here. The port it returns goes straight into the client's endpoint.
    explicit LiveClientTest(EmulatedIntercom intercom = {}, const ArdoComm::SessionTiming& timing = kTiming)
        : frame(std::move(intercom)), observed(*ArdoComm::Endpoint::parse("127.0.0.1", frame.start()), timing) {}

    IntercomClient& client() { return observed.client; }

    // Declared first, so the client's threads end before the captures do.
    CommTest::LogCapture log{"Ardo.Vizedo"};
    // Captures the session's own log texts, apart from the client's above.
    CommTest::LogCapture sessionLog;
    FrameEmulator frame;
    // Declared last, so the client ends before the frame and the captures it uses.
    ObservedClient observed;
};

// The frame falls silent and comes back with no further call to Start, so the session has to
// notice the loss and connect again by itself.
TEST_F(LiveClientTest, ConnectsAndReportsTheStatesUntilTheFrameFallsSilent) {
    client().Start();
    ASSERT_TRUE(observed.reaches(Connection::Connected, Authorization::Complete));
    const auto& model = client().GetIntercomConfiguration();
    // The login can be complete before the capability report has been applied, hence the wait. The
    // model's lock is held for the read, as the session writes to it from its threads.
    EXPECT_TRUE(eventually(
        [&] {
            const auto guard = model.lock();
            return model.capabilities().supports(3);
        },
        kBound))
        << "the frame's reports reach the model";
    const int changes = observed.statusChanges();
    // Both states have left their starting values, Uninitialized and Unknown.
    EXPECT_GE(changes, 2);
    frame.setSilent(true);
    EXPECT_TRUE(eventually([&] { return client().GetSessionState() != Connection::Connected; }, kBound));
    EXPECT_GT(observed.statusChanges(), changes);
    frame.setSilent(false);
    EXPECT_TRUE(observed.reaches(Connection::Connected, Authorization::Complete));
}

TEST_F(LiveClientTest, AfterStopNoStatusReachesTheClient) {
    client().Start();
    ASSERT_TRUE(observed.reaches(Connection::Connected, Authorization::Complete));
    const int changes = observed.statusChanges();
    // The client keeps the last states it was told and raises no event for the disconnect, so
    // after a stop GetSessionState() still says Connected.
    client().Stop(); // the session reports its disconnect while it stops
    EXPECT_EQ(client().GetSessionState(), Connection::Connected);
    EXPECT_EQ(observed.statusChanges(), changes);
}

TEST_F(LiveClientTest, ACancelEndsTheCollectionOfTheBlocksTheModelDoesNotHold) {
    client().Start();
    ASSERT_TRUE(observed.reaches(Connection::Connected, Authorization::Complete));
    frame.setSilent(true); // the blocks never come
    // The flag is atomic because the waiting thread polls it. The plain bool complete is written
    // before it and read only after the join, so it needs no protection.
    std::atomic<bool> finished{false};
    bool complete = true;
    // The retrieval blocks until it is complete or cancelled, so it needs a thread of its own to
    // let this one cancel it.
    std::thread saving([&] {
        Tessel::Model::ConfigurationModelSet set;
        // What was collected earlier is dropped, so the retrieval has to ask the silent frame.
        client().ClearNonExposedModels();
        complete = client().RetrieveNonExposedModels(set);
        finished = true;
    });
    // Cancels only what runs: repeated until the collection has begun and ended.
    EXPECT_TRUE(eventually(
        [&] {
            client().CancelActiveRequests();
            return finished.load();
        },
        kBound));
    saving.join();
    EXPECT_FALSE(complete);
}

TEST_F(LiveClientTest, AParkedCollectionIsWokenByACancelAndEndsWhenRunAgain) {
    client().Start();
    ASSERT_TRUE(observed.reaches(Connection::Connected, Authorization::Complete));
    frame.setSilent(true); // the blocks never come
    Tessel::Model::ConfigurationModelSet set;
    client().ClearNonExposedModels();
    // Outlives the probe's block on purpose: the wake can come after the probe is gone, as it does
    // with the cancel below.
    std::atomic<int> wakes{0};
    // Carries the finished steps from the parked run to the next one, so the second run continues
    // the collection.
    Model::RequestMemory memory;
    {
        // In Park mode a wait throws ParkedWait instead of blocking the thread, and the callback
        // runs once the wait is over.
        Model::WaitProbe probe(Model::WaitProbe::Mode::Park, Model::WaitProbe::Scope::Anywhere, memory,
                               [&] { ++wakes; });
        EXPECT_THROW(client().RetrieveNonExposedModels(set), Model::ParkedWait);
        // Must come before the block ends, as the number of steps is known only to this probe.
        memory.passSteps(probe.stepsPassed());
    }
    // A message still on its way when the frame fell silent may wake it first.
    const int before = wakes.load();
    client().CancelActiveRequests();
    // A parked wait is woken once. If nothing woke it before the cancel, the count goes from 0 to
    // 1, otherwise the cancel adds nothing.
    EXPECT_EQ(wakes.load(), before == 0 ? 1 : before);
    // Run again, as after its wake: the collection it began ends, cancelled.
    Model::WaitProbe rerun(Model::WaitProbe::Mode::Park, Model::WaitProbe::Scope::Anywhere, memory, [] {});
    // The same call that threw before now returns false, because the wait it comes back to has
    // already ended.
    EXPECT_FALSE(client().RetrieveNonExposedModels(set));
    EXPECT_EQ(sessionLog.count("    Populating configuration..."), 1u) << "not begun again";
}

class InsecureLoginTest : public LiveClientTest {
protected:
    // Static because it supplies an argument of the base constructor, which runs before the
    // fixture exists.
    static EmulatedIntercom insecure() {
        EmulatedIntercom intercom;
        intercom.login = LoginMode::Insecure;
        intercom.users = {{"op", "pass", false, true}};
        return intercom;
    }
    InsecureLoginTest() : LiveClientTest(insecure(), kLoginTiming) {}
};

// Each of the three refused requests has one thing wrong: the user name, the address or the
// password's encoding. The state must stay NeedInsecureAuth throughout, so that the correct
// request still logs in.
TEST_F(InsecureLoginTest, RefusedRequestsAreLoggedAndTheRightOneLogsIn) {
    client().Start();
    ASSERT_TRUE(observed.reaches(Connection::Connected, Authorization::NeedInsecureAuth));

    client().ProcessLogin(loginRequest(false, "", base64("pass")));
    client().ProcessLogin(loginRequest(false, "op", base64("pass"), "127.0.0.2"));
    // The question mark is not a Base64 character, so decoding fails before anything is sent.
    client().ProcessLogin(loginRequest(false, "op", "cGFzcw=?"));
    EXPECT_EQ(log.count("ArdoVizedo::IntercomClient::ProcessLogin: Login Username is empty. Ignoring request."), 1u);
    EXPECT_EQ(log.count("ArdoVizedo::IntercomClient::ProcessLogin: Error: Login address does not match intercom"), 1u);
    EXPECT_EQ(log.count("ArdoVizedo::IntercomClient::ProcessLogin: Error: Login password is not valid Base64"), 1u);
    EXPECT_EQ(client().GetAuthState(), Authorization::NeedInsecureAuth);

    client().ProcessLogin(loginRequest(false, "op", base64("pass")));
    EXPECT_TRUE(observed.reaches(Connection::Connected, Authorization::Complete));
    EXPECT_TRUE(frame.loggedIn());
    // No log text, refusals included, may contain the encoded password.
    for (const auto& text : log.texts()) EXPECT_EQ(text.find("cGFzcw"), std::string::npos) << text;
}

class SecureLoginTest : public LiveClientTest {
protected:
    static EmulatedIntercom secure() {
        EmulatedIntercom intercom;
        intercom.login = LoginMode::Secure;
        intercom.users = {{"op", "secret", true, false}};
        return intercom;
    }
    SecureLoginTest() : LiveClientTest(secure(), kLoginTiming) {}

    /// The desktop's answer to a hash request: the password hashed as the
    /// desktop's login request hashes it, from the tokens as the API carries them.
    static std::string hashAnswer(const SecureAuthenticationModel& request, const std::string& password) {
        // The tokens are binary in the session and Base64 in the API, so they are encoded first.
        // The request then replaces the plain password with the hash, which GetPassword() returns.
        // The same tokens and password give the same answer.
        QuenbyMessages::LoginRequest desktop(true);
        desktop.SetSecurePassword(request.userName, QuenbyMessages::Base64Encode(request.loginToken().bytes()),
                                  QuenbyMessages::Base64Encode(request.clientLoginToken().bytes()), password);
        return desktop.GetPassword();
    }
};

// In a secure login the user name comes first. The client then asks for a hash over its tokens,
// and ProcessLogin brings the answer, so the test has to follow this order.
TEST_F(SecureLoginTest, TheHashRequestCarriesBothTokensAndTheAnswerLogsIn) {
    client().Start();
    ASSERT_TRUE(observed.reaches(Connection::Connected, Authorization::NeedSecureAuth));
    client().ProcessSetUsername("");
    EXPECT_EQ(log.count("ArdoVizedo::IntercomClient::ProcessSetUsername: Username is empty. Ignoring request."), 1u);
    client().ProcessSetUsername("op");
    const auto request = observed.waitForHashRequest();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->userName, "op");
    EXPECT_FALSE(request->loginToken().empty());
    EXPECT_EQ(request->clientLoginToken().size(), 24u);

    // The hash is right but the user is not the one the tokens were requested for. The refusal
    // leaves the session as it was, so the same hash is accepted with the right name next.
    client().ProcessLogin(loginRequest(true, "other", hashAnswer(*request, "secret")));
    EXPECT_EQ(log.count("ProcessLogin: Error: Login Username/Intercom does not match Session Login/Intercom"), 1u);
    client().ProcessLogin(loginRequest(true, "op", hashAnswer(*request, "secret")));
    ASSERT_TRUE(observed.reaches(Connection::Connected, Authorization::Complete));
    EXPECT_TRUE(frame.loggedIn());

    // Logged in: the same user is asked again with the same tokens, another user is not.
    client().ProcessSetUsername("op");
    const auto again = observed.waitForHashRequest(2);
    ASSERT_TRUE(again);
    // Asking again while logged in keeps the client's token, unlike a new name after a refused
    // login, which gets a fresh one.
    EXPECT_EQ(again->clientLoginToken().bytes(), request->clientLoginToken().bytes());
    EXPECT_TRUE(again->hash().empty()) << "the hash is not kept";
    client().ProcessSetUsername("other");
    // For another user no request is raised during a login, so the count stays at 2.
    EXPECT_EQ(observed.hashRequestCount(), 2u);
}

TEST_F(SecureLoginTest, AWrongHashIsRefusedAndANewUserNameStartsOver) {
    client().Start();
    ASSERT_TRUE(observed.reaches(Connection::Connected, Authorization::NeedSecureAuth));
    client().ProcessSetUsername("op");
    const auto first = observed.waitForHashRequest();
    ASSERT_TRUE(first);
    // The tokens are right and only the password differs, so the frame is what refuses it. The
    // connection stays up and just the authorization becomes InvalidAuth.
    client().ProcessLogin(loginRequest(true, "op", hashAnswer(*first, "guess")));
    ASSERT_TRUE(observed.reaches(Connection::Connected, Authorization::InvalidAuth));
    EXPECT_FALSE(frame.loggedIn());

    client().ProcessSetUsername("op");
    const auto second = observed.waitForHashRequest(2);
    ASSERT_TRUE(second);
    EXPECT_NE(second->clientLoginToken().bytes(), first->clientLoginToken().bytes()) << "a new name empties the token";
    // The answer is hashed from the second request's tokens, because one made from the first would
    // no longer match.
    client().ProcessLogin(loginRequest(true, "op", hashAnswer(*second, "secret")));
    EXPECT_TRUE(observed.reaches(Connection::Connected, Authorization::Complete));
}

class CapabilityConflictTest : public LiveClientTest {
protected:
    // One capability is taken away and one added, 3 being required and 12 forbidden, so there is
    // one conflict of each kind.
    static EmulatedIntercom lacking() {
        EmulatedIntercom intercom;
        intercom.capabilities.erase(3);
        intercom.capabilities.insert(12);
        return intercom;
    }
    CapabilityConflictTest() : LiveClientTest(lacking()) {}
};

TEST_F(CapabilityConflictTest, TheConflictsAreKeptInRequirementOrder) {
    client().Start();
    // The session gives the frame up at once; the texts stay when the state moves on.
    ASSERT_TRUE(eventually([&] { return !client().GetCapabilityConflicts().empty(); }, kBound));
    // Compared as a list, so 3 has to come before 12, and no other requirement may be reported.
    EXPECT_EQ(client().GetCapabilityConflicts(),
              (std::vector<std::string>{Requirement{3, RequirementKind::Required}.toString(),
                                        Requirement{12, RequirementKind::Forbidden}.toString()}));
}

} // namespace
} // namespace ArdoVizedo
