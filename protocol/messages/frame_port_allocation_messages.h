#pragma once
// How the ports of an intercom are spread over its frames and their cards,
// all counted in steps of 8 ports.

#include "protocol/messages/message_shapes.h"

#include <array>
#include <vector>

namespace Tessel::Message {

class PortAllocationCardGroup : public ISerializable {
public:
    std::uint16_t GetFirstValue() const { return first_; }
    std::uint16_t GetSecondValue() const { return second_; }

    void Serialize(WriteCursor&) const override {}
    bool Deserialize(ReadCursor& cursor) override;

    bool operator==(const PortAllocationCardGroup& other) const {
        return first_ == other.first_ && second_ == other.second_;
    }

private:
    std::uint16_t first_ = 0;
    std::uint16_t second_ = 0;
};

class PortAllocationCardData : public ISerializable {
public:
    static constexpr std::size_t kGroupCount = 4;
    static constexpr std::size_t kWireBytes = 2 + 2 * kGroupCount;
    using Groups = std::array<PortAllocationCardGroup, kGroupCount>;

    explicit PortAllocationCardData(std::uint8_t cardIndex = 0) : cardIndex_(cardIndex) {}

    std::uint8_t GetCardIndex() const { return cardIndex_; }
    std::uint8_t GetCardByte() const { return cardByte_; }
    std::uint8_t GetPortCount() const { return portCount_; }
    Groups GetGroups() const { return groups_; }

    void Serialize(WriteCursor&) const override {}
    bool Deserialize(ReadCursor& cursor) override;

    bool operator==(const PortAllocationCardData& other) const {
        return cardIndex_ == other.cardIndex_ && cardByte_ == other.cardByte_ && portCount_ == other.portCount_ &&
               groups_ == other.groups_;
    }

private:
    std::uint8_t cardIndex_;
    std::uint8_t cardByte_ = 0;
    std::uint8_t portCount_ = 0;
    Groups groups_{};
};

class PortAllocationFrame : public ISerializable {
public:
    using Cards = std::vector<PortAllocationCardData>;

    const Cards& GetCards() const { return cards_; }
    Cards& GetCards() { return cards_; }

    void Serialize(WriteCursor&) const override {}
    /// Reads the card count and creates that many empty cards.
    bool Deserialize(ReadCursor& cursor) override;

    bool operator==(const PortAllocationFrame& other) const { return cards_ == other.cards_; }

private:
    Cards cards_;
};

class PortAllocationRequest final : public BasicMessage<PortAllocationRequest, 318> {
public:
    using Frames = std::vector<PortAllocationFrame>;
    using BasicMessage::BasicMessage;

    const Frames& GetFrames() const { return frames_; }

    /// False on an empty payload, or when the announced frames and cards
    /// need more bytes than the payload holds.
    bool ReadPayload(ReadCursor& cursor) override;

private:
    Frames frames_;
};

} // namespace Tessel::Message
