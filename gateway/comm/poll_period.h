#pragma once
// When each kind of poll request of each view is due: a fixed table of
// periods and offsets in whole seconds, counted from a subscription's time
// stamp. Thread-safe: the table is a constant, built once.

#include <cstdint>
#include <map>

namespace ArdoComm {

/// Due whenever the elapsed seconds modulo `period` equal `offset`; an
/// offset not below its period is never due again after the start.
struct PollPeriod {
    std::uint32_t period = 60;
    std::uint32_t offset = 0;

    /// True when some second in (after, upTo] is due.
    bool IsDueWithin(std::uint64_t after, std::uint64_t upTo) const;
};

/// The seconds a collection covers for one subscription: every second after
/// the last collection up to now. `initial` is the build at subscription
/// time (or a one-shot view request), when everything is due.
struct PollWindow {
    std::uint64_t after = 0;
    std::uint64_t upTo = 0;
    bool initial = false;

    static PollWindow AtStart() { return {0, 0, true}; }
};

/// The period of (view, item); a pair without a row gets the default
/// (60, 0), with one warning per pair.
PollPeriod GetPollPeriod(int view, int item);
/// True in the initial window, or when (view, item) comes due in the window.
bool IsPollDue(int view, int item, const PollWindow& window);

/// The first machine index above `machine` that is online, else the lowest
/// online one; written to `machine`. False, leaving it, when none is online.
bool FindNextOnlineMachine(const std::map<std::uint16_t, bool>& online, std::uint16_t& machine);

} // namespace ArdoComm
