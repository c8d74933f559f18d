#include "gateway/comm/tessel_device_discovery.h"

#include "gateway/comm/endpoint.h"
#include "protocol/messages/discovery_messages.h"
#include "protocol/messages/factory.h"
#include "protocol/model/comm_log.h"
#include "protocol/model/keypanel_types.h"

#include <Poco/Exception.h>
#include <Poco/Net/NetworkInterface.h>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/udp.hpp>
#include <boost/asio/post.hpp>

#include <array>
#include <atomic>
#include <condition_variable>
#include <iostream>
#include <mutex>
#include <thread>

namespace ArdoComm {
namespace {

namespace asio = boost::asio;
using asio::ip::udp;
using Bytes = std::shared_ptr<const std::vector<std::uint8_t>>;

template <typename Message>
Bytes probeFrame() {
    Message probe;
    probe.Serialize();
    return std::make_shared<const std::vector<std::uint8_t>>(probe.bytes());
}

void OnSendComplete(const boost::system::error_code& error, const udp::endpoint& target) {
    if (error) {
        Tessel::commLog(Tessel::CommLogLevel::Error,
                        "Discovery: Sending message async failed! (Target=" + target.address().to_string() + ":" +
                            std::to_string(target.port()) + ", Error=" + error.message() + ")\n");
    }
}

/// A finished-flag beside each short-lived sender thread, so finished ones
/// are joined before new ones start.
struct SenderThread {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> done = std::make_shared<std::atomic<bool>>(false);
};

} // namespace

struct TesselDeviceDiscovery::Io {
    asio::io_context context;

    // Listener thread only.
    std::shared_ptr<udp::socket> socket;
    udp::endpoint senderEndpoint;
    std::array<std::uint8_t, 1024> receiveBuffer{};

    // Owner thread only.
    std::thread listenerThread;
    std::thread pollThread;
    std::vector<SenderThread> senderThreads;

    // Guarded by readyMutex; readyCondition wakes every wait on a change.
    mutable std::mutex readyMutex;
    std::condition_variable readyCondition;
    bool listenerReady = false;
    bool listenerRunning = false; // started and not yet ended
    bool stopping = false;

    std::atomic<bool> polling{false};

