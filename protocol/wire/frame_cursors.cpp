#include "protocol/wire/frame_cursors.h"

#include "protocol/wire/text_codecs.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Tessel {

#if defined(__SSE2__)
namespace {

// One test per special byte, except that two special bytes differing only in
// bit 3 share one (a byte with bit 3 set equals the pair's upper one): five
// comparisons for the seven bytes.
struct SpecialByteTests {
    struct Test {
        std::uint8_t value;
        bool withBit3;
    };
    Test tests[std::size(kSpecialByteList)] = {};
    std::size_t count = 0;

    constexpr SpecialByteTests() {
        for (const std::uint8_t b : kSpecialByteList) {
            const bool pairedBelow = (b & 0x08) != 0 && isSpecialByte(static_cast<std::uint8_t>(b & ~0x08));
            const bool pairedAbove = (b & 0x08) == 0 && isSpecialByte(static_cast<std::uint8_t>(b | 0x08));
            if (pairedAbove) continue; // tested with its upper byte
            tests[count++] = {b, pairedBelow};
        }
    }
};
inline constexpr SpecialByteTests kSpecialByteTests{};

// Finds the special bytes of 16-byte blocks.
class SpecialByteScan {
public:
    SpecialByteScan() {
        for (std::size_t k = 0; k < kTests; ++k) {
            values_[k] = _mm_set1_epi8(static_cast<char>(kSpecialByteTests.tests[k].value));
        }
    }
    // Bit i set where byte i of the block travels behind an escape.
    unsigned mask(__m128i block) const {
        const __m128i withBit3 = _mm_or_si128(block, _mm_set1_epi8(0x08));
        __m128i hit = _mm_setzero_si128();
        // Unrolled, the comparisons stay in registers.
#pragma GCC unroll 8
        for (std::size_t k = 0; k < kTests; ++k) {
            const __m128i tested = kSpecialByteTests.tests[k].withBit3 ? withBit3 : block;
            hit = _mm_or_si128(hit, _mm_cmpeq_epi8(tested, values_[k]));
        }
        return static_cast<unsigned>(_mm_movemask_epi8(hit));
    }

private:
    static constexpr std::size_t kTests = kSpecialByteTests.count;
    __m128i values_[kTests];
};

// Lane masks of a block by place 0 to 15: the lanes before it, the lanes up
// to and with it, and an escape byte in its lane. Loaded from a table, they
// cost one load each instead of a broadcast and a compare.
struct LaneMasks {
    alignas(16) std::uint8_t before[16][16] = {};
    alignas(16) std::uint8_t through[16][16] = {};
    alignas(16) std::uint8_t escapeAt[16][16] = {};

    constexpr LaneMasks() {
        for (unsigned at = 0; at < 16; ++at) {
            for (unsigned lane = 0; lane < 16; ++lane) {
                before[at][lane] = lane < at ? 0xFF : 0x00;
                through[at][lane] = lane <= at ? 0xFF : 0x00;
                escapeAt[at][lane] = lane == at ? kEscapeByte : 0x00;
            }
        }
    }
};
alignas(64) constexpr LaneMasks kLaneMasks{};

inline __m128i laneMask(const std::uint8_t (&masks)[16][16], unsigned at) {
    return _mm_load_si128(reinterpret_cast<const __m128i*>(masks[at]));
}

// Where an unescaped run of blocks ended, in the input and the output.
struct UnescapedRun {
    const std::uint8_t* in;
    std::uint8_t* to;
};

// The reader's blocks, a function of its own aligned to a cache line: the
// loop is short, and where the code around it happened to place it decided
// whether it spanned two or three 64-byte fetch windows, which moved the
// read's time by a tenth whenever unrelated code in this file changed.
[[gnu::noinline, gnu::aligned(64)]] UnescapedRun unescapeBlocks(const std::uint8_t* in, const std::uint8_t* const end,
                                                                std::uint8_t* to, std::uint8_t* const filled) {
    const __m128i escape = _mm_set1_epi8(static_cast<char>(kEscapeByte));
    for (;;) {
        const auto toRead = static_cast<std::size_t>(end - in);
        std::size_t run = toRead > 16 ? std::min(static_cast<std::size_t>(filled - to) / 16, (toRead - 1) / 17) : 0;
        if (run == 0) break;
        for (; run > 0; --run) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
            const auto mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, escape)));
            if (mask == 0) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(to), block);
                in += 16;
                to += 16;
                continue;
            }
            const auto first = static_cast<unsigned>(__builtin_ctz(mask));
            if ((mask & (mask - 1)) == 0 && first < 15) {
                const __m128i before = laneMask(kLaneMasks.before, first);
                _mm_storeu_si128(
                    reinterpret_cast<__m128i*>(to),
                    _mm_or_si128(_mm_and_si128(before, block), _mm_andnot_si128(before, _mm_srli_si128(block, 1))));
                in += 16;
                to += 15;
                continue;
            }
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to), block);
            to[first] = in[first + 1];
            in += first + 2;
            to += first + 1;
        }
    }
    return {in, to};
}

} // namespace
#endif

