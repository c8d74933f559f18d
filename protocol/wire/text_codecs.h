#pragma once
// Text conversions of the frame protocol and the setup file: one UTF-8 to
// UTF-16 converter for both (surrogate pairs above U+FFFF), the 8-bit code
// pages the setup file uses, and the trimming both apply. What the target
// cannot represent, and malformed input, become "?".

#include <cstddef>
#include <string>
#include <string_view>

namespace Tessel {

std::u16string utf8ToUtf16(std::string_view utf8);
std::string utf16ToUtf8(std::u16string_view utf16);
/// UTF-16 bytes, low byte first.
std::string utf8ToUtf16LE(std::string_view text);
/// UTF-16 bytes, high byte first.
std::string utf8ToUtf16BE(std::string_view text);
std::string utf8ToWindows1252(std::string_view text);
std::string windows1252ToUtf8(std::string_view text);
std::string utf8ToLatin1(std::string_view text);
bool hasNonAsciiCharacters(std::string_view text);

/// The text cut to at most `units` UTF-16 units, never inside a surrogate pair.
std::string limitWideText(std::string_view utf8, std::size_t units);
/// A copy without trailing 0x20 bytes (0x00 and other blanks stay).
std::string trimTrailingSpaces(std::string_view text);

} // namespace Tessel
