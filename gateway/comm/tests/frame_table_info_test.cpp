#include "gateway/comm/frame_table_info.h"
#include "gateway/comm/machine_status.h"

#include "message_builders.h"

#include "protocol/messages/status_version_messages.h"
#include "protocol/messages/system_configuration_messages.h"

#include <gtest/gtest.h>

using namespace CommTest;
using ArdoComm::FrameTableInfo;
using ArdoComm::MachineStatus;

namespace {

std::unique_ptr<Tessel::Message::SingleByteRequest> identification(std::uint8_t frameType,
                                                                   std::initializer_list<std::uint16_t> framePorts) {
    Identification id;
    id.frameType = frameType;
    id.frames = static_cast<std::uint16_t>(framePorts.size());
    std::size_t frame = 0;
    for (const std::uint16_t ports : framePorts) id.frameA[frame++] = ports;
    id.frameB[1] = 0x0102;
    id.frameC[1] = 7;
    return id.reply();
}

/// A frame mapping reply without redundancy: one controller address per frame.
std::unique_ptr<Tessel::Message::FrameMappingRequest> mapping(std::initializer_list<std::uint32_t> addresses) {
    Bytes payload = bytes({1, 0});
    for (const std::uint32_t address : addresses) {
        payload = join(
            {payload, bytes({0x02, 0, 0, 0, 0, 1}), be32({address}), bytes({0, 0, 0, 0, 0, 0}), be32({0}), bytes({0})});
    }
    Tessel::Message::FrameMappingRequest request;
    request.SetRedundancyOption(false);
    request.SetBehindNatOption(false);
    return replyTo(request, payload);
}

} // namespace

TEST(FrameTableInfo, ConfigurationReplyGivesFramesAndTheirFirstPorts) {
    FrameTableInfo table;
    table.applyConfiguration(*identification(3, {8, 16, 4}));
    EXPECT_EQ(table.frameCount(), 3u);
    EXPECT_EQ(table.physicalFrameCount(), 3u);
    EXPECT_FALSE(table.cloudFrame());
    EXPECT_EQ(table.frameAt(2).firstPort, 24);
    EXPECT_EQ(table.frameAt(1).allocationValue, 0x0102);
    EXPECT_EQ(table.frameAt(1).frameSetting, 7);
    EXPECT_THROW(table.frameAt(3), std::out_of_range);

    const auto models = table.frameModels();
    ASSERT_EQ(models.size(), 3u);
    EXPECT_EQ(models[2].portCount, 4);
    EXPECT_EQ(models[2].lastCloudFrame, 0);
}

TEST(FrameTableInfo, EngineIntercomsHaveACloudFrame) {
    for (const std::uint8_t type : {14, 15}) {
        FrameTableInfo table;
        table.applyConfiguration(*identification(type, {8, 16, 4}));
        EXPECT_EQ(table.physicalFrameCount(), 2u) << int(type);
        ASSERT_TRUE(table.cloudFrame());
        EXPECT_EQ(table.cloudFrame()->firstPort, 24);
        EXPECT_EQ(table.frameModels().back().lastCloudFrame, 1);
    }
}

TEST(FrameTableInfo, AChangedFrameCountRebuildsTheFramesAndForgetsTheirAddresses) {
    FrameTableInfo table;
    table.applyConfiguration(*identification(3, {8, 8}));
    table.applyFrameMapping(*mapping({0x0A000001, 0x0A000002}), false);
    EXPECT_EQ(table.frameAt(1).address, 0x0A000002u);

    table.applyConfiguration(*identification(3, {8, 8})); // same count: kept
    EXPECT_EQ(table.frameAt(1).address, 0x0A000002u);
    table.applyConfiguration(*identification(3, {16}));
    EXPECT_EQ(table.frameCount(), 1u);
    EXPECT_EQ(table.frameAt(0).address, 0u);
}

TEST(FrameTableInfo, FrameCountsBeyondTheEightBitFrameIndexesAreRefused) {
    FrameTableInfo table;
    Identification id;
    id.frames = 257;
    EXPECT_THROW(table.applyConfiguration(*id.reply()), std::out_of_range);
    EXPECT_EQ(table.frameCount(), 0u);
}

TEST(MachineStatus, PublishesChangesAndMachinesFirstSeenOnline) {
    MachineStatus status;
    std::vector<std::pair<std::uint16_t, bool>> events;
    auto token = status.machineStatusChanged.Subscribe(
        [&](std::uint16_t machine, bool online) { events.emplace_back(machine, online); });

    const auto reply = [](std::uint32_t machineType, std::initializer_list<int> statuses) {
        Tessel::Message::MachineStatusRequest request;
        request.SetMachineType(machineType);
        request.SetRange(10, static_cast<std::uint16_t>(statuses.size()));
        return replyTo(request, bytes(statuses));
    };
    status.applyMachineStatus(*reply(2, {0x80, 0x00})); // 10 online, 11 first seen offline
    status.applyMachineStatus(*reply(2, {0x80, 0x00})); // nothing changed
    status.applyMachineStatus(*reply(2, {0x7F, 0x00})); // 10 goes offline
    status.applyMachineStatus(*reply(5, {0x80, 0x80})); // not about ports
    EXPECT_EQ(events, (std::vector<std::pair<std::uint16_t, bool>>{{10, true}, {10, false}}));
    EXPECT_EQ(status.isOnline(11), false);
    EXPECT_FALSE(status.isOnline(12));
}
