#pragma once

// Field formats of setup-file entries: a bounded big-endian reader and an
// appending writer, the fixed-width text forms (8-bit, UTF-16 either byte
// order, four padding styles), bitmaps and zero fill.
//
// Reading past the end never happens: a read that lacks bytes yields zero
// values (0x00 bytes for texts), moves the reader to its end and marks it
// failed, so a caller checks `failed()` once after a run of reads.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Tessel::File {

class FileReader {
public:
    explicit FileReader(std::string_view bytes) : data_(bytes) {}
    /// The reader only views its bytes: a temporary would not outlive it.
    explicit FileReader(std::string&&) = delete;

    std::size_t position() const { return position_; }
    std::size_t size() const { return data_.size(); }
    std::size_t remaining() const { return data_.size() - position_; }
    /// All bytes consumed (and no read has failed).
    bool atEnd() const { return position_ == data_.size(); }
    /// A read asked for more bytes than remained.
    bool failed() const { return failed_; }
    // The small readers are here, inline: entries call them by the million.

    /// True when n more bytes are available; otherwise fails the reader.
    bool need(std::size_t n) {
        if (!failed_ && n <= remaining()) [[likely]]
            return true;
        fail();
        return false;
    }
    /// Marks the reader failed, e.g. when a count exceeds what remains.
    void fail() {
        failed_ = true;
        position_ = data_.size();
    }

    std::uint8_t readU8() { return need(1) ? byteAt(position_++) : 0; }
    std::uint32_t readByteValue() { return readU8(); }
    bool readBool() { return readU8() != 0; }
    std::uint16_t readU16() {
        if (!need(2)) return 0;
        position_ += 2;
        return static_cast<std::uint16_t>((byteAt(position_ - 2) << 8) | byteAt(position_ - 1));
    }
    std::uint32_t readU32() {
        if (!need(4)) return 0;
        position_ += 4;
        return (std::uint32_t{byteAt(position_ - 4)} << 24) | (std::uint32_t{byteAt(position_ - 3)} << 16) |
               (std::uint32_t{byteAt(position_ - 2)} << 8) | byteAt(position_ - 1);
    }
    /// n bytes as they are (zeros past the end).
    void readBytes(std::uint8_t* out, std::size_t n);
    std::string_view readView(std::size_t n) {
        if (!need(n)) return {};
        position_ += n;
        return data_.substr(position_ - n, n);
    }
    /// The unread bytes, without consuming them.
    std::string_view peekRemaining() const { return data_.substr(position_); }
    void skip(std::size_t n) {
        if (need(n)) position_ += n;
    }

    /// n bytes as an 8-bit text, every byte kept, trailing 0x20 removed.
    std::string readText(std::size_t n);
    /// The same into `out`, replacing its text.
    void readText(std::size_t n, std::string& out);
    /// n UTF-16 units, low byte first; trailing U+0000, then U+0020, then
    /// U+3000 units removed (one pass each), converted to UTF-8.
    std::string readUtf16LE(std::size_t units);
    /// The same into `out`, replacing its text.
    void readUtf16LE(std::size_t units, std::string& out);
    /// n UTF-16 units, high byte first; trailing U+0000 removed; UTF-8.
    std::string readUtf16BE(std::size_t units);
    /// ceil(bits / 8) bytes; bit i is bit (i mod 8) of byte i / 8.
    std::vector<bool> readBitmap(std::size_t bits);

private:
    std::uint8_t byteAt(std::size_t at) const { return static_cast<std::uint8_t>(data_[at]); }

    std::string_view data_;
    std::size_t position_ = 0;
    bool failed_ = false;
};

class FileWriter {
public:
    FileWriter() = default;
    /// Writes into `buffer`'s storage (emptied first), so a caller that writes
    /// again and again reuses one allocation.
    explicit FileWriter(std::string buffer) : bytes_(std::move(buffer)) { bytes_.clear(); }

    std::size_t position() const { return bytes_.size(); }
    const std::string& bytes() const { return bytes_; }
    std::string takeBytes() { return std::move(bytes_); }
    /// Marks the output unusable (the first reason is kept); writing goes on
    /// harmlessly but the caller must not use the bytes.
    void fail(std::string reason) {
        if (failure_.empty()) failure_ = std::move(reason);
    }
    bool failed() const { return !failure_.empty(); }
    const std::string& failure() const { return failure_; }
    void reserve(std::size_t n) { bytes_.reserve(n); }

    void writeU8(std::uint8_t value) { bytes_.push_back(static_cast<char>(value)); }
    void writeU16(std::uint16_t value);
    void writeU16LittleEndian(std::uint16_t value);
    void writeU32(std::uint32_t value);
    void writeBytes(std::string_view bytes) { bytes_.append(bytes); }
    void writeBytes(const std::uint8_t* bytes, std::size_t n);
    void writeZeros(std::size_t n) { bytes_.append(n, '\0'); }

    /// Text bytes cut to width, then 0x20 up to width.
    void writePaddedText(std::string_view text, std::size_t width);
    /// Text bytes cut to width, then 0x00 up to width.
    void writeZeroPaddedText(std::string_view text, std::size_t width);
    /// UTF-16 low byte first, cut to units, filled with U+0020.
    void writeUtf16LE(std::string_view text, std::size_t units);
    /// UTF-16 low byte first, cut to units, filled with U+3000.
    void writeUtf16LEIdeographicPadded(std::string_view text, std::size_t units);
    /// UTF-16 high byte first, cut to units, filled with U+0020.
    void writeUtf16BE(std::string_view text, std::size_t units);
    /// UTF-16 high byte first, cut to units, filled with 0x00 bytes.
    void writeUtf16BEZeroPadded(std::string_view text, std::size_t units);
    /// ceil(bits / 8) bytes; bits past the vector (or past `bits`) are 0.
    void writeBitmap(const std::vector<bool>& bitmap, std::size_t bits);

private:
    std::string bytes_;
    std::string failure_;
};

} // namespace Tessel::File
