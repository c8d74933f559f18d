#include "protocol/wire/text_codecs.h"

#include <Poco/Windows1252Encoding.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Tessel {

namespace {

constexpr char32_t replacement = U'?';

/// Decodes the code point at text[i] and advances i; a malformed sequence
/// gives "?" and advances by one byte so decoding resynchronises.
char32_t decodeUtf8(std::string_view text, std::size_t& i) {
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
    if (i + length > text.size()) {
        ++i;
        return replacement;
    }
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80) {
            ++i;
            return replacement;
        }
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    i += length;
    constexpr char32_t shortest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (codePoint < shortest[length] || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return replacement;
    return codePoint;
}

/// Writes the code point's UTF-8 bytes at `out` (room for 4) and returns the
/// place behind them.
char* encodeUtf8(char* out, char32_t codePoint) {
    if (codePoint < 0x80) {
        *out++ = static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        *out++ = static_cast<char>(0xC0 | (codePoint >> 6));
        *out++ = static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (codePoint >> 12));
        *out++ = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (codePoint >> 18));
        *out++ = static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    return out;
}

void appendUtf8(std::string& out, char32_t codePoint) {
    char bytes[4];
    out.append(bytes, static_cast<std::size_t>(encodeUtf8(bytes, codePoint) - bytes));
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
    if (codePoint < 256 && table[codePoint] == codePoint) return static_cast<char>(codePoint);
    for (int byte = 0x80; byte < 0xA0; ++byte) {
        if (table[byte] == codePoint && codePoint != replacement) return static_cast<char>(byte);
    }
    return '?';
}

std::string unitBytes(const std::u16string& units, bool bigEndian) {
    std::string out;
    out.reserve(2 * units.size());
    for (const char16_t unit : units) {
        const auto low = static_cast<char>(unit & 0xFF);
        const auto high = static_cast<char>(unit >> 8);
        out.push_back(bigEndian ? high : low);
        out.push_back(bigEndian ? low : high);
    }
    return out;
}

} // namespace

std::size_t utf8ToUtf16(std::string_view text, char16_t* out, std::size_t capacity) {
    std::size_t written = 0;
    for (std::size_t i = 0; i < text.size() && written < capacity;) {
#if defined(__SSE2__)
        // Texts are mostly ASCII: 16 or 8 bytes without a high bit at once.
        const __m128i zero = _mm_setzero_si128();
        if (text.size() - i >= 16 && capacity - written >= 16) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
            if (_mm_movemask_epi8(block) == 0) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out + written), _mm_unpacklo_epi8(block, zero));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out + written + 8), _mm_unpackhi_epi8(block, zero));
                i += 16;
                written += 16;
                continue;
            }
        }
        if (text.size() - i >= 8 && capacity - written >= 8) {
            const __m128i block = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(text.data() + i));
            if ((_mm_movemask_epi8(block) & 0xFF) == 0) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out + written), _mm_unpacklo_epi8(block, zero));
                i += 8;
                written += 8;
                continue;
            }
        }
#endif
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            out[written++] = byte;
            ++i;
            continue;
        }
        const char32_t codePoint = decodeUtf8(text, i);
        if (codePoint >= 0x10000) {
            const char32_t offset = codePoint - 0x10000;
            out[written++] = static_cast<char16_t>(0xD800 + (offset >> 10));
            if (written < capacity) out[written++] = static_cast<char16_t>(0xDC00 + (offset & 0x3FF));
        } else {
            out[written++] = static_cast<char16_t>(codePoint);
        }
    }
    return written;
}

std::u16string utf8ToUtf16(std::string_view text) {
    if (!hasNonAsciiCharacters(text)) return std::u16string(text.begin(), text.end());
    // No more units than bytes: a four-byte sequence gives two units, a
    // malformed byte one "?".
    std::u16string units(text.size(), u'\0');
    units.resize(utf8ToUtf16(text, units.data(), units.size()));
    return units;
}

