/*
 * Packs and parses three attributes of a function range: scroll restrictions, key colours and
 * latch disable. A request writes only its parameters, and the matching ReadPayload needs those
 * same parameters to size and index the reply, so they must be set or copied in before the read.
 * Reads go into a local map that replaces the member only on success, so a refused reply leaves
 * earlier results in place. Sets write a presence bitmap for the range and then the data, and they
 * refuse entries outside it.
 */
#include "protocol/messages/function_attribute_messages.h"

#include "protocol/messages/shapes/flag_shapes.h"
#include "protocol/model/enumerations.h"
#include "protocol/model/map_lookup.h"

#include <bit>
#include <sstream>

namespace Tessel::Message {
namespace {

/// Function type in the high nibble, range start in the next 12 bits;
/// values that do not fit would address other functions.
bool writeTypeAndStart(WriteCursor& c, const TesselMessage& message, std::uint8_t functionType, std::uint16_t start) {
    if (functionType > 0x0F) {
        return refuseWrite(message, "function type does not fit its 4 bits");
    }
    // This limit also keeps start >> 8 within the 4 bits left beside the type. Type 2 with start
    // 0x123 gives nibbles 2 and 1, then the byte 0x23.
    if (start > 0x0FFF) {
        return refuseWrite(message, "range start does not fit its 12 bits");
    }
    writeNibbles(c, functionType, start >> 8);
    writeU8(c, static_cast<std::uint8_t>(start));
    return true;
}

std::string rangeText(const TesselMessage& message, std::uint8_t functionType, std::uint16_t start,
                      std::uint16_t count) {
    std::ostringstream os;
    os << messageTypeName(message.messageType()) << "{FunctionType=" << Model::functionTypeText(functionType);
    if (count != 0) {
        // The end is inclusive, so start 10 with count 5 prints "10 - 14". The sum is done in int
        // and does not wrap at 65535. A count of 0 has no last index, which is why the range is
        // left out then.
        os << ", Range={" << start << " - " << (start + count - 1) << '}';
    }
    os << '}';
    return os.str();
}

} // namespace

std::uint8_t FunctionRestrictionRequest::GetRestriction(std::uint16_t index) const {
    return Model::mapAt(restrictions_, index);
}

std::string FunctionRestrictionRequest::ToString() const {
    return rangeText(*this, GetKeyAssignmentFunctionType(), GetRangeStart(), GetRangeCount());
}

bool FunctionRestrictionRequest::WritePayload(WriteCursor& cursor) const {
    if (!writeTypeAndStart(cursor, *this, GetKeyAssignmentFunctionType(), GetRangeStart())) {
        return false;
    }
    // The count gets a full 16 bits, unlike the start, which shares its two bytes with the
    // function type.
    writeU16(cursor, GetRangeCount());
    return true;
}

bool FunctionRestrictionRequest::ReadPayload(ReadCursor& cursor) {
    // The reply is read against this message's own type and range, so without them its bytes could
    // not be tied to indexes.
    if (GetKeyAssignmentFunctionType() == kNoneKeyAssignmentFunctionType || rangeIsEmpty() ||
        !rangeFitsIndexes(GetRangeStart(), GetRangeCount())) {
        return false;
    }
    std::map<std::uint16_t, std::uint8_t> read;
    if (!readIndexedValues<U8Value>(cursor, GetRangeStart(), GetRangeCount(), read)) {
        return false;
    }
    restrictions_ = std::move(read);
    return true;
}

bool FunctionRestrictionSet::WritePayload(WriteCursor& cursor) const {
    if (!writeTypeAndStart(cursor, *this, GetKeyAssignmentFunctionType(), GetRangeStart())) {
        return false;
    }
    writeU16(cursor, GetRangeCount());
    // The bitmap goes first because the pairs that follow carry no index of their own.
    if (!writePresenceBitmap(cursor, GetRangeStart(), GetRangeCount(), entries_)) {
        return refuseWrite(*this, "entry outside the range");
    }
    // The map iterates in ascending index order, so the pairs line up with the set bits of the
    // bitmap. The change mask goes before the restriction byte.
    for (const auto& [index, entry] : entries_) {
        writeU8(cursor, entry.first);
        writeU8(cursor, entry.second);
    }
    return true;
}

std::uint32_t KeyAssignmentColorRequest::GetColor(std::uint16_t index, std::uint8_t maskBit) const {
    // The second half of the key is the bit's value, not its position: text is looked up with
    // 0x04, not with 2.
    return Model::mapAt(colors_, ColorKey{index, maskBit});
}

void KeyAssignmentColorRequest::copyParameters(const TesselMessage& from) {
    TesselMessage::copyParameters(from);
    // The mask belongs to this class, so it is copied here on top of the base parameters.
    // ReadPayload refuses a mask of 0, so a reply object that never got the request's mask cannot
    // be read. A source of another class leaves the mask unchanged.
    if (const auto* other = dynamic_cast<const KeyAssignmentColorRequest*>(&from)) {
        colorMask_ = other->colorMask_;
    }
}

bool KeyAssignmentColorRequest::WritePayload(WriteCursor& cursor) const {
    writeU8(cursor, colorMask_);
    if (!writeTypeAndStart(cursor, *this, GetFunctionType(), GetRangeStart())) {
        return false;
    }
    writeU16(cursor, GetRangeCount());
    return true;
}

bool KeyAssignmentColorRequest::ReadPayload(ReadCursor& cursor) {
    if (colorMask_ == 0 || GetFunctionType() == kNoneFunctionType || rangeIsEmpty() ||
        !rangeFitsIndexes(GetRangeStart(), GetRangeCount())) {
        return false;
    }
    const std::uint32_t count = GetRangeCount();
    // There is one 32-bit colour per set mask bit. Mask 0x05 has two bits, so an index takes 8
    // bytes and a range of 10 needs 80. Checking that up front refuses a short reply before any
    // map node is built.
    const std::size_t perIndex = 4u * static_cast<std::size_t>(std::popcount(colorMask_));
    if (!cursor.canHold(count * perIndex)) {
        return false;
    }
    std::map<ColorKey, std::uint32_t> read;
    for (std::uint32_t i = 0; i < count; ++i) {
        for (unsigned bit = 0; bit < 8; ++bit) {
            if (colorMask_ & (1u << bit)) {
                const auto color = readU32(cursor);
                // Indexes ascend in the outer loop and mask bits in the inner one, which is the
                // sort order of ColorKey. Each new key therefore belongs at the end, and the hint
                // saves a tree search.
                read.emplace_hint(
                    read.end(),
                    ColorKey{static_cast<std::uint16_t>(GetRangeStart() + i), static_cast<std::uint8_t>(1u << bit)},
                    color);
            }
        }
    }
    if (!cursor.ok()) {
        return false;
    }
    colors_ = std::move(read);
    return true;
}

bool KeyAssignmentColorSet::WritePayload(WriteCursor& cursor) const {
    const std::uint32_t count = GetRangeCount();
    // 0xFFF8 is the largest multiple of 8 that 16 bits can hold. A count of 0xFFF9 would round up
    // to 0x10000 and be sent as 0.
    if (count > 0xFFF8) {
        return refuseWrite(*this, "range count does not fit its rounded field");
    }
    writeU8(cursor, colorMask_);
    if (!writeTypeAndStart(cursor, *this, GetFunctionType(), GetRangeStart())) {
        return false;
    }
    // The count travels raised to whole bitmap bytes.
    writeU16(cursor, static_cast<std::uint16_t>((count + 7) & ~7u));
    // The bitmap gets the exact count, not the rounded one. With a count of 10 the field says 16,
    // but the range checked here still has 10 indexes.
    if (!writePresenceBitmap(cursor, GetRangeStart(), count, colors_)) {
        return refuseWrite(*this, "entry outside the range");
    }
    // Both colours are written for an entry whatever the mask says, background first and then
    // text.
    for (const auto& [index, colors] : colors_) {
        writeU32(cursor, colors.first);
        writeU32(cursor, colors.second);
    }
    return true;
}

bool KeyAssignmentLatchDisableRequest::GetLatchDisable(std::uint16_t index) const {
    return Model::mapAt(flags_, index);
}

std::string KeyAssignmentLatchDisableRequest::ToString() const {
    return rangeText(*this, GetKeyAssignmentFunctionType(), GetRangeStart(), GetRangeCount());
}

bool KeyAssignmentLatchDisableRequest::WritePayload(WriteCursor& cursor) const {
    // Type and start have whole fields here, so the 4-bit and 12-bit limits of writeTypeAndStart
    // do not apply.
    writeU8(cursor, GetKeyAssignmentFunctionType());
    writeU16(cursor, GetRangeStart());
    writeU16(cursor, GetRangeCount());
    return true;
}

bool KeyAssignmentLatchDisableRequest::ReadPayload(ReadCursor& cursor) {
    if (GetKeyAssignmentFunctionType() == kNoneKeyAssignmentFunctionType || rangeIsNone()) {
        return false;
    }
    std::map<std::uint16_t, bool> read;
    if (!readIndexedBits(cursor, GetRangeStart(), GetRangeCount(), read)) {
        return false;
    }
    flags_ = std::move(read);
    return true;
}

bool KeyAssignmentLatchDisableSet::WritePayload(WriteCursor& cursor) const {
    const std::uint32_t start = GetRangeStart();
    const std::uint32_t count = GetRangeCount();
    writeU8(cursor, GetKeyAssignmentFunctionType());
    writeU16(cursor, GetRangeStart());
    writeU16(cursor, GetRangeCount());
    // This has to succeed before the loop below, since index - start would wrap for an index under
    // the start. The bitmap also tells an index set to false from one with no entry.
    if (!writePresenceBitmap(cursor, start, count, flags_)) {
        return refuseWrite(*this, "entry outside the range");
    }
    IndexedBitField values(count);
    for (const auto& [index, flag] : flags_) {
        // Bits count from the range start: with start 100, index 103 is bit 3.
        values.set(index - start, flag);
    }
    values.Serialize(cursor);
    return true;
}

} // namespace Tessel::Message
