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

// The text with every control character written as an escape ("\n", "\r",
// "\t", "\x1b", C1 controls as "\xc2\x85", the line and paragraph
// separators U+2028 and U+2029 as "\xe2\x80\xa8") and every byte that is not part
// of valid UTF-8 as "\xNN", so that text from outside can neither forge or
// break log lines, nor drive a terminal, nor put raw bytes into the log.
std::string EscapeLogText(std::string_view text);

} // namespace QuenbyMessages
