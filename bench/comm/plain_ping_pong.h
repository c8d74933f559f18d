/*
 * Bounces UDP datagrams between the caller's thread and an echo thread, one socket for each. The
 * constructor binds both sockets, connects the client to the echo socket and only then starts the
 * thread. A round trip sends one datagram and blocks until a reply comes. It fills a shared reply
 * buffer without a lock, so one thread at a time may call it.
 */
#pragma once
// The floor a session's request is measured against: a plain blocking
// sendto/recvfrom ping-pong between two threads on 127.0.0.1, the same
// datagram each way, no event loop, no session.

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <stdexcept>
#include <thread>
#include <vector>

namespace CommBench {

class PlainPingPong {
public:
    PlainPingPong() : echo_(openBound()), client_(openBound()) {
        sockaddr_in address = localAddress(echo_);
        if (::connect(client_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            throw std::runtime_error("plain ping-pong: connect failed");
        }
        // Started last: if connect throws, no joinable thread is left to be destroyed, which would
        // terminate the program.
        echoThread_ = std::thread([this] { echo(); });
    }
    ~PlainPingPong() {
        // An empty datagram ends the echo thread.
        (void)::send(client_, "", 0, 0);
        // Joined before the sockets close, so the echo thread never reads from a closed
        // descriptor.
        echoThread_.join();
        ::close(client_);
        ::close(echo_);
    }
    PlainPingPong(const PlainPingPong&) = delete;
    PlainPingPong& operator=(const PlainPingPong&) = delete;

    // The request must hold 1 to 2048 bytes: an empty one ends the echo thread, a longer one is
    // cut to the buffers' size.
    void roundTrip(const std::vector<std::uint8_t>& request) {
        (void)::send(client_, request.data(), request.size(), 0);
        (void)::recv(client_, reply_, sizeof reply_, 0);
    }

private:
    static int openBound() {
        const int socket = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        // The port stays 0, so the system picks a free one, which localAddress() reads back.
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (socket < 0 || ::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            throw std::runtime_error("plain ping-pong: no socket on 127.0.0.1");
        }
        return socket;
    }
    static sockaddr_in localAddress(int socket) {
        sockaddr_in address{};
        socklen_t size = sizeof address;
        ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &size);
        return address;
    }
    void echo() {
        std::uint8_t buffer[2048];
        for (;;) {
            sockaddr_in peer{};
            // Set anew for every datagram, since recvfrom overwrites it with the sender's address
            // length.
            socklen_t size = sizeof peer;
            const ssize_t n = ::recvfrom(echo_, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&peer), &size);
            if (n <= 0) {
                return;
            }
            (void)::sendto(echo_, buffer, static_cast<std::size_t>(n), 0, reinterpret_cast<const sockaddr*>(&peer),
                           size);
        }
    }

    const int echo_;
    const int client_;
    std::uint8_t reply_[2048];
    std::thread echoThread_;
};

} // namespace CommBench
