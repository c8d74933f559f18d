#include "gateway/transport/request_backlog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

namespace {

using ArdoVizedo::RequestBacklog;

// A request counts from its hold until its last share has gone; past the
// mark reading pauses once, and the hook is called once when the backlog
// has fallen to half of it, and never after the connection has gone.
TEST(RequestBacklog, PausesOncePastItsMarkAndResumesAtHalf) {
    int resumed = 0;
    const auto backlog = std::make_shared<RequestBacklog>(100, [&] { ++resumed; });
    auto first = backlog->Hold(std::make_shared<std::string>("first"), 60);
    EXPECT_FALSE(backlog->PauseNow());
    auto second = backlog->Hold(std::make_shared<std::string>("second"), 30);
    const auto copy = second; // a task's share of it
    EXPECT_FALSE(backlog->PauseNow()) << "at the mark, not past it";
    auto third = backlog->Hold(std::make_shared<std::string>("third"), 11);
    EXPECT_EQ(*third, "third");
    EXPECT_EQ(backlog->Held(), 101u);
    EXPECT_TRUE(backlog->PauseNow());
    EXPECT_FALSE(backlog->PauseNow()) << "paused already";

    second.reset();
    EXPECT_EQ(backlog->Held(), 101u) << "its copy still holds it";
    third.reset();
    EXPECT_EQ(resumed, 0) << "90 left, more than half";
    first.reset();
    EXPECT_EQ(resumed, 1);
    EXPECT_EQ(backlog->Held(), 30u);

    auto again = backlog->Hold(std::make_shared<std::string>("again"), 100);
    EXPECT_TRUE(backlog->PauseNow());
    backlog->Detach();
    again.reset();
    EXPECT_EQ(resumed, 1) << "the connection has gone";
    EXPECT_FALSE(backlog->PauseNow());
}

// The server's side and the worker's at once, as they run: requests pass
// one at a time to a worker that drops them, the server pauses past the
// mark and goes on only when the hook says so. Every request gets through,
// and what waits never passes the mark by more than the one that passed it.
TEST(RequestBacklog, AServerThatPausesAndAWorkerThatDropsLoseNoRequest) {
    constexpr int kRequests = 20'000;
    constexpr std::size_t kBytes = 100;
    constexpr std::size_t kMark = 50 * kBytes;
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::shared_ptr<int>> lane;
    int pauses = 0; // both guarded by mutex
    int resumes = 0;
    const auto backlog = std::make_shared<RequestBacklog>(kMark, [&] {
        const std::lock_guard lock(mutex);
        ++resumes;
        changed.notify_all();
    });
    std::size_t mostHeld = 0;
    std::thread worker([&] {
        for (int worked = 0; worked < kRequests; ++worked) {
            std::shared_ptr<int> request;
            {
                std::unique_lock lock(mutex);
                // From the first pause on, so that there is one.
                changed.wait(lock, [&] { return !lane.empty() && pauses > 0; });
                request = std::move(lane.front());
                lane.pop_front();
            }
            request.reset(); // its share goes back here
        }
    });
    for (int i = 0; i < kRequests; ++i) {
        auto request = backlog->Hold(std::make_shared<int>(i), kBytes);
        {
            const std::lock_guard lock(mutex);
            lane.push_back(std::move(request));
            changed.notify_all();
        }
        mostHeld = std::max<std::size_t>(mostHeld, backlog->Held());
        if (!backlog->PauseNow()) continue;
        // The hook may have come already: each pause has its one resume.
        std::unique_lock lock(mutex);
        ++pauses;
        changed.notify_all();
        changed.wait(lock, [&] { return resumes == pauses; });
    }
    worker.join();
    EXPECT_EQ(backlog->Held(), 0u);
    EXPECT_LE(mostHeld, kMark + kBytes);
    EXPECT_GT(pauses, 0);
}

// A request counts its text, what its parsed records may take, and its
// task; the text of a file counts whole.
TEST(RequestBacklog, ARequestIsEstimatedAtLeastAsItsTextAndItsTask) {
    const std::string port = R"({"messageType":1,"portIndex":0})";
    const std::string file = R"({"messageType":103,"data":")" + std::string(100'000, 'A') + R"("})";
    for (const std::string& text : {port, file}) {
        const std::size_t bytes = RequestBacklog::EstimateRequestBytes(text, SIZE_MAX);
        EXPECT_GT(bytes, text.size() + RequestBacklog::kRequestBytes) << text.substr(0, 30);
        EXPECT_LT(bytes, text.size() + 2048) << text.substr(0, 30);
    }
}

} // namespace
