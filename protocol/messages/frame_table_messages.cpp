#include "protocol/messages/frame_table_messages.h"

#include "protocol/messages/shapes/flag_shapes.h"

#include <algorithm>

namespace Tessel::Message {
namespace {

constexpr std::size_t kMadiChannels = Model::MADIConfigurationModel::channelCount;

/// Skips n payload bytes through the escaping reader.
bool skipPayloadBytes(ReadCursor& c, std::size_t n) {
    if (!c.canHold(n)) {
        c.fail();
        return false;
    }
    for (std::size_t i = 0; i < n; ++i) {
        readU8(c);
    }
    return c.ok();
}

bool readMadiItem(ReadCursor& c, std::uint8_t tag, std::uint8_t length, Model::MADIConfigurationModel& m) {
    const std::size_t n = std::min<std::size_t>(length, kMadiChannels);
    switch (tag) {
    case 0: m.option0 = readU8(c); break;
    case 1: m.option1 = readU8(c); break;
    case 2: m.option2 = readU8(c); break;
    case 3: m.option3 = readU16(c); break;
    case 5: m.option5 = readU8(c); break;
    case 4:
        if (!c.canHold(n)) {
            return false;
        }
        for (std::size_t i = 0; i < n; ++i) {
            m.channelValues[i] = readU8(c);
        }
        return skipPayloadBytes(c, length - n);
    case 6: {
        IndexedBitField flags(n);
        if (!flags.Deserialize(c)) {
            return false;
        }
        for (std::size_t i = 0; i < n; ++i) {
            m.channelFlags[i] = flags.test(i);
        }
        // The length counts flags: skip the bytes of the flags beyond 64.
        return skipPayloadBytes(c, bitFieldBytes(length) - bitFieldBytes(static_cast<std::uint32_t>(n)));
    }
    default: return skipPayloadBytes(c, length);
    }
    return c.ok();
}

} // namespace

std::string CrosspointForceInhibitInputRequest::ToString() const {
    return messageTypeName(messageType()) + "{PortIndex=" + std::to_string(GetPortNumber()) + "}";
}

bool CrosspointForceInhibitInputRequest::WritePayload(WriteCursor& cursor) const {
    writeU16(cursor, GetPortNumber());
    writeU16(cursor, GetRangeStart());
    writeU16(cursor, GetRangeCount());
    return true;
}

bool CrosspointForceInhibitInputRequest::ReadPayload(ReadCursor& cursor) {
    if (GetPortNumber() == kNonePortNumber || rangeIsNone()) {
        return false;
    }
    const std::uint32_t count = GetRangeCount();
    std::map<std::uint16_t, bool> first;
    std::map<std::uint16_t, bool> second;
    if (!cursor.canHold(2 * bitFieldBytes(count)) || !readBitField(cursor, 0, count, first) ||
        !readBitField(cursor, 0, count, second)) {
        return false;
    }
    first_ = std::move(first);
    second_ = std::move(second);
    return true;
}

bool MasterControllerToTrunkmasterMapRequest::WritePayload(WriteCursor& cursor) const {
    writeU8(cursor, GetRangeStart());
    writeU8(cursor, GetRangeCount());
    return true;
}

bool MasterControllerToTrunkmasterMapRequest::ReadPayload(ReadCursor& cursor) {
    if (rangeIsEmpty() || !cursor.canHold(2u * GetRangeCount())) {
        return false;
    }
    Values values;
    for (unsigned i = 0; i < GetRangeCount(); ++i) {
        const std::uint8_t first = readU8(cursor);
        const std::uint8_t second = readU8(cursor);
        values.insert_or_assign(static_cast<std::uint8_t>(GetRangeStart() + i), std::pair{first, second});
    }
    if (!cursor.ok()) {
        return false;
    }
    values_ = std::move(values);
    return true;
}

bool MADIConfigRequest::WritePayload(WriteCursor& cursor) const {
    writeU16(cursor, GetFunctionIndex());
    return true;
}

bool MADIConfigRequest::ReadPayload(ReadCursor& cursor) {
    if (!HasFunctionIndex()) {
        return false;
    }
    const std::uint8_t itemCount = readU8(cursor);
    Model::MADIConfigurationModel configuration;
    for (unsigned item = 0; item < itemCount && cursor.ok(); ++item) {
        const std::uint8_t tag = readU8(cursor);
        const std::uint8_t length = readU8(cursor);
        if (!cursor.ok() || !readMadiItem(cursor, tag, length, configuration)) {
            return false;
        }
    }
    if (!cursor.ok()) {
        return false;
    }
    configuration_ = configuration;
    return true;
}

} // namespace Tessel::Message
