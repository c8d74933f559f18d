#pragma once
// Numeric IPv4 addresses as the frames carry them: first octet in the high byte.

#include <cstdint>
#include <string>

namespace ArdoComm {

/// "a.b.c.d".
std::string dottedAddress(std::uint32_t address);

/// True for 127.0.0.0/8.
constexpr bool isLoopbackAddress(std::uint32_t address) { return (address >> 24) == 127; }

} // namespace ArdoComm
