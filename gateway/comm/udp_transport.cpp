#include "gateway/comm/udp_transport.h"

#include "common/thread_log_owner.h"
#include "protocol/model/comm_log.h"
#include "protocol/wire/frame_cursors.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/udp.hpp>
#include <boost/asio/post.hpp>

#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace ArdoComm {
namespace {

namespace asio = boost::asio;
using boost::asio::ip::udp;

constexpr auto kReadyWait = std::chrono::milliseconds(1000);

udp::endpoint toAsio(const Endpoint& endpoint) {
    if (const auto v4 = endpoint.v4Address()) {
        return {asio::ip::address_v4(*v4), endpoint.port()};
    }
    asio::ip::address_v6::bytes_type bytes;
    std::memcpy(bytes.data(), endpoint.addressBytes(), bytes.size());
    return {asio::ip::address_v6(bytes), endpoint.port()};
}

void logCritical(const std::string& text) { Tessel::commLog(Tessel::CommLogLevel::Error, text); }

void logSendFailure(std::size_t sent, const std::string& reason) {
    logCritical("Sending message (" + std::to_string(sent) + " bytes) async failed!(" + reason + ")");
}

} // namespace

// Everything below is touched on the I/O thread only, except the atomics,
// the ready hand-shake (under readyMutex), the sending side (under
// sendMutex) and the thread handle (owner's thread). Each run of the I/O thread has its own number: completions left
// queued by an earlier run see another number and end without effect, so a
// stop and restart never leaves two receive chains or sends on a new socket.
struct UDPTransport::Io {
    asio::io_context context;
    asio::executor_work_guard<asio::io_context::executor_type> guard{context.get_executor()};
    std::unique_ptr<udp::socket> socket;
    udp::endpoint remote;
    // One byte beyond the largest frame, so a longer datagram shows as one.
    std::array<std::uint8_t, Tessel::kMaxFrameSize + 1> buffer{};
    std::atomic<bool> running{false};
    std::atomic<unsigned> run{0};
    std::atomic<std::uint16_t> localPort{0};
    std::mutex readyMutex;
    std::condition_variable readyCondition;
    bool ready = false;
    // A datagram goes out from the sender's thread on the socket's own
    // descriptor: posting it would wake the I/O thread once more per request.
    // The I/O thread sets the descriptor when its socket is connected and
    // takes it back before closing it, both under sendMutex.
    std::mutex sendMutex;
    int sendHandle = -1;
    // Datagrams handed to the I/O thread (a full send buffer) and not yet
    // sent: while there are any, later ones queue behind them, in order
    // (under sendMutex).
    int postedSends = 0;
    std::thread thread;
};

UDPTransport::UDPTransport(const Endpoint& remote) : remote_(remote), io_(std::make_unique<Io>()) {
    io_->remote = toAsio(remote);
}

UDPTransport::~UDPTransport() {
    try {
        io_->context.stop();
    } catch (const std::exception& e) {
        Tessel::commLog(Tessel::CommLogLevel::Warning,
                        std::string("UDPTransport cleanup exception: ") + e.what() + ")");
    }
    if (io_->thread.joinable()) {
        io_->thread.join();
    }
    io_->guard.reset();
    io_->socket.reset();
}

std::uint16_t UDPTransport::LocalPort() const { return io_->localPort.load(); }

void UDPTransport::Start() {
    if (io_->running.exchange(true)) {
        return;
    }
    if (io_->thread.joinable()) {
        io_->thread.join();
    }
    const unsigned run = io_->run.fetch_add(1) + 1;
    {
        std::lock_guard lock(io_->readyMutex);
        io_->ready = false;
    }
    // Its lines are those of whoever started it (a desktop's, folded as its).
    io_->thread = std::thread([this, run, owner = ArdoThreads::LogOwner::Current()] {
        const ArdoThreads::LogOwner::Adopted lines(owner);
        Run(run);
    });
    std::unique_lock lock(io_->readyMutex);
    io_->readyCondition.wait_for(lock, kReadyWait, [this] { return io_->ready; });
}

void UDPTransport::Stop() {
    io_->context.stop();
    if (io_->thread.joinable()) {
        io_->thread.join();
    }
    io_->context.restart();
}

