#pragma once
// The cache line of the machines the desktop runs on: data that two threads
// write often goes on lines of its own, so that neither thread's writes
// move the other's line between their cores.

#include <cstddef>

namespace tavro_desktopclient {

inline constexpr std::size_t kCacheLine = 64;

} // namespace tavro_desktopclient
