#pragma once
// The change records that wait for the next apply sequence, and the records
// of the running apply whose read-back requests go out once the frame has
// released control. Records leave in the order they were added.
//
// Thread safety: Add, DropBuilt and DropAll run on the gateway's worker, BuildApply
// on the session worker, TakeFollowUps on the session's UDP I/O thread; mutex_
// guards both lists. No record is prepared or built while mutex_ is held,
// and a record in a batch being built belongs to that build alone.

#include "gateway/comm/change.h"

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace ArdoComm {

class PendingChanges {
public:
    using Prepare = std::function<void(Change&)>;

    void Add(std::unique_ptr<Change> change);
    bool HasPending() const;
    /// One waiting record asks for replication.
    bool NeedsReplication() const;

    /// Prepares and builds every waiting record, first added first, and
    /// returns their set messages, closed by ReplicateApply when a record
    /// that built messages asks for replication, else by ActivateAll when
    /// one asks for activation. The built records wait for TakeFollowUps;
    /// records added meanwhile wait for the next apply. A record that fails
    /// to build or builds nothing is dropped.
    MessageList BuildApply(const Prepare& prepare);
    /// The read-back requests of the records of the applies built so far,
    /// record by record in build order; the records are deleted.
    MessageList TakeFollowUps();
    /// Deletes the records of the applies built so far (a refused apply's).
    void DropBuilt();
    /// Deletes every record, waiting or built (an apply taken back).
    void DropAll();

private:
    using Records = std::vector<std::unique_ptr<Change>>;

    mutable std::mutex mutex_;
    Records pending_;
    Records applied_;
};

} // namespace ArdoComm
