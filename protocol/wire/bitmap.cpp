#include "protocol/wire/bitmap.h"

#include <algorithm>
#include <istream>
#include <ostream>

namespace Tessel {

std::uint8_t packBitmapByte(const std::vector<bool>& bits, std::size_t byteIndex, std::size_t entries) {
    const std::size_t base = byteIndex * 8;
    const std::size_t end = std::min({base + 8, entries, bits.size()});
    unsigned byte = 0;
    for (std::size_t i = base; i < end; ++i) {
        if (bits[i]) {
            byte |= 1u << (i - base);
        }
    }
    return static_cast<std::uint8_t>(byte);
}

void unpackBitmapByte(std::vector<bool>& bits, std::size_t byteIndex, std::uint8_t byte) {
    const std::size_t base = byteIndex * 8;
    const std::size_t end = std::min(base + 8, bits.size());
    for (std::size_t i = base; i < end; ++i) {
        bits[i] = (byte >> (i - base)) & 1u;
    }
}

} // namespace Tessel

namespace ArdoProtocol {

void setPresenceBit(std::vector<bool>& bits, std::size_t i, int value) {
    if (i < bits.size()) {
        bits[i] = value != 0;
    }
}

bool testPresenceBit(const std::vector<bool>& bits, std::size_t i) { return i < bits.size() && bits[i]; }

void resetPresenceBitmap(std::vector<bool>& bits, std::size_t n) { bits.assign(n, false); }

bool readPresenceBitmap(std::vector<bool>& bits, std::istream& in) {
    for (std::size_t k = 0; k < Tessel::bitmapBytes(bits.size()); ++k) {
        const int byte = in.get();
        if (byte == std::char_traits<char>::eof()) {
            return false;
        }
        Tessel::unpackBitmapByte(bits, k, static_cast<std::uint8_t>(byte));
    }
    return true;
}

void writePresenceBitmap(const std::vector<bool>& bits, std::ostream& out) {
    for (std::size_t k = 0; k < Tessel::bitmapBytes(bits.size()); ++k) {
        out.put(static_cast<char>(Tessel::packBitmapByte(bits, k, bits.size())));
    }
}

} // namespace ArdoProtocol
