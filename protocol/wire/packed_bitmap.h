#pragma once
// A flag per entry held packed as a setup file stores it (entry i in bit
// i mod 8 of byte i / 8), for bitmaps of thousands of entries.

#include "protocol/wire/bitmap.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace Tessel {

/// Flags kept in that packing, so a bitmap is read and written as its
/// bytes, counted a byte at a time and walked a set bit at a time.
class PackedBitmap {
public:
    PackedBitmap() = default;
    explicit PackedBitmap(std::size_t entries, bool value = false)
        : bytes_(bitmapBytes(entries), value ? 0xFF : 0), entries_(entries) {
        clearTail();
    }
    /// The first `entries` flags of packed bytes; missing bytes count as clear.
    PackedBitmap(std::string_view packed, std::size_t entries) : PackedBitmap(entries) {
        for (std::size_t k = 0; k < bytes_.size() && k < packed.size(); ++k)
            bytes_[k] = static_cast<std::uint8_t>(packed[k]);
        clearTail();
    }

    std::size_t size() const { return entries_; }
    bool test(std::size_t i) const { return i < entries_ && ((bytes_[i / 8] >> (i % 8)) & 1u) != 0; }
    void set(std::size_t i, bool value = true) {
        if (i >= entries_) return;
        const auto bit = static_cast<std::uint8_t>(1u << (i % 8));
        bytes_[i / 8] = static_cast<std::uint8_t>(value ? bytes_[i / 8] | bit : bytes_[i / 8] & ~bit);
    }
    std::size_t count() const {
        std::size_t n = 0;
        for (const std::uint8_t byte : bytes_) n += static_cast<std::size_t>(std::popcount(byte));
        return n;
    }
    /// Calls `visit(index)` for every set flag in ascending order.
    template <typename Visit>
    void forEachSet(Visit visit) const {
        for (std::size_t k = 0; k < bytes_.size(); ++k) {
            for (unsigned byte = bytes_[k]; byte != 0; byte &= byte - 1)
                visit(k * 8 + static_cast<std::size_t>(std::countr_zero(byte)));
        }
    }
    /// The packed bytes, bits past the last entry clear.
    std::string_view packed() const { return {reinterpret_cast<const char*>(bytes_.data()), bytes_.size()}; }

private:
    void clearTail() {
        if (entries_ % 8 != 0) bytes_.back() &= static_cast<std::uint8_t>((1u << (entries_ % 8)) - 1);
    }

    std::vector<std::uint8_t> bytes_;
    std::size_t entries_ = 0;
};

} // namespace Tessel
