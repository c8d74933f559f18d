#include "gateway/transport/budget_shedding.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "gateway/transport/process_heap.h"

namespace ArdoVizedo {

bool BudgetShedding::Shed(Clock::time_point now) {
    MemoryBudget& memory = *tracker->memory;
    // Closed for the budget and not gone within their grace: their sockets go.
    bool closesUnderWay = false;
    std::vector<ConnectionTrack*> overdue;
    for (ConnectionTrack* track : tracker->live) {
        if (!track->budgetCloseBy || track->gaveWay) continue;
        closesUnderWay = true;
        if (now >= *track->budgetCloseBy) overdue.push_back(track);
    }
    for (ConnectionTrack* track : overdue) actions.GiveWay(*track);
    shedding = closesUnderWay;
    if (memory.Pressed()) {
        const bool full = memory.Full();
        Report(full ? "limit: memory budget full" : "limit: memory budget pressed", TransportLogLevel::Warning,
               "The connections hold " + std::to_string(memory.Held()) + " bytes of the gateway's memory budget of " +
                   std::to_string(memory.Limit()) +
                   (full ? ": only those whose peers have taken every answer are worked and read"
                         : ": those whose answers, requests and message arriving hold more than " +
                               std::to_string(ConnectionLoad::kLightBytes) + " bytes wait"),
               now);
    }
    // Asked at every crossing of the budget, which a full one crosses often:
    // the connections are looked through once an interval.
    if (memory.Total() >= memory.Limit() && now - lastShedScan >= kShedInterval) {
        lastShedScan = now;
        // What the allocator holds now, not at the last sweep: what has gone
        // since is not to be made room for again.
        memory.NoteHeap(HeapInUse());
        // How far each peer took what waits for it, looked at now.
        timeOuts.CloseUnreading(now);
        const Clock::duration stall = tracker->budget->Limits().answerStallTimeout;
        struct Candidate {
            ConnectionTrack* track;
            std::size_t held;
            bool answersWait;
        };
        // A peer that took anything in the stall time reads, and stays.
        std::vector<Candidate> candidates;
        for (ConnectionTrack* track : tracker->live) {
            if (!track->open || track->closing || track->gaveWay) continue;
            if (track->tookLast && now - *track->tookLast < stall) continue;
            candidates.push_back({track, track->load->Held(), track->answersWaited});
        }
        // Those with answers waiting first, then the heaviest; of two alike the one idle longest.
        std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
            if (a.answersWait != b.answersWait) return a.answersWait;
            if (a.held != b.held) return a.held > b.held;
            return a.track->lastTaken < b.track->lastTaken;
        });
        const std::size_t target = memory.Limit() / 8 * 7;
        // What those closing already hold goes with them.
        std::size_t projected = memory.Total();
        for (const ConnectionTrack* track : tracker->live) {
            if (track->closing && !track->gaveWay) projected -= std::min(projected, track->load->Held());
        }
        for (const Candidate& candidate : candidates) {
            if (projected < target) break;
            CloseForBudget(*candidate.track, candidate.held, now);
            projected -= std::min(projected, candidate.held);
            shedding = true;
        }
    }
    return shedding; // until what they hold has gone
}

// Its close frame goes behind what waits for its peer, which may take it
// yet; its socket goes within the grace either way, and what it held with it.
void BudgetShedding::CloseForBudget(ConnectionTrack& track, std::size_t held, Clock::time_point now) {
    track.closing = true;
    track.budgetCloseBy = now + kBudgetCloseGrace;
    Report("limit: memory budget", TransportLogLevel::Warning,
           "Closing a connection from " + track.peer + " (" + std::to_string(kBudgetCloseCode) + ", \"" +
               kBudgetCloseReason + "\"): it held " + std::to_string(held) + " bytes when all connections held " +
               std::to_string(tracker->memory->Total()) + " of the gateway's memory budget of " +
               std::to_string(tracker->memory->Limit()) +
               (track.tookLast
                    ? ", and its peer had taken nothing for " +
                          std::to_string(
                              std::chrono::duration_cast<std::chrono::milliseconds>(now - *track.tookLast).count()) +
                          " ms"
                    : ", and its peer had taken nothing"),
           now, track.peer);
    actions.Close(track.handle, kBudgetCloseCode, kBudgetCloseReason);
}

} // namespace ArdoVizedo
