#pragma once
// A ZeroMQ worker: one thread of its own per running transport that alone
// uses the network socket (a DEALER connected to the endpoint), woken by the
// owner's thread through an in-process PUSH/PULL control channel.
//
// Threads and locks:
// - The owner's thread constructs, calls start, stop and requestSend, and
//   alone uses the control sender.
// - The worker thread alone uses the DEALER socket and the control receiver,
//   and calls receiveMessage and sendMessage.
// - commandMutex guards commands (written by the owner, taken by the worker);
//   takenCommands is the worker's alone.
// - stopped is atomic: written by the worker (and by stop once the worker
//   has ended), read by both.
#include "framework/mox/mox_transport.h"

#include <zmq.hpp>

#include <atomic>
#include <cstdint>
#include <deque>
#include <future>
#include <mutex>
#include <string>
#include <thread>

namespace dravikclient {

class ZmqTransport {
public:
    ZmqTransport(const QString& endpoint, const MoxZmqTransportOptions& options);
    virtual ~ZmqTransport();
    ZmqTransport(const ZmqTransport&) = delete;
    ZmqTransport& operator=(const ZmqTransport&) = delete;

    static constexpr const char* controlEndpoint = "inproc://moxclient-control";

protected:
    // Returns once the worker's sockets are ready; raises the worker's set-up
    // error or the control sender's connect error. A running worker is kept.
    void startWorker();
    // Carries out every queued command, then ends the worker and joins it.
    // Safe on a stopped transport and on a worker that ended by itself.
    void stopWorker() noexcept;
    // Queues one send command and wakes the worker.
    void requestSend();

    virtual void receiveMessage(zmq::socket_t& dealer) = 0;
    virtual void sendMessage(zmq::socket_t& dealer) = 0;

private:
    static constexpr std::uint8_t sendCommand = 'r';
    static constexpr std::uint8_t quitCommand = 'q';

    void run(std::promise<void>& ready);
    void runPasses(zmq::socket_t& dealer, zmq::socket_t& controlReceiver);
    // True when it stopped on finding no further message.
    bool readInbound(zmq::socket_t& dealer);
    // True when it wrote to the DEALER (or tried to).
    bool carryOutCommands(zmq::socket_t& dealer);
    std::size_t commandsQueued();
    void wakeWorker();

    std::atomic<bool> stopped{true};
    const QString endpoint;
    const MoxZmqTransportOptions options;
    zmq::context_t context;
    zmq::socket_t controlSender;
    std::mutex commandMutex;
    std::deque<std::uint8_t> commands;      // guarded by commandMutex
    std::deque<std::uint8_t> takenCommands; // the worker's, between passes
    std::thread worker;
    // The control channel's address of the current run: a closed receiver
    // leaves its address registered for a while, so a later run takes a
    // name of its own rather than connect to the closing one.
    std::string controlAddress;
    unsigned runs = 0;
};

} // namespace dravikclient
