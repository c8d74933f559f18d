#pragma once
// A ZeroMQ worker: one thread of its own per running transport that alone
// uses the network socket (a DEALER connected to the endpoint), woken by the
// owner's thread through an in-process PUSH/PULL control channel.
//
// Threads and locks:
// - The owner's thread constructs, calls start, stop and requestSend, and
//   alone uses the control sender.
// - The worker thread alone uses the control receiver and calls
//   receiveMessage and sendMessage.
// - dealerMutex guards the DEALER socket (liveDealer): the worker holds it
//   for each pass and gives it back only while it waits, so the owner's
//   thread, which only tries it, writes a request at once when the worker is
//   idle and no command waits (a wake-up of the worker less per request),
//   else queues it. Lock order: dealerMutex before commandMutex.
// - commandMutex guards commands (written by the owner, taken by the worker);
//   takenCommands is the worker's alone.
// - stopped is atomic: written by the worker (and by stop once the worker
//   has ended), read by both.
#include "common/thread_annotations.h"
#include "framework/mox/mox_transport.h"

#include <zmq.hpp>

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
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
    // Owner's thread: runs write on the DEALER when the worker waits idle
    // with no command queued, and returns true; false when the request is
    // to be queued instead. A failing write is logged: the request is lost.
    bool writeNow(const std::function<void(zmq::socket_t&)>& write) ARDO_EXCLUDES(dealerMutex);

    virtual void receiveMessage(zmq::socket_t& dealer) = 0;
    virtual void sendMessage(zmq::socket_t& dealer) = 0;

private:
    static constexpr std::uint8_t sendCommand = 'r';
    static constexpr std::uint8_t quitCommand = 'q';

    void run(std::promise<void>& ready);
    void runPasses(zmq::socket_t& dealer, zmq::socket_t& controlReceiver) ARDO_EXCLUDES(dealerMutex);
    // True when it stopped on finding no further message.
    bool readInbound(zmq::socket_t& dealer) ARDO_REQUIRES(dealerMutex);
    // True when it wrote to the DEALER (or tried to).
    bool carryOutCommands(zmq::socket_t& dealer) ARDO_REQUIRES(dealerMutex);
    std::size_t commandsQueued();
    void wakeWorker();

    std::atomic<bool> stopped{true};
    const QString endpoint;
    const MoxZmqTransportOptions options;
    zmq::context_t context;
    zmq::socket_t controlSender;
    ArdoThreads::Mutex dealerMutex;
    zmq::socket_t* liveDealer ARDO_GUARDED_BY(dealerMutex) = nullptr; // the running worker's, else null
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
