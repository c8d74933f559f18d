#include "gateway/transport/connection_time_outs.h"

#include <utility>
#include <vector>

#include "gateway/transport/tcp_progress.h"

namespace ArdoVizedo {

// Closes the connections whose message has made no progress for the stall
// time-out; an idle connection between messages is left alone.
void ConnectionTimeOuts::CloseStalled(Clock::time_point now) {
    const Clock::duration timeout = tracker->budget->Limits().stallTimeout;
    std::vector<ConnectionTrack*> stalled;
    for (ConnectionTrack* track : tracker->live) {
        if (track->receiving && !track->closing && !track->paused && now - track->lastProgress >= timeout) {
            stalled.push_back(track);
        }
    }
    for (ConnectionTrack* track : stalled) {
        track->closing = true;
        tracker->closeForLimit(*track, 1008, "message stalled");
    }
}

// Closes the open websockets that have sent no valid request for the idle
// time-out, with one line per interval for all of them.
void ConnectionTimeOuts::CloseIdle(Clock::time_point now) {
    const Clock::duration timeout = tracker->budget->Limits().idleWithoutRequestTimeout;
    std::vector<std::pair<ConnectionHandle, std::string>> idle;
    for (ConnectionTrack* track : tracker->live) {
        // A message under way is the stall time-out's.
        if (!track->open || track->served || track->receiving || track->closing || track->gaveWay || track->paused) {
            continue;
        }
        if (now - track->opened < timeout) continue;
        track->closing = true;
        idle.emplace_back(track->handle, track->peer);
    }
    for (const auto& [handle, peer] : idle) {
        actions.Close(handle, 1008, "no request");
        Report("idle", TransportLogLevel::Information,
               "Closing connections that sent no request within " +
                   std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(timeout).count()) + " ms",
               now, peer);
    }
}

// A peer that reads takes some of its answers every moment, whatever their
// size: the kernel's count of what it acknowledged shows it while one large
// answer is still being written. One that took none of them for the answer
// stall time has stopped reading, and is closed (its close goes behind what
// waits, which its peer may still read).
void ConnectionTimeOuts::CloseUnreading(Clock::time_point now) {
    const Clock::duration timeout = tracker->budget->Limits().answerStallTimeout;
    std::vector<ConnectionTrack*> unreading;
    for (ConnectionTrack* track : tracker->live) {
        if (!track->open || track->closing || track->gaveWay) continue;
        const bool waiting = track->load->AnswersWaiting() > 0;
        if (waiting && !track->answersWaited) track->lastTaken = now; // its time starts now
        track->answersWaited = waiting;
        if (!waiting) continue;
        const std::optional<int> socket = actions.SocketOf(track->handle);
        if (!socket) continue;
        const std::optional<std::uint64_t> acknowledged = TcpBytesAcknowledged(*socket);
        if (acknowledged && *acknowledged != track->acknowledged) {
            track->acknowledged = *acknowledged;
            track->lastTaken = now;
        } else if (now - track->lastTaken >= timeout) {
            unreading.push_back(track);
        }
    }
    for (ConnectionTrack* track : unreading) {
        track->closing = true;
        Report("limit: answers not read", TransportLogLevel::Warning,
               "Closing a connection from " + track->peer + ": its peer took none of the " +
                   std::to_string(track->load->AnswersWaiting()) + " bytes of answers waiting for it in " +
                   std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(timeout).count()) + " ms",
               now, track->peer);
        actions.Close(track->handle, 1008, "answers not read");
    }
}

} // namespace ArdoVizedo
