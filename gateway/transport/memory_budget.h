#pragma once
// Everything the API server holds for its connections together, as it sits
// in memory: each connection itself, its session with the intercom it chose,
// its answers waiting for their peer, its requests waiting for the worker,
// and its message arriving (a file among them, while it is parsed). One
// budget for all of them, however many connections there are:
// - a connection is taken on only while the budget has room for it;
// - sessions are taken on only while they leave a quarter of it for the
//   rest and room for the connections the cap still allows (SessionRoom),
//   so answers always have room;
// - past its pause mark, until it is down to its resume mark again, it is
//   pressed: a connection holding more than a light load beside its session
//   is neither worked nor read (see ConnectionLoad);
// - at the budget itself a connection is worked and read only once its peer
//   has taken all its answers, so what is held passes it by at most one
//   answer for each peer that reads, and by none for those that do not;
// - the transport's shed pass closes, at the budget, the connections whose
//   peers have taken nothing for the stall time, those with answers waiting
//   first, then the heaviest idle.
// Where counting can miss, what the allocator holds beyond what it held at
// the start is read as well (NoteHeap) and taken for the total when it is
// the larger. Kept free of C++20 and of websocketpp: the transport's source
// includes it.
//
// Threads: counted from any thread (atomics); the pressure and relief hooks,
// given at construction, run on the thread whose count passed a mark (the
// relief hook may run under a connection's load lock), and only post.

#include <atomic>
#include <cstddef>
#include <functional>

namespace ArdoVizedo {

class MemoryBudget {
public:
    // Room for a few of the largest transfers and every desktop an
    // installation runs, far below what a gateway's machine has.
    static constexpr std::size_t kDefaultBytes = std::size_t{1} << 30;

    struct Hooks {
        // What is held passed the pause mark or the budget going up.
        std::function<void()> pressure;
        // It is no longer pressed, or no longer at the budget: connections
        // that waited for it may go on.
        std::function<void()> relief;
    };

    explicit MemoryBudget(std::size_t limit, Hooks hooks = {}) : limit_(limit), hooks_(std::move(hooks)) {}

    std::size_t Limit() const { return limit_; }
    std::size_t PauseMark() const { return limit_ / 4 * 3; }
    std::size_t ResumeMark() const { return limit_ / 2; }
    // What sessions may take the total to: the pause mark, less what the
    // connections the cap still allows would hold (at most half of it); the
    // rest is for answers, requests and messages.
    std::size_t SessionRoom() const {
        const std::size_t open = open_.load(std::memory_order_relaxed);
        const std::size_t reserve = (reserveFor_ > open ? reserveFor_ - open : 0) * reserveEach_;
        return PauseMark() - (reserve < PauseMark() / 2 ? reserve : PauseMark() / 2);
    }
    // Before the first connection: the cap of connections, and what each holds when it opens.
    void ReserveForConnections(std::size_t cap, std::size_t each) {
        reserveFor_ = cap;
        reserveEach_ = each;
    }
    void ConnectionOpened() { open_.fetch_add(1, std::memory_order_relaxed); }
    void ConnectionClosed() { open_.fetch_sub(1, std::memory_order_relaxed); }
    // What is counted.
    std::size_t Held() const { return held_.load(std::memory_order_relaxed); }
    // What stays while connections stay (the connections themselves and
    // their sessions), with what the allocator holds beyond the count, which
    // is taken to stay too: what sessions are measured against.
    std::size_t Standing() const {
        const std::size_t heap = heapGrowth_.load(std::memory_order_relaxed);
        const std::size_t held = Held();
        return standing_.load(std::memory_order_relaxed) + (heap > held ? heap - held : 0);
    }
    // The counted total, or what the allocator holds beyond its start when
    // that is more.
    std::size_t Total() const {
        const std::size_t heap = heapGrowth_.load(std::memory_order_relaxed);
        const std::size_t held = Held();
        return heap > held ? heap : held;
    }
    bool Pressed() const { return pressed_.load(std::memory_order_relaxed); }
    bool Full() const { return Held() >= limit_; }
    // The most counted at once, and the most answers one connection had
    // waiting at once.
    std::size_t Most() const { return most_.load(std::memory_order_relaxed); }
    std::size_t MostAnswers() const { return mostAnswers_.load(std::memory_order_relaxed); }

    void Add(std::size_t bytes) {
        const std::size_t before = held_.fetch_add(bytes, std::memory_order_relaxed);
        const std::size_t after = before + bytes;
        Raise(most_, after);
        bool pressedNow = false;
        if (after >= PauseMark()) pressedNow = !pressed_.exchange(true, std::memory_order_relaxed);
        if (hooks_.pressure && (pressedNow || (before < limit_ && after >= limit_))) hooks_.pressure();
    }
    void Release(std::size_t bytes) {
        const std::size_t before = held_.fetch_sub(bytes, std::memory_order_relaxed);
        const std::size_t after = before - bytes;
        bool relieved = before >= limit_ && after < limit_;
        if (after < ResumeMark() && pressed_.exchange(false, std::memory_order_relaxed)) relieved = true;
        if (relieved && hooks_.relief) hooks_.relief();
    }
    // As Add and Release, for what stays (see Standing).
    void AddStanding(std::size_t bytes) {
        standing_.fetch_add(bytes, std::memory_order_relaxed);
        Add(bytes);
    }
    void ReleaseStanding(std::size_t bytes) {
        standing_.fetch_sub(bytes, std::memory_order_relaxed);
        Release(bytes);
    }
    void NoteAnswers(std::size_t waiting) { Raise(mostAnswers_, waiting); }
    // A connection has gone, after holding at most `most`; what went since
    // the last call, for the allocator to hand back to the system.
    void Gone(std::size_t most) { gone_.fetch_add(most, std::memory_order_relaxed); }
    std::size_t TakeGone() { return gone_.exchange(0, std::memory_order_relaxed); }
    // What the allocator holds in use now; the first note is its start.
    void NoteHeap(std::size_t inUse) {
        std::size_t start = heapStart_.load(std::memory_order_relaxed);
        if (start == 0) {
            heapStart_.store(inUse, std::memory_order_relaxed);
            start = inUse;
        }
        heapGrowth_.store(inUse > start ? inUse - start : 0, std::memory_order_relaxed);
    }

private:
    static void Raise(std::atomic<std::size_t>& most, std::size_t value) {
        std::size_t seen = most.load(std::memory_order_relaxed);
        while (value > seen && !most.compare_exchange_weak(seen, value, std::memory_order_relaxed)) {
        }
    }

    const std::size_t limit_;
    const Hooks hooks_;
    std::atomic<std::size_t> held_{0};
    std::atomic<std::size_t> standing_{0};
    std::atomic<bool> pressed_{false};
    std::atomic<std::size_t> most_{0};
    std::atomic<std::size_t> mostAnswers_{0};
    std::atomic<std::size_t> heapStart_{0};
    std::atomic<std::size_t> heapGrowth_{0};
    std::atomic<std::size_t> gone_{0};
    std::size_t reserveFor_ = 0; // set before the first connection
    std::size_t reserveEach_ = 0;
    std::atomic<std::size_t> open_{0};
};

} // namespace ArdoVizedo
