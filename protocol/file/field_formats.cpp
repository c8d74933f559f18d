/*
 * Reads and writes the primitive fields of the file format and converts text between UTF-8,
 * UTF-16, Windows-1252 and Latin-1. The reader's primitives pass through need(), so the first
 * request that does not fit fails the reader for good, and later reads give zeros or empty results
 * instead of touching data. The writer appends to one byte string, with integers big-endian unless
 * a name says otherwise. Text going out is decoded from UTF-8 to code points or UTF-16 units, then
 * cut or padded to the field's width; text coming in loses its padding and is encoded again.
 */
#include "protocol/file/field_formats.h"

#include <Poco/Windows1252Encoding.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace Tessel::File {

namespace {

constexpr char32_t replacement = U'?';

/// Decodes the code point at text[i] and advances i; a malformed sequence
/// gives "?" and advances by one byte so decoding resynchronises.
char32_t decodeUtf8(std::string_view text, std::size_t& i) {
    // The caller guarantees i < text.size(). The byte is taken as unsigned, since a plain char of
    // 0x80 or more may be negative and would pass as ASCII.
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    std::size_t length = 0;
    char32_t codePoint = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        codePoint = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        codePoint = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        codePoint = lead & 0x07;
    } else {
        ++i;
        return replacement;
    }
    // A sequence cut off by the end of the text costs only its lead byte; the bytes after it are
    // then decoded on their own.
    if (i + length > text.size()) {
        ++i;
        return replacement;
    }
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        // Stepping one byte keeps a valid character that follows a broken lead: C3 41 gives "?"
        // and then "A".
        if ((next & 0xC0) != 0x80) {
            ++i;
            return replacement;
        }
        // Each continuation byte adds six bits: E2 82 AC starts with 2, becomes 0x82 and ends as
        // 0x20AC, the euro sign.
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    i += length;
    // Indexed by sequence length: the smallest code point that needs that many bytes. C0 80
    // decodes to 0, below 0x80, and is refused as overlong. Here i has already passed the whole
    // sequence, so overlong forms, surrogates and values above U+10FFFF give a single "?".
    constexpr char32_t shortest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (codePoint < shortest[length] || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return replacement;
    return codePoint;
}

// Expects a code point that is no surrogate and at most U+10FFFF, as it checks neither;
// unitsToUtf8 replaces lone surrogates before calling. U+00E9 becomes C3 A9.
void appendUtf8(std::string& out, char32_t codePoint) {
    if (codePoint < 0x80) {
        out.push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}

std::u16string utf8ToUnits(std::string_view text) {
    std::u16string units;
    // The byte count is an upper bound: one to three bytes give at most one unit, four bytes at
    // most two.
    units.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const char32_t codePoint = decodeUtf8(text, i);
        if (codePoint >= 0x10000) {
            // Code points above U+FFFF become a surrogate pair: U+1F600 has offset 0xF600, which
            // gives D83D and DE00.
            const char32_t offset = codePoint - 0x10000;
            units.push_back(static_cast<char16_t>(0xD800 + (offset >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + (offset & 0x3FF)));
        } else {
            units.push_back(static_cast<char16_t>(codePoint));
        }
    }
    return units;
}

std::string unitsToUtf8(const char16_t* units, std::size_t count) {
    std::string out;
    out.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const char16_t unit = units[i];
        // A high surrogate joins with the next unit only if that unit exists and is a low
        // surrogate; the extra ++i then consumes it. Any other surrogate becomes "?".
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < count && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            appendUtf8(out, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(units[i + 1]) - 0xDC00));
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            out.push_back('?');
        } else {
            appendUtf8(out, unit);
        }
    }
    return out;
}

/// Byte to code point of Windows-1252, taken once from Poco's table so that
/// both directions agree with the text converter; unmapped bytes give "?".
const std::array<char32_t, 256>& windows1252Table() {
    static const std::array<char32_t, 256> table = [] {
        std::array<char32_t, 256> result{};
        const Poco::Windows1252Encoding encoding;
        const auto& map = encoding.characterMap();
        for (int byte = 0; byte < 256; ++byte)
            result[byte] = map[byte] < 0 ? replacement : static_cast<char32_t>(map[byte]);
        return result;
    }();
    return table;
}

char windows1252Byte(char32_t codePoint) {
    const auto& table = windows1252Table();
    // Bytes that stand for their own code point need no search. A real "?" returns here, so the
    // loop below can exclude the replacement value and never match a table entry that was itself
    // replaced.
    if (codePoint < 256 && table[codePoint] == codePoint) return static_cast<char>(codePoint);
    // Only 0x80 to 0x9F are searched, the range where Windows-1252 departs from Latin-1; U+20AC is
    // found at 0x80.
    for (int byte = 0x80; byte < 0xA0; ++byte) {
        if (table[byte] == codePoint && codePoint != replacement) return static_cast<char>(byte);
    }
    return '?';
}

