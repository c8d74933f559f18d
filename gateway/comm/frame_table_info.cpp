#include "gateway/comm/frame_table_info.h"

#include "protocol/messages/frame_port_allocation_messages.h"
#include "protocol/messages/identification_messages.h"
#include "protocol/messages/system_configuration_messages.h"
#include "protocol/model/map_lookup.h"

#include <stdexcept>
#include <string>

namespace ArdoComm {

namespace {

void requireFrameIndex(std::size_t index, const char* what) {
    if (index >= FrameTableInfo::kMaxFrames) {
        throw std::out_of_range(std::string(what) + " names frame " + std::to_string(index) + ", beyond frame 255");
    }
}

} // namespace

std::uint16_t FrameTableInfo::machineCount() const {
    const std::lock_guard lock(mutex_);
    return machineCount_;
}

std::uint16_t FrameTableInfo::frameTableValue() const {
    const std::lock_guard lock(mutex_);
    return frameTableValue_;
}

std::uint16_t FrameTableInfo::madiCount() const {
    const std::lock_guard lock(mutex_);
    return madiCount_;
}

std::size_t FrameTableInfo::frameCount() const {
    const std::lock_guard lock(mutex_);
    return frames_.size();
}

std::size_t FrameTableInfo::physicalFrameCount() const {
    const std::lock_guard lock(mutex_);
    return frames_.size() - (hasCloudFrame() ? 1 : 0);
}

std::optional<FrameTableInfo::FrameInfo> FrameTableInfo::cloudFrame() const {
    const std::lock_guard lock(mutex_);
    if (!hasCloudFrame()) return std::nullopt;
    return frames_.rbegin()->second;
}

FrameTableInfo::FrameInfo FrameTableInfo::frameAt(std::uint8_t frameIndex) const {
    const std::lock_guard lock(mutex_);
    return Tessel::Model::mapAt(frames_, frameIndex);
}

std::vector<Tessel::Model::FrameModel> FrameTableInfo::frameModels() const {
    const std::lock_guard lock(mutex_);
    std::vector<Tessel::Model::FrameModel> models;
    models.reserve(frames_.size());
    const bool cloud = hasCloudFrame();
    for (const auto& [index, frame] : frames_) {
        Tessel::Model::FrameModel& model = models.emplace_back(index);
        model.macAddress = frame.macAddress;
        model.ipAddress = frame.address;
        model.portCount = frame.portCount;
        model.frameSetting = frame.frameSetting;
        model.allocationValue = frame.allocationValue;
        model.lastCloudFrame = cloud && index == frames_.rbegin()->first ? 1 : 0;
    }
    return models;
}

std::vector<Tessel::Model::PortAllocationCard> FrameTableInfo::cards() const {
    const std::lock_guard lock(mutex_);
    std::vector<Tessel::Model::PortAllocationCard> all;
    for (const auto& [index, frame] : frames_) {
        for (const auto& [cardIndex, card] : frame.cards) all.push_back(card);
    }
    return all;
}

std::uint16_t FrameTableInfo::totalCardCount() const {
    const std::lock_guard lock(mutex_);
    std::size_t count = 0;
    for (const auto& [index, frame] : frames_) count += frame.cards.size();
    return static_cast<std::uint16_t>(count);
}

void FrameTableInfo::applyConfiguration(const Tessel::Message::SingleByteRequest& reply) {
    const std::uint16_t frameCount = reply.GetFrameCount();
    requireFrameIndex(frameCount == 0 ? 0 : frameCount - 1u, "the configuration reply");
    const std::lock_guard lock(mutex_);
    intercomType_ = reply.GetFrameType();
    machineCount_ = reply.GetPortCount();
    frameTableValue_ = reply.GetGroup11Value();
    madiCount_ = reply.GetGroup22Value2();
    if (frameCount != frames_.size()) frames_.clear();
    std::uint32_t firstPort = 0;
    for (std::uint16_t index = 0; index < frameCount; ++index) {
        FrameInfo& frame = frames_[static_cast<std::uint8_t>(index)];
        frame.portCount = reply.GetFrameValueA(index);
        frame.frameSetting = reply.GetFrameValueC(index);
        frame.allocationValue = reply.GetFrameValueB(index);
        frame.firstPort = static_cast<std::uint16_t>(firstPort);
        firstPort += frame.portCount;
    }
}

void FrameTableInfo::applyFrameMapping(const Tessel::Message::FrameMappingRequest& reply, bool redundancyForm) {
    const auto& entries = reply.GetEntries();
    if (!entries.empty()) requireFrameIndex(entries.size() - 1, "the frame mapping reply");
    const std::lock_guard lock(mutex_);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto index = static_cast<std::uint8_t>(i);
        const auto& primary = entries[i].GetController(0);
        FrameInfo& frame = frames_[index];
        frame.address = primary.GetAddressValue();
        frame.macAddress = primary.GetMacAddress();
        if (redundancyForm) {
            const auto& partner = entries[i].GetController(1);
            FrameInfo& redundant = redundantFrames_[index];
            redundant.address = partner.GetAddressValue();
            redundant.macAddress = partner.GetMacAddress();
        }
    }
}

void FrameTableInfo::applyPortAllocation(const Tessel::Message::PortAllocationRequest& reply) {
    const auto& frames = reply.GetFrames();
    if (!frames.empty()) requireFrameIndex(frames.size() - 1, "the port allocation reply");
    const std::lock_guard lock(mutex_);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        FrameInfo& frame = frames_[static_cast<std::uint8_t>(i)];
        for (const auto& received : frames[i].GetCards()) {
            Tessel::Model::PortAllocationCard& card = frame.cards[received.GetCardIndex()];
            card.cardType = received.GetCardByte();
            card.cardValue = received.GetPortCount();
            const auto groups = received.GetGroups();
            for (std::size_t g = 0; g < groups.size(); ++g) {
                card.groups[g].first = groups[g].GetFirstValue();
                card.groups[g].second = groups[g].GetSecondValue();
            }
        }
    }
}

} // namespace ArdoComm
