// Subscriptions and their poll schedule over a fake clock: which requests a
// subscription queues at once, which ones each collection appends, and the
// counted, implicit and one-shot subscription rules.

#include "gateway/comm/subscription_manager.h"

#include "gateway/comm/tests/log_capture.h"
#include "gateway/comm/tests/poll_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

namespace {

using namespace ArdoComm;
using CommTest::RecordingSession;
using CommTest::requestTexts;
using CommTest::subscriptionAt;

constexpr std::int64_t kSecondTicks = 10'000'000; // clock ticks
constexpr std::int64_t kStart = 1000 * kSecondTicks;
const std::string kPrefix = "TesselSession<192.0.2.2:27410>: "; // the recording session's

PollInputs fourPortFrame() {
    PollInputs in;
    in.portCount = 4;
    in.frameCount = 1;
    in.functionCounts = {{0, 4}, {1, 2}, {2, 1}};
    in.keypanelPageCount = 1;
    in.capabilityStates[Tessel::Model::Capability::MF_AUTON] = 2;
    in.capabilityStates[Tessel::Model::Capability::TRAMSEL_5032] = 1;
    in.tarnel = true;
    return in;
}

/// Class name of a request text.
std::string classOf(const std::string& text) { return text.substr(0, text.find(' ')); }

struct Collection {
    std::int64_t at; ///< ticks after kStart
    std::vector<std::string> texts;
    int tarnelTableFills;
};

/// Collects at kStart + offset for each offset, as a session's worker would.
std::vector<Collection> collect(SubscriptionManager& manager, RecordingSession& session,
                                const std::vector<std::int64_t>& offsets) {
    std::vector<Collection> out;
    for (const std::int64_t offset : offsets) {
        const int fillsBefore = session.tarnelTableFills;
        MessageList due;
        manager.CollectDuePolls(due, kStart + offset);
        out.push_back({offset, requestTexts(due), session.tarnelTableFills - fillsBefore});
    }
    return out;
}

/// Round starts from 0.5 s to 400 s: fixed length, or cycling through lengths.
std::vector<std::int64_t> rounds(std::vector<std::int64_t> lengths) {
    std::vector<std::int64_t> offsets;
    std::size_t i = 0;
    for (std::int64_t t = kSecondTicks / 2; t <= 400 * kSecondTicks; t += lengths[i++ % lengths.size()]) {
        offsets.push_back(t);
    }
    return offsets;
}

/// Due seconds in 1..400 of a period and offset, transcribed from the table.
std::set<std::int64_t> dueSeconds(std::int64_t period, std::int64_t offset) {
    std::set<std::int64_t> due;
    for (std::int64_t s = 1; s <= 400; ++s) {
        if (s % period == offset) {
            due.insert(s);
        }
    }
    return due;
}

/// Checks that `built(collection)` holds in exactly the collections whose
/// seconds since the previous one hold a due second, so no due poll is
/// skipped and none is repeated, whatever the round lengths.
template <typename Built>
void expectSchedule(const std::vector<Collection>& collections, const std::set<std::int64_t>& due, Built built,
                    const std::string& what) {
    std::int64_t previous = 0; // whole seconds covered so far
    for (const auto& c : collections) {
        const std::int64_t upTo = c.at / kSecondTicks;
        const bool expected = due.lower_bound(previous + 1) != due.upper_bound(upTo);
        EXPECT_EQ(built(c), expected) << what << " at " << c.at / double(kSecondTicks) << " s";
        previous = std::max(previous, upTo);
    }
}

std::function<bool(const Collection&)> builds(const std::string& cls, std::size_t times = 1) {
    return [cls, times](const Collection& c) {
        const auto n = std::count_if(c.texts.begin(), c.texts.end(), [&](const auto& t) { return classOf(t) == cls; });
        EXPECT_TRUE(n == 0 || static_cast<std::size_t>(n) == times) << cls << " built " << n << " times";
        return n > 0;
    };
}

class SubscriptionSchedule : public ::testing::TestWithParam<std::vector<std::int64_t>> {};

TEST_P(SubscriptionSchedule, PortSubscriptionPollsEachItemAtItsSecondsOnly) {
    RecordingSession session;
    session.inputs = fourPortFrame();
    SubscriptionManager manager(session);
    manager.AddSubscription(subscriptionAt(View::Port, 3, kStart));
    ASSERT_EQ(session.tarnelTableFills, 1); // at subscription time everything is due

    const auto collections = collect(manager, session, rounds(GetParam()));
    expectSchedule(collections, dueSeconds(2, 0), builds("KeyStateRequest"), "key state");
    expectSchedule(collections, dueSeconds(5, 2), builds("KeyRestrictedRequest"), "key restrictions");
    expectSchedule(collections, dueSeconds(20, 0), builds("LocalLogicRequest"), "local logic");
    // The implicit GlobalPort subscription's items, on the same time stamp.
    expectSchedule(collections, dueSeconds(120, 100), builds("TrimRequest"), "trims");
    expectSchedule(collections, dueSeconds(120, 10), builds("FrameMappingRequest"), "frame mapping");
    expectSchedule(
        collections, {110}, [](const Collection& c) { return c.tarnelTableFills == 1; }, "Tarnel port table");
    // Function restrictions of the port follow the Functions view's item 8.
    expectSchedule(collections, dueSeconds(10, 6), builds("FunctionRestrictionRequest"), "function restriction");
}

TEST_P(SubscriptionSchedule, KeypanelVersionsGoRoundTheOnlineMachines) {
    RecordingSession session;
    session.inputs = fourPortFrame();
    session.inputs.machineOnline = {{0, false}, {1, true}, {2, true}, {3, false}, {5, true}};
    SubscriptionManager manager(session);
    manager.AddSubscription(subscriptionAt(View::KeypanelVersions, 0, kStart));

    const auto collections = collect(manager, session, rounds(GetParam()));
    expectSchedule(collections, dueSeconds(1, 0), builds("MachineVersionRequest"), "keypanel version");
    expectSchedule(collections, dueSeconds(2, 0), builds("MachineStatusRequest"), "machine status");
    // The first machine was asked at subscription time; collections go on from there.
    std::vector<std::string> versions;
    for (const auto& c : collections) {
        for (const auto& text : c.texts) {
            if (classOf(text) == "MachineVersionRequest") {
                versions.push_back(text);
            }
        }
    }
    ASSERT_GE(versions.size(), 4u);
    ASSERT_EQ(session.queued.size(), 1u);
    EXPECT_EQ(session.queued[0].front(), "MachineVersionRequest i=1 machine=2");
    const std::string expected[] = {"MachineVersionRequest i=2 machine=2", "MachineVersionRequest i=5 machine=2",
                                    "MachineVersionRequest i=1 machine=2", "MachineVersionRequest i=2 machine=2"};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(versions[i], expected[i]);
    }
}

