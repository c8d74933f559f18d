#include "protocol/messages/party_line_messages.h"

#include "protocol/model/map_lookup.h"

#include <vector>

namespace Tessel::Message {

PartyLineMemberState PartyLineRequestExtended::GetMemberState(std::uint16_t port) const {
    return Tessel::Model::mapAt(states_, port);
}

std::string PartyLineRequestExtended::ToString() const {
    return messageTypeName(messageType()) + "{Index=" + std::to_string(GetFunctionIndex()) +
           ", PortRange=" + std::to_string(GetRangeStart()) + "-" +
           std::to_string(std::uint32_t{GetRangeStart()} + GetRangeCount()) + "}";
}

bool PartyLineRequestExtended::WritePayload(WriteCursor& cursor) const {
    writeU16(cursor, GetFunctionIndex());
    writeU16(cursor, GetRangeStart());
    writeU16(cursor, GetRangeCount());
    return true;
}

bool PartyLineRequestExtended::ReadPayload(ReadCursor& cursor) {
    if (!HasFunctionIndex() || rangeIsNone()) {
        return false;
    }
    states_.clear();
    const std::uint32_t count = GetRangeCount();
    const std::uint32_t byteCount = (count + 3) / 4;
    if (!cursor.canHold(byteCount)) {
        return false;
    }
    std::uint8_t packed = 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (i % 4 == 0) {
            packed = readU8(cursor);
        }
        const auto state = static_cast<PartyLineMemberState>((packed >> (2 * (i % 4))) & 0x03);
        states_.emplace_hint(states_.end(), static_cast<std::uint16_t>(GetRangeStart() + i), state);
    }
    return cursor.ok();
}

bool PartyLineSetExtended::WritePayload(WriteCursor& cursor) const {
    writeU16(cursor, GetFunctionIndex());
    writeU16(cursor, GetRangeStart());
    writeU16(cursor, GetRangeCount());
    if (!writePresenceBitmap(cursor, GetRangeStart(), GetRangeCount(), states_)) {
        return refuseWrite(*this, "port outside the range");
    }
    IndexedBitField bits(2 * states_.size());
    std::size_t k = 0;
    for (const auto& [port, state] : states_) {
        const auto value = static_cast<std::uint8_t>(state);
        if (value > 3) {
            return refuseWrite(*this, "member state does not fit its 2 bits");
        }
        bits.set(2 * k, (value & 0x01) != 0);
        bits.set(2 * k + 1, (value & 0x02) != 0);
        ++k;
    }
    bits.Serialize(cursor);
    return true;
}

} // namespace Tessel::Message
