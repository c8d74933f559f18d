#pragma once
// The requests that wait for their frame's data without holding the worker.
// A request runs inside a wait probe; one whose data has not come is parked
// with its connection and run again from the start when its data may have
// come, once more at its time-out (its waits then answer as timed out, as a
// blocking wait would), or dropped with its connection. What its earlier
// runs did and made, and the deadlines they set, last with it
// (Model::RequestMemory), so each effect happens once and no wait ends later
// than it would have had the request slept in it. While a connection has a
// request parked, its later requests wait behind it (the hold hook keeps
// them in the connection's lane of the event loop; what reaches Run all the
// same queues here), so each connection's answers keep their order; other
// connections are served.
//
// Threads: the worker only. The wake hook is called on the thread that
// readies the data or cancels, and only posts.

#include <deque>
#include <functional>
#include <map>
#include <optional>

#include "gateway/model/wait_probe.h"
#include "gateway/transport/connection_handle.h"

namespace ArdoVizedo {

class ParkedRequests {
public:
    // Runs the request from the start; may throw Model::ParkedWait.
    using Attempt = std::function<void()>;
    struct Hooks {
        // Any thread: have RetryAll run on the worker soon.
        std::function<void()> wake;
        // Have RetryAll run on the worker once the deadline has come.
        std::function<void(Model::Deadline)> retryAt;
        // An attempt failed with this text; the request is dropped.
        std::function<void(const char*)> report;
        // The connection's first request parked: its later ones wait. Then
        // released once it has none parked or queued any more.
        std::function<void(const ConnectionHandle&)> hold = {};
        std::function<void(const ConnectionHandle&)> release = {};
    };

    explicit ParkedRequests(Hooks hooks) : hooks_(std::move(hooks)) {}

    // Runs the request now, or queues it behind the connection's parked one.
    void Run(const ConnectionHandle& connection, Model::WaitProbe::Scope scope, Attempt attempt);
    // Runs each connection's parked request again, and what queued behind it.
    void RetryAll();
    // The connection's parked and queued requests go unanswered.
    void Drop(const ConnectionHandle& connection);
    void Clear();
    // Every connection's parked and queued requests.
    std::size_t Size() const;

private:
    struct Request {
        Model::WaitProbe::Scope scope;
        Attempt attempt;
        Model::RequestMemory memory;           // what its earlier runs took and made
        std::optional<Model::ParkedWait> wait; // the wait it is parked on
    };

    // Whether the request ran to its end (else it is parked again).
    bool TryRun(Request& request);
    // Runs the queue from its head until a request parks.
    void Advance(std::deque<Request>& queue);
    void Hold(const ConnectionHandle& connection) const;
    void Release(const ConnectionHandle& connection) const;

    const Hooks hooks_;
    std::map<ConnectionHandle, std::deque<Request>, ConnectionHandleLess> queues_; // never an empty queue
};

} // namespace ArdoVizedo