// Exact one-second rounds; rounds that drift around a second; long rounds
// that jump over due seconds; very short rounds that land twice in one second.
INSTANTIATE_TEST_SUITE_P(RoundLengths, SubscriptionSchedule,
                         ::testing::Values(std::vector<std::int64_t>{kSecondTicks},
                                           std::vector<std::int64_t>{7 * kSecondTicks / 10, 13 * kSecondTicks / 10,
                                                                     kSecondTicks + 1, 9 * kSecondTicks / 10},
                                           std::vector<std::int64_t>{24 * kSecondTicks / 10, 31 * kSecondTicks / 10},
                                           std::vector<std::int64_t>{3 * kSecondTicks / 10}));

TEST(SubscriptionManager, CountedAndImplicitSubscriptions) {
    CommTest::LogCapture log;
    RecordingSession session;
    session.inputs = fourPortFrame();
    SubscriptionManager manager(session);

    manager.AddSubscription(subscriptionAt(View::Port, 12, kStart));
    ASSERT_EQ(session.queued.size(), 1u);
    // GlobalPort's requests come first: frame mapping (item 42), then trims (38).
    EXPECT_EQ(session.queued[0].front(), "FrameMappingRequest");
    EXPECT_EQ(classOf(session.queued[0][1]), "TrimRequest");
    manager.AddSubscription(subscriptionAt(View::Port, 12, kStart + 5 * kSecondTicks));
    manager.AddSubscription(subscriptionAt(View::Port, 13, kStart));
    EXPECT_EQ(session.queued.size(), 2u); // the repeated add queued nothing
    EXPECT_EQ(manager.SubscriptionsText(), "{ GlobalPort(1) Port[12](2) Port[13](1) }");
    manager.RemoveSubscription(Subscription(View::Port, 12));
    manager.RemoveSubscription(Subscription(View::Port, 12));
    manager.RemoveSubscription(Subscription(View::Port, 12)); // no longer there: nothing
    manager.RemoveSubscription(Subscription(View::IFB, 1));   // never there: nothing
    EXPECT_EQ(manager.SubscriptionsText(), "{ GlobalPort(1) Port[13](1) }");
    manager.Clear();
    EXPECT_EQ(manager.SubscriptionsText(), "{ }");

    const std::vector<std::string> expected = {
        kPrefix + "Added sub Port[12](1), updating polled messages. Subscriptions={ GlobalPort(1) Port[12](1) }",
        kPrefix + "Updated sub: Port[12](2)",
        kPrefix + "Added sub Port[13](1), updating polled messages. Subscriptions={ GlobalPort(1) Port[12](2) "
                  "Port[13](1) }",
        kPrefix + "Updated sub: Port[12](1)",
        kPrefix + "Dropped sub Port[12](1), updating polled messages.  Subscriptions={ GlobalPort(1) Port[13](1) }",
    };
    EXPECT_EQ(log.texts(), expected);
}

