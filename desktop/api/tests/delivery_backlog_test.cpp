// The received-message backlog: how a paused reader resumes once the main
// thread has caught up.
#include "desktop/api/delivery_backlog.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>

namespace tavro_desktopclient::testing {
namespace {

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
