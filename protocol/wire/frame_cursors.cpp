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

// Finds the special bytes of 16-byte blocks: one comparison per special byte.
class SpecialByteScan {
public:
    SpecialByteScan() {
        for (std::size_t k = 0; k < std::size(kSpecialByteList); ++k) {
            specials_[k] = _mm_set1_epi8(static_cast<char>(kSpecialByteList[k]));
        }
    }
    // Bit i set where byte i of the block travels behind an escape.
    unsigned mask(__m128i block) const {
        __m128i hit = _mm_cmpeq_epi8(block, specials_[0]);
        // Unrolled, the seven compares stay in registers.
#pragma GCC unroll 8
        for (std::size_t k = 1; k < std::size(specials_); ++k) {
            hit = _mm_or_si128(hit, _mm_cmpeq_epi8(block, specials_[k]));
        }
        return static_cast<unsigned>(_mm_movemask_epi8(hit));
    }

private:
    __m128i specials_[std::size(kSpecialByteList)];
};

// Byte lanes of a block before, at and after place `at` (0 to 15).
struct BlockSplit {
    __m128i before, at, after;
};
inline BlockSplit splitBlockAt(unsigned at) {
    const __m128i lanes = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    const __m128i place = _mm_set1_epi8(static_cast<char>(at));
    return {_mm_cmplt_epi8(lanes, place), _mm_cmpeq_epi8(lanes, place), _mm_cmpgt_epi8(lanes, place)};
}

} // namespace
#endif

std::size_t WriteCursor::putBytes(const std::uint8_t* data, std::size_t n) {
    const std::uint8_t* const start = pos_;
    std::size_t i = 0;
#if defined(__SSE2__)
    // Payloads are mostly plain: a block of 16 without special bytes is
    // stored whole, one with a single special byte as 17 bytes with the
    // escape put in place, one with more byte by byte. Blocks are taken only
    // while even a block of all escapes fits, so no check per byte. Shorter
    // runs (most names and fields) skip the block set-up altogether.
    if (!failed_ && n >= 16) {
        const SpecialByteScan scan;
        const __m128i escape = _mm_set1_epi8(static_cast<char>(kEscapeByte));
        __m128i sums = _mm_setzero_si128();
        std::uint8_t* out = pos_;
        for (; i + 16 <= n && end_ - out >= 32; i += 16) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
            sums = _mm_add_epi64(sums, _mm_sad_epu8(block, _mm_setzero_si128()));
            const unsigned mask = scan.mask(block);
            if (mask == 0) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out), block);
                out += 16;
            } else if ((mask & (mask - 1)) == 0) {
                const BlockSplit split = splitBlockAt(static_cast<unsigned>(__builtin_ctz(mask)));
                const __m128i shifted = _mm_slli_si128(block, 1);
                const __m128i merged =
                    _mm_or_si128(_mm_or_si128(_mm_and_si128(split.before, block), _mm_and_si128(split.at, escape)),
                                 _mm_and_si128(split.after, shifted));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out), merged);
                out[16] = data[i + 15];
                out += 17;
            } else {
                for (unsigned k = 0; k < 16; ++k) {
                    *out = kEscapeByte;
                    out += (mask >> k) & 1u;
                    *out++ = data[i + k];
                }
            }
        }
        pos_ = out;
        const auto blockSum = static_cast<std::uint32_t>(_mm_cvtsi128_si32(sums)) +
                              static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_unpackhi_epi64(sums, sums)));
        sum_ = static_cast<std::uint8_t>(sum_ + blockSum);
    }
#endif
    for (; i < n && !failed_; ++i) put(data[i]);
    return failed_ ? 0 : static_cast<std::size_t>(pos_ - start);
}

void readBytes(ReadCursor& c, std::uint8_t* out, std::size_t n) {
    std::size_t done = 0;
#if defined(__SSE2__)
    // Blocks of 16 without an escape byte are copied whole; one with a single
    // escape before its last place gives 15 bytes with the escape taken out;
    // in any other, the plain bytes before its first escape are kept and the
    // escaped byte taken, and the scan goes on behind it. Blocks are taken
    // only while 16 bytes remain to fill and 17 to read (an escape in the
    // last place needs the byte behind the block), so no check per byte.
    if (c.ok()) {
        const __m128i escape = _mm_set1_epi8(static_cast<char>(kEscapeByte));
        const std::uint8_t* in = c.position();
        const std::uint8_t* const end = c.end();
        while (n - done >= 16 && end - in > 16) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
            const auto mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, escape)));
            if (mask == 0) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out + done), block);
                in += 16;
                done += 16;
                continue;
            }
            const auto first = static_cast<unsigned>(__builtin_ctz(mask));
            if ((mask & (mask - 1)) == 0 && first < 15) {
                const BlockSplit split = splitBlockAt(first);
                const __m128i merged = _mm_or_si128(_mm_and_si128(split.before, block),
                                                    _mm_andnot_si128(split.before, _mm_srli_si128(block, 1)));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out + done), merged);
                in += 16;
                done += 15;
                continue;
            }
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + done), block);
            out[done + first] = in[first + 1];
            in += first + 2;
            done += first + 1;
        }
        c.advanceRaw(static_cast<std::size_t>(in - c.position()));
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