std::size_t WriteCursor::putBlocks([[maybe_unused]] const std::uint8_t* data, [[maybe_unused]] std::size_t n) {
    std::size_t i = 0;
#if defined(__SSE2__)
    // Payloads are mostly plain: a block of 16 without special bytes is
    // stored whole, one with a single special byte as 17 bytes with the
    // escape put in place, one with more stored whole and, behind each
    // special byte, again from that byte on after its escape (byte by byte
    // near the end of the input, where 16 bytes behind a special byte cannot
    // be read). Blocks are taken only while even a block of all escapes,
    // stored 16 at a time, fits, so no check per byte.
    {
        const SpecialByteScan scan;
        __m128i sums = _mm_setzero_si128();
        std::uint8_t* out = pos_;
        // In runs of blocks that even all escapes (32 bytes a block) cannot
        // take past the room left, checked once a run rather than per block.
        for (;;) {
            const auto room = static_cast<std::size_t>(end_ - out);
            std::size_t run = room >= 48 ? std::min((n - i) / 16, (room - 16) / 32) : 0;
            if (run == 0) break;
            for (; run > 0; --run, i += 16) {
                const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
                sums = _mm_add_epi64(sums, _mm_sad_epu8(block, _mm_setzero_si128()));
                unsigned mask = scan.mask(block);
                if (mask == 0) {
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), block);
                    out += 16;
                } else if ((mask & (mask - 1)) == 0) {
                    const auto at = static_cast<unsigned>(__builtin_ctz(mask));
                    const __m128i merged =
                        _mm_or_si128(_mm_or_si128(_mm_and_si128(laneMask(kLaneMasks.before, at), block),
                                                  laneMask(kLaneMasks.escapeAt, at)),
                                     _mm_andnot_si128(laneMask(kLaneMasks.through, at), _mm_slli_si128(block, 1)));
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), merged);
                    out[16] = data[i + 15];
                    out += 17;
                } else if (i + 32 <= n) {
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), block);
                    unsigned from = 0; // the first byte of the block not yet in place
                    while (mask != 0) {
                        const auto at = static_cast<unsigned>(__builtin_ctz(mask));
                        mask &= mask - 1;
                        out += at - from;
                        *out++ = kEscapeByte;
                        _mm_storeu_si128(reinterpret_cast<__m128i*>(out),
                                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i + at)));
                        from = at;
                    }
                    out += 16 - from;
                } else {
                    for (unsigned k = 0; k < 16; ++k) {
                        *out = kEscapeByte;
                        out += (mask >> k) & 1u;
                        *out++ = data[i + k];
                    }
                }
            }
        }
        pos_ = out;
        const auto blockSum = static_cast<std::uint32_t>(_mm_cvtsi128_si32(sums)) +
                              static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_unpackhi_epi64(sums, sums)));
        sum_ = static_cast<std::uint8_t>(sum_ + blockSum);
    }
#endif
    return i;
}

std::size_t WriteCursor::putBytes(const std::uint8_t* data, std::size_t n) {
    const std::uint8_t* const start = pos_;
    // Shorter runs (most names and fields) skip the block set-up, and do not
    // pay for the block loop's registers either: it is a call of its own.
    std::size_t i = !failed_ && n >= 16 ? putBlocks(data, n) : 0;
    for (; i < n && !failed_; ++i) put(data[i]);
    return failed_ ? 0 : static_cast<std::size_t>(pos_ - start);
}

