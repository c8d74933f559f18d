#pragma once
// A 6-byte hardware address, as carried by discovery and redundancy messages.

#include "protocol/wire/serializable.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Tessel::Model {

class MACAddress : public ISerializable {
public:
    MACAddress() = default;
    /// Accepts "" (all zero), 12 hex digits or 17 characters "xx:xx:..";
    /// parsing stops at the first bad character, keeping what was converted.
    explicit MACAddress(std::string_view text);
    explicit MACAddress(const std::array<std::uint8_t, 6>& bytes) : bytes_(bytes) {}

    const std::array<std::uint8_t, 6>& bytes() const { return bytes_; }
    /// Lower-case hex pairs joined by ":".
    std::string toString() const;

    void Serialize(WriteCursor& cursor) const override;
    bool Deserialize(ReadCursor& cursor) override;

    bool operator==(const MACAddress& other) const { return bytes_ == other.bytes_; }
    bool operator!=(const MACAddress& other) const { return bytes_ != other.bytes_; }

private:
    std::array<std::uint8_t, 6> bytes_{};
};

} // namespace Tessel::Model
