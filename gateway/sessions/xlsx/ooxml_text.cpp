/*
 * Turns UTF-8 text into the escaped form that workbook XML stores, and back. Encoding takes one
 * code point at a time and chooses the output from its value and length, while decoding scans
 * bytes and replaces the escapes it recognises. Both directions share EscapeAt, so the encoder
 * escapes a literal underscore under the same test by which the decoder would see an escape there.
 * No state is kept between calls.
 */
#include "gateway/sessions/xlsx/ooxml_text.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <optional>

namespace ArdoVizedo::Xlsx {

namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr std::size_t kEscapeLength = 7; // "_xHHHH_"

struct CodePoint {
    char32_t value;
    std::size_t length; // bytes taken; an invalid sequence takes one byte
};

// Needs at < text.size(). E2 82 AC builds up 2, then 0x82, then 0x20AC. A failure takes one byte,
// so the next call resumes right behind it and a valid character after a broken lead byte is not
// swallowed.
CodePoint DecodeUtf8(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t lead = byte(at);
    if (lead < 0x80) return {lead, 1};
    std::size_t length = 0;
    char32_t value = 0;
    char32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, value = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07, smallest = 0x10000;
    } else {
        return {kReplacement, 1};
    }
    if (at + length > text.size()) return {kReplacement, 1};
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return {kReplacement, 1};
        value = value << 6 | (byte(at + i) & 0x3F);
    }
    const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
    // Overlong forms end here: C0 80 yields 0, below the 0x80 that two bytes must at least encode.
    if (value < smallest || value > 0x10FFFF || surrogate) return {kReplacement, 1};
    return {value, length};
}

void AppendUtf8(std::string& out, char32_t value) {
    if (value < 0x80) {
        out += static_cast<char>(value);
    } else if (value < 0x800) {
        out += static_cast<char>(0xC0 | value >> 6);
        out += static_cast<char>(0x80 | (value & 0x3F));
    } else if (value < 0x10000) {
        out += static_cast<char>(0xE0 | value >> 12);
        out += static_cast<char>(0x80 | (value >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (value & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | value >> 18);
        out += static_cast<char>(0x80 | (value >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (value >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (value & 0x3F));
    }
}

// Carriage return (0xD) is left out although XML permits it, so that it gets escaped. Whatever
// fails here lies below 0x10000, which keeps escapes at four digits.
bool IsXmlCharacter(char32_t c) {
    return c == 0x9 || c == 0xA || (c >= 0x20 && c <= 0xFFFD && !(c >= 0xD800 && c <= 0xDFFF)) || c >= 0x10000;
}

// The value of an "_xHHHH_" at `at`, or nothing.
std::optional<char32_t> EscapeAt(std::string_view text, std::size_t at) {
    // The length test comes first because it keeps the read at + 6 inside the text.
    if (at + kEscapeLength > text.size() || text.compare(at, 2, "_x") != 0 || text[at + 6] != '_') return std::nullopt;
    char32_t value = 0;
    for (std::size_t i = at + 2; i < at + 6; ++i) {
        const char c = text[i];
        if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
        value = value * 16 + static_cast<char32_t>(std::isdigit(static_cast<unsigned char>(c))
                                                       ? c - '0'
                                                       : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10);
    }
    return value;
}

void AppendEscape(std::string& out, char32_t value) {
    char escape[kEscapeLength + 1];
    std::snprintf(escape, sizeof escape, "_x%04X_", static_cast<unsigned>(value));
    out += escape;
}

} // namespace

std::string EncodeOoxmlText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const CodePoint point = DecodeUtf8(text, at);
        if (!IsXmlCharacter(point.value)) {
            AppendEscape(out, point.value);
        } else if (point.value == '_' && EscapeAt(text, at)) {
            AppendEscape(out, '_');
        } else if (point.value == kReplacement && point.length == 1) {
            // A U+FFFD already present in the text has length 3 and is copied below; length 1
            // marks a bad byte.
            AppendUtf8(out, kReplacement);
        } else {
            out.append(text, at, point.length);
        }
        at += point.length;
    }
    return out;
}

std::string DecodeOoxmlText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const auto escaped = EscapeAt(text, at);
        // Surrogate values stay literal text, since AppendUtf8 would turn them into bytes that are
        // not valid UTF-8.
        if (escaped && !(*escaped >= 0xD800 && *escaped <= 0xDFFF)) {
            AppendUtf8(out, *escaped);
            // Skipping the whole escape keeps its result from being scanned again: "_x005F_x0041_"
            // gives "_x0041_", not "A".
            at += kEscapeLength;
        } else {
            out += text[at++];
        }
    }
    return out;
}

} // namespace ArdoVizedo::Xlsx
