#pragma once
// The closes for time: a message that makes no progress for the stall
// time-out (1008, "message stalled"), an open websocket that sends no valid
// request within the idle time-out (1008, "no request"), and a peer that
// takes none of its answers for the answer stall time (1008, "answers not
// read"). A connection not read for back-pressure counts no time: it is no
// idle or stalled one. Each close is reported, folded (see ThrottledReports).
//
// Threads: the server thread only, from the endpoint's sweep and the shed pass.

#include <memory>
#include <string>
#include <utility>

#include "gateway/transport/connection_track.h"
#include "gateway/transport/transport_log.h"

namespace ArdoVizedo {

class ConnectionTimeOuts {
public:
    ConnectionTimeOuts(std::shared_ptr<ReceiveTracker> tracker, ConnectionActions& actions, ThrottledReports& reports)
        : tracker(std::move(tracker)), actions(actions), reports(reports) {}

    void CloseStalled(Clock::time_point now);
    void CloseIdle(Clock::time_point now);
    // Notes how far each peer took the answers waiting for it, and closes
    // those that took none for the answer stall time.
    void CloseUnreading(Clock::time_point now);

private:
    void Report(const char* kind, TransportLogLevel level, std::string text, Clock::time_point now,
                const std::string& peer = {}) {
        reports.Note(kind, level, std::move(text), now, peer);
    }

    std::shared_ptr<ReceiveTracker> tracker;
    ConnectionActions& actions;
    ThrottledReports& reports;
};

} // namespace ArdoVizedo
