#pragma once
// How the websocket server thread reaches a session that the worker runs:
// each session has one cancel token, and the gateway keeps the tokens of
// its connections in a cancel table. The server thread cancels through the
// table and never touches the session, its client or its configuration.
//
// Threads: the worker arms and disarms a token as the session's client and
// configuration come and go; any thread may cancel. A token's handles are
// guarded by its mutex, the table's map by the table's mutex; neither is
// held while the other is taken, and no event is raised under either.

#include <map>
#include <memory>
#include <vector>

#include "common/thread_annotations.h"
#include "gateway/transport/connection_handle.h"

namespace ArdoVizedo {

class IntercomClient;

namespace Model {
class WaitControl;
}

class CancelToken {
public:
    // The session has a client: its model's waits (shared by the session's
    // configuration once one is built) and, for a live client, the client.
    void Arm(std::shared_ptr<Model::WaitControl> waits, std::weak_ptr<IntercomClient> liveClient);
    // The session has built (true) or dropped (false) its configuration.
    void SetConfigured(bool configured);
    // The session's client is going away: nothing is left to cancel.
    void Disarm();

    // Ends every wait of the session's configuration at once; nothing while
    // the session has none. Its requests then answer as timed out, silently.
    void CancelRequests() const;
    // The same, and also a wait for the client's data that comes before the
    // configuration: for a session whose connection or client is going away.
    void CancelAll() const;
    // Drops the requests the live client has queued for its frame but not sent.
    void CancelQueuedRequests() const;
    // Later waits work again (worker).
    void ResetCancellation() const;

private:
    mutable ArdoThreads::Mutex mutex_;
    std::shared_ptr<Model::WaitControl> waits_ ARDO_GUARDED_BY(mutex_);
    std::weak_ptr<IntercomClient> liveClient_ ARDO_GUARDED_BY(mutex_);
    bool configured_ ARDO_GUARDED_BY(mutex_) = false;
};

// The cancel tokens of the open connections' sessions.
class CancelTable {
public:
    void Add(const ConnectionHandle& connection, std::shared_ptr<CancelToken> token);
    void Remove(const ConnectionHandle& connection);
    // The connection's token, or none when it has no session.
    std::shared_ptr<CancelToken> Find(const ConnectionHandle& connection) const;
    // Every connection's token, for a stop that cancels all sessions at once.
    std::vector<std::shared_ptr<CancelToken>> All() const;

private:
    mutable ArdoThreads::Mutex mutex_;
    std::map<ConnectionHandle, std::shared_ptr<CancelToken>, ConnectionHandleLess> tokens_ ARDO_GUARDED_BY(mutex_);
};

} // namespace ArdoVizedo
