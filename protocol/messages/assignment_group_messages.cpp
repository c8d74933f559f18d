#include "protocol/messages/assignment_group_messages.h"

#include <limits>

namespace Tessel::Message {

bool AssignmentGroupRequest::WritePayload(WriteCursor& cursor) const {
    writeU16(cursor, GetFunctionIndex());
    return true;
}

bool AssignmentGroupRequest::ReadPayload(ReadCursor& cursor) {
    if (!HasFunctionIndex()) {
        return false;
    }
    functions_.clear();
    const std::uint16_t count = readU16(cursor);
    if (!cursor.ok() || !cursor.canHold(std::size_t{count} * FunctionAddress::kWireBytes)) {
        return false;
    }
    functions_.reserve(count);
    for (std::uint16_t i = 0; i < count; ++i) {
        FunctionAddress address;
        if (!address.Deserialize(cursor)) {
            functions_.clear();
            return false;
        }
        functions_.push_back(address);
    }
    return true;
}

bool AssignmentGroupSet::WritePayload(WriteCursor& cursor) const {
    constexpr std::size_t kMaxCount = std::numeric_limits<std::uint16_t>::max();
    if (removed_.size() > kMaxCount || added_.size() > kMaxCount) {
        return refuseWrite(*this, "function list longer than its 16-bit count");
    }
    writeU16(cursor, GetFunctionIndex());
    writeU8(cursor, flag_ != 0 ? 1 : 0);
    writeU16(cursor, static_cast<std::uint16_t>(removed_.size()));
    if (!writeFunctionAddresses(cursor, *this, removed_)) {
        return false;
    }
    writeU16(cursor, static_cast<std::uint16_t>(added_.size()));
    return writeFunctionAddresses(cursor, *this, added_);
}

} // namespace Tessel::Message
