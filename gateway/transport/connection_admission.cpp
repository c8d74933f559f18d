/*
 * Decides at accept time whether a new connection is served, by counting the tracker's live
 * connections and ending one of them where a cap is reached. Admit asks in a fixed order: the
 * share of the address, the unfinished handshakes, then all connections. Oldest picks who gives
 * way, and the ending itself is left to the connection actions.
 */
#include "gateway/transport/connection_admission.h"

namespace ArdoVizedo {

bool ConnectionAdmission::Admit(const std::string& peer, Clock::time_point now) {
    const ReceiveLimits& limits = tracker->budget->Limits();
    if (maxPerAddress > 0) {
        const auto held = tracker->perAddress.find(peer);
        // Looked up with find, so asking adds no entry for an address not yet counted. With a
        // share of 8, the address holding 7 passes and the one holding 8 is refused.
        if (held != tracker->perAddress.end() && held->second >= maxPerAddress) {
            Report("refused for address", TransportLogLevel::Warning,
                   "Refusing connections from " + peer + ": " + std::to_string(held->second) +
                       " are open from there, the most one address may hold",
                   now, peer);
            return false;
        }
    }
    std::size_t handshakes = 0;
    std::size_t held = 0;
    for (const ConnectionTrack* track : tracker->live) {
        if (track->gaveWay) continue; // its descriptor is free already
        ++held;
        if (!track->open) ++handshakes;
    }
    // Where all unfinished handshakes are closing already, Oldest finds none and the connection
    // cap below decides.
    ConnectionTrack* oldestHandshake = handshakes >= limits.maxUnfinishedHandshakes
                                           ? Oldest([](const ConnectionTrack& track) { return !track.open; })
                                           : nullptr;
    if (oldestHandshake != nullptr) {
        actions.GiveWay(*oldestHandshake);
        Report("handshake gave way", TransportLogLevel::Warning,
               "Unfinished handshakes: " + std::to_string(handshakes) + ", the most served; the oldest gave way", now,
               peer);
        // One goes for the one that comes, so the connection cap is not asked.
        return true;
    }
    // What a connection holds when it opens is in the budget from the start
    // (the room for sessions leaves it for the cap): the cap alone decides.
    if (held < limits.maxConnections) return true;
    if (ConnectionTrack* unproven = Oldest([](const ConnectionTrack& track) { return !track.served; })) {
        actions.GiveWay(*unproven);
        Report("unproven gave way", TransportLogLevel::Warning,
               "Connections: " + std::to_string(held) +
                   " are open, the most served; the oldest that sent no request gave way",
               now, peer);
        return true;
    }
    Report("refused", TransportLogLevel::Warning,
           "Refusing connections: " + std::to_string(held) + " are open, the most served", now, peer);
    return false;
}

template <class Candidate>
ConnectionTrack* ConnectionAdmission::Oldest(Candidate candidate) const {
    ConnectionTrack* oldest = nullptr;
    for (ConnectionTrack* track : tracker->live) {
        // A closing connection still counts in Admit, but is not picked to give way.
        if (track->gaveWay || track->closing || !candidate(*track)) continue;
        if (oldest == nullptr || track->accepted < oldest->accepted) oldest = track;
    }
    return oldest;
}

} // namespace ArdoVizedo
