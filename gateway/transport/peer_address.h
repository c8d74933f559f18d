#pragma once
// Which desktop peers the websocket server lets in.

#include <string_view>

namespace ArdoVizedo {

// With remote connections allowed every peer is accepted; otherwise only
// 127.0.0.1 (also as the IPv4-mapped ::ffff:127.0.0.1) and ::1. An address
// that does not parse is refused.
bool IsPeerAllowed(std::string_view address, bool allowRemoteConnections);

} // namespace ArdoVizedo
