// The received-message backlog: when it asks for an acknowledgement, and
// how a paused reader resumes once the main thread has caught up.
#include "desktop/api/delivery_backlog.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <thread>
#include <vector>

namespace tavro_desktopclient::testing {
namespace {

// The emissions at which an acknowledgement is asked for, out of `count`,
// and what is left for the one at catching up.
struct Acknowledgements {
    std::vector<std::uint64_t> asked;
    std::optional<std::uint64_t> caughtUp;
};

Acknowledgements Emit(DeliveryBacklog& backlog, int count) {
    Acknowledgements result;
    for (int i = 0; i < count; ++i) {
        if (const std::optional<std::uint64_t> emitted = backlog.Emitted()) result.asked.push_back(*emitted);
    }
    result.caughtUp = backlog.CaughtUp();
    return result;
}

TEST(DeliveryBacklogTest, AsksForAnAcknowledgementPerEighthOfTheCapAndForTheRestOnce) {
    struct Case {
        std::size_t cap;
        int emitted;
        std::vector<std::uint64_t> asked;
        std::optional<std::uint64_t> caughtUp;
    };
    const Case cases[] = {
        {64, 20, {8, 16}, 20}, // the rest, once caught up
        {64, 16, {8, 16}, {}}, // nothing left to acknowledge
        {4, 3, {1, 2, 3}, {}}, // a cap under eight: every emission
        {0, 2, {1, 2}, {}},    // no cap is a cap of one
    };
    for (const Case& c : cases) {
        DeliveryBacklog backlog(c.cap);
        const Acknowledgements got = Emit(backlog, c.emitted);
        EXPECT_EQ(got.asked, c.asked) << "cap " << c.cap;
        EXPECT_EQ(got.caughtUp, c.caughtUp) << "cap " << c.cap;
        EXPECT_EQ(backlog.CaughtUp(), std::nullopt) << "asked once only";
    }
}

TEST(DeliveryBacklogTest, APausedReaderGoesOnOnceHalfTheCapIsDelivered) {
    DeliveryBacklog backlog(64);
    bool pause = false;
    for (int i = 0; i < 64; ++i) pause = backlog.Received();
    ASSERT_TRUE(pause);
    EXPECT_EQ(backlog.Peak(), 64u);

    std::atomic<bool> resumed{false};
    std::thread reader([&] {
        backlog.WaitForRoom();
        resumed = true;
    });
    backlog.Delivered(31); // 33 still pending: above half
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(resumed);
    backlog.Delivered(32);
    reader.join();
    EXPECT_TRUE(resumed);
    EXPECT_EQ(backlog.Pending(), 32u);
    EXPECT_FALSE(backlog.Received());
}

TEST(DeliveryBacklogTest, ReleaseEndsAWaitWhateverIsPending) {
    DeliveryBacklog backlog(8);
    for (int i = 0; i < 8; ++i) backlog.Received();
    std::thread reader([&] { backlog.WaitForRoom(); });
    backlog.Release();
    reader.join();
    backlog.WaitForRoom(); // and every later one
    EXPECT_EQ(backlog.Pending(), 8u);
}

} // namespace
} // namespace tavro_desktopclient::testing
