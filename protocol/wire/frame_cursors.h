#pragma once
// Byte primitives of the frame protocol: big-endian integers, texts and bit
// fields over bounded cursors. Every byte between a frame's start and end
// byte is escaped; the primitives apply and undo the escape, so payload code
// never sees it.
//
// Reads never pass the cursor's end: a short payload makes the cursor fail
// (sticky), the read yields zeros, and the payload reader reports the
// failure through `ok()`. Writes never pass the frame's capacity: the write
// cursor fails the same way and `Serialize` refuses the frame.

#include "protocol/wire/bitmap.h"
#include "protocol/wire/escapes.h"
#include "protocol/wire/serializable.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The per-byte primitives are small but called from every payload: large
// (unity) translation units reach the compiler's inlining budget and would
// otherwise turn them into calls.
#define ARDO_HOT_INLINE [[gnu::always_inline]]

namespace Tessel {

/// Read position inside one payload; undoes escapes and cannot pass its end.
class ReadCursor {
public:
    ReadCursor() = default;
    ReadCursor(const std::uint8_t* begin, const std::uint8_t* end) : pos_(begin), end_(end) {}

    const std::uint8_t* position() const { return pos_; }
    const std::uint8_t* end() const { return end_; }
    /// Raw (still escaped) bytes left before the end.
    std::size_t remaining() const { return static_cast<std::size_t>(end_ - pos_); }
    bool atEnd() const { return pos_ >= end_; }
    bool ok() const { return !failed_; }
    void fail() {
        failed_ = true;
        pos_ = end_;
    }

    /// One unescaped byte; 0 and a failed cursor when the payload is short.
    ARDO_HOT_INLINE std::uint8_t take() {
        if (pos_ < end_ && *pos_ == kEscapeByte) {
            ++pos_;
        }
        if (pos_ >= end_) {
            fail();
            return 0;
        }
        return *pos_++;
    }
    /// Raw byte without escape handling (NUL-terminated texts travel raw).
    ARDO_HOT_INLINE std::uint8_t takeRaw() {
        if (pos_ >= end_) {
            fail();
            return 0;
        }
        return *pos_++;
    }
    /// The raw byte `offset` places ahead, or -1 past the end.
    int peekRaw(std::size_t offset = 0) const { return !failed_ && offset < remaining() ? pos_[offset] : -1; }
    /// Moves past `n` raw bytes that the caller has consumed itself.
    void advanceRaw(std::size_t n) {
        if (n > remaining()) {
            fail();
            return;
        }
        pos_ += n;
    }
    /// Skips `n` raw bytes; fails when fewer remain.
    bool skipRaw(std::size_t n) {
        if (failed_ || remaining() < n) {
            fail();
            return false;
        }
        pos_ += n;
        return true;
    }
    /// At least `n` unescaped values could still follow (each needs a raw byte).
    bool canHold(std::size_t n) const { return !failed_ && remaining() >= n; }

private:
    const std::uint8_t* pos_ = nullptr;
    const std::uint8_t* end_ = nullptr;
    bool failed_ = false;
};

/// Write position inside a frame buffer; inserts escapes, keeps the running
/// sum of the unescaped bytes for the checksum, and refuses to pass its end.
class WriteCursor {
public:
    WriteCursor(std::uint8_t* begin, std::uint8_t* end) : begin_(begin), pos_(begin), end_(end) {}

    std::size_t written() const { return static_cast<std::size_t>(pos_ - begin_); }
    bool ok() const { return !failed_; }
    std::uint8_t sum() const { return sum_; }
    void resetSum() { sum_ = 0; }

    /// One byte behind its escape when needed; returns the bytes written.
    ARDO_HOT_INLINE std::size_t put(std::uint8_t v) {
        const bool escape = isSpecialByte(v);
        const std::size_t need = escape ? 2u : 1u;
        if (failed_ || static_cast<std::size_t>(end_ - pos_) < need) {
            failed_ = true;
            return 0;
        }
        if (escape) {
            *pos_++ = kEscapeByte;
        }
        *pos_++ = v;
        sum_ = static_cast<std::uint8_t>(sum_ + v);
        return need;
    }
    /// One byte without escape and outside the checksum (start and end byte).
    ARDO_HOT_INLINE std::size_t putRaw(std::uint8_t v) {
        if (failed_ || pos_ >= end_) {
            failed_ = true;
            return 0;
        }
        *pos_++ = v;
        return 1;
    }
    /// Bulk escape of a byte run (table scan, copies plain runs at once).
    std::size_t putBytes(const std::uint8_t* data, std::size_t n);

private:
    /// The 16-byte blocks of a run of at least 16 bytes; returns the bytes taken.
    [[gnu::noinline]] std::size_t putBlocks(const std::uint8_t* data, std::size_t n);

