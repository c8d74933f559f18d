#pragma once
// Key assignments (what each level of each key talks or listens to), key
// states (talk and listen switched on) and the party-line keys of ports.

#include "protocol/messages/message_shapes.h"

#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace Tessel {

/// The assignment of one level of one key: 3 bytes on the wire (matrix,
/// function type and function index in 4 + 12 bits). Direction and level
/// are not on the wire.
class KeyLevelAssignment : public ISerializable, public IUsesKeyAssignmentFunctionType {
public:
    static constexpr std::uint32_t kTalk = 0;
    static constexpr std::uint32_t kListen = 1;

    KeyLevelAssignment(std::uint32_t direction, std::uint8_t levelIndex)
        : direction_(direction), levelIndex_(levelIndex) {}

    std::uint32_t GetDirection() const { return direction_; }
    std::uint8_t GetLevelIndex() const { return levelIndex_; }
    std::uint8_t GetMatrixIndex() const { return matrixIndex_; }
    void SetMatrixIndex(std::uint8_t matrixIndex) { matrixIndex_ = matrixIndex; }
    std::uint16_t GetFunctionIndex() const { return functionIndex_; }
    void SetFunctionIndex(std::uint16_t functionIndex) { functionIndex_ = functionIndex; }

    void Serialize(WriteCursor& cursor) const override;
    /// False only when the payload ends inside the three bytes.
    bool Deserialize(ReadCursor& cursor) override;

private:
    std::uint32_t direction_;
    std::uint8_t levelIndex_;
    std::uint8_t matrixIndex_ = 0;
    std::uint16_t functionIndex_ = 0;
};

namespace Message {

/// The levels of one key inside a key assignment reply: the talk levels,
/// then the listen levels, each in level order.
class KeyAssignment : public ISerializable {
public:
    KeyAssignment(std::uint8_t keyIndex, std::uint8_t talkLevelCount, std::uint8_t listenLevelCount)
        : keyIndex_(keyIndex), talkLevelCount_(talkLevelCount), listenLevelCount_(listenLevelCount) {}

    std::uint8_t GetKeyIndex() const { return keyIndex_; }
    const std::vector<KeyLevelAssignment>& GetLevelAssignments() const { return levels_; }

    void Serialize(WriteCursor&) const override {}
    bool Deserialize(ReadCursor& cursor) override;

private:
    std::uint8_t keyIndex_;
    std::uint8_t talkLevelCount_;
    std::uint8_t listenLevelCount_;
    std::vector<KeyLevelAssignment> levels_;
};

class KeyAssignmentRequestExtended final
    : public BasicMessage<KeyAssignmentRequestExtended, 179, IUsesPortNumber, IUsesPageIndex, IUsesKeyRange> {
public:
    using BasicMessage::BasicMessage;

    const std::vector<KeyAssignment>& GetKeyAssignments() const { return keyAssignments_; }
    std::uint8_t GetTalkLevelCount() const { return talkLevelCount_; }
    std::uint8_t GetListenLevelCount() const { return listenLevelCount_; }

    std::string ToString() const override;
    bool WritePayload(WriteCursor& cursor) const override;
    bool ReadPayload(ReadCursor& cursor) override;

private:
    std::uint8_t talkLevelCount_ = 0;
    std::uint8_t listenLevelCount_ = 0;
    std::vector<KeyAssignment> keyAssignments_;
};

class KeyAssignmentSetExtended final
    : public BasicMessage<KeyAssignmentSetExtended, 180, IUsesPortNumber, IUsesPageIndex, IUsesKeyCount,
                          IUsesTalkLevelCount, IUsesListenLevelCount> {
public:
    /// (level index, direction, key index), ordered by key, direction, level.
    struct EntryKey {
        std::uint8_t levelIndex;
        std::uint32_t direction;
        std::uint8_t keyIndex;
        bool operator<(const EntryKey& other) const {
            return std::tie(keyIndex, direction, levelIndex) <
                   std::tie(other.keyIndex, other.direction, other.levelIndex);
        }
    };
    using Entries = std::map<EntryKey, KeyLevelAssignment>;

    using BasicMessage::BasicMessage;

    /// Inserts or replaces the entry of (level, direction, key).
    void AddLevelAssignment(std::uint8_t keyIndex, const KeyLevelAssignment& assignment);
    const Entries& GetLevelAssignments() const { return entries_; }

    /// Refused when a count does not fit its byte or an entry lies outside
    /// the key or level counts (the bitmaps could not announce it).
    bool WritePayload(WriteCursor& cursor) const override;

private:
    Entries entries_;
};

class KeyStateRequest final : public BasicMessage<KeyStateRequest, 103, IUsesPortNumber, IUsesRange8x16> {
public:
    KeyStateRequest() : BasicMessage() { SetRange(0xFF, 0xFFFF); }
    KeyStateRequest(const std::uint8_t* bytes, std::size_t length) : BasicMessage(bytes, length) {
        SetRange(0xFF, 0xFFFF);
    }

    /// The state read for a key number; std::out_of_range when the last
    /// reply did not cover it.
    bool GetTalkState(std::uint16_t keyNumber) const;
    bool GetListenState(std::uint16_t keyNumber) const;
    const std::map<std::uint16_t, bool>& GetTalkStates() const { return talk_; }
    const std::map<std::uint16_t, bool>& GetListenStates() const { return listen_; }

    bool WritePayload(WriteCursor& cursor) const override;
    bool ReadPayload(ReadCursor& cursor) override;

private:
    std::map<std::uint16_t, bool> talk_;
    std::map<std::uint16_t, bool> listen_;
};

class KeyStateSet final
    : public BasicMessage<KeyStateSet, 104, IUsesPortNumber, IUsesKeypanelIndex, IUsesKeyIndex, IUsesKeyCount> {
public:
    using BasicMessage::BasicMessage;

    void SetTalkState(bool on) { talk_ = on; }
    void SetListenState(bool on) { listen_ = on; }
    std::optional<bool> GetTalkState() const { return talk_; }
    std::optional<bool> GetListenState() const { return listen_; }

    /// Refused when the key number (keypanel x key count + key) does not fit
    /// its byte: it would switch another key.
    bool WritePayload(WriteCursor& cursor) const override;

private:
    std::optional<bool> talk_;
    std::optional<bool> listen_;
};

class PartyLineKeyRequestExtended final
    : public BasicMessage<PartyLineKeyRequestExtended, 165, IUsesFunctionIndex, IUsesPortRange> {
public:
    using BasicMessage::BasicMessage;

    const std::map<std::uint16_t, bool>& GetTalkPorts() const { return talk_; }
    const std::map<std::uint16_t, bool>& GetListenPorts() const { return listen_; }

    bool WritePayload(WriteCursor& cursor) const override;
    bool ReadPayload(ReadCursor& cursor) override;

private:
    std::map<std::uint16_t, bool> talk_;
    std::map<std::uint16_t, bool> listen_;
};

} // namespace Message
} // namespace Tessel
