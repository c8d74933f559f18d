#include "protocol/wire/file_cursors.h"

#include "protocol/wire/bitmap.h"
#include "protocol/wire/text_codecs.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <iterator>

namespace Tessel::File {

namespace {

/// `count` UTF-16 units of `text` (cut or filled with `fill`) appended in
/// the given byte order: converted on the stack (fields are a few dozen
/// units) and appended at once.
template <bool BigEndian>
void writeUnits(std::string& out, std::string_view text, std::size_t count, char16_t fill) {
    char16_t fixed[64];
    std::u16string large;
    char16_t* units = fixed;
    if (count > std::size(fixed)) {
        large.resize(count);
        units = large.data();
    }
    std::fill(units + utf8ToUtf16(text, units, count), units + count, fill);
    if constexpr (BigEndian != (std::endian::native == std::endian::big)) {
        for (std::size_t k = 0; k < count; ++k) units[k] = static_cast<char16_t>((units[k] << 8) | (units[k] >> 8));
    }
    out.append(reinterpret_cast<const char*>(units), 2 * count);
}

} // namespace

void FileReader::readBytes(std::uint8_t* out, std::size_t n) {
    if (!need(n)) {
        std::memset(out, 0, n);
        return;
    }
    std::memcpy(out, data_.data() + position_, n);
    position_ += n;
}

std::string FileReader::readText(std::size_t n) {
    std::string text;
    readText(n, text);
    return text;
}

void FileReader::readText(std::size_t n, std::string& out) {
    if (!need(n)) {
        out.assign(n, '\0');
        return;
    }
    std::string_view view = data_.substr(position_, n);
    position_ += n;
    while (!view.empty() && view.back() == ' ') view.remove_suffix(1);
    out.assign(view);
}

namespace {

/// Units left after removing trailing `unit`s from the first `kept`.
std::size_t trimUnits(const Utf16Bytes& units, std::size_t kept, char16_t unit) {
    while (kept > 0 && units[kept - 1] == unit) --kept;
    return kept;
}

} // namespace

void FileReader::readUtf16LE(std::size_t units, std::string& out) {
    // Past the end the field reads as all zero units, which trim to nothing.
    const Utf16Bytes text(readView(2 * units), false);
    // A field of ASCII units (nearly every one) is narrowed a block at a
    // time and trimmed as bytes: it holds no U+3000.
    char narrow[64];
    if (text.size() <= std::size(narrow) && text.narrowAscii(narrow) == text.size()) {
        std::size_t kept = text.size();
        while (kept > 0 && narrow[kept - 1] == '\0') --kept;
        while (kept > 0 && narrow[kept - 1] == ' ') --kept;
        out.assign(narrow, kept);
        return;
    }
    std::size_t kept = trimUnits(text, text.size(), u'\0');
    kept = trimUnits(text, kept, u' ');
    kept = trimUnits(text, kept, u'\u3000');
    utf16ToUtf8(text.first(kept), out);
}

std::string FileReader::readUtf16LE(std::size_t units) {
    std::string text;
    readUtf16LE(units, text);
    return text;
}

std::string FileReader::readUtf16BE(std::size_t units) {
    const Utf16Bytes text(readView(2 * units), true);
    std::string out;
    utf16ToUtf8(text.first(trimUnits(text, text.size(), u'\0')), out);
    return out;
}

std::vector<bool> FileReader::readBitmap(std::size_t bits) {
    std::vector<bool> bitmap(bits, false);
    const std::string_view bytes = readView(bitmapBytes(bits));
    for (std::size_t k = 0; k < bytes.size(); ++k) unpackBitmapByte(bitmap, k, static_cast<std::uint8_t>(bytes[k]));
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
    writeUnits<false>(bytes_, text, units, u' ');
}

void FileWriter::writeUtf16LEIdeographicPadded(std::string_view text, std::size_t units) {
    writeUnits<false>(bytes_, text, units, u'\u3000');
}

void FileWriter::writeUtf16BE(std::string_view text, std::size_t units) { writeUnits<true>(bytes_, text, units, u' '); }

void FileWriter::writeUtf16BEZeroPadded(std::string_view text, std::size_t units) {
    writeUnits<true>(bytes_, text, units, u'\0');
}

void FileWriter::writeBitmap(const std::vector<bool>& bitmap, std::size_t bits) {
    for (std::size_t k = 0; k < bitmapBytes(bits); ++k) writeU8(packBitmapByte(bitmap, k, bits));
}

} // namespace Tessel::File
