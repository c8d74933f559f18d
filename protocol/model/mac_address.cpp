#include "protocol/model/mac_address.h"

#include "protocol/wire/frame_cursors.h"

namespace Tessel::Model {
namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

} // namespace

MACAddress::MACAddress(std::string_view text) {
    if (text.size() != 12 && text.size() != 17) {
        return; // empty text and unknown forms give the all-zero address
    }
    const bool separated = text.size() == 17;
    std::size_t pos = 0;
    for (std::size_t i = 0; i < bytes_.size(); ++i) {
        if (separated && i > 0) {
            if (text[pos] != ':') {
                return;
            }
            ++pos;
        }
        const int hi = hexValue(text[pos]);
        const int lo = hexValue(text[pos + 1]);
        if (hi < 0 || lo < 0) {
            return;
        }
        bytes_[i] = static_cast<std::uint8_t>((hi << 4) | lo);
        pos += 2;
    }
}

std::string MACAddress::toString() const {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(17);
    for (std::size_t i = 0; i < bytes_.size(); ++i) {
        if (i > 0) {
            text.push_back(':');
        }
        text.push_back(kDigits[bytes_[i] >> 4]);
        text.push_back(kDigits[bytes_[i] & 0x0F]);
    }
    return text;
}

void MACAddress::Serialize(WriteCursor& cursor) const {
    for (const auto b : bytes_) {
        writeU8(cursor, b);
    }
}

bool MACAddress::Deserialize(ReadCursor& cursor) {
    std::array<std::uint8_t, 6> read{};
    readBytes(cursor, read.data(), read.size());
    if (!cursor.ok()) {
        return false;
    }
    bytes_ = read;
    return true;
}

} // namespace Tessel::Model