    std::uint8_t* begin_;
    std::uint8_t* pos_;
    std::uint8_t* end_;
    std::uint8_t sum_ = 0;
    bool failed_ = false;
};

// ---- readers ---------------------------------------------------------------
ARDO_HOT_INLINE inline std::uint8_t readU8(ReadCursor& c) { return c.take(); }
ARDO_HOT_INLINE inline std::uint16_t readU16(ReadCursor& c) {
    const std::uint16_t hi = c.take();
    return static_cast<std::uint16_t>((hi << 8) | c.take());
}
ARDO_HOT_INLINE inline std::uint32_t readU32(ReadCursor& c) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
        v = (v << 8) | c.take();
    }
    return v;
}
/// n unescaped bytes into `out`; on a short payload `out` is zero-filled.
void readBytes(ReadCursor& c, std::uint8_t* out, std::size_t n);
/// Bytes up to the next zero byte, raw; fails when no zero byte follows.
std::string readCString(ReadCursor& c);
/// n bytes, cut before the first zero byte.
std::string readText(ReadCursor& c, std::size_t n);
/// n UTF-16 units (big-endian) as UTF-8, cut before the first zero byte.
std::string readWideText(ReadCursor& c, std::size_t n);
/// n UTF-16 units; the text ends at the first unit 0x3000.
std::string readPaddedWideText(ReadCursor& c, std::size_t n);

// ---- writers (each returns the bytes written, escapes included) ------------
ARDO_HOT_INLINE inline std::size_t writeU8(WriteCursor& c, std::uint8_t v) { return c.put(v); }
ARDO_HOT_INLINE inline std::size_t writeNibbles(WriteCursor& c, unsigned hi, unsigned lo) {
    return c.put(static_cast<std::uint8_t>((hi << 4) | (lo & 0x0F)));
}
ARDO_HOT_INLINE inline std::size_t writeU16(WriteCursor& c, std::uint16_t v) {
    return c.put(static_cast<std::uint8_t>(v >> 8)) + c.put(static_cast<std::uint8_t>(v));
}
ARDO_HOT_INLINE inline std::size_t writeU32(WriteCursor& c, std::uint32_t v) {
    return c.put(static_cast<std::uint8_t>(v >> 24)) + c.put(static_cast<std::uint8_t>(v >> 16)) +
           c.put(static_cast<std::uint8_t>(v >> 8)) + c.put(static_cast<std::uint8_t>(v));
}
inline std::size_t writeBytes(WriteCursor& c, const std::uint8_t* data, std::size_t n) { return c.putBytes(data, n); }
inline std::size_t writeBytes(WriteCursor& c, const std::vector<std::uint8_t>& bytes) {
    return c.putBytes(bytes.data(), bytes.size());
}
/// The first min(length, width) bytes, then zero bytes up to the width.
std::size_t writeText(WriteCursor& c, std::string_view text, std::size_t width);
/// UTF-16 units (high byte first), then 0x0000 units up to the width.
std::size_t writeWideText(WriteCursor& c, std::string_view utf8, std::size_t width);
/// As writeWideText, filled with 0x0020.
std::size_t writeSpacePaddedWideText(WriteCursor& c, std::string_view utf8, std::size_t width);
/// As writeWideText, filled with 0x3000 (readPaddedWideText reads it back).
std::size_t writePaddedWideText(WriteCursor& c, std::string_view utf8, std::size_t width);

/// One flag per entry, packed 8 to a byte, entry 0 in bit 0 of the first byte.
class IndexedBitField : public ISerializable, public ArdoProtocol::IndexedBitField {
public:
    IndexedBitField() = default;
    explicit IndexedBitField(std::size_t n) : ArdoProtocol::IndexedBitField(n) {}
    void Serialize(WriteCursor& cursor) const override;
    bool Deserialize(ReadCursor& cursor) override;
    bool test(std::size_t i) const { return ArdoProtocol::testPresenceBit(bits(), i); }
    void set(std::size_t i, bool value = true) { ArdoProtocol::setPresenceBit(bits(), i, value ? 1 : 0); }
};

} // namespace Tessel
