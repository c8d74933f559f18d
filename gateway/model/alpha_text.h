#pragma once
// Text rules of names (alphas) and descriptions: lengths in bytes and in
// UTF-16 code units, cuts that never break a character, and upper-casing.
// Plain functions; safe on any thread.

#include <cstddef>
#include <locale>
#include <string>
#include <string_view>

namespace ArdoVizedo::Model {

bool isAscii(std::string_view text);

/// The UTF-16 code units of a UTF-8 text; a byte that starts no valid
/// character counts as one unit.
std::size_t utf16Length(std::string_view text);

/// The longest prefix of at most maxBytes bytes that ends on a character
/// boundary: a multi-byte character is kept whole or dropped.
std::string cutToBytes(std::string_view text, std::size_t maxBytes);

/// The longest prefix of whole characters that fits in maxUnits UTF-16 code
/// units (a surrogate pair is kept whole or dropped). Bytes that start no
/// valid character become '?'.
std::string cutToUtf16Units(std::string_view text, std::size_t maxUnits);

/// Upper-cases the bytes 'a' to 'z'; every other byte stays.
void upperCaseAscii(std::string& text);

/// Upper-cases a UTF-8 text by the Unicode rules of the given locale. A text
/// the converter refuses comes back unchanged.
std::string upperCaseUnicode(const std::string& text, const std::locale& locale);

/// The en_US UTF-8 locale of the ICU backend, built on first use and never
/// installed globally. ICU brings its own locale data, so it works where the
/// system has no locale but C.UTF-8.
const std::locale& unicodeCaseLocale();

} // namespace ArdoVizedo::Model