void readBytes(ReadCursor& c, std::uint8_t* out, std::size_t n) {
    std::size_t done = 0;
#if defined(__SSE2__)
    // Blocks of 16 without an escape byte are copied whole; one with a single
    // escape before its last place gives 15 bytes with the escape taken out;
    // in any other, the plain bytes before its first escape are kept and the
    // escaped byte taken, and the scan goes on behind it. (Storing the rest
    // of such a block again behind each escape, as the writer does, measured
    // slower here.) A block fills at most 16 bytes and reads at most 17, so
    // the blocks are taken in runs that cannot pass either end, without a
    // check of both per block.
    if (c.ok()) {
        const std::uint8_t* const in = c.position();
        const UnescapedRun run = unescapeBlocks(in, c.end(), out, out + n);
        done = static_cast<std::size_t>(run.to - out);
        c.advanceRaw(static_cast<std::size_t>(run.in - in));
    }
#endif
    while (done < n && c.ok()) {
        // Copy up to the next escape byte at once.
        const std::size_t want = n - done;
        const std::uint8_t* p = c.position();
        const std::size_t avail = std::min(want, c.remaining());
        const void* esc = std::memchr(p, kEscapeByte, avail);
        const std::size_t plain = esc ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(esc) - p) : avail;
        std::memcpy(out + done, p, plain);
        done += plain;
        c.advanceRaw(plain);
        if (done < n) {
            out[done++] = c.take();
        }
    }
    if (!c.ok()) {
        std::memset(out, 0, n);
    }
}

std::string readCString(ReadCursor& c) {
    std::string text;
    while (c.ok()) {
        const std::uint8_t b = c.takeRaw();
        if (!c.ok() || b == 0) {
            break;
        }
        text.push_back(static_cast<char>(b));
    }
    if (!c.ok()) {
        text.clear();
    }
    return text;
}

std::string readText(ReadCursor& c, std::size_t n) {
    if (!c.canHold(n)) {
        c.fail();
        return {};
    }
    std::string text(n, '\0');
    readBytes(c, reinterpret_cast<std::uint8_t*>(text.data()), n);
    text.resize(std::strlen(text.c_str()));
    return text;
}

namespace {

std::u16string readUnits(ReadCursor& c, std::size_t n) {
    if (!c.canHold(n * 2)) {
        c.fail();
        return {};
    }
    std::u16string units(n, u'\0');
    for (auto& u : units) {
        u = static_cast<char16_t>(readU16(c));
    }
    return units;
}

std::size_t writeUnits(WriteCursor& c, std::string_view utf8, std::size_t width, std::uint16_t fill) {
    const std::u16string units = utf8ToUtf16(utf8);
    std::size_t written = 0;
    for (const char16_t u : units) {
        written += writeU16(c, static_cast<std::uint16_t>(u));
    }
    for (std::size_t i = units.size(); i < width; ++i) {
        written += writeU16(c, fill);
    }
    return written;
}

} // namespace

std::string readWideText(ReadCursor& c, std::size_t n) {
    std::string text = utf16ToUtf8(readUnits(c, n));
    text.resize(std::strlen(text.c_str()));
    return text;
}

std::string readPaddedWideText(ReadCursor& c, std::size_t n) {
    std::u16string units = readUnits(c, n);
    const auto pad = units.find(u'\x3000');
    if (pad != std::u16string::npos) {
        units.resize(pad);
    }
    return utf16ToUtf8(units);
}

std::size_t writeText(WriteCursor& c, std::string_view text, std::size_t width) {
    const std::size_t len = std::min(text.size(), width);
    std::size_t written = c.putBytes(reinterpret_cast<const std::uint8_t*>(text.data()), len);
    for (std::size_t i = len; i < width; ++i) {
        written += c.put(0);
    }
    return written;
}

std::size_t writeWideText(WriteCursor& c, std::string_view utf8, std::size_t width) {
    return writeUnits(c, utf8, width, 0x0000);
}
std::size_t writeSpacePaddedWideText(WriteCursor& c, std::string_view utf8, std::size_t width) {
    return writeUnits(c, utf8, width, 0x0020);
}
std::size_t writePaddedWideText(WriteCursor& c, std::string_view utf8, std::size_t width) {
    return writeUnits(c, utf8, width, 0x3000);
}

void IndexedBitField::Serialize(WriteCursor& cursor) const {
    for (std::size_t k = 0; k < bitmapBytes(size()); ++k) {
        writeU8(cursor, packBitmapByte(bits(), k, size()));
    }
}

bool IndexedBitField::Deserialize(ReadCursor& cursor) {
    if (!cursor.canHold(bitmapBytes(size()))) {
        cursor.fail();
        return false;
    }
    for (std::size_t k = 0; k < bitmapBytes(size()); ++k) {
        unpackBitmapByte(bits(), k, readU8(cursor));
    }
    return cursor.ok();
}

} // namespace Tessel
