#include "gateway/comm/endpoint.h"

#include <arpa/inet.h>

namespace ArdoComm {

std::optional<Endpoint> Endpoint::parse(std::string_view address, std::uint16_t port) {
    const std::string text(address);
    Endpoint endpoint;
    endpoint.port_ = port;
    if (inet_pton(AF_INET, text.c_str(), endpoint.bytes_.data()) == 1) {
        return endpoint;
    }
    if (inet_pton(AF_INET6, text.c_str(), endpoint.bytes_.data()) == 1) {
        endpoint.v6_ = true;
        return endpoint;
    }
    return std::nullopt;
}

Endpoint Endpoint::v4(std::uint32_t address, std::uint16_t port) {
    Endpoint endpoint;
    endpoint.port_ = port;
    for (int i = 0; i < 4; ++i) {
        endpoint.bytes_[i] = static_cast<std::uint8_t>(address >> (24 - 8 * i));
    }
    return endpoint;
}

std::optional<std::uint32_t> Endpoint::v4Address() const {
    if (v6_) {
        return std::nullopt;
    }
    return std::uint32_t{bytes_[0]} << 24 | std::uint32_t{bytes_[1]} << 16 | std::uint32_t{bytes_[2]} << 8 |
           std::uint32_t{bytes_[3]};
}

std::string Endpoint::addressText() const {
    char text[INET6_ADDRSTRLEN] = {};
    inet_ntop(v6_ ? AF_INET6 : AF_INET, bytes_.data(), text, sizeof text);
    return text;
}

} // namespace ArdoComm
