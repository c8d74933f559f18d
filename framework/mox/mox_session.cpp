#include "framework/mox/mox_session.h"

#include "framework/mox/mox_log.h"

namespace dravikclient {
namespace {

// Handlers are the program's code: a failure in one is logged and dropped so
// that it never reaches Qt's event loop.
template <typename Call>
void callGuarded(const char* what, Call&& call) {
    try {
        call();
    } catch (const std::exception& error) {
        qCWarning(moxLog, "Mox client: %s failed: %s", what, error.what());
    } catch (...) {
        qCWarning(moxLog, "Mox client: %s failed", what);
    }
}

void registerMetaTypes() {
    static const int responseType =
        qRegisterMetaType<QSharedPointer<MoxResponse>>("QSharedPointer<dravikclient::MoxResponse>");
    Q_UNUSED(responseType);
}

} // namespace

MoxSessionWorker::MoxSessionWorker(const MoxSessionLimits& limits)
    : limits(limits), transaction(QSharedPointer<dravikcommon::Transaction>::create()) {}

MoxSessionWorker::~MoxSessionWorker() { detachTransport(); }

void MoxSessionWorker::setTransport(MoxTransport* newTransport) {
    // A replaced transport may already be gone (its owner releases it before
    // handing over the next), so it is never called again; releasing it stops
    // its worker.
    if (newTransport != callbacksIn) callbacksIn = nullptr;
    transport = newTransport;
}

void MoxSessionWorker::start() {
    if (!transport || started) return;
    transport->setResponseCallback([this](const QSharedPointer<MoxResponse>& response) { receiveResponse(response); });
    transport->setEventCallback([this](const QSharedPointer<MoxEvent>& event) { receiveEvent(event); });
    callbacksIn = transport;
    transport->start();
    started = true;
}

void MoxSessionWorker::stop() {
    if (!transport) return;
    transport->stop();
    started = false;
    detachTransport();
}

// The transport's worker must not call into a destroyed session. The
// transport holds its callback lock while calling, so once this returns no
// callback runs. After stop nothing refers to the transport any more, so a
// stopped session may outlive it.
void MoxSessionWorker::detachTransport() {
    if (!callbacksIn) return;
    callbacksIn->setResponseCallback({});
    callbacksIn->setEventCallback({});
    callbacksIn = nullptr;
}

QSharedPointer<dravikcommon::Transaction> MoxSessionWorker::takeTransaction() {
    const std::lock_guard lock(mutex);
    return std::exchange(transaction, QSharedPointer<dravikcommon::Transaction>::create());
}

std::chrono::milliseconds MoxSessionWorker::releaseOverdueResponses() {
    const std::lock_guard lock(mutex);
    const Clock::time_point now = Clock::now();
    QList<HeldResponse> due;
    while (!heldResponses.isEmpty() && now - heldResponses.front().since >= limits.responseHoldLimit)
        due.append(heldResponses.takeFirst());
    if (!due.isEmpty()) {
        qCWarning(moxLog, "Mox client: %lld response(s) delivered before their transaction closed",
                  static_cast<long long>(due.size()));
        emitResponses(due);
    }
    if (heldResponses.isEmpty()) return std::chrono::milliseconds(-1);
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(now - heldResponses.front().since);
    return limits.responseHoldLimit - waited;
}

void MoxSessionWorker::emitResponses(const QList<HeldResponse>& responses) {
    if (responses.isEmpty()) return;
    releaseHandOver();
    for (const HeldResponse& held : responses) emit onResponse(held.response);
}

void MoxSessionWorker::releaseHandOver() { handOvers.fetch_add(1, std::memory_order_release); }

void MoxSessionWorker::receiveResponse(const QSharedPointer<MoxResponse>& response) {
    if (!inTransaction) {
        releaseHandOver();
        emit onResponse(response);
        return;
    }
    bool first = false;
    {
        const std::lock_guard lock(mutex);
        heldResponses.append({response, Clock::now()});
        first = heldResponses.size() == 1;
        if (heldResponses.size() > limits.maxHeldResponses) {
            qCWarning(moxLog, "Mox client: too many responses held behind an open transaction; delivered now");
            emitResponses(std::exchange(heldResponses, {}));
            return;
        }
    }
    if (first) emit responseHeld();
}

void MoxSessionWorker::receiveEvent(const QSharedPointer<MoxEvent>& event) {
    if (isTransactionMarker(*event)) {
        const std::uint8_t type = typeCode(*event);
        if (type == transactionOpenType)
            inTransaction = true;
        else if (type == transactionCloseType)
            closeTransaction();
        return;
    }
    const std::lock_guard lock(mutex);
    // Folding superseded states makes room; once that no longer frees half
    // the bound, it is not tried again this transaction, so a flood of
    // distinct entities costs no walk over the whole list per event.
    if (pendingEvents.size() >= limits.maxPendingEvents && !compactionExhausted) {
        pendingEvents = compactEvents(pendingEvents);
        compactionExhausted = pendingEvents.size() * 2 > limits.maxPendingEvents;
    }
    if (pendingEvents.size() >= limits.maxPendingEvents) {
        if (!std::exchange(overflowLogged, true))
            qCWarning(moxLog, "Mox client: more than %lld events in one transaction; further events dropped",
                      static_cast<long long>(limits.maxPendingEvents));
        return;
    }
    pendingEvents.append(event);
}

void MoxSessionWorker::closeTransaction() {
    inTransaction = false;
    const std::lock_guard lock(mutex);
    MoxEventList& collected = transaction->events;
    collected.append(std::exchange(pendingEvents, {}));
    overflowLogged = false;
    compactionExhausted = false;
    // Transactions the owner has not taken yet pile up here: keep them bounded too.
    if (collected.size() > limits.maxPendingEvents) collected = compactEvents(collected);
    if (collected.size() > limits.maxPendingEvents) {
        qCWarning(moxLog, "Mox client: %lld events not yet dispatched; the newest dropped",
                  static_cast<long long>(collected.size() - limits.maxPendingEvents));
        collected.resize(limits.maxPendingEvents);
    }
    releaseHandOver();
    emit onEventTransactionCompleted();
    emitResponses(std::exchange(heldResponses, {}));
}

MoxSession::MoxSession(QObject* parent, const MoxSessionLimits& limits)
    : QObject(parent), limits(limits), worker(limits) {
    registerMetaTypes();
    connect(&worker, &MoxSessionWorker::onResponse, this, &MoxSession::onResponse, Qt::QueuedConnection);
    connect(&worker, &MoxSessionWorker::onEventTransactionCompleted, this, &MoxSession::onEventTransactionCompleted,
            Qt::QueuedConnection);
    connect(&worker, &MoxSessionWorker::responseHeld, this, &MoxSession::scheduleHoldRelease, Qt::QueuedConnection);
    holdTimer.setSingleShot(true);
    connect(&holdTimer, &QTimer::timeout, this, [this] {
        const std::chrono::milliseconds next = worker.releaseOverdueResponses();
        if (next.count() >= 0) holdTimer.start(next);
    });
}

MoxSession::~MoxSession() = default;

void MoxSession::setTransport(MoxTransport* newTransport) {
    transport = newTransport;
    worker.setTransport(newTransport);
}

void MoxSession::start() { worker.start(); }

void MoxSession::stop() { worker.stop(); }

void MoxSession::send(MoxRequest&& request) const {
    if (transport) transport->send(std::move(request));
}

bool MoxSession::waitFor(const QUuid& id) {
    if (!currentEvent) return false;
    const bool pending =
        std::any_of(events.cbegin(), events.cend(), [&id](const QSharedPointer<MoxEvent>& e) { return e->id == id; });
    if (!pending) return false;
    int& times = deferrals[currentEvent.data()];
    if (times >= limits.maxDeferrals) {
        qCWarning(moxLog, "Mox client: an event of %s was put back %d times; it is handled now",
                  qUtf8Printable(currentEvent->target), times);
        return false;
    }
    ++times;
    events.append(currentEvent);
    return true;
}

void MoxSession::onResponse(const QSharedPointer<dravikclient::MoxResponse>& response) {
    worker.acquireHandOver();
    if (response) callGuarded("a response handler", [&] { dispatchResponse(*response); });
}

void MoxSession::onEventTransactionCompleted() {
    worker.acquireHandOver();
    const QSharedPointer<dravikcommon::Transaction> taken = worker.takeTransaction();
    if (taken->events.isEmpty()) return;
    callGuarded("the transaction start", [&] { onTransactionStarted(); });
    events = compactEvents(taken->events);
    for (const QSharedPointer<MoxEvent>& event : std::as_const(events))
        callGuarded("a cache update", [&] { updateCache(event); });
    deferrals.clear();
    while (!events.isEmpty()) {
        currentEvent = events.takeFirst();
        callGuarded("an event handler", [&] { dispatchEvent(*currentEvent); });
    }
    currentEvent.reset();
    deferrals.clear();
    callGuarded("the transaction-completed callback", [&] { onTransactionCompleted(); });
}

void MoxSession::scheduleHoldRelease() {
    if (!holdTimer.isActive()) holdTimer.start(limits.responseHoldLimit);
}

} // namespace dravikclient
