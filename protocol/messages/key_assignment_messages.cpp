#include "protocol/messages/key_assignment_messages.h"

#include "protocol/messages/shapes/flag_shapes.h"

#include <sstream>
#include <stdexcept>

namespace Tessel {

void KeyLevelAssignment::Serialize(WriteCursor& cursor) const {
    writeU8(cursor, matrixIndex_);
    writeNibbles(cursor, GetKeyAssignmentFunctionType() & 0x0F, (functionIndex_ >> 8) & 0x0F);
    writeU8(cursor, static_cast<std::uint8_t>(functionIndex_));
}

bool KeyLevelAssignment::Deserialize(ReadCursor& cursor) {
    const std::uint8_t matrix = readU8(cursor);
    const std::uint8_t packed = readU8(cursor);
    const std::uint8_t low = readU8(cursor);
    if (!cursor.ok()) {
        return false;
    }
    matrixIndex_ = matrix;
    SetKeyAssignmentFunctionType(static_cast<std::uint8_t>(packed >> 4));
    functionIndex_ = static_cast<std::uint16_t>(((packed & 0x0F) << 8) | low);
    return true;
}

namespace Message {
namespace {

constexpr std::size_t kLevelAssignmentBytes = 3;

bool readStates(ReadCursor& c, std::uint32_t start, std::uint32_t count, std::map<std::uint16_t, bool>& first,
                std::map<std::uint16_t, bool>& second) {
    if (!c.canHold(2 * bitFieldBytes(count))) {
        return false;
    }
    std::map<std::uint16_t, bool> a;
    std::map<std::uint16_t, bool> b;
    const auto key = static_cast<std::uint16_t>(start);
    if (!readBitField(c, key, count, a) || !readBitField(c, key, count, b)) {
        return false;
    }
    first = std::move(a);
    second = std::move(b);
    return true;
}

} // namespace

bool KeyAssignment::Deserialize(ReadCursor& cursor) {
    std::vector<KeyLevelAssignment> levels;
    levels.reserve(static_cast<std::size_t>(talkLevelCount_) + listenLevelCount_);
    for (const auto& [direction, count] : {std::pair{KeyLevelAssignment::kTalk, talkLevelCount_},
                                           std::pair{KeyLevelAssignment::kListen, listenLevelCount_}}) {
        for (unsigned level = 0; level < count; ++level) {
            KeyLevelAssignment assignment(direction, static_cast<std::uint8_t>(level));
            if (!assignment.Deserialize(cursor)) {
                return false;
            }
            levels.push_back(assignment);
        }
    }
    levels_ = std::move(levels);
    return true;
}

std::string KeyAssignmentRequestExtended::ToString() const {
    std::ostringstream os;
    os << messageTypeName(messageType()) << " {";
    if (GetPortNumber() != kNonePortNumber) {
        os << "Port=" << GetPortNumber();
    }
    if (GetPageIndex() != kNonePageIndex) {
        os << ", Page=" << static_cast<int>(GetPageIndex());
    }
    os << '}';
    return os.str();
}

bool KeyAssignmentRequestExtended::WritePayload(WriteCursor& cursor) const {
    writeU16(cursor, GetPortNumber());
    writeU8(cursor, GetPageIndex());
    writeU8(cursor, GetRangeStart());
    writeU8(cursor, GetRangeCount());
    return true;
}

bool KeyAssignmentRequestExtended::ReadPayload(ReadCursor& cursor) {
    if (GetPortNumber() == kNonePortNumber || GetPageIndex() == kNonePageIndex || rangeIsNone()) {
        return false;
    }
    const std::uint32_t start = GetRangeStart();
    const std::uint32_t count = GetRangeCount();
    if (!rangeFitsKey<std::uint8_t>(start, count)) {
        return false; // key indexes are 8 bits
    }
    const std::uint8_t talk = readU8(cursor);
    const std::uint8_t listen = readU8(cursor);
    if (!cursor.ok() || !cursor.canHold(count * (talk + listen) * kLevelAssignmentBytes)) {
        return false;
    }
    std::vector<KeyAssignment> keys;
    keys.reserve(count);
    for (std::uint32_t k = start; k < start + count; ++k) {
        KeyAssignment key(static_cast<std::uint8_t>(k), talk, listen);
        if (!key.Deserialize(cursor)) {
            return false;
        }
        keys.push_back(std::move(key));
    }
    talkLevelCount_ = talk;
    listenLevelCount_ = listen;
    keyAssignments_ = std::move(keys);
    return true;
}

void KeyAssignmentSetExtended::AddLevelAssignment(std::uint8_t keyIndex, const KeyLevelAssignment& assignment) {
    const EntryKey key{assignment.GetLevelIndex(), assignment.GetDirection(), keyIndex};
    entries_.insert_or_assign(key, assignment);
}

bool KeyAssignmentSetExtended::WritePayload(WriteCursor& cursor) const {
    const std::uint16_t keyCount = GetKeyCount();
    const std::uint16_t talkLevels = GetTalkLevelCount();
    const std::uint16_t listenLevels = GetListenLevelCount();
    if (keyCount > 0xFF || talkLevels > 0xFF || listenLevels > 0xFF) {
        return refuseWrite(*this, "key or level count does not fit its byte");
    }
    for (const auto& [key, assignment] : entries_) {
        const std::uint16_t levels = key.direction == KeyLevelAssignment::kTalk ? talkLevels : listenLevels;
        if (key.keyIndex >= keyCount || key.levelIndex >= levels || key.direction > KeyLevelAssignment::kListen) {
            return refuseWrite(*this, "level assignment outside the key or level counts");
        }
    }
    writeU16(cursor, GetPortNumber());
    writeU8(cursor, GetPageIndex());
    writeU8(cursor, static_cast<std::uint8_t>(talkLevels));
    writeU8(cursor, static_cast<std::uint8_t>(listenLevels));
    writeU8(cursor, 0);
    writeU8(cursor, static_cast<std::uint8_t>(keyCount));

    const std::pair<std::uint32_t, std::uint16_t> directions[] = {{KeyLevelAssignment::kTalk, talkLevels},
                                                                  {KeyLevelAssignment::kListen, listenLevels}};
    auto matches = [](const EntryKey& key, std::uint32_t direction, unsigned level) {
        return key.direction == direction && key.levelIndex == level;
    };
    for (const auto& [direction, levels] : directions) {
        for (unsigned level = 0; level < levels; ++level) {
            IndexedBitField present(keyCount);
            for (const auto& entry : entries_) {
                if (matches(entry.first, direction, level)) {
                    present.set(entry.first.keyIndex);
                }
            }
            present.Serialize(cursor);
        }
    }
    for (const auto& [direction, levels] : directions) {
        for (unsigned level = 0; level < levels; ++level) {
            for (const auto& [key, assignment] : entries_) {
                if (matches(key, direction, level)) {
                    assignment.Serialize(cursor);
                }
            }
        }
    }
    return true;
}

bool KeyStateRequest::GetTalkState(std::uint16_t keyNumber) const {
    const auto it = talk_.find(keyNumber);
    if (it == talk_.end()) {
        throw std::out_of_range("key number outside the last key state reply");
    }
    return it->second;
}

bool KeyStateRequest::GetListenState(std::uint16_t keyNumber) const {
    const auto it = listen_.find(keyNumber);
    if (it == listen_.end()) {
        throw std::out_of_range("key number outside the last key state reply");
    }
    return it->second;
}

bool KeyStateRequest::WritePayload(WriteCursor& cursor) const {
    writeU16(cursor, GetPortNumber());
    writeU8(cursor, GetRangeStart());
    writeU16(cursor, GetRangeCount());
    return true;
}

bool KeyStateRequest::ReadPayload(ReadCursor& cursor) {
    if (GetPortNumber() == kNonePortNumber || rangeIsNone()) {
        return false;
    }
    return readStates(cursor, GetRangeStart(), GetRangeCount(), talk_, listen_);
}

bool KeyStateSet::WritePayload(WriteCursor& cursor) const {
    const std::uint32_t keyNumber = static_cast<std::uint32_t>(GetKeypanelIndex()) * GetKeyCount() + GetKeyIndex();
    if (keyNumber > 0xFF) {
        return refuseWrite(*this, "key number does not fit its byte");
    }
    writeU16(cursor, GetPortNumber());
    writeU8(cursor, static_cast<std::uint8_t>(keyNumber));
    writeU8(cursor, static_cast<std::uint8_t>((talk_ ? 0x01 : 0) | (listen_ ? 0x02 : 0)));
    writeU8(cursor,
            static_cast<std::uint8_t>((talk_.value_or(false) ? 0x01 : 0) | (listen_.value_or(false) ? 0x02 : 0)));
    return true;
}

bool PartyLineKeyRequestExtended::WritePayload(WriteCursor& cursor) const {
    writeU16(cursor, GetFunctionIndex());
    writeU16(cursor, GetRangeStart());
    writeU16(cursor, GetRangeCount());
    return true;
}

bool PartyLineKeyRequestExtended::ReadPayload(ReadCursor& cursor) {
    if (!HasFunctionIndex() || rangeIsNone()) {
        return false;
    }
    return readStates(cursor, GetRangeStart(), GetRangeCount(), talk_, listen_);
}

} // namespace Message
} // namespace Tessel
