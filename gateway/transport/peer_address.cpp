/*
 * Parses the peer's text as IPv4, then as IPv6, and compares the resulting network-order bytes
 * with the loopback forms.
 */
#include "gateway/transport/peer_address.h"

#include <arpa/inet.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

namespace ArdoVizedo {

namespace {

constexpr std::array<std::uint8_t, 4> kIpv4Loopback = {127, 0, 0, 1};

bool IsMappedIpv4Loopback(const std::uint8_t (&bytes)[16]) {
    constexpr std::array<std::uint8_t, 12> prefix = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};
    return std::equal(prefix.begin(), prefix.end(), bytes) &&
           std::equal(kIpv4Loopback.begin(), kIpv4Loopback.end(), bytes + 12);
}

bool IsIpv6Loopback(const std::uint8_t (&bytes)[16]) {
    // The range stops before bytes[15], so :: passes it and fails on the last byte.
    return std::all_of(bytes, bytes + 15, [](std::uint8_t b) { return b == 0; }) && bytes[15] == 1;
}

} // namespace

bool IsPeerAllowed(std::string_view address, bool allowRemoteConnections) {
    if (allowRemoteConnections) return true;
    const std::string text(address); // inet_pton needs a terminated string
    std::uint8_t v4[4];
    if (inet_pton(AF_INET, text.c_str(), v4) == 1) {
        return std::equal(kIpv4Loopback.begin(), kIpv4Loopback.end(), v4);
    }
    std::uint8_t v6[16];
    if (inet_pton(AF_INET6, text.c_str(), v6) == 1) return IsIpv6Loopback(v6) || IsMappedIpv4Loopback(v6);
    return false;
}

} // namespace ArdoVizedo
