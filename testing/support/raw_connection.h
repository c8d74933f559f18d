#pragma once
// A plain TCP connection to a port on 127.0.0.1 that sends nothing, or a
// few bytes, and may be reset: a peer that never starts its TLS handshake,
// or drops it half-way. Header only.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <string>

namespace ArdoTesting {

class RawConnection {
public:
    explicit RawConnection(int port) : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        connected_ = ::connect(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawConnection() {
        if (socket_ >= 0) ::close(socket_);
    }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool Connected() const { return connected_; }
    bool Send(const std::string& bytes) const {
        return ::send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
    }
    // Ends the connection at once, with a reset instead of an orderly close.
    void Reset() {
        const linger abort{1, 0};
        ::setsockopt(socket_, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
        ::close(socket_);
        socket_ = -1;
    }
    // Whether the other end closed the connection within the bound.
    bool ClosedByPeer(std::chrono::milliseconds bound) const {
        pollfd readable{socket_, POLLIN, 0};
        if (::poll(&readable, 1, static_cast<int>(bound.count())) != 1) return false;
        char byte = 0;
        return ::recv(socket_, &byte, 1, 0) <= 0;
    }

private:
    int socket_;
    bool connected_ = false;
};

} // namespace ArdoTesting
