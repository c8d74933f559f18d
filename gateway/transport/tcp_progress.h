#pragma once
// How far a connection's peer has taken what was written to it, from the
// kernel's own count: the bytes its TCP acknowledged. An answer leaves the
// server in one write however large it is, so only this shows a slow
// reader's progress while the write is under way. Kept free of C++20 and of
// websocketpp: the transport's source includes it.

#include <cstdint>
#include <optional>

namespace ArdoVizedo {

// The bytes the peer of the TCP socket `descriptor` acknowledged so far, or
// none when the system does not say.
std::optional<std::uint64_t> TcpBytesAcknowledged(int descriptor);

} // namespace ArdoVizedo
