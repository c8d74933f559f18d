#pragma once
// What one connection makes the API server hold, by kind, as it sits in
// memory, each byte also counted against the budget all connections share
// (MemoryBudget): the connection itself (its TLS and websocket state and
// buffers, its session without an intercom), its session with the intercom
// it chose, its answers from the moment their text is made until its peer
// has taken their frames (pongs and its close counted too), its requests
// from the moment they are read until they are worked or dropped
// (RequestBacklog), and its message being received. All but the first two
// are its load: what it weighs when the worker chooses whom to serve first.
//
// Its answers are flow-controlled, not cut off: once they wait past the high
// mark the connection waits, neither worked further nor read, until its peer
// has taken them down to the low mark. It waits as well while the budget is
// pressed and its load is more than a light one, and while the budget is
// full and its peer has not taken all its answers (or it sends more than a
// small message): at the budget a reader is worked one answer at a time, and
// a desktop beside those that read nothing is served. A peer that reads,
// however slowly, thus gets every answer; only one that takes nothing for
// the stall time is closed (the transport's sweep).
// Kept free of C++20 and of websocketpp: the transport's source includes it.
//
// Threads: answers are posted and requests counted on any thread (the worker,
// mostly); frames are queued and taken and the message being received
// counted on the server thread; the session on the worker. Everything below
// is guarded by mutex_ but the load's atomic copy, which the worker reads to
// weigh the connection. The flow hook runs, outside the lock, on the thread
// whose count made the connection stop waiting (to be worked, or read), and
// must only post or tell the worker's loop; the budget going back below a
// mark is told by the budget's own relief hook instead.

#include <atomic>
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
    // What an open connection holds before it asks for anything: its TLS
    // and websocket state and buffers, and its session without an intercom
    // (about 90 KB measured).
    static constexpr std::size_t kConnectionBytes = 96 * 1024;
    // A load no more than this is a light one, worked and read while the
    // budget is pressed: a desktop's ordinary answers (a list, a port)
    // stay below it, and its largest wait only until its peer takes them.
    static constexpr std::size_t kLightBytes = 256 * 1024;
    // A message arriving that holds no more than this is a small one: far
    // larger than a desktop's requests.
    static constexpr std::size_t kSmallMessageBytes = 64 * 1024;

    // `connectionBytes`: what the connection itself holds, counted from now.
    ConnectionLoad(AnswerMarks marks, std::shared_ptr<MemoryBudget> budget, std::function<void()> flowChanged = {},
                   std::size_t connectionBytes = 0);
    ~ConnectionLoad();
    ConnectionLoad(const ConnectionLoad&) = delete;
    ConnectionLoad& operator=(const ConnectionLoad&) = delete;

    // An answer's text was made for the connection, to be framed on the
    // server thread; then handed on there (framed or dropped).
    void AnswerPosted(std::size_t bytes);
    void AnswerHandedOn(std::size_t bytes);
    // The same on the server thread, around the answer's framing: its text
    // counts until its frame is queued and goes in the same count, so the
    // worker never sees the answer counted nowhere and lets one more pass.
    // AnswerFramed lets go of a text whose frame was not queued (closing).
    void AnswerFraming(std::size_t bytes);
    void AnswerFramed();
    // A frame was queued for the peer (an answer framed, a pong, its close),
    // then taken by the peer or dropped with the connection.
    void FrameQueued(std::size_t bytes);
    void FrameTaken(std::size_t bytes);
    // Requests read and not yet worked or dropped.
    void RequestsHeld(std::size_t bytes);
    void RequestsGone(std::size_t bytes);
    // What its message being received holds now.
    void Receiving(std::size_t bytes);
    // What its session with its intercom holds now (none: no intercom).
    void SessionHeld(std::size_t bytes);
    // The flow hook is called no more (the connection has gone).
    void Detach();

    // Whether its requests must wait: the worker takes none of them, and
    // the server reads it no further.
    bool Waits() const;
    // Whether the server reads it no further: it waits, or the budget is
    // full and it has a request not yet worked (so at the budget each
    // connection holds at most one request read ahead).
    bool ReadWaits() const;
    std::size_t AnswersWaiting() const;
    // Everything it holds, its load, its session's share.
    std::size_t Held() const;
    std::size_t Load() const;
    std::size_t Session() const;
    // Its load as the worker weighs it, read without the lock.
    std::shared_ptr<const std::atomic<std::size_t>> Weight() const;
    // The most it held at once: about what the allocator keeps for the
    // process once the connection has gone.
    std::size_t Most() const;

    // Whether a session of `bytes` in place of its own would keep what
    // stays (MemoryBudget::Standing) within the budget's room for sessions,
    // whatever answers and requests wait now.
    bool SessionFits(std::size_t bytes) const;
    // The budget it counts against; none in tests of a load alone.
    const std::shared_ptr<MemoryBudget>& Budget() const { return budget_; }

private:
    enum class Count { Posted, Queued, Requests, Receiving, Session };
    // Moves one count (Receiving and Session: to `added`), the budget with
    // it; then the flow hook, when the connection stopped waiting.
    void Move(Count count, std::size_t added, std::size_t removed);
    bool WaitsLocked() const ARDO_REQUIRES(mutex_);
    bool ReadWaitsLocked() const ARDO_REQUIRES(mutex_);
    std::size_t LoadLocked() const ARDO_REQUIRES(mutex_) { return posted_ + queued_ + requests_ + receiving_; }
    std::size_t HeldLocked() const ARDO_REQUIRES(mutex_) { return connection_ + session_ + LoadLocked(); }

    const AnswerMarks marks_;
    const std::shared_ptr<MemoryBudget> budget_;
    mutable ArdoThreads::Mutex mutex_;
    std::size_t connection_ ARDO_GUARDED_BY(mutex_) = 0;
    std::size_t session_ ARDO_GUARDED_BY(mutex_) = 0;
    std::size_t posted_ ARDO_GUARDED_BY(mutex_) = 0;
    std::size_t queued_ ARDO_GUARDED_BY(mutex_) = 0;
    std::size_t requests_ ARDO_GUARDED_BY(mutex_) = 0;
    std::size_t receiving_ ARDO_GUARDED_BY(mutex_) = 0;
    std::size_t most_ ARDO_GUARDED_BY(mutex_) = 0;
    bool answersWait_ ARDO_GUARDED_BY(mutex_) = false;
    std::size_t framing_ ARDO_GUARDED_BY(mutex_) = 0; // posted bytes whose frame is being made
    std::function<void()> flowChanged_ ARDO_GUARDED_BY(mutex_);
    // The load, copied at each change for the worker's weighing.
    std::shared_ptr<std::atomic<std::size_t>> weight_;
};

} // namespace ArdoVizedo
