#pragma once
// What the TLS websocket endpoint knows of each connection beyond
// websocketpp, shared with the units that keep its policies (admission at
// the cap, the idle and stall closes, shedding for the memory budget), and
// what those policies may have the endpoint do to a connection. Kept free of
// C++20 and of websocketpp: the endpoint's source includes it.
//
// Threads: the server thread only, but for each connection's load, which
// counts from any thread (see ConnectionLoad).

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "gateway/transport/connection_handle.h"
#include "gateway/transport/connection_load.h"
#include "gateway/transport/memory_budget.h"
#include "gateway/transport/ping_answers.h"
#include "gateway/transport/process_heap.h"
#include "gateway/transport/receive_budget.h"

namespace ArdoVizedo {

using Clock = std::chrono::steady_clock;

struct ReceiveTracker;

// What the server knows of one connection beyond websocketpp: where its
// handshake and its message being received stand, what it makes the server
// hold, how far its peer takes its answers, and its pings. Server thread
// only, but for the load, which counts from any thread.
struct ConnectionTrack {
    ~ConnectionTrack();

    std::shared_ptr<ReceiveTracker> tracker; // set once the connection is accepted
    ConnectionHandle handle;
    std::string peer;                // its address
    const void* receiving = nullptr; // the message being received, if any
    std::shared_ptr<ConnectionLoad> load;
    PingAnswers pings;
    // The bytes its peer's TCP acknowledged when last looked at, and when
    // its peer last took any (they grew, or what waited was all taken, or it
    // opened): a peer that reads takes some of what waits every moment,
    // however large the answer.
    std::uint64_t acknowledged = 0;
    Clock::time_point lastTaken;
    bool answersWaited = false;
    // When its peer last took any of what the server sent it (none: nothing
    // yet): one that did within the stall time reads, and is never closed
    // for the memory budget.
    std::optional<Clock::time_point> tookLast;
    // Sets the longest the connection's message may grow to (see MessageReceipt::FrameCeiling).
    std::function<void(std::size_t)> limitMessage;
    // Stops reading it after the bytes in hand, while its load waits.
    std::function<void()> pauseReading;
    // Closed for the memory budget: its socket goes by then, close frame sent or not.
    std::optional<Clock::time_point> budgetCloseBy;
    Clock::time_point accepted;
    Clock::time_point opened;
    Clock::time_point lastProgress;
    bool open = false;    // through the TLS handshake and the websocket upgrade
    bool served = false;  // has sent a valid request: a desktop, kept however long it is idle
    bool closing = false; // closed for a limit, logged once
    bool paused = false;  // not read now
    // Why it is not read: its requests wait (see ResumeReading); its load
    // waits (answers not taken, or shed) is read off the load itself.
    bool requestsWait = false;
    // The connection itself while paused: websocketpp's connections live by
    // the operations they have pending, and a paused one has none.
    std::shared_ptr<void> keptWhilePaused;
    // The messages that came after the pause in the read that paused it
    // (websocketpp hands on the whole read), kept as they came until it is
    // read on: parsed, a small request holds many times its text. Counted
    // among its requests.
    std::deque<std::string> deferred;
    std::size_t deferredBytes = 0;
    void Defer(const std::string& text) {
        deferred.push_back(text);
        const std::size_t bytes = deferred.back().capacity() + kDeferredMessageBytes;
        deferredBytes += bytes;
        load->RequestsHeld(bytes);
    }
    std::string TakeDeferred() {
        std::string text = std::move(deferred.front());
        deferred.pop_front();
        const std::size_t bytes = text.capacity() + kDeferredMessageBytes;
        deferredBytes -= bytes;
        load->RequestsGone(bytes);
        return text;
    }
    void DropDeferred() {
        deferred.clear();
        if (load) load->RequestsGone(deferredBytes);
        deferredBytes = 0;
    }
    // A deferred message's string and queue slot.
    static constexpr std::size_t kDeferredMessageBytes = 64;
    bool gaveWay = false; // its socket was closed for a newer connection
};

// The connections of one endpoint and their shared budget. Server thread only.
struct ReceiveTracker {
    explicit ReceiveTracker(ReceiveLimits limits) : budget(std::make_shared<ReceiveBudget>(std::move(limits))) {}

    std::shared_ptr<ReceiveBudget> budget;
    std::set<ConnectionTrack*> live;               // accepted connections not yet destroyed
    std::map<std::string, std::size_t> perAddress; // live connections by peer address
    // Closes a connection for a limit; posted, as it is called while its bytes are read.
    std::function<void(ConnectionTrack&, std::uint16_t code, const std::string& reason)> closeForLimit;
    // Sends a pong on the connection; posted, as it is called while a frame is written.
    std::function<void(ConnectionTrack&, std::string payload)> answerPing;
    // What all connections hold together.
    std::shared_ptr<MemoryBudget> memory;

    // The allocator keeps freed memory for the process: what connections held
    // goes back to the system once they have gone (their sessions too, which
    // go on the worker), at the next sweep after they held this much between
    // them (so a flood of small ones costs few trims).
    static constexpr std::size_t kHandBackAfterBytes = 4u * 1024 * 1024;
    void HandBackIfDue() {
        goneSinceHandBack += memory->TakeGone();
        if (goneSinceHandBack < kHandBackAfterBytes) return;
        goneSinceHandBack = 0;
        HandBackFreeMemory();
    }
    std::size_t goneSinceHandBack = 0;
};

// What a policy has the endpoint do to a connection, which takes
// websocketpp's own calls. Server thread only.
class ConnectionActions {
public:
    virtual ~ConnectionActions() = default;
    // Closes its websocket with the code and reason; its peer's answer is read.
    virtual void Close(const ConnectionHandle& connection, std::uint16_t code, const std::string& reason) = 0;
    // Its socket closes now, so its descriptor is free for a new connection;
    // websocketpp then ends the connection as a failed or closed one.
    virtual void GiveWay(ConnectionTrack& track) = 0;
    // Its socket's descriptor; none once it has gone.
    virtual std::optional<int> SocketOf(const ConnectionHandle& connection) = 0;
};

} // namespace ArdoVizedo
