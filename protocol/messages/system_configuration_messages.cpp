#include "protocol/messages/system_configuration_messages.h"

#include "protocol/model/map_lookup.h"

#include <algorithm>
#include <stdexcept>

namespace Tessel::Message {

bool CapabilityRequest::HasCapability(std::uint16_t bitPosition) const {
    if (bitPosition >= bitCount_ || bitPosition / 8u >= kMaxBytes) {
        return false;
    }
    return (bytes_[bitPosition / 8u] >> (bitPosition % 8u)) & 1u;
}

bool CapabilityRequest::ReadPayload(ReadCursor& cursor) {
    std::array<std::uint8_t, kMaxBytes> read{};
    std::size_t count = 0;
    while (count < kMaxBytes && !cursor.atEnd()) {
        const std::uint8_t b = readU8(cursor);
        if (!cursor.ok()) {
            break; // a lone escape byte at the end carries no value
        }
        read[count++] = b;
    }
    bytes_ = read;
    bitCount_ = std::max<std::uint64_t>(kDefaultBitCount, 8u * count);
    return true;
}

std::uint32_t SystemColorRequest::GetColor(std::uint16_t index) const { return Model::mapAt(values_, index); }

void VolumeTableEntry::Serialize(WriteCursor& cursor) const {
    writeU16(cursor, level_);
    writeText(cursor, label_, 4);
}

bool VolumeTableEntry::Deserialize(ReadCursor& cursor) {
    const std::uint16_t level = readU16(cursor);
    std::string label = readText(cursor, 4);
    if (!cursor.ok()) {
        return false;
    }
    level_ = level;
    label_ = std::move(label);
    return true;
}

void VolumeTableRequest::copyParameters(const TesselMessage& from) {
    TesselMessage::copyParameters(from);
    if (const auto* other = dynamic_cast<const VolumeTableRequest*>(&from)) {
        selectorA_ = other->selectorA_;
        selectorB_ = other->selectorB_;
    }
}

bool VolumeTableRequest::ReadPayload(ReadCursor& cursor) {
    if (!selectorA_ || !selectorB_) {
        return false;
    }
    const std::uint16_t n = readU16(cursor);
    if (!cursor.ok() || !cursor.canHold(std::size_t{n} * 6)) {
        return false;
    }
    std::vector<VolumeTableEntry> entries;
    entries.reserve(n);
    for (std::uint16_t i = 0; i < n; ++i) {
        VolumeTableEntry entry(i);
        if (!entry.Deserialize(cursor)) {
            return false;
        }
        entries.push_back(std::move(entry));
    }
    entries_ = std::move(entries);
    return true;
}

bool PriorityRangeRequest::ReadPayload(ReadCursor& cursor) {
    std::array<Range, 3> read{};
    for (auto& range : read) {
        const std::uint8_t first = readU8(cursor);
        const std::uint8_t count = readU8(cursor);
        range = {first, static_cast<std::uint8_t>(first + count - 1)};
    }
    if (!cursor.ok()) {
        return false;
    }
    ranges_ = read;
    return true;
}

void ControllerInfo::Serialize(WriteCursor& cursor) const {
    mac_.Serialize(cursor);
    writeU32(cursor, value_);
}

bool ControllerInfo::Deserialize(ReadCursor& cursor) {
    Model::MACAddress mac;
    mac.Deserialize(cursor);
    const std::uint32_t value = readU32(cursor);
    if (!cursor.ok()) {
        return false;
    }
    mac_ = mac;
    value_ = value;
    return true;
}

ControllerInfo& FrameMappingEntry::GetController(std::size_t index) {
    if (index >= controllers_.size()) {
        throw std::out_of_range("invalid array<T, N> subscript");
    }
    return controllers_[index];
}

const ControllerInfo& FrameMappingEntry::GetController(std::size_t index) const {
    return const_cast<FrameMappingEntry*>(this)->GetController(index);
}

void FrameMappingEntry::write(WriteCursor& cursor, bool redundancy) const {
    controllers_[0].Serialize(cursor);
    controllers_[1].Serialize(cursor);
    writeU8(cursor, redundancy ? partnerByte_ : frameByte_);
}

bool FrameMappingEntry::read(ReadCursor& cursor, bool redundancy) {
    if (!controllers_[0].Deserialize(cursor) || !controllers_[1].Deserialize(cursor)) {
        return false;
    }
    const std::uint8_t b = readU8(cursor);
    if (!cursor.ok()) {
        return false;
    }
    (redundancy ? partnerByte_ : frameByte_) = b;
    return true;
}

const FrameMappingEntry* FrameMappingRequest::GetEntry(std::size_t index) const {
    return index < entryCount_ && index < entries_.size() ? &entries_[index] : nullptr;
}

void FrameMappingRequest::copyParameters(const TesselMessage& from) {
    TesselMessage::copyParameters(from);
    if (const auto* other = dynamic_cast<const FrameMappingRequest*>(&from)) {
        redundancy_ = other->redundancy_;
        behindNat_ = other->behindNat_;
    }
}

bool FrameMappingRequest::WritePayload(WriteCursor& cursor) const {
    if (extendedForm()) {
        writeU8(cursor, 0x01);
    }
    return true;
}

bool FrameMappingRequest::ReadPayload(ReadCursor& cursor) {
    if (!redundancy_ || !behindNat_) {
        return false;
    }
    bool flag = true;
    std::uint8_t mappingByte = 0;
    std::uint16_t word = mappingWord_;
    if (extendedForm()) {
        mappingByte = readU8(cursor);
        word = readU16(cursor);
    } else {
        flag = readU8(cursor) != 0;
        mappingByte = readU8(cursor);
    }
    if (!cursor.ok()) {
        return false;
    }
    std::vector<FrameMappingEntry> entries;
    while (!cursor.atEnd()) {
        FrameMappingEntry entry;
        if (!entry.read(cursor, *redundancy_)) {
            return false; // an entry cut short
        }
        entries.push_back(entry);
    }
    mappingFlag_ = flag;
    mappingByte_ = mappingByte;
    mappingWord_ = word;
    entries_ = std::move(entries);
    entryCount_ = static_cast<std::uint8_t>(entries_.size());
    return true;
}

bool FrameMappingSet::WritePayload(WriteCursor& cursor) const {
    const bool redundancy = redundancy_.value_or(false);
    const std::uint8_t first = first_.value_or(false) ? 1 : 0;
    if (redundancy || behindNat_.value_or(false)) {
        writeU8(cursor, static_cast<std::uint8_t>(first | 0x80));
        writeU16(cursor, mappingFlags_.value_or(0));
    } else {
        writeU8(cursor, first);
        writeU8(cursor, fourth_.value_or(false) ? 1 : 0);
    }
    for (const auto& entry : entries_) {
        entry.write(cursor, redundancy);
    }
    return true;
}

bool FrameMappingSet::ReadPayload(ReadCursor& cursor) {
    const std::uint8_t result = readU8(cursor);
    if (!cursor.ok()) {
        return false;
    }
    result_ = result;
    return true;
}

} // namespace Tessel::Message