TEST(SubscriptionManager, RepeatedAddKeepsTheFirstTimeStamp) {
    RecordingSession session;
    session.inputs = fourPortFrame();
    SubscriptionManager manager(session);
    manager.AddSubscription(subscriptionAt(View::Port, 1, kStart));
    manager.AddSubscription(subscriptionAt(View::Port, 1, kStart + kSecondTicks));
    MessageList due;
    manager.CollectDuePolls(due, kStart + 2 * kSecondTicks); // key state due at T + 2 s
    const auto texts = requestTexts(due);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "KeyStateRequest port=1 r=255+65535"), texts.end());
}

TEST(SubscriptionManager, OneShotRequestsSkipFirstOfViewItems) {
    RecordingSession session;
    session.inputs = fourPortFrame();
    session.inputs.functionCounts[2] = 3;
    SubscriptionManager manager(session);

    manager.RequestView(subscriptionAt(View::IFB, 1, kStart));
    EXPECT_TRUE(session.queued.empty()); // only the first IFB subscription polls, and this one is in no list
    manager.RequestView(subscriptionAt(View::IFB, kAllItems, kStart));
    ASSERT_EQ(session.queued.size(), 1u);
    EXPECT_EQ(session.queued[0], (std::vector<std::string>{"IFBRequestExtended r=0+3", "IFBDIMRequest r=0+3"}));
    EXPECT_EQ(manager.SubscriptionsText(), "{ }");

    // A whole-list subscription appends its list at every collection.
    manager.AddSubscription(subscriptionAt(View::IFB, kAllItems, kStart));
    for (const std::int64_t at : {kStart, kStart + kSecondTicks / 2, kStart + 7 * kSecondTicks}) {
        MessageList due;
        manager.CollectDuePolls(due, at);
        EXPECT_EQ(due.size(), 2u);
    }
}

TEST(SubscriptionManager, SessionsViewPollsWhileAnyoneHoldsIt) {
    RecordingSession session;
    SubscriptionManager manager(session);
    // The connections are polled every 5 s, also while two client sessions hold the view.
    for (int holders = 1; holders <= 2; ++holders) {
        manager.AddSubscription(subscriptionAt(View::TesselSessions, 0, kStart));
        MessageList due;
        manager.CollectDuePolls(due, kStart + holders * 5 * kSecondTicks);
        EXPECT_EQ(requestTexts(due), std::vector<std::string>{"ConnectionsRequest"}) << holders << " holders";
    }
    EXPECT_EQ(manager.SubscriptionsText(), "{ TesselSessions(2) }");
}

TEST(SubscriptionManager, MissingPeriodWarnsOnceAndUsesTheDefault) {
    CommTest::LogCapture log;
    RecordingSession session;
    session.inputs = fourPortFrame();
    session.inputs.frameCount = 2;
    session.inputs.tarnel = false; // frame versions only, no version inspection
    SubscriptionManager manager(session);
    manager.AddSubscription(subscriptionAt(View::FrameVersions, 0, kStart));

    std::vector<std::int64_t> versionSeconds;
    for (std::int64_t s = 1; s <= 180; ++s) {
        MessageList due;
        manager.CollectDuePolls(due, kStart + s * kSecondTicks);
        if (!due.empty()) {
            versionSeconds.push_back(s);
            EXPECT_EQ(requestTexts(due), (std::vector<std::string>{"MachineVersionRequest i=0 machine=0",
                                                                   "MachineVersionRequest i=1 machine=0"}));
        }
    }
    EXPECT_EQ(versionSeconds, (std::vector<std::int64_t>{60, 120, 180}));
    EXPECT_EQ(log.count("Warning: No poll period found for (View=FrameVersions, Parameter=51). Using default poll "
                        "period"),
              1u);
}

TEST(PollPeriod, DueWithinWindows) {
    struct Case {
        PollPeriod period;
        std::uint64_t after, upTo;
        bool due;
    };
    const Case cases[] = {
        {{2, 0}, 0, 1, false},
        {{2, 0}, 0, 2, true},
        {{2, 0}, 1, 3, true},
        {{5, 2}, 2, 6, false},
        {{5, 2}, 2, 7, true},
        {{5, 2}, 3, 3, false},
        {{10, 30}, 0, 1000, false},
        {{4294967295u, 110}, 0, 109, false},
        {{4294967295u, 110}, 109, 110, true},
        {{4294967295u, 110}, 110, 5000, false},
        {{1, 0}, 7, 8, true},
        {{60, 0}, 59, 60, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.period.IsDueWithin(c.after, c.upTo), c.due)
            << c.period.period << "/" << c.period.offset << " in (" << c.after << ", " << c.upTo << "]";
    }
}

TEST(PollPeriod, FindNextOnlineMachineWraps) {
    const std::map<std::uint16_t, bool> online = {{1, true}, {2, true}, {3, false}, {5, true}};
    std::uint16_t machine = 0;
    std::vector<std::uint16_t> order;
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(FindNextOnlineMachine(online, machine));
        order.push_back(machine);
    }
    EXPECT_EQ(order, (std::vector<std::uint16_t>{1, 2, 5, 1, 2}));
    std::uint16_t unchanged = 7;
    EXPECT_FALSE(FindNextOnlineMachine({{1, false}}, unchanged));
    EXPECT_EQ(unchanged, 7);
}

} // namespace
