#pragma once
// The subscriptions of one protocol session and the poll requests they call
// for: every request of a view when it is subscribed (put at the head of the
// send queue), then each kind of request again at its own period and offset,
// collected by the session's worker about once a second.
//
// Threads: AddSubscription, RemoveSubscription and RequestView run on the
// gateway's worker; CollectDuePolls on the session's worker, which holds its
// queue lock; Clear after that worker has been joined. `mutex_` guards the
// subscription list and the round-robin state and is always taken after the
// session's queue lock; it is released before requests are handed to the
// queue and before the host is asked to change its configuration. The
// host's configuration lock is taken (inside ReadPollInputs) while
// `mutex_` is held, never the other way round.

#include "gateway/comm/poll_inputs.h"
#include "gateway/comm/poll_period.h"
#include "gateway/comm/poll_request_lists.h"
#include "gateway/comm/subscription.h"
#include "protocol/model/comm_log.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace ArdoComm {

/// The parameter of a subscription to every item of its view.
inline constexpr std::uint16_t kAllItems = 0xFFFF;

/// What the manager reaches through its session.
class SubscriptionHost {
public:
    virtual ~SubscriptionHost() = default;
    /// One consistent copy of what the builders read, taken under the
    /// configuration's lock.
    virtual PollInputs ReadPollInputs() const = 0;
    /// Moves the requests to the head of the send queue, in list order, and
    /// wakes the worker when the queue was empty.
    virtual void EnqueueFront(MessageList requests) = 0;
    /// Fills the fixed port table of a Tarnel frame; sends nothing.
    virtual void FillTarnelPortTable() = 0;
    /// "TesselSession<address:port>: ", the prefix of the session's log lines.
    virtual std::string LogPrefix() const = 0;
};

class SubscriptionManager {
public:
    explicit SubscriptionManager(SubscriptionHost& host);

    /// Adds a holder; the first one builds and queues every request of the
    /// view (after those of an implicit GlobalPort subscription that the
    /// first Port subscription brings along).
    void AddSubscription(const Subscription& s);
    /// Drops one holder; the last one removes the subscription.
    void RemoveSubscription(const Subscription& s);
    /// Builds and queues the requests of the view once, keeping nothing.
    void RequestView(const Subscription& s);
    /// Appends the requests that came due since the last collection, at
    /// clock time `now` (100 ns ticks of the subscriptions' clock).
    void CollectDuePolls(MessageList& out, std::int64_t now);
    /// Appends every request of every subscription, as when it was added:
    /// a new connection reads again what the last one may have left
    /// incomplete.
    void CollectInitialPolls(MessageList& out);
    void Clear();

    /// "{ Functions(1) Port[12](2) }".
    std::string SubscriptionsText() const;

private:
    struct Entry {
        Subscription subscription;
        std::uint64_t collectedUpTo = 0; ///< elapsed seconds of the last collection
    };
    /// What a build asks of the host once the lock is released.
    struct Deferred {
        bool fillTarnelPortTable = false;
    };
    /// One build: the inputs, where requests go, and the deferred host work.
    struct Build {
        const PollInputs& in;
        MessageList& out;
        Deferred& deferred;
    };

    void BuildPolls(Build& b, const Subscription& s, const PollWindow& w);
    void Log(Tessel::CommLogLevel level, const std::string& text) const;
    std::string SubscriptionsTextLocked() const;
    void RunDeferred(const Deferred& deferred);
    bool HasView(View view) const;
    bool IsFirstOfView(const Subscription& s) const;

    // Per-view builders.
    void BuildFunctionPolls(Build& b, const PollWindow& w);
    void BuildAlphaPolls(Build& b);
    void BuildDescriptionPolls(Build& b, const PollWindow& w);
    void BuildPortPolls(Build& b, const Subscription& s, const PollWindow& w);
    void AddKeyLabelRequests(Build& b, std::uint16_t p);
    void AddVolumePriorityRequests(Build& b, std::uint16_t p);
    void BuildGlobalPortPolls(Build& b, const PollWindow& w);
    void BuildPartyLinePolls(Build& b, const Subscription& s, const PollWindow& w);
    void BuildPartyLineItemPolls(Build& b, std::uint16_t line, const PollWindow& w);
    void BuildIFBPolls(Build& b, const Subscription& s, const PollWindow& w);
    void BuildSpecialListPolls(Build& b, const Subscription& s, const PollWindow& w);
    void BuildIFBSpecialListPolls(Build& b, const Subscription& s, const PollWindow& w);
    void BuildAssignmentGroupPolls(Build& b, const Subscription& s, const PollWindow& w);
    void BuildIntercomConfigurationPolls(Build& b, const PollWindow& w);
    void BuildFrameMappingPolls(Build& b, const PollWindow& w);
    void BuildPortAllocationPolls(Build& b, const PollWindow& w);
    void BuildFrameVersionPolls(Build& b, const PollWindow& w);
    void BuildKeypanelVersionPolls(Build& b, const PollWindow& w);
    void BuildColorPolls(Build& b, const PollWindow& w);
    void BuildTesselSessionPolls(Build& b, const PollWindow& w);
    void MakeDescriptionRequest(Build& b, std::uint8_t type, std::int32_t resource);

    SubscriptionHost& host_;
    mutable std::mutex mutex_;
    std::vector<Entry> subscriptions_;
    std::vector<std::pair<std::uint8_t, std::uint16_t>> aliasList_;
    std::size_t aliasCursor_ = 0;
    std::vector<std::uint8_t> descriptionListA_;
    std::size_t descriptionCursorA_ = 0;
    std::vector<std::uint8_t> descriptionListB_;
    std::size_t descriptionCursorB_ = 0;
    std::uint16_t lastVersionMachine_ = 0;
};

} // namespace ArdoComm
