#include "protocol/messages/special_list_messages.h"

#include <vector>

namespace Tessel::Message {

FunctionAddress::FunctionAddress(std::uint8_t matrixIndex, std::uint8_t functionType, std::uint16_t functionIndex) {
    SetMatrixIndex(matrixIndex);
    SetFunctionType(functionType);
    SetFunctionIndex(functionIndex);
}

void FunctionAddress::Serialize(WriteCursor& cursor) const {
    writeU8(cursor, GetMatrixIndex());
    writeNibbles(cursor, GetFunctionType() & 0x0F, (GetFunctionIndex() >> 8) & 0x0F);
    writeU8(cursor, static_cast<std::uint8_t>(GetFunctionIndex()));
}

bool FunctionAddress::Deserialize(ReadCursor& cursor) {
    const std::uint8_t matrix = readU8(cursor);
    const std::uint8_t packed = readU8(cursor);
    const std::uint8_t low = readU8(cursor);
    if (!cursor.ok()) {
        return false;
    }
    SetMatrixIndex(matrix);
    SetFunctionType(packed >> 4);
    SetFunctionIndex(static_cast<std::uint16_t>(((packed & 0x0F) << 8) | low));
    return true;
}

bool FunctionAddress::operator==(const FunctionAddress& other) const {
    return GetMatrixIndex() == other.GetMatrixIndex() && HasMatrixIndex() == other.HasMatrixIndex() &&
           GetFunctionType() == other.GetFunctionType() && GetFunctionIndex() == other.GetFunctionIndex() &&
           HasFunctionIndex() == other.HasFunctionIndex();
}

bool SpecialListGeneralFunctionRequestExtended::WritePayload(WriteCursor& cursor) const {
    writeU16(cursor, GetFunctionIndex());
    writeU16(cursor, kSlotCount);
    return true;
}

bool SpecialListGeneralFunctionRequestExtended::ReadPayload(ReadCursor& cursor) {
    if (!HasFunctionIndex()) {
        return false;
    }
    functions_.clear();
    if (!cursor.canHold(kSlotCount * FunctionAddress::kWireBytes)) {
        return false;
    }
    for (std::uint16_t slot = 0; slot < kSlotCount; ++slot) {
        FunctionAddress address;
        if (!address.Deserialize(cursor)) {
            return false;
        }
        functions_.emplace(slot, address);
    }
    return true;
}

bool SpecialListGeneralFunctionSetExtended::WritePayload(WriteCursor& cursor) const {
    writeU16(cursor, GetFunctionIndex());
    writeU8(cursor, 0);
    writeU8(cursor, SpecialListGeneralFunctionRequestExtended::kSlotCount);
    IndexedBitField present(SpecialListGeneralFunctionRequestExtended::kSlotCount);
    std::vector<FunctionAddress> addresses;
    for (const auto& [slot, address] : functions_) {
        if (slot >= SpecialListGeneralFunctionRequestExtended::kSlotCount) {
            return refuseWrite(*this, "general function slot outside 0-3");
        }
        present.set(slot);
        addresses.push_back(address);
    }
    // The 4-bit field still takes a whole byte.
    present.Serialize(cursor);
    return writeFunctionAddresses(cursor, *this, addresses);
}

} // namespace Tessel::Message
