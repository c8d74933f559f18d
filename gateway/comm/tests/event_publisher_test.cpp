#include "gateway/comm/event_publisher.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

/// A callback that notes its name and the argument it was called with.
EventPublisher<int>::Callback noting(Calls& calls, std::string name) {
    return [&calls, name](int value) { calls.push_back(name + ":" + std::to_string(value)); };
}

} // namespace

TEST(EventPublisher, CallsLiveSubscribersInOrderAndForgetsReleasedOnes) {
    EventPublisher<int> event;
    event.Emit(0); // nobody listens: nothing happens

    Calls calls;
    auto a = event.Subscribe(noting(calls, "a"));
    auto b = event.Subscribe(noting(calls, "b"));
    auto c = event.Subscribe(noting(calls, "c"));
    event.Emit(1);
    b.reset();
    event.Emit(2);
    EXPECT_EQ(calls, (Calls{"a:1", "b:1", "c:1", "a:2", "c:2"}));
    EXPECT_EQ(b.use_count(), 0);
}

TEST(EventPublisher, ReleasedTokenIsDroppedFromTheListByTheNextEmission) {
    EventPublisher<int> event;
    Calls calls;
    auto a = event.Subscribe(noting(calls, "a"));
    std::weak_ptr<EventPublisher<int>::Callback> watched = a;
    auto copy = a; // a second holder keeps the subscription alive
    a.reset();
    event.Emit(1);
    EXPECT_EQ(calls, (Calls{"a:1"}));
    copy.reset();
    event.Emit(2);
    EXPECT_EQ(calls, (Calls{"a:1"}));
    EXPECT_TRUE(watched.expired());
}

TEST(EventPublisher, CallbacksMaySubscribeReleaseAndEmitDuringAnEmission) {
    EventPublisher<int> event;
    Calls calls;
    EventPublisher<int>::Token late, victim, first;
    first = event.Subscribe([&](int value) {
        calls.push_back("first:" + std::to_string(value));
        if (value == 1) {
            late = event.Subscribe(noting(calls, "late")); // called in this same emission
            victim.reset();                                // not reached yet: skipped
        }
        if (value == 2) event.Emit(3); // nested: every live subscriber, then back
    });
    victim = event.Subscribe(noting(calls, "victim"));
    event.Emit(1);
    EXPECT_EQ(calls, (Calls{"first:1", "late:1"}));

    calls.clear();
    event.Emit(2);
    EXPECT_EQ(calls, (Calls{"first:2", "first:3", "late:3", "late:2"}));
}

TEST(EventPublisher, ThrowingSubscriberStopsTheEmissionAndReachesTheCaller) {
    EventPublisher<int> event;
    Calls calls;
    auto a = event.Subscribe(noting(calls, "a"));
    auto thrower = event.Subscribe([](int) { throw std::runtime_error("subscriber failed"); });
    auto c = event.Subscribe(noting(calls, "c"));
    EXPECT_THROW(event.Emit(1), std::runtime_error);
    EXPECT_EQ(calls, (Calls{"a:1"}));

    thrower.reset();
    event.Emit(2); // the publisher is usable again
    EXPECT_EQ(calls, (Calls{"a:1", "a:2", "c:2"}));
}

TEST(EventPublisher, ReferenceArgumentsReachTheSubscriberUncopied) {
    EventPublisher<const std::string&> event;
    const std::string text = "payload";
    const std::string* seen = nullptr;
    auto token = event.Subscribe([&](const std::string& value) { seen = &value; });
    event.Emit(text);
    EXPECT_EQ(seen, &text);
}

// Two threads emit while two others subscribe and release: every subscriber
// that is live for a whole emission is called by it, and nothing races (run
// under ThreadSanitizer too).
TEST(EventPublisher, EmitsWhileOtherThreadsSubscribeAndRelease) {
    EventPublisher<int> event;
    std::atomic<int> stableCalls{0};
    auto stable = event.Subscribe([&](int) { stableCalls.fetch_add(1, std::memory_order_relaxed); });

    std::atomic<int> churnersLeft{2};
    std::vector<std::thread> churners;
    for (int t = 0; t < 2; ++t) {
        churners.emplace_back([&] {
            std::atomic<int> sink{0};
            for (int round = 0; round < 200; ++round) {
                EventTokenList tokens;
                for (int i = 0; i < 4; ++i) {
                    tokens.push_back(event.Subscribe([&sink](int v) { sink.fetch_add(v, std::memory_order_relaxed); }));
                }
            }
            churnersLeft.fetch_sub(1);
        });
    }
    std::atomic<int> emissions{0};
    auto emitter = [&] {
        while (churnersLeft.load() > 0 || emissions.load() < 200) {
            event.Emit(1);
            emissions.fetch_add(1);
        }
    };
    std::thread second(emitter);
    emitter();
    second.join();
    for (auto& churner : churners) churner.join();
    EXPECT_EQ(stableCalls.load(), emissions.load());
}
