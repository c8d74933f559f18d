#pragma once
// The session behind the Mox client: MoxSessionWorker takes what the
// transport decodes on its worker thread and gathers events into
// transactions bounded by marker events; MoxSession, on the owner's thread,
// takes each completed transaction and each response through queued signals
// and dispatches them through its overrides.
//
// Threads and locks:
// - The transport's worker thread runs the response and event callbacks;
//   only it touches inTransaction.
// - The owner's thread (the Qt main thread) runs everything else: start,
//   stop, send, the slots, the overrides and the hold timer.
// - mutex guards pendingEvents, transaction and heldResponses, which both
//   threads touch. Held responses are taken and their queued signals emitted
//   under it, so they reach the owner's thread in arrival order whichever
//   thread releases them; a queued emission only posts an event.
#include "framework/mox/mox_event_codes.h"
#include "framework/mox/mox_transport.h"

#include <QHash>
#include <QObject>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <mutex>

namespace dravikclient {

// Bounds of what the session keeps; production uses the defaults.
struct MoxSessionLimits {
    // Events received and not yet handed to the owner's thread.
    qsizetype maxPendingEvents = 100000;
    // Entities in the event cache; state events of further entities are not cached.
    qsizetype maxCachedEntities = 1000000;
    // How often one event may be put back behind an awaited one in a transaction.
    int maxDeferrals = 16;
    // Longest time a response waits for the transaction open at its arrival.
    std::chrono::milliseconds responseHoldLimit{10000};
    // Responses held at most; beyond that they are delivered at once, in order.
    qsizetype maxHeldResponses = 1024;
};

class MoxSessionWorker : public QObject {
    Q_OBJECT

public:
    explicit MoxSessionWorker(const MoxSessionLimits& limits);
    ~MoxSessionWorker() override;

    void setTransport(MoxTransport* transport);
    void start();
    void stop();
    // Owner's thread: the events collected so far, replaced by an empty transaction.
    QSharedPointer<dravikcommon::Transaction> takeTransaction();
    // Owner's thread: delivers the responses held for longer than the hold
    // limit; returns how long until the next held one is due (none: -1).
    std::chrono::milliseconds releaseOverdueResponses();
    // Owner's thread, first in every slot: pairs with the release made before
    // each signal. Qt's event queue already orders the hand-over, but out of
    // ThreadSanitizer's sight; this pair states it where it can check it.
    void acquireHandOver() const { (void)handOvers.load(std::memory_order_acquire); }

signals:
    void onEventTransactionCompleted();
    void onResponse(const QSharedPointer<dravikclient::MoxResponse>& response);
    // A response is now held behind an open transaction.
    void responseHeld();

private:
    using Clock = std::chrono::steady_clock;
    struct HeldResponse {
        QSharedPointer<MoxResponse> response;
        Clock::time_point since;
    };

    void receiveResponse(const QSharedPointer<MoxResponse>& response);
    void receiveEvent(const QSharedPointer<MoxEvent>& event);
    void closeTransaction();
    void emitResponses(const QList<HeldResponse>& responses);
    void releaseHandOver();
    void detachTransport();

    const MoxSessionLimits limits;
    MoxTransport* transport = nullptr;
    MoxTransport* callbacksIn = nullptr; // the transport holding this worker's callbacks
    bool started = false;
    bool inTransaction = false; // transport's worker thread only
    // A std::mutex rather than a QMutex: its hand-over is visible to
    // ThreadSanitizer, which Debian's Qt is not built with.
    std::mutex mutex;
    QList<HeldResponse> heldResponses;                     // guarded by mutex
    MoxEventList pendingEvents;                            // guarded by mutex
    QSharedPointer<dravikcommon::Transaction> transaction; // guarded by mutex
    std::atomic<std::uint64_t> handOvers{0};
    bool overflowLogged = false;      // guarded by mutex
    bool compactionExhausted = false; // guarded by mutex
};

class MoxSession : public QObject {
    Q_OBJECT

public:
    MoxSession(QObject* parent, const MoxSessionLimits& limits);
    ~MoxSession() override;

    void setTransport(MoxTransport* transport);
    void start();
    void stop();
    void send(MoxRequest&& request) const;
    // From an event handler: true when an event for id is still to be
    // dispatched in this transaction; the current event then comes again after
    // it (at most maxDeferrals times).
    bool waitFor(const QUuid& id);

public slots:
    // By reference: the slot touches the response only after acquireHandOver.
    void onResponse(const QSharedPointer<dravikclient::MoxResponse>& response);
    void onEventTransactionCompleted();

protected:
    virtual void onTransactionStarted() = 0;
    virtual void updateCache(const QSharedPointer<MoxEvent>& event) = 0;
    virtual void dispatchEvent(const MoxEvent& event) = 0;
    virtual void onTransactionCompleted() = 0;
    virtual void dispatchResponse(const MoxResponse& response) = 0;

    const MoxSessionLimits limits;

private:
    void scheduleHoldRelease();

    MoxEventList events;
    QSharedPointer<MoxEvent> currentEvent;
    QHash<const MoxEvent*, int> deferrals; // times each event was put back, this transaction
    MoxTransport* transport = nullptr;
    MoxSessionWorker worker;
    QTimer holdTimer;
};

} // namespace dravikclient
