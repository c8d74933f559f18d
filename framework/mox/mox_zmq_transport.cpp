/*
 * Connects the owner's requests and callbacks to the worker of ZmqTransport. send offers a request
 * to writeNow and, if that declines, queues it and calls requestSend; sendMessage later writes the
 * oldest queued one. receiveMessage reads one message and runs its callback under callbackMutex.
 * No method here takes both mutexes.
 */
#include "framework/mox/mox_zmq_transport.h"

#include "framework/mox/mox_log.h"
#include "framework/mox/mox_wire.h"

namespace dravikclient {

Q_LOGGING_CATEGORY(moxLog, "dravikclient.mox")

MoxTransport::~MoxTransport() = default;

MoxZmqTransport::MoxZmqTransport(const QString& endpoint, const MoxZmqTransportOptions& options)
    : ZmqTransport(endpoint, options) {}

// The worker calls into this object: it ends before the queues and callbacks go.
MoxZmqTransport::~MoxZmqTransport() { stopWorker(); }

void MoxZmqTransport::send(MoxRequest&& request) {
    // The lambda only borrows the request, so it is still whole for the queue when writeNow
    // returns false.
    if (writeNow([&request](zmq::socket_t& dealer) { writeMessage(dealer, request); })) return;
    {
        const std::lock_guard lock(requestMutex);
        requests.push_front(std::move(request));
    }
    requestSend();
}

void MoxZmqTransport::setResponseCallback(ResponseCallback callback) {
    // Waits for a running callback to finish. Calling this from inside a callback would lock the
    // same non-recursive mutex twice.
    const std::lock_guard lock(callbackMutex);
    responseCallback = std::move(callback);
}

void MoxZmqTransport::setEventCallback(EventCallback callback) {
    const std::lock_guard lock(callbackMutex);
    eventCallback = std::move(callback);
}

void MoxZmqTransport::start() { startWorker(); }

void MoxZmqTransport::stop() { stopWorker(); }

void MoxZmqTransport::sendMessage(zmq::socket_t& dealer) {
    std::optional<MoxRequest> request;
    {
        const std::lock_guard lock(requestMutex);
        if (requests.empty()) return;
        // The back is the oldest: after A and then B are pushed at the front, A is taken first.
        request.emplace(std::move(requests.back()));
        requests.pop_back();
    }
    writeMessage(dealer, *request);
}

void MoxZmqTransport::receiveMessage(zmq::socket_t& dealer) {
    // Held across the whole read because readMessage calls the callbacks itself.
    const std::lock_guard lock(callbackMutex);
    const MoxReadResult result = readMessage(dealer, responseCallback, eventCallback);
    if (result == MoxReadResult::Malformed)
        qCWarning(moxLog, "Mox transport: a malformed message from the service was dropped");
    else if (result == MoxReadResult::UnknownKind)
        qCDebug(moxLog, "Mox transport: a message of a kind the client does not take was dropped");
}

QSharedPointer<MoxTransport> moxCreateZmqTransport(const QString& endpoint) {
    return moxCreateZmqTransport(endpoint, MoxZmqTransportOptions());
}

QSharedPointer<MoxTransport> moxCreateZmqTransport(const QString& endpoint, const MoxZmqTransportOptions& options) {
    return QSharedPointer<MoxZmqTransport>::create(endpoint, options);
}

} // namespace dravikclient
