#include "protocol/messages/port_priority_messages.h"

#include "protocol/messages/message_constants.h"
#include "protocol/model/map_lookup.h"

namespace Tessel::Message {
namespace {

/// Appends the bits of a field of `count` entries; false on a short payload.
bool appendBits(ReadCursor& c, std::size_t count, std::vector<bool>& out) {
    IndexedBitField bits(count);
    if (!bits.Deserialize(c) || !c.ok()) {
        return false;
    }
    for (std::size_t i = 0; i < count; ++i) {
        out.push_back(bits.test(i));
    }
    return true;
}

/// Skips `n` payload values: escapes are undone, so a skip never ends
/// inside an escaped byte pair.
void skipValues(ReadCursor& c, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        readU8(c);
    }
}

} // namespace

bool readNibblePairs(ReadCursor& c, std::uint32_t end, std::map<std::uint16_t, std::uint8_t>& values) {
    if (end > kIndexSpace || !c.canHold((end + 1) / 2)) {
        return false;
    }
    for (std::uint32_t i = 0; i < end; i += 2) {
        const std::uint8_t pair = readU8(c);
        values[static_cast<std::uint16_t>(i)] = pair & 0x0F;
        if (i + 1 < end) {
            values[static_cast<std::uint16_t>(i + 1)] = pair >> 4;
        }
    }
    return c.ok();
}

// ---- local logic -----------------------------------------------------------------

std::vector<bool> LocalLogicRequest::GetInputStates(std::uint16_t port) const { return Model::mapAt(inputs_, port); }

std::vector<bool> LocalLogicRequest::GetOutputStates(std::uint16_t port) const { return Model::mapAt(outputs_, port); }

bool LocalLogicRequest::WritePayload(WriteCursor& cursor) const {
    writeU16(cursor, GetRangeStart());
    writeU16(cursor, GetRangeCount());
    return true;
}

bool LocalLogicRequest::ReadPayload(ReadCursor& cursor) {
    if (rangeIsNone()) {
        return false;
    }
    inputs_.clear();
    outputs_.clear();
    inputCount_ = readU8(cursor);
    outputCount_ = readU8(cursor);
    const std::uint32_t start = GetRangeStart();
    const std::uint32_t count = GetRangeCount();
    const std::size_t perPort = (inputCount_ + 7u) / 8u + (outputCount_ + 7u) / 8u;
    if (!cursor.ok() || start + count > kIndexSpace || !cursor.canHold(perPort * count)) {
        return false;
    }
    for (std::uint32_t p = start; p < start + count; ++p) {
        const auto port = static_cast<std::uint16_t>(p);
        if (inputCount_ > 0 && !appendBits(cursor, inputCount_, inputs_[port])) {
            return false;
        }
        if (outputCount_ > 0 && !appendBits(cursor, outputCount_, outputs_[port])) {
            return false;
        }
    }
    return true;
}

// ---- volumes -----------------------------------------------------------------------

void VolumeRequest::copyParameters(const TesselMessage& from) {
    BasicMessage::copyParameters(from);
    if (const auto* source = dynamic_cast<const VolumeRequest*>(&from)) {
        volumeType_ = source->volumeType_;
    }
}

std::string VolumeRequest::ToString() const {
    const char* type = volumeType_ == Crosspoint ? "Crosspoint}" : volumeType_ == PartyLine ? "PartyLine}" : "Unknown}";
    return messageTypeName(messageType()) + "{PortIndex=" + std::to_string(GetPortNumber()) + ", Type=" + type;
}

bool VolumeRequest::WritePayload(WriteCursor& cursor) const {
    writeU16(cursor, GetPortNumber());
    writeU8(cursor, volumeType_);
    writeU16(cursor, GetRangeStart());
    writeU16(cursor, GetRangeCount());
    return true;
}

bool VolumeRequest::ReadPayload(ReadCursor& cursor) {
    if (GetPortNumber() == kNonePortNumber || volumeType_ == None || rangeIsEmpty()) {
        return false;
    }
    values_.clear();
    if (std::uint32_t{GetRangeStart()} + GetRangeCount() > kIndexSpace) {
        return false;
    }
    return readIndexedValues<U8Value>(cursor, GetRangeStart(), GetRangeCount(), values_);
}

bool RemoteVolumeQuery::WritePayload(WriteCursor& cursor) const {
    writeU16(cursor, GetPortNumber());
    return true;
}

bool RemoteVolumeQuery::ReadPayload(ReadCursor& cursor) {
    if (GetPortNumber() == kNonePortNumber) {
        return false;
    }
    values_.clear();
    constexpr std::size_t kEntryBytes = 4;
    const std::uint16_t n = readU16(cursor);
    if (!cursor.ok() || !cursor.canHold(std::size_t{n} * kEntryBytes)) {
        return false;
    }
    for (std::uint16_t i = 0; i < n; ++i) {
        const std::uint8_t matrix = readU8(cursor);
        const std::uint8_t packed = readU8(cursor);
        const std::uint8_t low = readU8(cursor);
        const std::uint8_t volume = readU8(cursor);
        if (!cursor.ok()) {
            return false;
        }
        // A repeated key keeps its first volume.
        values_.emplace(
            Model::FunctionKey(matrix, packed >> 4, static_cast<std::uint16_t>(((packed & 0x0F) << 8) | low)), volume);
    }
    return true;
}

// ---- tally definitions -------------------------------------------------------------

bool TallyDefinitionRequest::ReadPayload(ReadCursor& cursor) {
    constexpr std::size_t kEntryBytes = 63;
    constexpr std::size_t kVariantBytes = 26;
    definitions_.clear();
    readU8(cursor);
    const std::uint8_t n = readU8(cursor);
    readU8(cursor);
    if (!cursor.ok()) {
        return false;
    }
    if (!cursor.canHold(std::size_t{n} * kEntryBytes)) {
        return false;
    }
    definitions_.reserve(n);
    for (std::uint16_t e = 0; e < n; ++e) {
        Model::TallyModel tally(e);
        tally.name = readWideText(cursor, 16);
        tally.valueA = readU8(cursor);
        const std::uint8_t kind = readU8(cursor);
        tally.kind = kind;
        if (kind == 1) {
            tally.wordA = readU32(cursor);
            tally.wordB = readU32(cursor);
            tally.wordC = readU32(cursor);
            tally.wordD = readU32(cursor);
            tally.byteE = readU8(cursor);
            tally.code = readWideText(cursor, 4);
            tally.byteF = readU8(cursor);
        } else if (kind == 2) {
            tally.byteG = readU8(cursor);
            tally.byteH = readU8(cursor);
            skipValues(cursor, kVariantBytes - 2);
        } else {
            skipValues(cursor, kVariantBytes);
        }
        tally.valueB = readU8(cursor);
        tally.valueC = readU8(cursor);
        tally.valueD = readU8(cursor);
        if (!cursor.ok()) {
            definitions_.clear();
            return false;
        }
        definitions_.push_back(std::move(tally));
    }
    return true;
}

} // namespace Tessel::Message
