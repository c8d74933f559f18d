#pragma once
// Admission at the cap: whether a new connection may be served, after
// making room for it. Past the cap of unfinished handshakes the oldest of
// them gives way to the new one; past the connection cap the oldest that has
// sent no valid request does, else the new one is refused; with remote peers
// allowed one address holds at most a share of the cap. Each refusal and
// each connection that gave way is reported, folded (see ThrottledReports).
//
// Threads: the server thread only, as each connection is accepted.

#include <cstddef>
#include <memory>
#include <string>
#include <utility>

#include "gateway/transport/connection_track.h"
#include "gateway/transport/transport_log.h"

namespace ArdoVizedo {

class ConnectionAdmission {
public:
    // `maxPerAddress`: 0 for no share per address (loopback only).
    ConnectionAdmission(std::shared_ptr<ReceiveTracker> tracker, std::size_t maxPerAddress, ConnectionActions& actions,
                        ThrottledReports& reports)
        : tracker(std::move(tracker)), maxPerAddress(maxPerAddress), actions(actions), reports(reports) {}

    // Whether a connection from `peer` may be served, after making room for
    // it; logs what it refused or made give way.
    bool Admit(const std::string& peer, Clock::time_point now);

private:
    // The oldest live connection that `candidate` picks, or none.
    template <class Candidate>
    ConnectionTrack* Oldest(Candidate candidate) const;
    void Report(const char* kind, TransportLogLevel level, std::string text, Clock::time_point now,
                const std::string& peer = {}) {
        reports.Note(kind, level, std::move(text), now, peer);
    }

    std::shared_ptr<ReceiveTracker> tracker;
    std::size_t maxPerAddress;
    ConnectionActions& actions;
    ThrottledReports& reports;
};

} // namespace ArdoVizedo