    void StartReceive(TesselDeviceDiscovery& owner);
};

TesselDeviceDiscovery::TesselDeviceDiscovery(DiscoverySettings settings)
    : settings_(settings), io_(std::make_unique<Io>()) {}

TesselDeviceDiscovery::~TesselDeviceDiscovery() {
    try {
        {
            std::lock_guard lock(io_->readyMutex);
            io_->stopping = true;
        }
        io_->readyCondition.notify_all();
        io_->context.stop();
        JoinThreads();
    } catch (const std::exception& e) {
        Tessel::commLog(Tessel::CommLogLevel::Warning,
                        std::string("TesselDeviceDiscovery cleanup exception: ") + e.what() + ")\n");
    }
}

bool TesselDeviceDiscovery::IsPolling() const { return io_->polling; }

bool TesselDeviceDiscovery::IsListening() const {
    std::lock_guard lock(io_->readyMutex);
    return io_->listenerReady;
}

void TesselDeviceDiscovery::Start() {
    Tessel::commLog(Tessel::CommLogLevel::Debug, "Discovery starting...\n");
    EnsureListener();
    if (io_->polling.exchange(true)) {
        return;
    }
    if (io_->pollThread.joinable()) {
        io_->pollThread.join();
    }
    io_->pollThread = std::thread([this] { RunProbeCycle(); });
}

void TesselDeviceDiscovery::DiscoverAddresses(std::vector<std::uint32_t> addresses) {
    Tessel::commLog(Tessel::CommLogLevel::Debug, "Discovery starting...\n");
    EnsureListener();
    std::erase_if(io_->senderThreads, [](SenderThread& sender) {
        if (!*sender.done) {
            return false;
        }
        sender.thread.join();
        return true;
    });
    SenderThread sender;
    sender.thread = std::thread([this, addresses = std::move(addresses), done = sender.done] {
        if (WaitListenerReady(settings_.listenerReadyTimeout)) {
            SendWexamDiscovery(addresses);
        } else {
            Tessel::commLog(Tessel::CommLogLevel::Warning, "WexamDiscovery: cancelled: listen thread not ready\n");
        }
        *done = true;
    });
    io_->senderThreads.push_back(std::move(sender));
}

void TesselDeviceDiscovery::Stop() {
    try {
        {
            std::lock_guard lock(io_->readyMutex);
            io_->stopping = true;
        }
        io_->readyCondition.notify_all();
        io_->context.stop();
    } catch (const std::exception& e) {
        Tessel::commLog(Tessel::CommLogLevel::Warning,
                        std::string("TesselDeviceDiscovery::Stop() exception: ") + e.what() + ")\n");
    }
    try {
        JoinThreads();
    } catch (const std::exception& e) {
        Tessel::commLog(Tessel::CommLogLevel::Warning,
                        std::string("TesselDeviceDiscovery::Stop() exception: ") + e.what() + ")\n");
    }
    io_->context.restart();
    {
        std::lock_guard lock(io_->readyMutex);
        io_->stopping = false;
    }
    Tessel::commLog(Tessel::CommLogLevel::Debug, "Discovery stopped.\n");
}

void TesselDeviceDiscovery::JoinThreads() {
    if (io_->listenerThread.joinable()) {
        io_->listenerThread.join();
    }
    if (io_->pollThread.joinable()) {
        io_->pollThread.join();
    }
    for (auto& sender : io_->senderThreads) {
        sender.thread.join();
    }
    io_->senderThreads.clear();
}

void TesselDeviceDiscovery::EnsureListener() {
    {
        std::lock_guard lock(io_->readyMutex);
        if (io_->listenerRunning) {
            return; // bound, or still binding: joining it here would wait for a Stop
        }
        io_->listenerRunning = true;
    }
    if (io_->listenerThread.joinable()) {
        io_->listenerThread.join(); // it has ended
    }
    io_->listenerThread = std::thread([this] { RunListener(); });
}

bool TesselDeviceDiscovery::WaitListenerReady(std::chrono::milliseconds timeout) {
    std::unique_lock lock(io_->readyMutex);
    io_->readyCondition.wait_for(lock, timeout, [this] { return io_->listenerReady || io_->stopping; });
    return io_->listenerReady && !io_->stopping;
}

void TesselDeviceDiscovery::RunListener() {
    try {
        auto socket = std::make_shared<udp::socket>(io_->context);
        socket->open(udp::v4());
        socket->set_option(asio::socket_base::reuse_address(true));
        socket->bind(udp::endpoint(asio::ip::address_v4::any(), settings_.replyPort));
        io_->socket = std::move(socket);
        io_->StartReceive(*this);
        Tessel::commLog(Tessel::CommLogLevel::Debug, "Discovery: Listener signaling ready\n");
        {
            std::lock_guard lock(io_->readyMutex);
            io_->listenerReady = true;
        }
        io_->readyCondition.notify_all();
        io_->context.run();
    } catch (const std::exception& e) {
        std::cerr << e.what() << std::endl;
    }
    if (io_->socket) {
        boost::system::error_code ignored;
        io_->socket->shutdown(udp::socket::shutdown_both, ignored);
        io_->socket->close(ignored);
        io_->socket.reset();
    }
    {
        std::lock_guard lock(io_->readyMutex);
        io_->listenerReady = false;
        io_->listenerRunning = false;
    }
    io_->readyCondition.notify_all();
    Tessel::commLog(Tessel::CommLogLevel::Debug, "Discovery: Listener ended\n");
}

void TesselDeviceDiscovery::Io::StartReceive(TesselDeviceDiscovery& owner) {
    // The handler keeps its socket: a completion left over from before a
    // restart finds another socket in place and ends its chain.
    socket->async_receive_from(
        asio::buffer(receiveBuffer), senderEndpoint,
        [this, &owner, chain = socket](const boost::system::error_code& error, std::size_t length) {
            if (chain != socket || error == asio::error::operation_aborted) {
                return;
            }
            if (error) {
                Tessel::commLog(Tessel::CommLogLevel::Error, "Discovery receive failed! (" + error.message() + ")\n");
            } else if (senderEndpoint.address().is_v4()) {
                owner.ProcessDiscoveryReply(senderEndpoint.address().to_v4().to_uint(), receiveBuffer.data(), length);
            }
            StartReceive(owner); // one bad datagram or error does not end listening
        });
}

void TesselDeviceDiscovery::RunProbeCycle() {
    if (!WaitListenerReady(settings_.listenerReadyTimeout)) {
        Tessel::commLog(Tessel::CommLogLevel::Debug, "Discovery: Poll cancelled: listen thread not ready\n");
    } else {
        Tessel::commLog(Tessel::CommLogLevel::Debug, "Discovery: Poll start\n");
        SendNetworkBroadcast();
        std::unique_lock lock(io_->readyMutex);
        while (!io_->readyCondition.wait_for(lock, settings_.pollInterval, [this] { return io_->stopping; })) {
            lock.unlock();
            SendNetworkBroadcast();
            lock.lock();
        }
    }
    io_->polling = false;
    Tessel::commLog(Tessel::CommLogLevel::Debug, "Discovery: Poll ended\n");
}

void TesselDeviceDiscovery::SendNetworkBroadcast() {
    Tessel::commLog(Tessel::CommLogLevel::Debug, "Discovery: Sending NetworkBroadcast\n");
    const Bytes frame = probeFrame<Tessel::Message::NetworkBroadcast>();
    Poco::Net::NetworkInterface::List interfaces;
    try {
        interfaces = Poco::Net::NetworkInterface::list(true, true);
    } catch (const Poco::Exception& e) {
        Tessel::commLog(Tessel::CommLogLevel::Error,
                        "Discovery: Unable to list network interfaces (" + e.displayText() + ")\n");
        return;
    }
    const udp::endpoint target(asio::ip::address_v4::broadcast(), settings_.probePort);
    for (const auto& entry : interfaces) {
        if (entry.isLoopback() || !entry.isUp() || entry.address().family() != Poco::Net::IPAddress::IPv4) {
            continue;
        }
        const std::string source = entry.address().toString();
        try {
            auto socket = std::make_shared<udp::socket>(io_->context);
            socket->open(udp::v4());
            socket->set_option(asio::socket_base::broadcast(true));
            socket->set_option(asio::socket_base::reuse_address(true));
            socket->bind(udp::endpoint(asio::ip::make_address_v4(source), 0));
            // The handler owns the socket, so it closes only once its send completed.
            socket->async_send_to(asio::buffer(*frame), target,
                                  [socket, frame, target](const boost::system::error_code& error, std::size_t) {
                                      OnSendComplete(error, target);
                                      boost::system::error_code ignored;
                                      socket->close(ignored);
                                  });
        } catch (const std::exception& e) {
            // One interface that cannot send does not keep the others from it.
            Tessel::commLog(Tessel::CommLogLevel::Error,
                            "Discovery: Unable to broadcast from " + source + " (" + std::string(e.what()) + ")\n");
        }
    }
}

void TesselDeviceDiscovery::SendWexamDiscovery(const std::vector<std::uint32_t>& addresses) {
    const Bytes frame = probeFrame<Tessel::Message::WexamDiscovery>();
    for (const std::uint32_t address : addresses) {
        if (address == 0 || (address >> 24) == 127) { // none, or 127.0.0.0/8
            continue;
        }
        Tessel::commLog(Tessel::CommLogLevel::Debug,
                        "Discovery: Sending WexamDiscovery to " + Endpoint::v4(address).addressText() + "\n");
        const udp::endpoint target(asio::ip::address_v4(address), settings_.probePort);
        // The listening socket belongs to the listener thread: send from there.
        asio::post(io_->context, [this, frame, target] {
            if (!io_->socket) {
                return;
            }
            io_->socket->async_send_to(asio::buffer(*frame), target,
                                       [frame, target](const boost::system::error_code& error, std::size_t) {
                                           OnSendComplete(error, target);
                                       });
        });
    }
}

void TesselDeviceDiscovery::ProcessDiscoveryReply(std::uint32_t sender, const std::uint8_t* bytes, std::size_t length) {
    auto message = Tessel::createMessage(bytes, length);
    if (!message || !message->Deserialize()) {
        Tessel::commLog(Tessel::CommLogLevel::Warning,
                        "Discovery: Unable to deserialize ping response (" + std::to_string(length) + " bytes)\n");
        return;
    }
    const auto data = discoveryDataOf(*message, sender);
    if (!data) {
        Tessel::commLog(Tessel::CommLogLevel::Warning,
                        "Discovery: Unexpected ping response " + message->ToString() + "\n");
        return;
    }
    if (message->messageType() == Tessel::Message::NetworkBroadcast::kType) {
        Tessel::commLog(Tessel::CommLogLevel::Debug,
                        "Discovery: reply from " + Endpoint::v4(sender).addressText() + " - " +
                            Tessel::Model::intercomTypeShortName(*data->deviceType) + " '" + *data->name + "'\n");
    }
    try {
        discovered.Emit(*data);
    } catch (const std::exception& e) {
        Tessel::commLog(Tessel::CommLogLevel::Error,
                        std::string("Discovery: result handler failed (") + e.what() + ")\n");
    } catch (...) {
        Tessel::commLog(Tessel::CommLogLevel::Error, "Discovery: result handler failed\n");
    }
}

} // namespace ArdoComm
