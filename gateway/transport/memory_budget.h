#pragma once
// Everything the API server holds for its connections together, as it sits
// in memory: answers waiting for their peers, requests waiting for the
// worker, and messages arriving (a file among them, while it is parsed).
// One budget for all of them, however many connections there are: past its
// pause mark the heaviest connections are neither worked nor read until half
// of it is left, those of them whose peers take nothing go first, and at the
// budget itself any heavy one may go, the slowest and heaviest first (the
// transport's shed pass decides; this only counts). Kept free of C++20 and
// of websocketpp: the transport's source includes it.
//
// Threads: counted from any thread (an atomic); the pressure hook, given at
// construction, runs on the thread whose count passed a mark, and only
// posts.

#include <atomic>
#include <cstddef>
#include <functional>

namespace ArdoVizedo {

class MemoryBudget {
public:
    // Room for a few of the largest transfers and every desktop an
    // installation runs, far below what a gateway's machine has.
    static constexpr std::size_t kDefaultBytes = std::size_t{1} << 30;

    // `pressure`: what is held passed the pause mark or the budget going up.
    explicit MemoryBudget(std::size_t limit, std::function<void()> pressure = {})
        : limit_(limit), pressure_(std::move(pressure)) {}

    std::size_t Limit() const { return limit_; }
    // Past it the heaviest connections wait; below the resume mark they go on.
    std::size_t PauseMark() const { return limit_ / 4 * 3; }
    std::size_t ResumeMark() const { return limit_ / 2; }
    std::size_t Held() const { return held_.load(std::memory_order_relaxed); }

    void Add(std::size_t bytes) {
        const std::size_t before = held_.fetch_add(bytes, std::memory_order_relaxed);
        const std::size_t after = before + bytes;
        if (pressure_ && ((before < PauseMark() && after >= PauseMark()) || (before < limit_ && after >= limit_))) {
            pressure_();
        }
    }
    void Release(std::size_t bytes) { held_.fetch_sub(bytes, std::memory_order_relaxed); }

private:
    const std::size_t limit_;
    const std::function<void()> pressure_;
    std::atomic<std::size_t> held_{0};
};

} // namespace ArdoVizedo
