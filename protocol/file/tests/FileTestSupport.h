/*
 * Builds big-endian byte strings for the block tests and renders bytes as spaced lowercase hex, so
 * that a failed comparison is readable.
 */
#pragma once

#include "protocol/file/FieldFormats.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Tessel::File::Testing {

inline std::string bytes(std::initializer_list<int> values)
{
    std::string out;
    for (const int value : values)
        out.push_back(static_cast<char>(value));
    return out;
}

inline std::string u16be(std::uint16_t value) { return bytes({value >> 8, value & 0xFF}); }

/// Tag, type, count and size of a block as they stand in a file.
inline std::string blockHead(std::uint16_t type, std::uint16_t count, std::uint16_t size)
{
    // Ten bytes in all: `blockHead(93, 1, 8)` gives the four tag characters, then 00 5d 00 01 00
    // 08.
    return "XXXX" + u16be(type) + u16be(count) + u16be(size);
}

inline std::string hex(std::string_view data)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    for (const char c : data) {
        // A plain char may be signed, and 0xFF would then shift to a negative index.
        const auto byte = static_cast<unsigned char>(c);
        if (!out.empty())
            out.push_back(' ');
        out.push_back(digits[byte >> 4]);
        out.push_back(digits[byte & 15]);
    }
    return out;
}

} // namespace Tessel::File::Testing
