#include "protocol/messages/key_label_messages.h"

#include "protocol/messages/message_constants.h"
#include "protocol/messages/shapes/flag_shapes.h"
#include "protocol/wire/text_codecs.h"

#include <sstream>

namespace Tessel::Message {
namespace {

constexpr std::size_t kLabelWidth = 8;

std::uint16_t portWithUnicodeBit(std::uint16_t port, bool unicode) {
    return static_cast<std::uint16_t>(unicode ? (port | kUnicodeBit) : port);
}

} // namespace

std::string KeyLabelRequest::GetLabel(std::uint8_t keyIndex) const {
    const std::uint8_t offset = static_cast<std::uint8_t>(keyIndex - GetRangeStart());
    if (offset >= GetRangeCount()) {
        return {};
    }
    const auto it = labels_.find(keyIndex);
    return it == labels_.end() ? std::string() : it->second;
}

void KeyLabelRequest::copyParameters(const TesselMessage& from) {
    TesselMessage::copyParameters(from);
    if (const auto* request = dynamic_cast<const KeyLabelRequest*>(&from)) {
        unicode_ = request->unicode_;
    }
}

std::string KeyLabelRequest::ToString() const {
    std::ostringstream os;
    os << messageTypeName(messageType()) << "{PortIndex=" << GetPortNumber()
       << ", PageIndex=" << static_cast<int>(GetPageIndex()) << ", Unicode=" << (unicode_ ? 1 : 0) << '}';
    return os.str();
}

bool KeyLabelRequest::WritePayload(WriteCursor& cursor) const {
    writeU16(cursor, portWithUnicodeBit(GetPortNumber(), unicode_));
    writeU8(cursor, GetPageIndex());
    writeU8(cursor, GetRangeStart());
    writeU8(cursor, GetRangeCount());
    return true;
}

bool KeyLabelRequest::ReadPayload(ReadCursor& cursor) {
    if (GetPortNumber() == kNonePortNumber || GetPageIndex() == kNonePageIndex || rangeIsNone()) {
        return false;
    }
    const std::uint32_t count = GetRangeCount();
    IndexedBitField present(count);
    if (!present.Deserialize(cursor)) {
        return false;
    }
    const std::size_t width = unicode_ ? 2 * kLabelWidth : kLabelWidth;
    std::map<std::uint8_t, std::string> labels;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (!present.test(i)) {
            continue;
        }
        if (!cursor.canHold(width)) {
            return false;
        }
        std::string text = unicode_ ? readPaddedWideText(cursor, kLabelWidth) : readText(cursor, kLabelWidth);
        if (!cursor.ok()) {
            return false;
        }
        labels.insert_or_assign(static_cast<std::uint8_t>(GetRangeStart() + i), trimTrailingSpaces(std::move(text)));
    }
    labels_ = std::move(labels);
    return true;
}

bool KeyLabelSet::WritePayload(WriteCursor& cursor) const {
    const std::uint32_t count = GetRangeCount();
    IndexedBitField present(count);
    for (const auto& [key, entry] : entries_) {
        if (key >= count) {
            return refuseWrite(*this, "key label outside the key range");
        }
        present.set(key);
    }
    writeU16(cursor, portWithUnicodeBit(GetPortNumber(), unicode_));
    writeU8(cursor, GetPageIndex());
    writeU8(cursor, GetRangeStart());
    writeU8(cursor, GetRangeCount());
    writeU8(cursor, labelsIncluded_ ? 1 : 0);
    present.Serialize(cursor);
    if (!labelsIncluded_) {
        return true;
    }
    for (const auto& [key, entry] : entries_) {
        if (!entry.hasLabel) {
            continue;
        }
        if (unicode_) {
            WideText<kLabelWidth, WideFill::Ideographic>::write(cursor, entry.label);
        } else {
            NarrowText<kLabelWidth, ' '>::write(cursor, entry.label);
        }
    }
    return true;
}

bool KeyLabelSet::ReadPayload(ReadCursor& cursor) {
    const std::uint8_t status = readU8(cursor);
    if (!cursor.ok()) {
        return false;
    }
    replyStatus_ = status;
    return true;
}

bool readKeypanelTypes(ReadCursor& cursor, std::uint16_t portStart, std::uint16_t portCount, std::uint8_t keypanelCount,
                       bool wide, std::map<std::pair<std::uint16_t, std::uint8_t>, std::uint16_t>& out) {
    if (!rangeFitsKey<std::uint16_t>(portStart, portCount) ||
        !cursor.canHold(static_cast<std::size_t>(portCount) * keypanelCount * (wide ? 2 : 1))) {
        return false;
    }
    std::map<std::pair<std::uint16_t, std::uint8_t>, std::uint16_t> types;
    for (std::uint32_t i = 0; i < portCount; ++i) {
        const auto port = static_cast<std::uint16_t>(portStart + i);
        bool behindModel = false;
        for (unsigned j = 0; j < keypanelCount; ++j) {
            std::uint16_t code = wide ? readU16(cursor) : readU8(cursor);
            if (j == 0 && (code == 52 || code == 55)) {
                behindModel = true;
            } else if (j > 0 && code == kNoKeypanel && behindModel) {
                code = kNoKeypanelBehindModel;
            }
            types.insert_or_assign({port, static_cast<std::uint8_t>(j)}, code);
        }
    }
    if (!cursor.ok()) {
        return false;
    }
    out = std::move(types);
    return true;
}

} // namespace Tessel::Message
