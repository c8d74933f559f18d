#pragma once
// Reading bit fields into ordered maps of flags, and the range checks that
// the per-index replies share.

#include "protocol/messages/Primitives.h"

#include <cstdint>
#include <map>

namespace Tessel {

/// Reads a bit field of `count` bits and returns its flags keyed
/// first + i (in the key's width); empty and a failed cursor on a short
/// payload.
template <typename Key>
bool readFlagMap(ReadCursor& cursor, std::uint32_t count, Key first, std::map<Key, bool>& out) {
    IndexedBitField bits(count);
    if (!bits.Deserialize(cursor)) {
        return false;
    }
    std::map<Key, bool> read;
    for (std::uint32_t i = 0; i < count; ++i) {
        read.emplace_hint(read.end(), static_cast<Key>(first + i), bits.test(i));
    }
    out = std::move(read);
    return true;
}

/// Bytes of a bit field of `count` bits.
constexpr std::uint32_t bitFieldBytes(std::uint32_t count) { return (count + 7u) / 8u; }

/// True when start + count stays within the keys of `Key`'s width, so
/// indexes read under start + i neither wrap nor collide.
template <typename Key>
constexpr bool rangeFitsKey(std::uint32_t start, std::uint32_t count) {
    return static_cast<std::uint64_t>(start) + count <= (std::uint64_t{1} << (8 * sizeof(Key)));
}

} // namespace Tessel
