#pragma once
// The address and port of a frame: a small value type, so the headers that
// pass endpoints around stay free of the socket library.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ArdoComm {

/// The port frames answer the protocol on.
inline constexpr std::uint16_t kFramePort = 27410;

class Endpoint {
public:
    /// 0.0.0.0, port 0.
    Endpoint() = default;
    /// Numeric IPv4 or IPv6 text (no name lookup); none for anything else.
    static std::optional<Endpoint> parse(std::string_view address, std::uint16_t port = kFramePort);
    /// An IPv4 address, first octet in the high byte.
    static Endpoint v4(std::uint32_t address, std::uint16_t port = kFramePort);

    bool isV4() const { return !v6_; }
    /// The IPv4 address (first octet in the high byte); none for IPv6.
    std::optional<std::uint32_t> v4Address() const;
    /// Network-order bytes: 4 for IPv4, 16 for IPv6.
    const std::uint8_t* addressBytes() const { return bytes_.data(); }
    std::uint16_t port() const { return port_; }
    /// Dotted IPv4 or IPv6 text.
    std::string addressText() const;

    bool operator==(const Endpoint&) const = default;

private:
    bool v6_ = false;
    std::array<std::uint8_t, 16> bytes_{};
    std::uint16_t port_ = 0;
};

} // namespace ArdoComm
