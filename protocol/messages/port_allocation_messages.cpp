#include "protocol/messages/port_allocation_messages.h"

#include "protocol/messages/message_constants.h"

namespace Tessel::Message {
namespace {

/// Range start relative to the frame's first port; false when the start
/// lies below it (the frame would read another frame's ports).
template <typename M>
bool writeCloudRange(WriteCursor& c, const M& m) {
    if (m.GetRangeStart() < m.GetCloudFrameStartingPortIndex()) {
        return refuseWrite(m, "range starts before the frame's first port");
    }
    writeU16(c, static_cast<std::uint16_t>(m.GetRangeStart() - m.GetCloudFrameStartingPortIndex()));
    writeU16(c, m.GetRangeCount());
    return true;
}

template <typename M>
bool cloudRangeMissing(const M& m) {
    return m.rangeIsNone() || !m.HasCloudFrameStartingPortIndex() ||
           std::uint32_t{m.GetCloudFrameStartingPortIndex()} + m.GetRangeCount() > kIndexSpace;
}

/// Bit field of `count` bits, bit (key - first) set where `bit(value)`;
/// false when a key lies outside [first, first + count).
template <typename Map, typename Bit>
bool writeRelativeBits(WriteCursor& c, std::uint32_t first, std::uint32_t count, const Map& values, Bit bit) {
    IndexedBitField bits(count);
    for (const auto& [key, value] : values) {
        if (key < first || key - first >= count) {
            return false;
        }
        bits.set(key - first, bit(value));
    }
    bits.Serialize(c);
    return true;
}

/// A text field of `width` bytes, cut at its first zero byte.
std::string readTextField(ReadCursor& c, std::size_t width) { return readText(c, width); }

/// Presence bit field, then one settings entry per present port.
template <typename Settings, typename ReadEntry>
bool readPresentSettings(ReadCursor& cursor, std::uint32_t start, std::uint32_t count,
                         std::map<std::uint16_t, Settings>& values, std::size_t entryBytes, ReadEntry readEntry) {
    IndexedBitField present(count);
    if (start + count > kIndexSpace || !cursor.canHold((count + 7) / 8) || !present.Deserialize(cursor)) {
        return false;
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        if (!present.test(i)) {
            continue;
        }
        if (!cursor.canHold(entryBytes)) {
            return false;
        }
        Settings settings;
        readEntry(cursor, settings);
        if (!cursor.ok()) {
            return false;
        }
        values.emplace(static_cast<std::uint16_t>(start + i), std::move(settings));
    }
    return true;
}

} // namespace

// ---- cloud allocation values and reserved flags -----------------------------

bool PortAllocationCloudRequest::WritePayload(WriteCursor& cursor) const { return writeCloudRange(cursor, *this); }

bool PortAllocationCloudRequest::ReadPayload(ReadCursor& cursor) {
    if (cloudRangeMissing(*this)) {
        return false;
    }
    values_.clear();
    return readIndexedValues<U8Value>(cursor, GetCloudFrameStartingPortIndex(), GetRangeCount(), values_);
}

bool PortAllocationCloudSet::WritePayload(WriteCursor& cursor) const {
    if (!writeCloudRange(cursor, *this)) {
        return false;
    }
    if (!writeRelativeBits(cursor, GetCloudFrameStartingPortIndex(), GetRangeCount(), values_,
                           [](std::uint8_t) { return true; })) {
        return refuseWrite(*this, "port outside the frame's range");
    }
    for (const auto& entry : values_) {
        writeU8(cursor, entry.second);
    }
    return true;
}

bool ReservedPortRequest::ReadPayload(ReadCursor& cursor) {
    if (cloudRangeMissing(*this)) {
        return false;
    }
    values_.clear();
    return readFlagRange(cursor, GetCloudFrameStartingPortIndex(), GetRangeCount(), values_);
}

bool ReservedPortSet::WritePayload(WriteCursor& cursor) const {
    if (!writeCloudRange(cursor, *this)) {
        return false;
    }
    const std::uint32_t first = GetCloudFrameStartingPortIndex();
    const auto identity = [](bool v) { return v; };
    if (!writeRelativeBits(cursor, first, GetRangeCount(), mask_, identity) ||
        !writeRelativeBits(cursor, first, GetRangeCount(), values_, identity)) {
        return refuseWrite(*this, "port outside the frame's range");
    }
    return true;
}

// ---- Pexley port allocation table -------------------------------------------------

void PexleyPortAllocationTablePortAllocation::Serialize(WriteCursor& cursor) const {
    writeU8(cursor, first_);
    writeU8(cursor, second_);
}

bool PexleyPortAllocationTablePortAllocation::Deserialize(ReadCursor& cursor) {
    const std::uint8_t first = readU8(cursor);
    const std::uint8_t second = readU8(cursor);
    if (!cursor.ok()) {
        return false;
    }
    first_ = first;
    second_ = second;
    return true;
}

bool PexleyPortAllocationTableRequest::ReadPayload(ReadCursor& cursor) {
    allocations_.clear();
    while (!cursor.atEnd()) {
        PexleyPortAllocationTablePortAllocation entry;
        if (!entry.Deserialize(cursor)) {
            break; // an entry cut short by the payload end is dropped
        }
        allocations_.push_back(entry);
    }
    SetPortCount(static_cast<std::uint16_t>(allocations_.size()));
    return true;
}

bool PexleyPortAllocationTableSet::WritePayload(WriteCursor& cursor) const {
    for (const auto& entry : allocations_) {
        entry.Serialize(cursor);
    }
    return true;
}

// ---- Pexley network settings ------------------------------------------------------

std::string PexleyValtrixRequest::ToString() const {
    return messageTypeName(messageType()) + " {PortRange=" + std::to_string(GetRangeStart()) + "-" +
           std::to_string(std::uint32_t{GetRangeStart()} + GetRangeCount()) + "}";
}

bool PexleyValtrixRequest::WritePayload(WriteCursor& cursor) const {
    writeU16(cursor, GetRangeStart());
    writeU16(cursor, GetRangeCount());
    return true;
}

bool PexleyValtrixRequest::ReadPayload(ReadCursor& cursor) {
    if (rangeIsNone()) {
        return false;
    }
    values_.clear();
    constexpr std::size_t kEntryBytes = 256 + 4 + 1 + 2 + 2 + 64;
    return readPresentSettings(cursor, GetRangeStart(), GetRangeCount(), values_, kEntryBytes,
                               [](ReadCursor& c, Model::PexleyValtrixSettings& s) {
                                   s.text1 = readTextField(c, 256);
                                   s.number32 = readU32(c);
                                   s.option1 = readU8(c);
                                   s.number16a = readU16(c);
                                   s.number16b = readU16(c);
                                   s.text2 = readTextField(c, 64);
                               });
}

bool PexleyWANRequest::WritePayload(WriteCursor& cursor) const {
    writeU16(cursor, GetRangeStart());
    writeU16(cursor, GetRangeCount());
    return true;
}

bool PexleyWANRequest::ReadPayload(ReadCursor& cursor) {
    if (rangeIsNone()) {
        return false;
    }
    values_.clear();
    constexpr std::size_t kEntryBytes = 4 + 1 + 2 + 2 + 2 + 64;
    return readPresentSettings(cursor, GetRangeStart(), GetRangeCount(), values_, kEntryBytes,
                               [](ReadCursor& c, Model::PexleyWANSettings& s) {
                                   s.number32 = readU32(c);
                                   s.option1 = readU8(c);
                                   // Two settings arrive as 16-bit values; their low bytes count.
                                   s.option2 = static_cast<std::uint8_t>(readU16(c));
                                   s.option3 = static_cast<std::uint8_t>(readU16(c));
                                   s.number16 = readU16(c);
                                   s.text = readTextField(c, 64);
                               });
}

bool Tramsel5032TableRequest::ReadPayload(ReadCursor& cursor) {
    entries_.clear();
    while (!cursor.atEnd()) {
        const std::uint16_t entry = readU16(cursor);
        if (!cursor.ok()) {
            break; // an entry cut short by the payload end is dropped
        }
        entries_.push_back(entry);
    }
    return true;
}

} // namespace Tessel::Message
