#pragma once
// Shedding for the memory budget: at the budget the connections whose peers
// took nothing for the answer stall time close (1013, "memory budget"),
// those with answers waiting first, then the heaviest, until what stays is
// below seven eighths of the budget; a peer that reads is never closed. Each
// closed connection's socket goes a second after its close frame at the
// latest. The budget's pressure and each close are reported, folded (see
// ThrottledReports).
//
// Threads: the server thread only, from the endpoint's sweep and the shed
// pass the budget asks for.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "gateway/transport/connection_time_outs.h"
#include "gateway/transport/connection_track.h"
#include "gateway/transport/transport_log.h"

namespace ArdoVizedo {

// How long a connection closed for the memory budget has to take its close
// frame before its socket goes: its peer may have taken nothing for long.
inline constexpr auto kBudgetCloseGrace = std::chrono::seconds(1);
// How often the shed pass runs while its closes are under way.
inline constexpr auto kShedInterval = std::chrono::milliseconds(50);
// The close of a connection the memory budget cannot keep: the server is
// short of room for now, and a desktop may connect again.
inline constexpr std::uint16_t kBudgetCloseCode = 1013;
inline constexpr const char* kBudgetCloseReason = "memory budget";

class BudgetShedding {
public:
    BudgetShedding(std::shared_ptr<ReceiveTracker> tracker, ConnectionTimeOuts& timeOuts, ConnectionActions& actions,
                   ThrottledReports& reports)
        : tracker(std::move(tracker)), timeOuts(timeOuts), actions(actions), reports(reports) {}

    // Keeps the memory budget: at the budget, the connections whose peers
    // took nothing for the stall time close, those with answers waiting
    // first, then the heaviest; a peer that reads is never closed. Whether
    // the pass is to run again soon (kShedInterval), its closes under way.
    bool Shed(Clock::time_point now);

private:
    void CloseForBudget(ConnectionTrack& track, std::size_t held, Clock::time_point now);
    void Report(const char* kind, TransportLogLevel level, std::string text, Clock::time_point now,
                const std::string& peer = {}) {
        reports.Note(kind, level, std::move(text), now, peer);
    }

    std::shared_ptr<ReceiveTracker> tracker;
    ConnectionTimeOuts& timeOuts;
    ConnectionActions& actions;
    ThrottledReports& reports;
    bool shedding = false;          // the shed pass runs again until its closes are over
    Clock::time_point lastShedScan; // when the shed pass last looked for connections to close
};

} // namespace ArdoVizedo
