#pragma once
// The one packing of a flag per entry into bytes, shared by the frame's bit
// fields and the setup file's presence bitmaps: entry i is bit (i mod 8) of
// byte i / 8, the first entry in bit 0; bits past the last entry are 0.

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <vector>

namespace Tessel {

/// Bytes that hold `entries` flags.
constexpr std::size_t bitmapBytes(std::size_t entries) { return (entries + 7) / 8; }
/// Byte `byteIndex` of the packing of the first `entries` flags (flags past
/// the vector count as clear).
std::uint8_t packBitmapByte(const std::vector<bool>& bits, std::size_t byteIndex, std::size_t entries);
/// Sets the flags that byte `byteIndex` holds; flags past the vector are
/// dropped.
void unpackBitmapByte(std::vector<bool>& bits, std::size_t byteIndex, std::uint8_t byte);

} // namespace Tessel

namespace ArdoProtocol {

/// The bit vector behind an indexed bit field and the setup file's presence
/// bitmaps.
class IndexedBitField {
public:
    IndexedBitField() = default;
    explicit IndexedBitField(std::size_t n) : bits_(n, false) {}
    std::size_t size() const { return bits_.size(); }
    std::vector<bool>& bits() { return bits_; }
    const std::vector<bool>& bits() const { return bits_; }

private:
    std::vector<bool> bits_;
};

void setPresenceBit(std::vector<bool>& bits, std::size_t i, int value);
bool testPresenceBit(const std::vector<bool>& bits, std::size_t i);
void resetPresenceBitmap(std::vector<bool>& bits, std::size_t n);
/// Raw packing over a setup-file stream: one byte per 8 entries, no escapes.
bool readPresenceBitmap(std::vector<bool>& bits, std::istream& in);
void writePresenceBitmap(const std::vector<bool>& bits, std::ostream& out);

} // namespace ArdoProtocol
