#include "framework/mox/zmq_transport.h"

#include "framework/mox/mox_log.h"
#include "framework/mox/zmq_socket_waiter.h"

#include <QUuid>

#include <algorithm>
#include <cerrno>

namespace dravikclient {
namespace {

constexpr int ioThreads = 1;
constexpr int maxSockets = 1023;

// A terminated context ends the worker; any other failure is one message's.
void rethrowIfTerminated(const zmq::error_t& error) {
    if (error.num() == ETERM) throw;
}

// A pass reads at least one message, and a poll never waits without end.
MoxZmqTransportOptions sane(MoxZmqTransportOptions options) {
    options.maxMessagesPerPass = std::max<std::size_t>(options.maxMessagesPerPass, 1);
    options.pollPeriod = std::max(options.pollPeriod, std::chrono::milliseconds(0));
    return options;
}

} // namespace

ZmqTransport::ZmqTransport(const QString& endpoint, const MoxZmqTransportOptions& options)
    : endpoint(endpoint), options(sane(options)) {
    context.set(zmq::ctxopt::io_threads, ioThreads);
    context.set(zmq::ctxopt::max_sockets, maxSockets);
    controlSender = zmq::socket_t(context, zmq::socket_type::push);
    controlSender.set(zmq::sockopt::linger, 0);
}

ZmqTransport::~ZmqTransport() { stopWorker(); }

void ZmqTransport::startWorker() {
    if (!stopped.load()) return;
    if (worker.joinable()) worker.join(); // a worker that ended by itself
    // A fresh control sender per run: nothing of an earlier run's channel is left.
    zmq::socket_t sender(context, zmq::socket_type::push);
    sender.set(zmq::sockopt::linger, 0);
    std::string address = controlEndpoint;
    if (runs > 0) address += "-" + std::to_string(runs);
    sender.connect(address);
    ++runs;
    controlAddress = std::move(address);
    controlSender = std::move(sender);

    std::promise<void> ready;
    std::future<void> started = ready.get_future();
    worker = std::thread([this, ready = std::move(ready)]() mutable { run(ready); });
    try {
        started.get();
    } catch (...) {
        worker.join();
        throw;
    }
}

void ZmqTransport::stopWorker() noexcept {
    if (!worker.joinable()) return;
    if (!stopped.load()) {
        {
            const std::lock_guard lock(commandMutex);
            commands.push_front(quitCommand);
        }
        wakeWorker();
    }
    worker.join();
}

void ZmqTransport::requestSend() {
    {
        const std::lock_guard lock(commandMutex);
        commands.push_back(sendCommand);
    }
    // Woken while this thread still held the mutex, the worker would block
    // on it at once (on one core, two more switches per request); a worker
    // that takes the command before its wake-up byte arrives finds the byte
    // in a later pass with nothing to do.
    wakeWorker();
}

// The analysis cannot follow a try-lock held by std::unique_lock.
bool ZmqTransport::writeNow(const std::function<void(zmq::socket_t&)>& write) ARDO_NO_THREAD_SAFETY_ANALYSIS {
    const std::unique_lock<ArdoThreads::Mutex> lock(dealerMutex, std::try_to_lock);
    // Busy with a pass, or a command still waits that this request must not overtake.
    if (!lock.owns_lock() || !liveDealer || commandsQueued() != 0) return false;
    try {
        write(*liveDealer);
        // Using the socket may have taken the signal of its descriptor that
        // the idle worker waits on: when input is there, the worker hears it.
        if (liveDealer->get(zmq::sockopt::events) & ZMQ_POLLIN) wakeWorker();
    } catch (const std::exception& error) {
        qCWarning(moxLog, "Mox transport: a request was lost: %s", error.what());
    }
    return true;
}

void ZmqTransport::wakeWorker() {
    // A lost wake-up byte only delays the command: the worker looks at the
    // queue before every poll and at the end of every poll period.
    const std::uint8_t wakeUp = sendCommand;
    try {
        (void)controlSender.send(zmq::const_buffer(&wakeUp, 1), zmq::send_flags::dontwait);
    } catch (const zmq::error_t& error) {
        qCWarning(moxLog, "Mox transport: waking the worker failed: %s", error.what());
    }
}

std::size_t ZmqTransport::commandsQueued() {
    const std::lock_guard lock(commandMutex);
    return commands.size();
}

void ZmqTransport::run(std::promise<void>& ready) {
    std::optional<zmq::socket_t> dealer;
    std::optional<zmq::socket_t> controlReceiver;
    try {
        const QByteArray routingId = QUuid::createUuid().toString(QUuid::WithBraces).toUtf8();
        dealer.emplace(context, zmq::socket_type::dealer);
        dealer->set(zmq::sockopt::sndhwm, 0);
        dealer->set(zmq::sockopt::rcvhwm, 0);
        controlReceiver.emplace(context, zmq::socket_type::pull);
        dealer->set(zmq::sockopt::routing_id, zmq::const_buffer(routingId.constData(), routingId.size()));
        dealer->connect(endpoint.toUtf8().toStdString());
        dealer->set(zmq::sockopt::linger, 0);
        controlReceiver->bind(controlAddress);
        controlReceiver->set(zmq::sockopt::linger, 0);
    } catch (...) {
        ready.set_exception(std::current_exception());
        return;
    }
    stopped.store(false);
    ready.set_value();
    try {
        runPasses(*dealer, *controlReceiver);
    } catch (const std::exception& error) {
        qCWarning(moxLog, "Mox transport: the worker ends: %s", error.what());
    } catch (...) {
        qCWarning(moxLog, "Mox transport: the worker ends on an unknown error");
    }
    stopped.store(true);
}

void ZmqTransport::runPasses(zmq::socket_t& dealer, zmq::socket_t& controlReceiver) {
    constexpr std::size_t dealerIndex = 0;
    constexpr std::size_t controlIndex = 1;
    ZmqSocketWaiter waiter({dealer, controlReceiver});
    // Held for every pass; the waiter gives it back while it waits.
    ArdoThreads::MutexLock lock(dealerMutex);
    // The owner's thread writes on the DEALER only while this run is live.
    struct LiveDealer {
        zmq::socket_t*& live;
        ~LiveDealer() { live = nullptr; }
    };
    liveDealer = &dealer;
    const LiveDealer live{liveDealer};
    while (!stopped.load()) {
        const auto timeout = commandsQueued() != 0 ? std::chrono::milliseconds(0) : options.pollPeriod;
        std::uint32_t ready = 0;
        try {
            ready = waiter.wait(timeout, lock.Native());
        } catch (const zmq::error_t& error) {
            rethrowIfTerminated(error);
            continue;
        }
        if (ready & ZmqSocketWaiter::bit(dealerIndex)) {
            if (readInbound(dealer))
                waiter.foundWithoutInput(dealerIndex);
            else
                waiter.used(dealerIndex);
        }
        if (ready & ZmqSocketWaiter::bit(controlIndex)) {
            // Wake-up bytes carry nothing: the command queue says what to do.
            // One byte comes per command, so as many are taken as commands
            // wait (at least one): a read that finds none costs a system call.
            const std::size_t expected = std::max<std::size_t>(commandsQueued(), 1);
            zmq::message_t wakeUp;
            bool emptied = false;
            for (std::size_t taken = 0; taken < expected && !emptied; ++taken)
                emptied = !controlReceiver.recv(wakeUp, zmq::recv_flags::dontwait);
            if (emptied)
                waiter.foundWithoutInput(controlIndex);
            else
                waiter.used(controlIndex);
            // The owner may have used the DEALER meanwhile: it is asked again.
            waiter.used(dealerIndex);
        }
        if (carryOutCommands(dealer)) waiter.used(dealerIndex);
    }
}

bool ZmqTransport::readInbound(zmq::socket_t& dealer) {
    // The poll found the socket readable: a message is read before the
    // socket is asked whether another waits (each question costs a system call).
    for (std::size_t read = 0; read < options.maxMessagesPerPass; ++read) {
        if (read > 0 && !(dealer.get(zmq::sockopt::events) & ZMQ_POLLIN)) return true;
        try {
            receiveMessage(dealer);
        } catch (const zmq::error_t& error) {
            rethrowIfTerminated(error);
            qCWarning(moxLog, "Mox transport: receiving a message failed: %s", error.what());
        } catch (const std::exception& error) {
            qCWarning(moxLog, "Mox transport: a received message was dropped: %s", error.what());
        }
    }
    return false;
}

bool ZmqTransport::carryOutCommands(zmq::socket_t& dealer) {
    // The two queues trade their storage pass after pass, so a pass allocates nothing.
    std::deque<std::uint8_t>& taken = takenCommands;
    taken.clear();
    {
        const std::lock_guard lock(commandMutex);
        taken.swap(commands);
    }
    // Taken from the back: send commands in arrival order, the quit command
    // (at the front) after every request queued before it.
    bool quit = false;
    bool wrote = false;
    for (auto command = taken.rbegin(); command != taken.rend(); ++command) {
        if (*command == quitCommand) {
            quit = true;
            continue;
        }
        if (*command != sendCommand) continue;
        wrote = true;
        try {
            sendMessage(dealer);
        } catch (const zmq::error_t& error) {
            rethrowIfTerminated(error);
            qCWarning(moxLog, "Mox transport: a request was lost: %s", error.what());
        } catch (const std::exception& error) {
            qCWarning(moxLog, "Mox transport: a request was lost: %s", error.what());
        }
    }
    if (quit) stopped.store(true);
    return wrote;
}

} // namespace dravikclient
