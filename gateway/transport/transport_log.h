#pragma once
// The API server's log lines below the API: each with its weight, and the
// lines that every failed or refused connection would write folded into one
// report of each kind a second, so that a flood of connections cannot push
// the rest of the log out. Kept free of C++20 and of websocketpp: the
// transport's source includes it.
//
// Threads: a ThrottledReports is not locked: the server thread owns the
// transport's, and the request fold guards its own.

#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "gateway/transport/log_allowance.h"

namespace ArdoVizedo {

// Debug is the transport's detail; error and above mean a fault of ours or
// of the system, never what a peer did.
enum class TransportLogLevel { Debug, Information, Warning, Error };

using TransportLog = std::function<void(TransportLogLevel, const std::string& line)>;

// Says a line of each kind at most once an interval, with how many of that
// kind there were since it was last said ("... (3 since the last report)")
// and, when the notes named peers, the addresses that caused most of them
// (", most from 192.0.2.7: 2990, 127.0.0.1: 10"). What a burst leaves
// unsaid is said by Flush once the interval has passed (call it at least
// once an interval) and by FlushAll at the end, so the counts of a kind
// always add up to how often it happened. The reports together keep within
// their log allowance: past it a report waits, its count growing, and the
// kinds said longest ago go first once there is room again. Debug reports,
// written only when the log is set to debug, are outside it.
class ThrottledReports {
public:
    using Clock = std::chrono::steady_clock;

    explicit ThrottledReports(TransportLog log, Clock::duration interval = std::chrono::seconds(1),
                              LogAllowance::Rate allowance = kPeerReports);

    // One more of `kind`; `text` says what happened, the last one noted
    // standing for the count; `peer` is the address that caused it, if
    // known. Kinds past a few dozen share one entry.
    void Note(const std::string& kind, TransportLogLevel level, std::string text, Clock::time_point now,
              const std::string& peer = {});
    void Flush(Clock::time_point now);
    void FlushAll();
    // Whether some kind has counts its reports have not said yet.
    bool HasUnsaid() const;

    // How many addresses a report names.
    static constexpr std::size_t kNamedPeers = 3;

private:
    // The addresses that caused most of a kind since its last report, in a
    // table of fixed size: a new address past it takes the place of the
    // least counted one, and inherits its count as what it may have had
    // before (so one that floods is always among them). A count is exact
    // while nothing was inherited, else it is said as the range it lies in.
    class BusiestPeers {
    public:
        void Count(const std::string& peer);
        // ", most from a: n, b: m to k", or nothing when no note named a peer.
        std::string Text() const;
        void Clear() { peers_.clear(); }

    private:
        struct Counted {
            std::string peer;
            std::size_t most;      // at most this many
            std::size_t inherited; // of which this many may not be its own
        };
        static constexpr std::size_t kTracked = 16;
        std::vector<Counted> peers_;
    };

    struct Kind {
        TransportLogLevel level = TransportLogLevel::Debug;
        std::string text; // the last noted
        std::size_t count = 0;
        BusiestPeers peers;
        Clock::time_point said{};
        bool everSaid = false;
    };
    static constexpr std::size_t kMaxKinds = 64;

    // Says it if the allowance has room (or it is a debug report).
    void SayIfAllowed(Kind& kind, Clock::time_point now);
    void Say(Kind& kind, Clock::time_point now);

    TransportLog log_;
    Clock::duration interval_;
    LogAllowance allowance_;
    std::map<std::string, Kind> kinds_;
};

} // namespace ArdoVizedo
