#pragma once
// Reading an IPv4 address that the desktop sent as text. Part of the network
// utilities (gateway/service/network_utilities.h); kept here because the
// sessions' frame records need it as well as the gateway core.

#include <cstdint>
#include <optional>
#include <string>

namespace NetworkUtilities {

// The address of a dotted-decimal text as a number in host order
// (192.168.0.1 is 0xC0A80001). Any other text gives nothing and one warning
// on "Ardo.Vizedo.NetworkUtilities"; an empty text gives nothing silently.
std::optional<std::uint32_t> TryParseIPv4(const std::string& text);

} // namespace NetworkUtilities
