#pragma once
// What one connection makes the API server hold, by kind, as it sits in
// memory, each byte also counted against the budget all connections share
// (MemoryBudget): its answers from the moment their text is made until its
// peer has taken their frames (pongs and its close counted too), its requests
// from the moment they are read until they are worked or dropped
// (RequestBacklog), and its message being received.
//
// Its answers are flow-controlled, not cut off: once they wait past the high
// mark the connection waits, neither worked further nor read, until its peer
// has taken them down to the low mark; it waits as well while the budget's
// shed pass holds it. A peer that reads, however slowly, thus gets every
// answer; only one that takes nothing for the stall time is closed (the
// transport's sweep). Kept free of C++20 and of websocketpp: the transport's
// source includes it.
//
// Threads: answers are posted and requests counted on any thread (the worker,
// mostly); frames are queued and taken, the message being received counted
// and the shed set on the server thread. Everything below is guarded by
// mutex_. The flow hook runs, outside the lock, on the thread whose count
// changed whether the connection waits; it reads Waits() for the state now,
// and must only post unless it runs on the worker.

#include <cstddef>
#include <functional>
#include <memory>

#include "common/thread_annotations.h"
#include "gateway/transport/memory_budget.h"

namespace ArdoVizedo {

class ConnectionLoad {
public:
    // Answers waiting, in bytes: a desktop takes its answers as they come,
    // and the largest of them (a 2,400-port intercom's names) is about 2 MB.
    struct AnswerMarks {
        std::size_t high = std::size_t{4} << 20;
        std::size_t low = std::size_t{1} << 20;
    };

    ConnectionLoad(AnswerMarks marks, std::shared_ptr<MemoryBudget> budget, std::function<void()> flowChanged = {});
    ~ConnectionLoad();
    ConnectionLoad(const ConnectionLoad&) = delete;
    ConnectionLoad& operator=(const ConnectionLoad&) = delete;

    // An answer's text was made for the connection, to be framed on the
    // server thread; then handed on there (framed or dropped).
    void AnswerPosted(std::size_t bytes);
    void AnswerHandedOn(std::size_t bytes);
    // A frame was queued for the peer (an answer framed, a pong, its close),
    // then taken by the peer or dropped with the connection.
    void FrameQueued(std::size_t bytes);
    void FrameTaken(std::size_t bytes);
    // Requests read and not yet worked or dropped.
    void RequestsHeld(std::size_t bytes);
    void RequestsGone(std::size_t bytes);
    // What its message being received holds now.
    void Receiving(std::size_t bytes);
    // The budget's shed pass holds the connection, or lets it go on.
    void Shed(bool held);
    // The flow hook is called no more (the connection has gone).
    void Detach();

    // Whether its requests must wait: the worker takes none of them, and
    // the server reads it no further.
    bool Waits() const;
    bool IsShed() const;
    std::size_t AnswersWaiting() const;
    std::size_t Held() const;
    // The most it held at once: about what the allocator keeps for the
    // process once the connection has gone.
    std::size_t Most() const;

private:
    enum class Count { Posted, Queued, Requests, Receiving };
    // Moves one count (Receiving: to `added`), the budget with it; then the
    // flow hook, when whether the connection waits changed.
    void Move(Count count, std::size_t added, std::size_t removed);
    bool WaitsLocked() const ARDO_REQUIRES(mutex_) { return answersWait_ || shed_; }
    std::size_t HeldLocked() const ARDO_REQUIRES(mutex_) { return posted_ + queued_ + requests_ + receiving_; }
    // The flow hook to call once the lock is let go, when whether it waits changed.
    std::function<void()> HookIfChanged(bool waited) const ARDO_REQUIRES(mutex_);

    const AnswerMarks marks_;
    const std::shared_ptr<MemoryBudget> budget_;
    mutable ArdoThreads::Mutex mutex_;
    std::size_t posted_ ARDO_GUARDED_BY(mutex_) = 0;
    std::size_t queued_ ARDO_GUARDED_BY(mutex_) = 0;
    std::size_t requests_ ARDO_GUARDED_BY(mutex_) = 0;
    std::size_t receiving_ ARDO_GUARDED_BY(mutex_) = 0;
    std::size_t most_ ARDO_GUARDED_BY(mutex_) = 0;
    bool answersWait_ ARDO_GUARDED_BY(mutex_) = false;
    bool shed_ ARDO_GUARDED_BY(mutex_) = false;
    std::function<void()> flowChanged_ ARDO_GUARDED_BY(mutex_);
};

} // namespace ArdoVizedo
