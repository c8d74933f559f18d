#pragma once
// What one client's requests may write to the log. The requests of one
// type from one peer address keep every line they cause, as the handlers
// write them, up to a burst and then a steady rate, counted over all the
// connections of that address, however many there are, one after another
// or at once; past that, the lines of those requests are folded into one
// report a second of each kind, with the true count and the addresses that
// caused most of them (ThrottledReports, as the websocket server folds what
// peers do wrong). So no client's valid requests can push the start-up
// record out of the log files by opening connection after connection.
//
// An address's allowance of a type is kept only while it is not full: once
// its requests have paused long enough to earn back the whole burst it is
// forgotten, as a new one would start the same. At most `kept` of them are
// kept; while that many are, the requests of addresses not among them share
// one allowance per type, so peers of many addresses cost bounded memory.
// On top of each address's allowance, the lines kept as they are by all
// addresses together keep within one log allowance of bytes, and the folded
// reports within another, so that no number of addresses (IPv6 gives one
// host many) can push the start-up record out of the log files.
//
// A request's lines are found by the thread that writes them: while a
// request runs, its Scope is the thread's current one, and the channel made
// by FoldingRequestLines hands every line written on that thread (by any
// logger of the gateway) to the folding instead of the log unless the
// request was admitted. The lines of the intercom session a connection
// chose are its session reports, line by line, on whichever thread writes
// them: the worker while a PeerLines of the connection lives, and the
// threads the session starts meanwhile, which take it as their LogOwner.
//
// Threads: the worker (request bodies, the flushes), the websocket server
// thread (the cancel steps, Open) and the threads of the sessions peers
// chose (their lines); clients_, the allowances and reports_ are guarded by
// mutex_, which is held while a folded report is written and never while a
// request runs. A Scope or PeerLines belongs to the thread that made it; the
// threads that take a PeerLines' owner end before the folding.

#include <Poco/Channel.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "common/thread_annotations.h"
#include "common/thread_log_owner.h"
#include "gateway/transport/connection_handle.h"
#include "gateway/transport/log_allowance.h"
#include "gateway/transport/transport_log.h"

namespace ArdoVizedo {

class RequestLogFolding {
public:
    using Clock = std::chrono::steady_clock;
    // How many requests of one type an address may send with all their
    // lines: `burst` in a row, and then one each `every`; how many
    // allowances (an address and a type each) are kept at most; and what
    // all addresses together may write: their lines kept as they are, and
    // the folded reports.
    struct Rate {
        std::size_t burst = 100;
        Clock::duration every = std::chrono::milliseconds(100);
        std::size_t kept = 4096;
        LogAllowance::Rate lines = kPeerLinesKept;
        LogAllowance::Rate reports = kPeerReports;
    };
    // The kind of the reports a connection's intercom client makes on its
    // session (no request type).
    static constexpr int kSessionReports = -1;

    // `log` writes a folded report; `flushAt` has Flush run once that time
    // has come (a report of a burst's end is due then). Without a rate: the
    // gateway's, 100 in a row and then 10 a second, 4096 allowances kept.
    RequestLogFolding(TransportLog log, std::function<void(Clock::time_point)> flushAt);
    RequestLogFolding(TransportLog log, std::function<void(Clock::time_point)> flushAt, Rate rate);

    // The connection's peer address, whose allowances its requests use and
    // which the reports name; the connection is forgotten at Close, the
    // address's allowances are not.
    void Open(const ConnectionHandle& connection, std::string peer);
    void Close(const ConnectionHandle& connection);
    // Whether a request of type `kind` of the connection keeps its lines:
    // its address's allowance and all addresses' have room; a connection
    // that was not opened here always does.
    bool Admit(const ConnectionHandle& connection, int kind, Clock::time_point now);
    // How many allowances are kept (those not full at the last Admit).
    std::size_t KeptAllowances() const;
    // The reports whose second has passed, and (at the end) all the rest.
    void Flush(Clock::time_point now);
    void FlushAll();

    // The lines this thread writes while it lives go to the folding, unless
    // the request was admitted. Scopes nest; the innermost counts.
    class Scope {
    public:
        Scope(RequestLogFolding& folding, const ConnectionHandle& connection, bool admitted);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

        // The scope of the request this thread works now, or none.
        static Scope* Current();
        bool Admitted() const { return admitted_; }
        // One line of the request (the channel's step): folded, or counted
        // against all addresses' allowance as it is written.
        void Fold(int priority, const std::string& line);
        void Kept(const std::string& line);

    private:
        RequestLogFolding& folding_;
        const ConnectionHandle connection_;
        const bool admitted_;
        Scope* outer_;
    };

    // While it lives, the lines this thread writes, and those of the
    // threads started meanwhile that take its owner (see LogOwner), are the
    // connection's session reports, each admitted or folded on its own.
    // A connection that was not opened here has its lines written.
    class PeerLines {
    public:
        PeerLines(RequestLogFolding& folding, const ConnectionHandle& connection);
        PeerLines(const PeerLines&) = delete;
        PeerLines& operator=(const PeerLines&) = delete;

    private:
        const ArdoThreads::LogOwner::Adopted adopted_;
    };

private:
    // An address and a request type; the address is empty for the
    // allowance that addresses not kept share.
    using Key = std::pair<std::string, int>;
    class PeerLineOwner;

    void Fold(const ConnectionHandle& connection, int priority, const std::string& line);
    void Kept(const std::string& line);
    // The owner of the session lines of the connection's address, or none.
    std::shared_ptr<ArdoThreads::LogOwner> SessionLinesOf(const ConnectionHandle& connection);
    // A line of the session `peer` chose: true when folded, not written.
    bool TakeSessionLine(const std::string& peer, int priority, const std::string& line);
    // Whether `key`'s allowance and all addresses' have room; takes a step
    // of the first if so.
    bool AdmitLocked(Key key, Clock::time_point now) ARDO_REQUIRES(mutex_);
    // Counts the line in its report; true when a flush must be asked for.
    bool FoldLocked(const std::string& peer, int priority, const std::string& line, Clock::time_point now)
        ARDO_REQUIRES(mutex_);
    // Drops the allowances that are full by `now`.
    void ForgetFull(Clock::time_point now) ARDO_REQUIRES(mutex_);

    const Rate rate_;
    const std::function<void(Clock::time_point)> flushAt_;
    mutable ArdoThreads::Mutex mutex_;
    // Each connection's peer address.
    std::map<ConnectionHandle, std::string, ConnectionHandleLess> clients_ ARDO_GUARDED_BY(mutex_);
    // An allowance is the time at which it is full again: each request it
    // admits moves that on by `every`, and it admits while that lies at most
    // `burst` steps ahead. `fullAgain_` orders the same by that time.
    std::map<Key, Clock::time_point> allowances_ ARDO_GUARDED_BY(mutex_);
    std::set<std::pair<Clock::time_point, Key>> fullAgain_ ARDO_GUARDED_BY(mutex_);
    // What all addresses' lines kept as they are may still take of the log.
    LogAllowance keptLines_ ARDO_GUARDED_BY(mutex_);
    ThrottledReports reports_ ARDO_GUARDED_BY(mutex_);
    bool flushDue_ ARDO_GUARDED_BY(mutex_) = false;
};

// A channel that passes every line on to `target`, except the lines of a
// request being folded (RequestLogFolding::Scope) and the session lines past
// their allowance (RequestLogFolding::PeerLines), which it folds.
Poco::Channel::Ptr FoldingRequestLines(Poco::Channel::Ptr target);

} // namespace ArdoVizedo
