#include "protocol/messages/device_table_messages.h"

#include "protocol/messages/message_constants.h"
#include "protocol/messages/shapes/flag_shapes.h"
#include "protocol/model/secret_wipe.h"
#include "protocol/wire/text_codecs.h"

namespace Tessel::Message {
namespace {

constexpr std::size_t kUPLReservedBytes = 6;
constexpr std::size_t kUPLTextBytes = 32;
constexpr std::size_t kWideTextLimit = 40; // units the wide-text reader takes

template <std::size_t N>
void readBlock(ReadCursor& c, std::array<std::uint8_t, N>& block) {
    readBytes(c, block.data(), N);
}

} // namespace

KeypanelPassword::~KeypanelPassword() { Model::wipeMemory(bytes_.data(), bytes_.size()); }

RelayEntry RelayEntryCodec::read(ReadCursor& c, std::uint16_t index) {
    RelayEntry e;
    e.index = index;
    e.firstWord = readU16(c);
    e.secondWord = readU16(c);
    return e;
}

UPLEntry UPLEntryCodec::read(ReadCursor& c, std::uint16_t index) {
    UPLEntry e;
    e.flag = readU8(c) != 0;
    readBlock(c, e.firstBlock);
    readBlock(c, e.secondBlock);
    e.valueByte = readU8(c);
    readBlock(c, e.longBlock);
    // Reserved bytes go through the escaping reader like any other byte.
    for (std::size_t i = 0; i < kUPLReservedBytes; ++i) {
        readU8(c);
    }
    e.text = trimTrailingSpaces(readText(c, kUPLTextBytes));
    e.index = index;
    return e;
}

UPLResourceEntry UPLResourceEntryCodec::read(ReadCursor& c, std::uint16_t index) {
    UPLResourceEntry e;
    e.index = index;
    // The frame counts references from 1; 0 (none) becomes 0xFFFF.
    e.firstReference = static_cast<std::uint16_t>(readU16(c) - 1);
    e.secondReference = static_cast<std::uint16_t>(readU16(c) - 1);
    e.flag = readU8(c) != 0;
    return e;
}

GPIOConfigEntry GPIOConfigEntryCodec::read(ReadCursor& c, std::uint16_t index) {
    GPIOConfigEntry e;
    e.index = index;
    e.flag = readU8(c) != 0;
    e.configurationWord = readU32(c);
    return e;
}

KeypanelPassword KeypanelPasswordCodec::read(ReadCursor& c, std::uint16_t) {
    KeypanelPassword password;
    readBytes(c, password.bytes().data(), KeypanelPassword::kSize);
    return password;
}

KeypanelPasswordRequest::~KeypanelPasswordRequest() {
    // The received frame holds the passwords too.
    Model::wipeMemory(bytes_.data(), bytes_.capacity());
}

bool ISOSelfRequestExtended::WritePayload(WriteCursor& c) const {
    writeU16(c, GetRangeStart());
    writeU16(c, GetRangeCount());
    return true;
}

bool ISOSelfRequestExtended::ReadPayload(ReadCursor& c) {
    if (rangeIsEmpty()) {
        return false;
    }
    return readBitField(c, GetRangeStart(), GetRangeCount(), entries_);
}

void KeypanelScreensaverRequest::copyParameters(const TesselMessage& from) {
    TesselMessage::copyParameters(from);
    if (const auto* request = dynamic_cast<const KeypanelScreensaverRequest*>(&from)) {
        unicode_ = request->unicode_;
    }
}

bool KeypanelScreensaverRequest::WritePayload(WriteCursor& c) const {
    const bool unicode = unicode_.isSet() && unicode_.value();
    writeU16(c, static_cast<std::uint16_t>((GetRangeStart() & 0x7FFF) | (unicode ? kUnicodeBit : 0)));
    writeU16(c, GetRangeCount());
    return true;
}

bool KeypanelScreensaverRequest::ReadPayload(ReadCursor& c) {
    if (rangeIsEmpty() || !unicode_.isSet()) {
        return false;
    }
    const bool wide = unicode_.value();
    const std::size_t perText = readU8(c);
    const std::size_t width = readU8(c);
    if (!c.ok() || (wide && width > kWideTextLimit)) {
        return false;
    }
    // Checked against the payload before anything is read: the counts
    // come from the frame.
    const std::size_t textBytes = wide ? 2 * width : width;
    if (!c.canHold(static_cast<std::size_t>(GetRangeCount()) * perText * textBytes)) {
        return false;
    }
    std::map<std::uint16_t, std::string> texts;
    for (std::uint32_t block = 0; block < GetRangeCount(); ++block) {
        for (std::size_t t = 0; t < perText; ++t) {
            texts.insert_or_assign(static_cast<std::uint16_t>(t), wide ? readWideText(c, width) : readText(c, width));
        }
    }
    if (!c.ok()) {
        return false;
    }
    texts_ = std::move(texts);
    return true;
}

} // namespace Tessel::Message
