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

// Decoding for text that comes from outside (file contents, passwords): the
// same bytes as Base64Decode, padded or not, but a character outside the
// alphabet anywhere (an "=" counts as one unless it is one of at most two
// at the end) gives nothing instead of silently cutting the bytes short.
std::optional<std::vector<std::uint8_t>> Base64DecodeChecked(std::string_view text);

} // namespace QuenbyMessages
