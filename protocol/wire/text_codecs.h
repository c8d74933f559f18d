#pragma once
// Text conversions of the frame protocol and the setup file: one UTF-8 to
// UTF-16 converter for both (surrogate pairs above U+FFFF), the 8-bit code
// pages the setup file uses, and the trimming both apply. What the target
// cannot represent, and malformed input, become "?".

#include <cstddef>
#include <string>
#include <string_view>

namespace Tessel {

/// The UTF-16 units of a byte run (an odd last byte is left out), either
/// byte order.
class Utf16Bytes {
public:
    Utf16Bytes(std::string_view bytes, bool bigEndian) : bytes_(bytes), bigEndian_(bigEndian) {}
    std::size_t size() const { return bytes_.size() / 2; }
    char16_t operator[](std::size_t k) const {
        const auto first = static_cast<unsigned char>(bytes_[2 * k]);
        const auto second = static_cast<unsigned char>(bytes_[2 * k + 1]);
        return static_cast<char16_t>(bigEndian_ ? (first << 8) | second : (second << 8) | first);
    }
    /// The first `units` units.
    Utf16Bytes first(std::size_t units) const { return {bytes_.substr(0, 2 * units), bigEndian_}; }
    /// The units from `unit` on.
    Utf16Bytes from(std::size_t unit) const { return {bytes_.substr(2 * unit), bigEndian_}; }
    /// Writes the leading units below U+0080 as one byte each at `out` (room
    /// for size() bytes) and returns how many there are.
    std::size_t narrowAscii(char* out) const;

private:
    std::string_view bytes_;
    bool bigEndian_;
};

std::u16string utf8ToUtf16(std::string_view utf8);
/// The first units of the text, at most `capacity`, written at `out` (a
/// surrogate pair cut by the end keeps its first half); returns how many.
std::size_t utf8ToUtf16(std::string_view utf8, char16_t* out, std::size_t capacity);
std::string utf16ToUtf8(std::u16string_view utf16);
/// Converts into `out`, replacing its text: names are read by the thousand,
/// straight into the model's strings.
void utf16ToUtf8(const Utf16Bytes& utf16, std::string& out);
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
