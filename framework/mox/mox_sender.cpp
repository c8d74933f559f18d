#include "framework/mox/mox_sender.h"

namespace dravikclient {

MoxSender::MoxSender(ActionDispatcher* dispatcher) : dispatcher(dispatcher) {}
MoxSender::MoxSender(const MoxSender& other) = default;
MoxSender& MoxSender::operator=(const MoxSender& other) = default;
MoxSender::~MoxSender() = default;

void MoxSender::send(MoxRequest&& request, MoxPayload&& payload) const {
    request.hasData = 1;
    request.data = payload.toByteArray();
    send(std::move(request));
}

void MoxSender::configureTarget(MoxRequest& request, dravikcommon::MoxMethod method,
                                const QLatin1String& resource) const {
    request.method = method;
    request.target = resource;
    request.subTarget.clear();
}

void MoxSender::configureTarget(MoxRequest& request, dravikcommon::MoxMethod method, const QLatin1String& resource,
                                const QLatin1String& second) const {
    configureTarget(request, method, resource);
    request.subTarget = second;
}

void MoxSender::configureTarget(MoxRequest& request, dravikcommon::MoxMethod method, const QLatin1String& resource,
                                const QUuid& id) const {
    configureTarget(request, method, resource);
    request.subTarget = id.toString(QUuid::WithoutBraces);
}

void MoxSender::configureData(MoxRequest& request, const QByteArray& data) const {
    request.hasData = 1;
    request.data = data;
}

void MoxSender::configureData(MoxRequest& request) const { request.hasData = 1; }

QUuid MoxSender::configureResponse(MoxRequest& request) const {
    request.responseId = QUuid::createUuid();
    return request.responseId;
}

void MoxSender::fire(dravikcommon::MoxMethod method, const QLatin1String& resource, const QByteArray& data) const {
    MoxRequest request;
    configureTarget(request, method, resource);
    configureData(request, data);
    send(std::move(request));
}

void MoxSender::firePayload(dravikcommon::MoxMethod method, const QLatin1String& resource, MoxPayload&& payload) const {
    MoxRequest request;
    configureTarget(request, method, resource);
    send(std::move(request), std::move(payload));
}

} // namespace dravikclient
