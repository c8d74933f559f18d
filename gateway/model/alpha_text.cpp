/*
 * Measures, cuts and upper-cases UTF-8 text. The measuring and cutting functions walk the text
 * with one strict decoder that moves on by at least one byte even over malformed input, so their
 * loops always end. Lengths in UTF-16 units come from the decoded code point, without converting
 * the text. Upper-casing comes in a plain byte version and one that relies on a Boost.Locale
 * locale. The one shared object is a locale built on first use.
 */
#include "gateway/model/alpha_text.h"

#include <boost/locale/conversion.hpp>
#include <boost/locale/generator.hpp>
#include <boost/locale/localization_backend.hpp>

#include <cstdint>
#include <exception>

namespace ArdoVizedo::Model {

namespace {

/// One decoded character: its length in bytes (1 for a byte that starts no
/// valid character) and whether it decoded.
struct Character {
    std::size_t bytes;
    bool valid;
    // Stays 0 when valid is false, so read it together with valid.
    char32_t codePoint;
};

// Needs at < text.size(). The lead byte gives the length and the first payload bits, and each
// continuation byte adds six more: E2 82 AC gives 2, then 0x82, then 0x20AC. Any failure reports
// one bad byte, so decoding resumes at the very next byte.
Character decodeAt(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) return {1, true, lead};
    std::size_t length = 0;
    char32_t codePoint = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, codePoint = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, codePoint = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, codePoint = lead & 0x07, minimum = 0x10000;
    } else {
        return {1, false, 0};
    }
    if (at + length > text.size()) return {1, false, 0};
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return {1, false, 0};
        codePoint = (codePoint << 6) | (byte(at + i) & 0x3F);
    }
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    // The minimum rejects overlong forms: C1 81 would decode to 0x41, which is below 0x80.
    if (codePoint < minimum || codePoint > 0x10FFFF || surrogate) return {1, false, 0};
    return {length, true, codePoint};
}

std::size_t unitsOf(const Character& character) { return character.valid && character.codePoint > 0xFFFF ? 2 : 1; }

} // namespace

bool isAscii(std::string_view text) {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

std::size_t utf16Length(std::string_view text) {
    std::size_t units = 0;
    for (std::size_t at = 0; at < text.size();) {
        const Character character = decodeAt(text, at);
        units += unitsOf(character);
        at += character.bytes;
    }
    return units;
}

std::string cutToBytes(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return std::string(text);
    std::size_t end = 0;
    for (std::size_t at = 0; at < text.size();) {
        // Malformed bytes count as one-byte characters and are kept as they are. With "a" followed
        // by a two-byte character and maxBytes 2, next becomes 3 and only "a" remains.
        const std::size_t next = at + decodeAt(text, at).bytes;
        if (next > maxBytes) break;
        end = next;
        at = next;
    }
    return std::string(text.substr(0, end));
}

std::string cutToUtf16Units(std::string_view text, std::size_t maxUnits) {
    std::string cut;
    std::size_t units = 0;
    for (std::size_t at = 0; at < text.size();) {
        const Character character = decodeAt(text, at);
        // Counted before the append, so a character that needs two units when one is left ends the
        // cut.
        units += unitsOf(character);
        if (units > maxUnits) break;
        if (character.valid) {
            cut.append(text.substr(at, character.bytes));
        } else {
            cut.push_back('?');
        }
        at += character.bytes;
    }
    return cut;
}

void upperCaseAscii(std::string& text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
}

std::string upperCaseUnicode(const std::string& text, const std::locale& locale) {
    try {
        // A locale without the Boost.Locale conversion facet throws std::bad_cast, which also ends
        // in the unchanged text.
        return boost::locale::to_upper(text, locale);
    } catch (const std::exception&) {
        return text;
    }
}

const std::locale& unicodeCaseLocale() {
    static const std::locale locale = [] {
        // This is a copy of the global manager, so selecting a backend here leaves the global one
        // as it was.
        boost::locale::localization_backend_manager backends = boost::locale::localization_backend_manager::global();
        backends.select("icu");
        const boost::locale::generator generator(backends);
        return generator("en_US.UTF-8");
    }();
    return locale;
}

} // namespace ArdoVizedo::Model
