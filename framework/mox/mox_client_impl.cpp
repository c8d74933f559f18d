#include "framework/mox/mox_client_impl.h"

#include "framework/mox/mox_log.h"

namespace dravikclient {

MoxClientImpl::MoxClientImpl(ActionDispatcher* dispatcher, QObject* parent, const MoxSessionLimits& limits)
    : MoxSession(parent, limits), dispatcher(dispatcher) {}

MoxClientImpl::~MoxClientImpl() = default;

void MoxClientImpl::addIncomingResponseHandler(const QUuid& id, const ResponseHandler& handler) {
    responseHandlers.insert(id, handler);
}

void MoxClientImpl::addIncomingEventHandler(dravikcommon::MoxEventType type, const QLatin1String& name,
                                            const EventHandler& handler) {
    addIncomingEventHandler(moxEventKey(static_cast<std::uint8_t>(type), name), handler);
}

void MoxClientImpl::addIncomingEventHandler(const QString& key, const EventHandler& handler) {
    eventHandlers.insert(key, handler);
}

void MoxClientImpl::setTransactionCompletedCallback(const std::function<void()>& callback) {
    transactionCompletedCallback = callback;
}

void MoxClientImpl::onTransactionStarted() {}

void MoxClientImpl::updateCache(const QSharedPointer<MoxEvent>& event) {
    const std::uint8_t type = typeCode(*event);
    if (type == removalType) {
        eventCache.remove(event->id);
        return;
    }
    if (!isStateType(type)) return;
    const auto found = eventCache.find(event->id);
    if (found != eventCache.end()) {
        *found = event;
        return;
    }
    if (eventCache.size() >= limits.maxCachedEntities) {
        if (!std::exchange(cacheFullLogged, true))
            qCWarning(moxLog, "Mox client: the event cache holds %lld entities; further entities are not cached",
                      static_cast<long long>(eventCache.size()));
        return;
    }
    eventCache.insert(event->id, event);
}

void MoxClientImpl::dispatchEvent(const MoxEvent& event) {
    const QString key = moxEventKey(typeCode(event), event.target);
    const auto found = eventHandlers.constFind(key);
    if (found == eventHandlers.cend()) return;
    if (!*found) {
        qCWarning(moxLog, "Mox client: the handler of %s is empty", qUtf8Printable(key));
        return;
    }
    (*found)(event);
}

void MoxClientImpl::onTransactionCompleted() {
    if (transactionCompletedCallback) transactionCompletedCallback();
}

void MoxClientImpl::dispatchResponse(const MoxResponse& response) {
    const auto found = responseHandlers.find(response.responseId);
    if (found == responseHandlers.end()) return;
    // Taken out before the call: called at most once, even when it fails.
    const ResponseHandler handler = std::move(*found);
    responseHandlers.erase(found);
    if (!handler) {
        qCWarning(moxLog, "Mox client: the response handler of %s is empty",
                  qUtf8Printable(response.responseId.toString()));
        return;
    }
    handler(response);
}

QByteArray MoxClientImpl::getRawFromCache(const QUuid& id) const { return getRawFromCacheView(id); }

const QByteArray& MoxClientImpl::getRawFromCacheView(const QUuid& id) const {
    const auto found = eventCache.constFind(id);
    return found == eventCache.cend() ? emptyData : (*found)->data;
}

} // namespace dravikclient