void UDPTransport::Run(unsigned run) {
    Io& io = *io_;
    boost::system::error_code error;
    io.socket = std::make_unique<udp::socket>(io.context);
    io.socket->open(io.remote.protocol(), error);
    if (!error) {
        io.socket->bind(udp::endpoint(io.remote.protocol(), 0), error);
    }
    // Connected: the kernel drops datagrams from anyone but the frame.
    if (!error) {
        io.socket->connect(io.remote, error);
    }
    if (error) {
        // Nothing is received then: a receive on this socket would fail at once, again and again.
        logCritical("UDPTransport socket set-up failed! (" + error.message() + ")");
    } else {
        io.localPort = io.socket->local_endpoint(error).port();
        {
            std::lock_guard lock(io.sendMutex);
            io.sendHandle = io.socket->native_handle();
            io.postedSends = 0;
        }
        ReceiveStart(run);
    }
    {
        std::lock_guard lock(io.readyMutex);
        io.ready = true;
    }
    io.readyCondition.notify_all();

    for (;;) {
        try {
            io.context.run();
            break;
        } catch (const std::exception& e) {
            logCritical(std::string("UDPTransport event loop failed! (") + e.what() + ")");
        }
    }
    {
        std::lock_guard lock(io.sendMutex);
        io.sendHandle = -1;
    }
    io.socket->shutdown(udp::socket::shutdown_both, error);
    io.socket->close(error);
    io.socket.reset();
    io.localPort = 0;
    io.running = false;
}

void UDPTransport::ReceiveStart(unsigned run) {
    Io& io = *io_;
    io.socket->async_receive(asio::buffer(io.buffer),
                             [this, run](const boost::system::error_code& error, std::size_t size) {
                                 Io& io = *io_;
                                 if (run != io.run.load() || error == asio::error::operation_aborted) {
                                     return; // the pending receive of a closed socket
                                 }
                                 if (error) {
                                     logCritical("UDPTransport receive failed! (" + error.message() + ")");
                                 } else if (size > Tessel::kMaxFrameSize) {
                                     logCritical("UDPTransport receive failed! (" +
                                                 boost::system::error_code(asio::error::message_size).message() + ")");
                                 } else {
                                     try {
                                         ProcessReceivedData(io.buffer.data(), size);
                                     } catch (const std::exception& e) {
                                         logCritical(std::string("UDPTransport dropped a datagram: ") + e.what());
                                     } catch (...) {
                                         logCritical("UDPTransport dropped a datagram: unknown exception");
                                     }
                                 }
                                 ReceiveStart(run);
                             });
}

void UDPTransport::Send(const void* data, std::size_t size) {
    Io& io = *io_;
    if (!io.running.load()) {
        return;
    }
    {
        std::lock_guard lock(io.sendMutex);
        if (io.sendHandle >= 0 && io.postedSends == 0) {
            if (::send(io.sendHandle, data, size, MSG_DONTWAIT | MSG_NOSIGNAL) >= 0) {
                return;
            }
            const int failure = errno;
            if (failure != EAGAIN && failure != EWOULDBLOCK && failure != ENOBUFS) {
                logSendFailure(0, std::strerror(failure));
                return;
            }
        }
        ++io.postedSends; // a full buffer, or the socket not yet up: the I/O thread sends it when it can
    }
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    auto datagram = std::make_shared<std::vector<std::uint8_t>>(bytes, bytes + size);
    const auto posted = [this] {
        std::lock_guard lock(io_->sendMutex);
        io_->postedSends = std::max(0, io_->postedSends - 1);
    };
    asio::post(io.context, [this, datagram, posted, run = io.run.load()] {
        Io& io = *io_;
        if (run != io.run.load() || !io.socket || !io.socket->is_open()) {
            posted();
            return; // posted before a restart: not for the new socket
        }
        io.socket->async_send(asio::buffer(*datagram),
                              [datagram, posted](const boost::system::error_code& error, std::size_t sent) {
                                  posted();
                                  if (error) {
                                      logSendFailure(sent, error.message());
                                  }
                              });
    });
}

} // namespace ArdoComm
