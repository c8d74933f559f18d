#pragma once
// What one connection makes the API server hold: the frames queued for it
// and not yet taken by its peer (answers, pongs, its close), counted as they
// sit in memory against one bound however they were queued, and its message
// being received (bounded by MessageReceipt); and how its pings are answered,
// so that pings a peer never reads the answers to cost one pong. Kept free of
// C++20 and of websocketpp: the transport's source includes it.
//
// Threads: the server thread only, like the connection it belongs to, so
// nothing here is locked.

#include <cstddef>
#include <optional>
#include <string>

namespace ArdoVizedo {

class ConnectionHold {
public:
    // `maxUnsentBytes`: 0 for no bound.
    explicit ConnectionHold(std::size_t maxUnsentBytes = 0) : bound_(maxUnsentBytes) {}

    // Whether what waits for the peer has reached the bound, so that no
    // frame may join it. The last frame to join may pass it: one answer
    // larger than the bound (a saved file) goes while less waits before it.
    bool Full() const { return bound_ != 0 && unsent_ >= bound_; }
    // A frame was queued, by the server or by the transport on its own (a
    // pong, a close): false when it joined a full hold.
    bool Queued(std::size_t bytes);
    void Taken(std::size_t bytes);
    // What its message being received holds now.
    void Receiving(std::size_t bytes);

    std::size_t Unsent() const { return unsent_; }
    // The most it held at once, both ways: about what the allocator keeps
    // for the process once the connection has gone.
    std::size_t Most() const { return most_; }

private:
    void NoteMost();

    std::size_t bound_;
    std::size_t unsent_ = 0;
    std::size_t receiving_ = 0;
    std::size_t most_ = 0;
};

// A peer's pings, answered one pong at a time: while our pong waits to be
// taken, later pings fold into one answer with the latest payload, sent once
// that pong has gone (RFC 6455 lets a pong answer only the latest ping).
class PingAnswers {
public:
    // A ping arrived: the payload to answer it with now, or none when it
    // was folded.
    std::optional<std::string> Ping(const std::string& payload);
    // Our pong left (taken by the peer, or dropped with the connection): the
    // folded pings' answer to send now, if any.
    std::optional<std::string> PongGone();

private:
    bool pongWaiting_ = false;
    std::optional<std::string> folded_;
};

} // namespace ArdoVizedo
