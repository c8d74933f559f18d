#pragma once
// The process's limit on open descriptors, and the connections the API
// server may hold within it.
//
// Threads: RaiseDescriptorLimit changes the process's limit; call it once,
// before the server runs. ConnectionCapFor is a plain function.

#include <cstddef>

namespace ArdoVizedo {

// Descriptors kept from the connection cap for what the gateway opens
// besides connections: its listening sockets, log, settings and key files,
// setup files and workbooks, each live intercom's frame socket, discovery.
inline constexpr std::size_t kDescriptorsKeptForFiles = 128;
// The soft limit asked for when the hard one is unlimited.
inline constexpr std::size_t kDescriptorsWhenUnlimited = 65536;

struct DescriptorLimit {
    std::size_t before = 0; // the soft limit found
    std::size_t now = 0;    // the soft limit in force
};

// Raises the soft limit on open descriptors to the hard one. A limit that
// cannot be read or raised stays as it was.
DescriptorLimit RaiseDescriptorLimit();

// The connections the server may hold with `descriptors` allowed: at most
// kMaxConnections, and the margin kept for files below the limit; at least 1.
std::size_t ConnectionCapFor(std::size_t descriptors);

} // namespace ArdoVizedo
