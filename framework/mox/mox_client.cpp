#include "framework/mox/mox_client.h"

#include "framework/mox/mox_client_impl.h"

namespace dravikclient {

MoxClient::MoxClient(ActionDispatcher* dispatcher, QObject* parent)
    : QObject(parent), MoxSender(dispatcher), impl(new MoxClientImpl(dispatcher, parent)) {}

MoxClient::~MoxClient() { delete impl.data(); }

void MoxClient::addIncomingResponseHandler(const QUuid& id, const std::function<void(const MoxResponse&)>& handler) {
    impl->addIncomingResponseHandler(id, handler);
}

void MoxClient::addIncomingEventHandler(dravikcommon::MoxEventType type, const QLatin1String& name,
                                        const std::function<void(const MoxEvent&)>& handler) {
    impl->addIncomingEventHandler(type, name, handler);
}

void MoxClient::addIncomingEventHandler(const QString& key, const std::function<void(const MoxEvent&)>& handler) {
    impl->addIncomingEventHandler(key, handler);
}

void MoxClient::setTransactionCompletedCallback(const std::function<void()>& callback) {
    impl->setTransactionCompletedCallback(callback);
}

void MoxClient::setTransport(MoxTransport* transport) { impl->setTransport(transport); }

void MoxClient::start() { impl->start(); }

void MoxClient::stop() { impl->stop(); }

void MoxClient::send(MoxRequest&& request) const { impl->send(std::move(request)); }

bool MoxClient::waitFor(const QUuid& id) { return impl->waitFor(id); }

QByteArray MoxClient::getRawFromCache(const QUuid& id) const { return impl->getRawFromCache(id); }

const QByteArray& MoxClient::getRawFromCacheView(const QUuid& id) const { return impl->getRawFromCacheView(id); }

} // namespace dravikclient
