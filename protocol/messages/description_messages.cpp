#include "protocol/messages/description_messages.h"

#include "protocol/messages/shapes/flag_shapes.h"
#include "protocol/model/enumerations.h"
#include "protocol/wire/text_codecs.h"

#include <algorithm>
#include <sstream>

namespace Tessel::Message {

bool DescriptionFormat::writeCountWord(WriteCursor& c, std::uint16_t count) const {
    if (count > 0x7FFF) {
        return false;
    }
    writeU16(c, static_cast<std::uint16_t>(count | (descriptionType_ == kSecondDescriptionResource ? 0x8000 : 0)));
    return true;
}

std::string FastDescriptionRequest::GetDescription(std::int32_t index) const {
    const auto it = descriptions_.find(index);
    const std::int64_t start = GetRangeStart();
    if (it == descriptions_.end() || index < start || index >= start + GetRangeCount()) {
        return {};
    }
    return it->second;
}

std::unique_ptr<FastDescriptionRequest> FastDescriptionRequest::nextRangeRequest(std::uint16_t functionCount) const {
    const std::uint32_t next = std::uint32_t{GetRangeStart()} + GetRangeCount();
    if (!GetRequestNextRange() || GetRangeCount() == 1 || next >= functionCount) {
        return nullptr;
    }
    auto request = std::make_unique<FastDescriptionRequest>(*this);
    request->copyParameters(*this);
    request->setKeepSequenceNumber(false);
    request->SetRange(static_cast<std::uint16_t>(next),
                      static_cast<std::uint16_t>(std::min<std::uint32_t>(functionCount - next, kChunk)));
    return request;
}

void FastDescriptionRequest::copyParameters(const TesselMessage& from) {
    TesselMessage::copyParameters(from);
    if (const auto* other = dynamic_cast<const FastDescriptionRequest*>(&from)) {
        unicode_ = other->unicode_;
        descriptionType_ = other->descriptionType_;
        extended_ = other->extended_;
    }
}

std::string FastDescriptionRequest::ToString() const {
    std::ostringstream os;
    os << messageTypeName(messageType()) << '{';
    if (GetFunctionType() != kNoneFunctionType) {
        os << " FunctionType=" << Model::functionTypeText(GetFunctionType());
    }
    if (GetRangeStart() != 0 || GetRangeCount() != 0) {
        os << " Range={" << GetRangeStart() << " - " << (GetRangeStart() + GetRangeCount() - 1) << '}';
    }
    os << " ResourceType=" << resourceTypeName(descriptionType_) << '}';
    return os.str();
}

bool FastDescriptionRequest::WritePayload(WriteCursor& cursor) const {
    writeU8(cursor, static_cast<std::uint8_t>((GetFunctionType() & 0x7F) | (wide() ? 0x80 : 0)));
    writeU16(cursor, GetRangeStart());
    if (!writeCountWord(cursor, GetRangeCount())) {
        return refuseWrite(*this, "range count does not fit its 15 bits");
    }
    return true;
}

bool FastDescriptionRequest::ReadPayload(ReadCursor& cursor) {
    const std::uint32_t start = GetRangeStart();
    const std::uint32_t count = GetRangeCount();
    if (GetFunctionType() == kNoneFunctionType || rangeIsEmpty() || !rangeFitsIndexes(start, count) ||
        !cursor.canHold((count + 7) / 8)) {
        return false;
    }
    IndexedBitField present(count);
    if (!present.Deserialize(cursor) || !cursor.ok()) {
        return false;
    }
    const std::size_t w = width();
    std::size_t presentCount = 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        presentCount += present.test(i) ? 1 : 0;
    }
    if (!cursor.canHold(presentCount * (wide() ? 2 * w : w))) {
        return false;
    }
    std::map<std::int32_t, std::string> read;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::string text;
        if (present.test(i)) {
            text = trimTrailingSpaces(wide() ? readWideText(cursor, w) : readText(cursor, w));
        }
        read.emplace_hint(read.end(), static_cast<std::int32_t>(start + i), std::move(text));
    }
    if (!cursor.ok()) {
        return false;
    }
    descriptions_ = std::move(read);
    return true;
}

bool DescriptionSet::WritePayload(WriteCursor& cursor) const {
    writeU8(cursor, static_cast<std::uint8_t>(GetKeyAssignmentFunctionType() | (wide() ? 0x80 : 0)));
    writeU16(cursor, GetRangeStart());
    if (!writeCountWord(cursor, GetRangeCount())) {
        return refuseWrite(*this, "range count does not fit its 15 bits");
    }
    if (!writePresenceBitmap(cursor, GetRangeStart(), GetRangeCount(), descriptions_)) {
        return refuseWrite(*this, "description outside the range");
    }
    const std::size_t w = width();
    for (const auto& [index, text] : descriptions_) {
        if (wide()) {
            // Cut to the field: a longer text would shift every later entry.
            writeSpacePaddedWideText(cursor, limitWideText(text, w), w);
        } else {
            writeText(cursor, text, w);
        }
    }
    return true;
}

} // namespace Tessel::Message
