#pragma once
// How a connection's pings are answered, so that pings a peer never reads
// the answers to cost one pong. Kept free of C++20 and of websocketpp: the
// transport's source includes it.
//
// Threads: the server thread only, like the connection it belongs to, so
// nothing here is locked.

#include <optional>
#include <string>

namespace ArdoVizedo {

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
