#pragma once
// Whether this process's TCP connections send without delay (TCP_NODELAY),
// found among its own descriptors: for tests that check either end of a
// link they hold in-process. Header only.

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace ArdoTesting {

enum class SocketEnd { Local, Peer };

inline std::optional<int> PortOf(int descriptor, SocketEnd end) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    auto* raw = reinterpret_cast<sockaddr*>(&address);
    if ((end == SocketEnd::Local ? ::getsockname(descriptor, raw, &length) : ::getpeername(descriptor, raw, &length)) !=
        0) {
        return std::nullopt;
    }
    if (address.ss_family == AF_INET) return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
    if (address.ss_family == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
    return std::nullopt;
}

// For each connected TCP socket whose `end` is on `port`: whether it sends
// without delay.
inline std::vector<bool> SendsWithoutDelay(int port, SocketEnd end) {
    std::vector<bool> found;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        const int descriptor = std::stoi(entry.path().filename().string());
        if (PortOf(descriptor, end) != port || !PortOf(descriptor, SocketEnd::Peer)) continue;
        int noDelay = 0;
        socklen_t length = sizeof noDelay;
        if (::getsockopt(descriptor, IPPROTO_TCP, TCP_NODELAY, &noDelay, &length) != 0) continue;
        found.push_back(noDelay != 0);
    }
    return found;
}

} // namespace ArdoTesting
