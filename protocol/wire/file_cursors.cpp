#include "protocol/wire/file_cursors.h"

#include "protocol/wire/bitmap.h"
#include "protocol/wire/text_codecs.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>

namespace Tessel::File {

namespace {

/// `count` UTF-16 units of `text` (cut or filled with `fill`) appended in
/// place; ASCII texts, the usual case, skip the conversion.
void writeUnits(std::string& out, std::string_view text, std::size_t count, char16_t fill, bool bigEndian) {
    const std::size_t start = out.size();
    out.resize(start + 2 * count);
    const auto fillFrom = [&](const auto units) {
        char* place = out.data() + start;
        for (std::size_t k = 0; k < count; ++k, place += 2) {
            const auto unit = static_cast<char16_t>(k < units.size() ? static_cast<char16_t>(units[k]) : fill);
            place[bigEndian ? 1 : 0] = static_cast<char>(unit & 0xFF);
            place[bigEndian ? 0 : 1] = static_cast<char>(unit >> 8);
        }
    };
    if (!hasNonAsciiCharacters(text)) {
        fillFrom(text);
        return;
    }
    // Only the units the field holds are converted; fields are a few dozen
    // units, so they fit the stack.
    char16_t fixed[64];
    std::u16string large;
    char16_t* units = fixed;
    if (count > std::size(fixed)) {
        large.resize(count);
        units = large.data();
    }
    fillFrom(std::u16string_view(units, utf8ToUtf16(text, units, count)));
}

} // namespace

bool FileReader::need(std::size_t n) {
    if (!failed_ && n <= remaining()) return true;
    fail();
    return false;
}

void FileReader::fail() {
    failed_ = true;
    position_ = data_.size();
}

std::uint8_t FileReader::readU8() {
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
    return (std::uint32_t(bytes[0]) << 24) | (std::uint32_t(bytes[1]) << 16) | (std::uint32_t(bytes[2]) << 8) |
           bytes[3];
}

void FileReader::readBytes(std::uint8_t* out, std::size_t n) {
    if (!need(n)) {
        std::memset(out, 0, n);
        return;
    }
    std::memcpy(out, data_.data() + position_, n);
    position_ += n;
}

std::string_view FileReader::readView(std::size_t n) {
    if (!need(n)) return {};
    const std::string_view view = data_.substr(position_, n);
    position_ += n;
    return view;
}

void FileReader::skip(std::size_t n) {
    if (need(n)) position_ += n;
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
    writeUnits(bytes_, text, units, u' ', false);
}

void FileWriter::writeUtf16LEIdeographicPadded(std::string_view text, std::size_t units) {
    writeUnits(bytes_, text, units, u'\u3000', false);
}

void FileWriter::writeUtf16BE(std::string_view text, std::size_t units) { writeUnits(bytes_, text, units, u' ', true); }

void FileWriter::writeUtf16BEZeroPadded(std::string_view text, std::size_t units) {
    writeUnits(bytes_, text, units, u'\0', true);
}

void FileWriter::writeBitmap(const std::vector<bool>& bitmap, std::size_t bits) {
    for (std::size_t k = 0; k < bitmapBytes(bits); ++k) writeU8(packBitmapByte(bitmap, k, bits));
}

} // namespace Tessel::File
