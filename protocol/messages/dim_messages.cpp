#include "protocol/messages/dim_messages.h"

#include "protocol/messages/shapes/flag_shapes.h"

namespace Tessel::Message {
namespace {

constexpr std::size_t kDigitalInputBytes = 5;

} // namespace

bool DigitalInputRequestExtended::WritePayload(WriteCursor& cursor) const {
    writeU16(cursor, GetRangeStart());
    writeU16(cursor, GetRangeCount());
    return true;
}

bool DigitalInputRequestExtended::ReadPayload(ReadCursor& cursor) {
    const std::uint32_t count = GetRangeCount();
    if (rangeIsEmpty() || !cursor.canHold(count * kDigitalInputBytes)) {
        return false;
    }
    Values values;
    for (std::uint32_t i = 0; i < count; ++i) {
        const auto index = static_cast<std::uint16_t>(GetRangeStart() + i);
        Model::DigitalInputModel input(index);
        input.firstNumber = readU16(cursor);
        input.secondNumber = readU16(cursor);
        input.setting = readU8(cursor);
        values.insert_or_assign(index, input);
    }
    if (!cursor.ok()) {
        return false;
    }
    values_ = std::move(values);
    return true;
}

bool DIMMembershipRequestExtended::WritePayload(WriteCursor& cursor) const {
    writeU16(cursor, GetDIMIndex());
    writeU16(cursor, GetRangeStart());
    writeU16(cursor, GetRangeCount());
    return true;
}

bool DIMMembershipRequestExtended::ReadPayload(ReadCursor& cursor) {
    if (GetDIMIndex() == kNoneDIMIndex || rangeIsNone()) {
        return false;
    }
    return readBitField(cursor, GetRangeStart(), GetRangeCount(), values_);
}

} // namespace Tessel::Message