// Emits exactly count units whatever the text's length, cutting the excess and filling the rest:
// "A" with count 3 and a space fill gives 41 00 20 00 20 00 in little-endian order.
void writeUnits(std::string& out, const std::u16string& units, std::size_t count, char16_t fill, bool bigEndian) {
    for (std::size_t k = 0; k < count; ++k) {
        const char16_t unit = k < units.size() ? units[k] : fill;
        const auto low = static_cast<char>(unit & 0xFF);
        const auto high = static_cast<char>(unit >> 8);
        if (bigEndian) {
            out.push_back(high);
            out.push_back(low);
        } else {
            out.push_back(low);
            out.push_back(high);
        }
    }
}

} // namespace

bool FileReader::need(std::size_t n) {
    // Comparing n with what remains, rather than adding it to the position, cannot overflow for a
    // huge n. After a failure even a request for 0 bytes is refused.
    if (!failed_ && n <= remaining()) return true;
    fail();
    return false;
}

void FileReader::fail() {
    // The flag is not cleared here, and moving to the end leaves nothing to read, so loops that
    // run on the remaining bytes stop too.
    failed_ = true;
    position_ = data_.size();
}

std::uint8_t FileReader::readU8() {
    // Zero stands for a failed read as well as a stored zero, so callers may read several fields
    // in a row and ask failed() once afterwards.
    if (!need(1)) return 0;
    return static_cast<std::uint8_t>(data_[position_++]);
}

std::uint16_t FileReader::readU16() {
    if (!need(2)) return 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(data_.data() + position_);
    position_ += 2;
    return static_cast<std::uint16_t>((bytes[0] << 8) | bytes[1]);
}

std::uint32_t FileReader::readU32() {
    if (!need(4)) return 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(data_.data() + position_);
    position_ += 4;
    // Each byte is widened before its shift, because a top byte of 0x80 or more shifted by 24
    // would not fit a signed int.
    return (std::uint32_t(bytes[0]) << 24) | (std::uint32_t(bytes[1]) << 16) | (std::uint32_t(bytes[2]) << 8) |
           bytes[3];
}

void FileReader::readBytes(std::uint8_t* out, std::size_t n) {
    if (!need(n)) {
        // The whole buffer is cleared on failure, so the caller never sees uninitialised bytes;
        // out must have room for n bytes in either case.
        std::memset(out, 0, n);
        return;
    }
    std::memcpy(out, data_.data() + position_, n);
    position_ += n;
}

std::string_view FileReader::readView(std::size_t n) {
    // An empty view also results from n == 0, so only failed() tells a failure apart. The view
    // borrows the reader's data and copies nothing.
    if (!need(n)) return {};
    const std::string_view view = data_.substr(position_, n);
    position_ += n;
    return view;
}

void FileReader::skip(std::size_t n) {
    if (need(n)) position_ += n;
}

std::string FileReader::readText(std::size_t n) {
    // A failed read gives n zero characters, not an empty string; a successful one loses its
    // trailing spaces.
    if (!need(n)) return std::string(n, '\0');
    std::string_view view = data_.substr(position_, n);
    position_ += n;
    while (!view.empty() && view.back() == ' ') view.remove_suffix(1);
    return std::string(view);
}

namespace {
std::u16string readUnits(FileReader& reader, std::size_t units, bool bigEndian) {
    std::u16string result(units, u'\0');
    const std::string_view bytes = reader.readView(2 * units);
    // On failure the units stay zero, which both callers trim away to an empty text.
    if (bytes.empty()) return result;
    for (std::size_t k = 0; k < units; ++k) {
        const auto first = static_cast<unsigned char>(bytes[2 * k]);
        const auto second = static_cast<unsigned char>(bytes[2 * k + 1]);
        result[k] = static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
    }
    return result;
}

void trimUnits(std::u16string& units, char16_t unit) {
    while (!units.empty() && units.back() == unit) units.pop_back();
}
} // namespace

std::string FileReader::readUtf16LE(std::size_t units) {
    std::u16string text = readUnits(*this, units, false);
    // The order matters for mixed padding: zeros go first, then spaces, then ideographic spaces,
    // each pass seeing only what the previous one left at the end.
    trimUnits(text, u'\0');
    trimUnits(text, u' ');
    trimUnits(text, u'\u3000');
    return unitsToUtf8(text.data(), text.size());
}

std::string FileReader::readUtf16BE(std::size_t units) {
    std::u16string text = readUnits(*this, units, true);
    // Only zero units count as padding here; trailing spaces remain part of the text.
    trimUnits(text, u'\0');
    return unitsToUtf8(text.data(), text.size());
}

