#pragma once
// The waits of a protocol session. Production keeps the defaults; tests
// scale them down so that no test waits real seconds.

#include <chrono>

namespace ArdoComm {

struct SessionTiming {
    using Duration = std::chrono::steady_clock::duration;

    /// Silence after which the worker resends, and after four of which it resets.
    Duration replyTimeout = std::chrono::seconds(1);
    /// The same inside a burst of connected traffic (eight make a reset).
    Duration burstReplyTimeout = std::chrono::milliseconds(500);
    /// Pause between a reply and the next message of a burst.
    Duration burstGap = std::chrono::milliseconds(10);
    /// Longest wait of Stop for a running apply sequence.
    Duration applyStopWait = std::chrono::seconds(20);
    /// A live save's collection of the blocks the gateway model does not
    /// hold: one look at them per cycle, and the end of the whole collection.
    Duration populationCycle = std::chrono::milliseconds(200);
    Duration populationLimit = std::chrono::seconds(50);

    /// Every wait multiplied by `factor`.
    SessionTiming scaled(double factor) const {
        const auto scale = [factor](Duration d) {
            return std::chrono::duration_cast<Duration>(
                std::chrono::duration<double, Duration::period>(static_cast<double>(d.count()) * factor));
        };
        return {scale(replyTimeout),  scale(burstReplyTimeout), scale(burstGap),
                scale(applyStopWait), scale(populationCycle),   scale(populationLimit)};
    }
};

} // namespace ArdoComm
