#pragma once
// Texts from outside (names, addresses, whole message descriptions) can be as
// long as a message may be; log lines keep only their head.

#include <cstddef>
#include <string>
#include <string_view>

namespace QuenbyMessages {

inline constexpr std::size_t kLogTextLimit = 1024;

// `text` itself when it has at most `limit` bytes; otherwise its first bytes
// up to a whole UTF-8 character within the limit, then "... (<size> bytes)".
std::string CapLogText(std::string_view text, std::size_t limit = kLogTextLimit);

} // namespace QuenbyMessages
