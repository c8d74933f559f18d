#pragma once
// How many bytes lines that peers cause may add to the log: a burst at
// once, then a steady share a day, so that all peers together, however many
// addresses they have, cannot push the start-up record out of the log files
// (about 11 MiB) in less than a day (see the README). Kept as the time at
// which the allowance is whole again. What it allowed while it had room is
// spent in full, so one line (or one request's lines) may take it below
// nothing; nothing more is allowed until that is paid back.
//
// Threads: not locked; its owner guards it.

#include <chrono>
#include <cstddef>
#include <string_view>

namespace ArdoVizedo {

class LogAllowance {
public:
    using Clock = std::chrono::steady_clock;
    struct Rate {
        std::size_t burst;  // bytes at once
        std::size_t perDay; // and then bytes a day
    };

    explicit LogAllowance(Rate rate);

    bool HasRoom(Clock::time_point now) const;
    void Spend(std::size_t bytes, Clock::time_point now);

    // What a line of `text` takes in the log file, at most: its time stamp,
    // its source and its end, and each byte that is escaped as an escape.
    static std::size_t LineBytes(std::string_view text);

private:
    Clock::duration perByte_;
    Clock::duration depth_; // how long a whole burst takes to come back
    Clock::time_point wholeAgain_ = Clock::time_point::min();
};

// The gateway's allowances, together at most 8 MiB in a day: the start-up
// record has 10 MiB after it before the log files let it go. The lines of
// valid requests (and of the intercom sessions peers chose) that all
// addresses keep as they are, beyond what each address may keep:
inline constexpr LogAllowance::Rate kPeerLinesKept{2u << 20, 3u << 20};
// The folded reports of each of the two folds (the transport's and the
// requests'): a report of each kind a second while they have room (minutes
// of a flood of many kinds), further apart once a long flood has spent it.
inline constexpr LogAllowance::Rate kPeerReports{512u << 10, 1u << 20};

} // namespace ArdoVizedo
