/*
 * Keeps the byte counts of one connection and paces its pongs: queued frames raise the unsent
 * total, taken ones lower it, and a received message's size replaces the previous one.
 */
#include "gateway/sessions/connection_hold.h"

#include <algorithm>
#include <utility>

namespace ArdoVizedo {

bool ConnectionHold::Queued(std::size_t bytes) {
    // Read before adding: with a bound of 100 and 90 unsent, a 50-byte frame still returns true
    // and leaves 140, so the next one returns false.
    const bool joinedFull = Full();
    unsent_ += bytes;
    NoteMost();
    return !joinedFull;
}

void ConnectionHold::Taken(std::size_t bytes) { unsent_ -= std::min(bytes, unsent_); }

void ConnectionHold::Receiving(std::size_t bytes) {
    receiving_ = bytes;
    NoteMost();
}

void ConnectionHold::NoteMost() { most_ = std::max(most_, unsent_ + receiving_); }

std::optional<std::string> PingAnswers::Ping(const std::string& payload) {
    if (pongWaiting_) {
        folded_ = payload;
        return std::nullopt;
    }
    pongWaiting_ = true;
    return payload;
}

std::optional<std::string> PingAnswers::PongGone() {
    // A folded ping keeps the flag set, because its answer is now the pong that waits.
    pongWaiting_ = folded_.has_value();
    return std::exchange(folded_, std::nullopt);
}

} // namespace ArdoVizedo