namespace {

/// Writes the UTF-8 of the units at `out` (room for 3 bytes per unit) and
/// returns the place behind them; a lone surrogate gives "?". The units come
/// by value: the bytes written could otherwise alias them.
template <typename Units>
char* encodeUnits(const Units units, char* out) {
    const std::size_t count = units.size();
    for (std::size_t i = 0; i < count; ++i) {
        const char16_t unit = units[i];
        if (unit < 0x80) {
            *out++ = static_cast<char>(unit);
        } else if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < count && units[i + 1] >= 0xDC00 &&
                   units[i + 1] <= 0xDFFF) {
            out = encodeUtf8(out, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(units[i + 1]) - 0xDC00));
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            *out++ = '?';
        } else {
            out = encodeUtf8(out, unit);
        }
    }
    return out;
}

} // namespace

std::size_t Utf16Bytes::narrowAscii(char* out) const {
    const std::size_t count = size();
    std::size_t k = 0;
#if defined(__SSE2__)
    // Eight units at a time: each must have a clear high byte and a clear
    // top bit in its low byte; the low bytes are then packed side by side.
    const __m128i notAscii = _mm_set1_epi16(static_cast<short>(0xFF80));
    for (; k + 8 <= count; k += 8) {
        __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes_.data() + 2 * k));
        if (bigEndian_) units = _mm_or_si128(_mm_slli_epi16(units, 8), _mm_srli_epi16(units, 8));
        const __m128i ascii = _mm_cmpeq_epi16(_mm_and_si128(units, notAscii), _mm_setzero_si128());
        if (_mm_movemask_epi8(ascii) != 0xFFFF) break;
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + k), _mm_packus_epi16(units, units));
    }
#endif
    for (; k < count; ++k) {
        const char16_t unit = (*this)[k];
        if (unit >= 0x80) break;
        out[k] = static_cast<char>(unit);
    }
    return k;
}

std::string utf16ToUtf8(std::u16string_view units) {
    if (std::all_of(units.begin(), units.end(), [](char16_t unit) { return unit < 0x80; }))
        return std::string(units.begin(), units.end());
    // At most three bytes per unit (a surrogate pair gives four for two).
    std::string out(3 * units.size(), '\0');
    out.resize(static_cast<std::size_t>(encodeUnits(units, out.data()) - out.data()));
    return out;
}

void utf16ToUtf8(const Utf16Bytes& utf16, std::string& out) {
    const Utf16Bytes units = utf16; // a local the text written cannot alias
    const std::size_t count = units.size();
    // Fields are at most a few dozen units: the worst case fits the stack.
    char fixed[3 * 64];
    std::string large;
    char* place = fixed;
    if (3 * count > sizeof fixed) {
        large.resize(3 * count);
        place = large.data();
    }
    // The ASCII units before the first other one need no encoding.
    const std::size_t ascii = units.narrowAscii(place);
    out.assign(place, ascii == count ? place + count : encodeUnits(units.from(ascii), place + ascii));
}

std::string utf8ToUtf16LE(std::string_view text) { return unitBytes(utf8ToUtf16(text), false); }

std::string utf8ToUtf16BE(std::string_view text) { return unitBytes(utf8ToUtf16(text), true); }

std::string utf8ToWindows1252(std::string_view text) {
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
    for (const char16_t unit : utf8ToUtf16(text)) out.push_back(unit < 256 ? static_cast<char>(unit) : '?');
    return out;
}

bool hasNonAsciiCharacters(std::string_view text) {
    // Eight bytes at a time: names and descriptions are checked by the thousand.
    constexpr std::uint64_t highBits = 0x8080808080808080u;
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, text.data() + i, 8);
        if ((word & highBits) != 0) return true;
    }
    return std::any_of(text.begin() + static_cast<std::ptrdiff_t>(i), text.end(),
                       [](char c) { return (static_cast<unsigned char>(c) & 0x80) != 0; });
}

std::string limitWideText(std::string_view utf8, std::size_t units) {
    std::u16string wide = utf8ToUtf16(utf8);
    if (wide.size() <= units) {
        return std::string(utf8);
    }
    std::size_t keep = units;
    if (keep > 0 && wide[keep - 1] >= 0xD800 && wide[keep - 1] <= 0xDBFF) {
        --keep; // do not split a surrogate pair
    }
    wide.resize(keep);
    return utf16ToUtf8(wide);
}

std::string trimTrailingSpaces(std::string_view text) {
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return std::string(text);
}

} // namespace Tessel
