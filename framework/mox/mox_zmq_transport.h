#pragma once
// The Mox transport over ZeroMQ: requests written by the owner's thread when
// the worker is idle, else queued there and written by the worker; responses
// and events read by the worker and handed to the installed callbacks.
//
// Threads and locks: requestMutex guards requests (pushed by the owner, taken
// by the worker, never held while writing to the network). callbackMutex
// guards the two callbacks: the worker holds it while it calls one, so a
// session that clears its callbacks is never called afterwards.
#include "framework/mox/zmq_transport.h"

#include <deque>
#include <mutex>

namespace dravikclient {

class MoxZmqTransport : public ZmqTransport, public MoxTransport {
public:
    MoxZmqTransport(const QString& endpoint, const MoxZmqTransportOptions& options);
    ~MoxZmqTransport() override;

    void send(MoxRequest&& request) override;
    void setResponseCallback(ResponseCallback callback) override;
    void setEventCallback(EventCallback callback) override;
    void start() override;
    void stop() override;

private:
    void receiveMessage(zmq::socket_t& dealer) override;
    void sendMessage(zmq::socket_t& dealer) override;

    std::mutex requestMutex;
    std::deque<MoxRequest> requests; // newest at the front; guarded by requestMutex
    std::mutex callbackMutex;
    ResponseCallback responseCallback; // guarded by callbackMutex
    EventCallback eventCallback;       // guarded by callbackMutex
};

} // namespace dravikclient