std::vector<bool> FileReader::readBitmap(std::size_t bits) {
    std::vector<bool> bitmap(bits, false);
    const std::string_view bytes = readView((bits + 7) / 8);
    if (bytes.empty()) return bitmap;
    // Bits run from the lowest of each byte upwards: entry 10 is bit 2 of byte 1. A failed read
    // returned above with every bit false.
    for (std::size_t i = 0; i < bits; ++i) bitmap[i] = (static_cast<unsigned char>(bytes[i / 8]) >> (i % 8)) & 1u;
    return bitmap;
}

void FileWriter::writeU16(std::uint16_t value) {
    writeU8(static_cast<std::uint8_t>(value >> 8));
    writeU8(static_cast<std::uint8_t>(value));
}

void FileWriter::writeU16LittleEndian(std::uint16_t value) {
    writeU8(static_cast<std::uint8_t>(value));
    writeU8(static_cast<std::uint8_t>(value >> 8));
}

void FileWriter::writeU32(std::uint32_t value) {
    writeU16(static_cast<std::uint16_t>(value >> 16));
    writeU16(static_cast<std::uint16_t>(value));
}

void FileWriter::writeBytes(const std::uint8_t* bytes, std::size_t n) {
    bytes_.append(reinterpret_cast<const char*>(bytes), n);
}

void FileWriter::writePaddedText(std::string_view text, std::size_t width) {
    // The width counts bytes, not characters.
    const std::size_t kept = std::min(text.size(), width);
    bytes_.append(text.substr(0, kept));
    bytes_.append(width - kept, ' ');
}

void FileWriter::writeZeroPaddedText(std::string_view text, std::size_t width) {
    const std::size_t kept = std::min(text.size(), width);
    bytes_.append(text.substr(0, kept));
    bytes_.append(width - kept, '\0');
}

void FileWriter::writeUtf16LE(std::string_view text, std::size_t units) {
    writeUnits(bytes_, utf8ToUnits(text), units, u' ', false);
}

void FileWriter::writeUtf16LEIdeographicPadded(std::string_view text, std::size_t units) {
    writeUnits(bytes_, utf8ToUnits(text), units, u'\u3000', false);
}

void FileWriter::writeUtf16BE(std::string_view text, std::size_t units) {
    writeUnits(bytes_, utf8ToUnits(text), units, u' ', true);
}

void FileWriter::writeUtf16BEZeroPadded(std::string_view text, std::size_t units) {
    writeUnits(bytes_, utf8ToUnits(text), units, u'\0', true);
}

void FileWriter::writeBitmap(const std::vector<bool>& bitmap, std::size_t bits) {
    const std::size_t start = bytes_.size();
    // All bytes are appended as zeros first, so bits beyond a shorter bitmap stay clear and a
    // longer bitmap is cut at bits.
    bytes_.append((bits + 7) / 8, '\0');
    const std::size_t limit = std::min(bits, bitmap.size());
    for (std::size_t i = 0; i < limit; ++i) {
        if (bitmap[i]) bytes_[start + i / 8] = static_cast<char>(bytes_[start + i / 8] | (1u << (i % 8)));
    }
}

std::string utf8ToUtf16LE(std::string_view text) {
    std::string out;
    const std::u16string units = utf8ToUnits(text);
    // The count equals the text's own length, so the fill is never used and no terminator is
    // added.
    writeUnits(out, units, units.size(), u'\0', false);
    return out;
}

std::string utf8ToUtf16BE(std::string_view text) {
    std::string out;
    const std::u16string units = utf8ToUnits(text);
    writeUnits(out, units, units.size(), u'\0', true);
    return out;
}

std::string utf8ToWindows1252(std::string_view text) {
    // ASCII bytes are the same in both encodings, so such text is copied without decoding.
    if (!hasNonAsciiCharacters(text)) return std::string(text);
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) out.push_back(windows1252Byte(decodeUtf8(text, i)));
    return out;
}

std::string windows1252ToUtf8(std::string_view text) {
    if (!hasNonAsciiCharacters(text)) return std::string(text);
    const auto& table = windows1252Table();
    std::string out;
    out.reserve(text.size() + text.size() / 2);
    for (const char byte : text) appendUtf8(out, table[static_cast<unsigned char>(byte)]);
    return out;
}

std::string utf8ToLatin1(std::string_view text) {
    if (!hasNonAsciiCharacters(text)) return std::string(text);
    std::string out;
    // Works on UTF-16 units, so a code point above U+FFFF gives two question marks, where
    // utf8ToWindows1252 gives one.
    for (const char16_t unit : utf8ToUnits(text)) out.push_back(unit < 256 ? static_cast<char>(unit) : '?');
    return out;
}

bool hasNonAsciiCharacters(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0x80) != 0; });
}

std::string trimTrailingSpaces(std::string_view text) {
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return std::string(text);
}

} // namespace Tessel::File
