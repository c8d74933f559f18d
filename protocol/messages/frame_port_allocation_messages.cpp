#include "protocol/messages/frame_port_allocation_messages.h"

namespace Tessel::Message {
namespace {

std::uint16_t eightPorts(std::uint8_t steps) { return static_cast<std::uint16_t>(steps * 8u); }

} // namespace

bool PortAllocationCardGroup::Deserialize(ReadCursor& cursor) {
    first_ = eightPorts(readU8(cursor));
    second_ = eightPorts(readU8(cursor));
    return cursor.ok();
}

bool PortAllocationCardData::Deserialize(ReadCursor& cursor) {
    cardByte_ = readU8(cursor);
    portCount_ = static_cast<std::uint8_t>(readU8(cursor) * 8u);
    for (auto& group : groups_) {
        group.Deserialize(cursor);
    }
    return cursor.ok();
}

bool PortAllocationFrame::Deserialize(ReadCursor& cursor) {
    const std::uint8_t count = readU8(cursor);
    if (!cursor.ok()) {
        return false;
    }
    cards_.clear();
    cards_.reserve(count);
    for (unsigned i = 0; i < count; ++i) {
        cards_.emplace_back(static_cast<std::uint8_t>(i));
    }
    return true;
}

bool PortAllocationRequest::ReadPayload(ReadCursor& cursor) {
    if (payloadSize() == 0) {
        return false;
    }
    frames_.clear();
    const std::uint8_t frameCount = readU8(cursor);
    if (!cursor.ok() || !cursor.canHold(frameCount)) {
        return false;
    }
    Frames frames(frameCount);
    std::size_t cardCount = 0;
    for (auto& frame : frames) {
        if (!frame.Deserialize(cursor)) {
            return false;
        }
        cardCount += frame.GetCards().size();
    }
    if (!cursor.canHold(cardCount * PortAllocationCardData::kWireBytes)) {
        return false;
    }
    for (auto& frame : frames) {
        for (auto& card : frame.GetCards()) {
            if (!card.Deserialize(cursor)) {
                return false;
            }
        }
    }
    frames_ = std::move(frames);
    return true;
}

} // namespace Tessel::Message
