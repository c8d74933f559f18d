#include "framework/mox/mox_session.h"

#include "framework/mox/mox_log.h"

#include <QMutexLocker>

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

void MoxSessionWorker::setTransport(MoxTransport* newTransport) { transport = newTransport; }

void MoxSessionWorker::start() {
    if (!transport || started) return;
    transport->setResponseCallback([this](const QSharedPointer<MoxResponse>& response) { receiveResponse(response); });
    transport->setEventCallback([this](const QSharedPointer<MoxEvent>& event) { receiveEvent(event); });
    transport->start();
    started = true;
}

void MoxSessionWorker::stop() {
    if (!transport) return;
    transport->stop();
    started = false;
}

// The transport outlives the session; its worker must not call into a
// destroyed one. The transport holds its callback lock while calling, so
// once this returns no callback runs.
void MoxSessionWorker::detachTransport() {
    if (!transport) return;
    transport->setResponseCallback({});
    transport->setEventCallback({});
}

QSharedPointer<dravikcommon::Transaction> MoxSessionWorker::takeTransaction() {
    const QMutexLocker lock(&mutex);
    return std::exchange(transaction, QSharedPointer<dravikcommon::Transaction>::create());
}

std::chrono::milliseconds MoxSessionWorker::releaseOverdueResponses() {
    const QMutexLocker lock(&mutex);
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
    for (const HeldResponse& held : responses) emit onResponse(held.response);
}

void MoxSessionWorker::receiveResponse(const QSharedPointer<MoxResponse>& response) {
    if (!inTransaction) {
        emit onResponse(response);
        return;
    }
    bool first = false;
    {
        const QMutexLocker lock(&mutex);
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
    const QMutexLocker lock(&mutex);
    if (pendingEvents.size() >= limits.maxPendingEvents) pendingEvents = compactEvents(pendingEvents);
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
    const QMutexLocker lock(&mutex);
    MoxEventList& collected = transaction->events;
    collected.append(std::exchange(pendingEvents, {}));
    overflowLogged = false;
    // Transactions the owner has not taken yet pile up here: keep them bounded too.
    if (collected.size() > limits.maxPendingEvents) collected = compactEvents(collected);
    if (collected.size() > limits.maxPendingEvents) {
        qCWarning(moxLog, "Mox client: %lld events not yet dispatched; the newest dropped",
                  static_cast<long long>(collected.size() - limits.maxPendingEvents));
        collected.resize(limits.maxPendingEvents);
    }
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

void MoxSession::onResponse(QSharedPointer<dravikclient::MoxResponse> response) {
    if (response) callGuarded("a response handler", [&] { dispatchResponse(*response); });
}

void MoxSession::onEventTransactionCompleted() {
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
