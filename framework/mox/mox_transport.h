#pragma once
// The transport that carries Mox messages between the client and one Mox
// service, and the factory of the ZeroMQ transport. No ZeroMQ header here.
//
// Thread safety: send, start and stop are called from one thread at a time
// (the owner's); the callbacks are installed before start and are called on
// the transport's worker thread.
#include "framework/mox/mox_messages.h"

#include <QSharedPointer>
#include <QString>

#include <chrono>
#include <cstddef>
#include <functional>

namespace dravikclient {

class DRAVIKCLIENT_MOX_EXPORT MoxTransport {
public:
    using ResponseCallback = std::function<void(const QSharedPointer<MoxResponse>&)>;
    using EventCallback = std::function<void(const QSharedPointer<MoxEvent>&)>;

    MoxTransport() = default;
    MoxTransport(const MoxTransport&) {}
    MoxTransport& operator=(const MoxTransport&) { return *this; }
    virtual ~MoxTransport();

    // Writes a request at once when the worker is idle, else queues it for
    // the worker. Never blocks, on the network or on a busy worker.
    virtual void send(MoxRequest&& request) = 0;
    virtual void setResponseCallback(ResponseCallback callback) = 0;
    virtual void setEventCallback(EventCallback callback) = 0;
    // Starts the worker and returns once its sockets are ready; raises the
    // worker's set-up error (for instance a malformed endpoint).
    virtual void start() = 0;
    // Writes the requests still queued, ends the worker and waits for it.
    virtual void stop() = 0;
};

// Tuning of the ZeroMQ transport; production uses the defaults.
struct MoxZmqTransportOptions {
    // Longest wait of the worker for input before it looks at its state again.
    std::chrono::milliseconds pollPeriod{10000};
    // Inbound messages read in one pass before queued commands are carried
    // out, so a flood from the service cannot hold off requests or stop.
    std::size_t maxMessagesPerPass = 256;
};

// A transport to the service at endpoint (a ZeroMQ endpoint text); nothing is
// connected until start. Raises zmq::error_t when the context or the control
// socket cannot be made.
DRAVIKCLIENT_MOX_EXPORT QSharedPointer<MoxTransport> moxCreateZmqTransport(const QString& endpoint);
DRAVIKCLIENT_MOX_EXPORT QSharedPointer<MoxTransport> moxCreateZmqTransport(const QString& endpoint,
                                                                           const MoxZmqTransportOptions& options);

} // namespace dravikclient
