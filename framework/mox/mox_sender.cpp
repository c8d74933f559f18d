#include "framework/mox/mox_sender.h"

#include <QRandomGenerator>

#include <array>

namespace dravikclient {
namespace {

// A random (version 4) QUuid from the seeded global generator.
// QUuid::createUuid asks the processor's seed source for every one, about
// 2 us here, once per request; a response id need only be unique among the
// requests a client has in flight, and only the service sees it.
QUuid newResponseId() {
    std::array<quint32, 4> words{};
    QRandomGenerator::global()->fillRange(words.data(), words.size());
    QByteArray bytes(reinterpret_cast<const char*>(words.data()), sizeof words);
    bytes[6] = static_cast<char>((bytes[6] & 0x0f) | 0x40); // version 4: random
    bytes[8] = static_cast<char>((bytes[8] & 0x3f) | 0x80); // the standard variant
    return QUuid::fromRfc4122(bytes);
}

} // namespace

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
    request.responseId = newResponseId();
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
