#pragma once
// Standard Base64 (RFC 4648 alphabet, "=" padding) for byte fields that
// travel as JSON text.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace QuenbyMessages {

std::string Base64Encode(const std::uint8_t* data, std::size_t size);
std::string Base64Encode(const std::vector<std::uint8_t>& bytes);

// Lenient decoding: stops at the first "=" or the first character outside
// the alphabet; a last group of two or three characters gives one or two
// bytes, a single character none. Kept only where a peer computes the same
// bytes this way (the login tokens of the secure login digest).
std::vector<std::uint8_t> Base64Decode(std::string_view text);

// Strict decoding for text that comes from outside: the whole text must be
// canonical padded Base64 (length a multiple of four, padding only at the
// end, unused bits zero); anything else gives nothing.
std::optional<std::vector<std::uint8_t>> Base64DecodeStrict(std::string_view text);

} // namespace QuenbyMessages
