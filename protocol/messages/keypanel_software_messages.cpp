#include "protocol/messages/keypanel_software_messages.h"

#include "protocol/messages/message_constants.h"
#include "protocol/messages/shapes/flag_shapes.h"
#include "protocol/model/map_lookup.h"

namespace Tessel::Message {
namespace {

// Keypanel type codes: 52 and 55 are models whose further indexes report 1
// (no keypanel), recorded as 108 (also no keypanel) for those ports.

bool isFirstIndexModel(std::uint16_t type) { return type == 52 || type == 55; }

} // namespace

SoftwareRequestExtended::SoftwareRequestExtended(const std::uint8_t* bytes, std::size_t length)
    : BasicMessage(bytes, length) {
    Deserialize();
}

std::uint8_t SoftwareRequestExtended::GetSoftware(std::uint16_t port, std::uint8_t index) const {
    return Model::mapAt(software_, PortKeypanel{port, index});
}

bool SoftwareRequestExtended::WritePayload(WriteCursor& cursor) const {
    writeU16(cursor, GetRangeStart());
    writeU16(cursor, GetRangeCount());
    return true;
}

bool SoftwareRequestExtended::ReadPayload(ReadCursor& cursor) {
    if (rangeIsNone() || GetKeypanelCount() == kNoneKeypanelCount) {
        return false;
    }
    const std::uint32_t start = GetRangeStart();
    const std::uint32_t count = GetRangeCount();
    const std::uint32_t panels = GetKeypanelCount();
    const std::uint32_t bytesPerPort = (panels + 1) / 2;
    if (!rangeFitsIndexes(start, count) || !cursor.canHold(std::size_t{count} * bytesPerPort)) {
        return false;
    }
    std::map<PortKeypanel, std::uint8_t> read;
    for (std::uint32_t i = 0; i < count; ++i) {
        const auto port = static_cast<std::uint16_t>(start + i);
        for (std::uint32_t j = 0; j < panels; j += 2) {
            const std::uint8_t b = readU8(cursor);
            read.emplace_hint(read.end(), PortKeypanel{port, static_cast<std::uint8_t>(j)},
                              static_cast<std::uint8_t>(b & 0x0F));
            if (j + 1 < panels) {
                read.emplace_hint(read.end(), PortKeypanel{port, static_cast<std::uint8_t>(j + 1)},
                                  static_cast<std::uint8_t>(b >> 4));
            }
        }
    }
    if (!cursor.ok()) {
        return false;
    }
    software_ = std::move(read);
    return true;
}

SoftwareSet::SoftwareSet(const std::uint8_t* bytes, std::size_t length) : UncloneableMessage(bytes, length) {
    Deserialize();
}

bool SoftwareSet::SetSoftware(std::uint16_t port, std::uint8_t index, std::uint8_t code) {
    if (index >= kMaxKeypanels) {
        return false;
    }
    software_[port][index] = code; // a new port starts with all codes 0
    return true;
}

bool SoftwareSet::WritePayload(WriteCursor& cursor) const {
    const std::uint32_t panels = GetKeypanelCount();
    if (!software_.empty() && panels > kMaxKeypanels) {
        return refuseWrite(*this, "more keypanels than a port carries");
    }
    const std::uint16_t start = GetRangeStart();
    if (start > GetPortCount()) {
        return refuseWrite(*this, "range start beyond the intercom's ports");
    }
    // The bitmap covers the ports from the range start to the intercom's last port.
    const auto n = static_cast<std::uint16_t>(GetPortCount() - start);
    writeU16(cursor, start);
    writeU16(cursor, n);
    if (!writePresenceBitmap(cursor, start, n, software_)) {
        return refuseWrite(*this, "port outside the intercom");
    }
    for (const auto& [port, codes] : software_) {
        for (std::uint32_t j = 0; j < panels; j += 2) {
            const std::uint8_t high = j + 1 < panels ? codes[j + 1] : 0;
            writeNibbles(cursor, high, codes[j]);
        }
    }
    return true;
}

ConfigurableKeypanelTypeRequestExtended2::ConfigurableKeypanelTypeRequestExtended2() { SetRange(0, 64); }

ConfigurableKeypanelTypeRequestExtended2::ConfigurableKeypanelTypeRequestExtended2(const std::uint8_t* bytes,
                                                                                   std::size_t length)
    : BasicMessage(bytes, length) {
    SetRange(0, 64);
}

std::uint16_t ConfigurableKeypanelTypeRequestExtended2::GetKeypanelType(std::uint16_t port, std::uint8_t index) const {
    return Model::mapAt(types_, PortKeypanel{port, index});
}

bool ConfigurableKeypanelTypeRequestExtended2::WritePayload(WriteCursor& cursor) const {
    writeU16(cursor, GetRangeStart());
    writeU16(cursor, GetRangeCount());
    return true;
}

bool ConfigurableKeypanelTypeRequestExtended2::ReadPayload(ReadCursor& cursor) {
    if (rangeIsNone() || GetKeypanelCount() == kNoneKeypanelCount) {
        return false;
    }
    const std::uint32_t start = GetRangeStart();
    const std::uint32_t count = GetRangeCount();
    const std::uint32_t panels = GetKeypanelCount();
    if (!rangeFitsIndexes(start, count) || !cursor.canHold(std::size_t{count} * panels * 2)) {
        return false;
    }
    std::map<PortKeypanel, std::uint16_t> read;
    for (std::uint32_t i = 0; i < count; ++i) {
        const auto port = static_cast<std::uint16_t>(start + i);
        bool modelOnFirst = false;
        for (std::uint32_t j = 0; j < panels; ++j) {
            std::uint16_t type = readU16(cursor);
            if (j == 0 && isFirstIndexModel(type)) {
                modelOnFirst = true;
            } else if (type == kNoKeypanel && modelOnFirst) {
                type = kNoKeypanelBehindModel;
            }
            read.emplace_hint(read.end(), PortKeypanel{port, static_cast<std::uint8_t>(j)}, type);
        }
    }
    if (!cursor.ok()) {
        return false;
    }
    types_ = std::move(read);
    return true;
}

ConfigurableKeypanelTypeSetExtended2::ConfigurableKeypanelTypeSetExtended2(const std::uint8_t* bytes,
                                                                           std::size_t length)
    : UncloneableMessage(bytes, length) {
    Deserialize();
}

bool ConfigurableKeypanelTypeSetExtended2::WritePayload(WriteCursor& cursor) const {
    const std::uint32_t panels = GetKeypanelCount();
    for (const auto& [port, types] : types_) {
        for (std::uint32_t j = 0; j < panels; ++j) {
            if (types.find(static_cast<std::uint8_t>(j)) == types.end()) {
                return refuseWrite(*this, "keypanel without a type");
            }
        }
    }
    writeU16(cursor, GetRangeStart());
    writeU16(cursor, GetRangeCount());
    if (!writePresenceBitmap(cursor, GetRangeStart(), GetRangeCount(), types_)) {
        return refuseWrite(*this, "port outside the range");
    }
    for (const auto& [port, types] : types_) {
        for (std::uint32_t j = 0; j < panels; ++j) {
            writeU16(cursor, types.find(static_cast<std::uint8_t>(j))->second);
        }
    }
    return true;
}

} // namespace Tessel::Message
