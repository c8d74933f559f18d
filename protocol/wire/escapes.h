#pragma once
// The frame's reserved bytes: start, end and escape byte, and the seven
// special bytes that travel behind an escape byte inside a frame.

#include <cstddef>
#include <cstdint>

namespace Tessel {

inline constexpr std::size_t kMaxFrameSize = 2400;
inline constexpr std::uint8_t kEscapeByte = 0xDA;
inline constexpr std::uint8_t kStartByte = 0xD5;
inline constexpr std::uint8_t kEndByte = 0xDD;

/// The seven bytes that travel behind an escape byte.
inline constexpr std::uint8_t kSpecialByteList[] = {0x1A, 0x9E, 0xA5, 0xAD, 0xD5, 0xDA, 0xDD};

namespace detail {
struct SpecialByteTable {
    bool special[256];
    constexpr SpecialByteTable() : special{} {
        for (const std::uint8_t b : kSpecialByteList) {
            special[b] = true;
        }
    }
};
inline constexpr SpecialByteTable kSpecialBytes{};
} // namespace detail

/// True for the bytes that travel behind an escape byte.
constexpr bool isSpecialByte(std::uint8_t b) { return detail::kSpecialBytes.special[b]; }

} // namespace Tessel
