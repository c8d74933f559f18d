#include "protocol/file/port_setting_blocks.h"
#include "protocol/file/tests/file_test_support.h"

#include <gtest/gtest.h>

namespace Tessel::File {
namespace {

using Model::ConfigurationModelSet;
using Model::PortModel;
using namespace Testing;

TEST(PortBlock, FlagsPrioritiesDestinationAndTwoWireBytes) {
    // Flags 0x11: latch disabled, local scroll off, the other three on.
    const std::string block = blockHead(5, 1, 8) + bytes({1}) + bytes({0x11, 2, 3, 4, 0x00, 0x00, 0x21, 0x22});
    ConfigurationModelSet set;
    ASSERT_TRUE(readBlocks(set, block));
    const Model::FunctionModel& function = functions(set, 0).at(0);
    EXPECT_TRUE(function.latchDisable().value());
    EXPECT_FALSE(function.localScroll().value());
    EXPECT_TRUE(function.trunkScroll().value() && function.tesselEditScroll().value() &&
                function.tramselScroll().value());
    const PortModel& read = set.ports.at(0);
    EXPECT_EQ(read.ifbPriority.value(), 2);
    EXPECT_EQ(read.trunkIfbPriority.value(), 3);
    EXPECT_EQ(read.trunkPriority.value(), 4);
    EXPECT_EQ(read.ifbListenDestination.value(), 0xFFFF);
    // The 2-wire bytes survive although no connection type is known yet:
    // the block that sets it comes later in a file.
    EXPECT_EQ(read.twoWireSettingA.value(), 0x21);
    EXPECT_EQ(read.twoWireSettingB.value(), 0x22);
    EXPECT_EQ(hex(writeBlock(set, 5)), hex(block));
}

TEST(PortBlock, UnsetScrollFlagsAndUnsetDestinationWriteZero) {
    ConfigurationModelSet set;
    function(set, 0, 0);
    port(set, 0);
    function(set, 0, 1);
    port(set, 1).ifbListenDestination = 6;
    const std::string out = writeBlock(set, 5);
    const std::string expected = blockHead(5, 2, 8) + bytes({0x03}) + bytes({0x00, 1, 1, 1, 0, 0, 0, 206}) +
                                 bytes({0x00, 1, 1, 1, 0, 7, 0, 206});
    EXPECT_EQ(hex(out), hex(expected));
}

TEST(GainBlocks, TrimVoxAndPriorityCall) {
    struct Case {
        std::uint16_t type;
        std::string entry;
    };
    const Case cases[] = {
        {19, bytes({0xC0, 0x98})},
        {82, bytes({0x40, 0x85, 0, 0})},
        {112, bytes({0x01, 0xB0, 0, 0, 0, 0})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const std::string block =
            blockHead(c.type, 1, static_cast<std::uint16_t>(c.entry.size())) + bytes({1}) + c.entry;
        ConfigurationModelSet set;
        ASSERT_TRUE(readBlocks(set, block));
        EXPECT_EQ(hex(writeBlock(set, c.type)), hex(block));
    }
    ConfigurationModelSet set;
    ASSERT_TRUE(readBlocks(set, blockHead(82, 1, 4) + bytes({1}) + bytes({0x40, 0x85, 0, 0})));
    EXPECT_EQ(set.ports.at(0).voxEnabled.value(), 1);
    EXPECT_EQ(set.ports.at(0).voxHoldTime.value(), 5);
    set.ports.at(0).voxHoldTime = 200;
    EXPECT_EQ(static_cast<unsigned char>(writeBlock(set, 82)[12]), 0xC8);
}

TEST(CrosspointVolumeBlock, SparseGainsStillFillTheWholeRow) {
    ConfigurationModelSet set;
    for (std::uint16_t p = 0; p < 3; ++p) port(set, p);
    port(set, 0).crossPointGains = std::map<std::uint16_t, std::uint8_t>{{1, 0xC0}};
    port(set, 2).crossPointGains = std::map<std::uint16_t, std::uint8_t>{{0, 0x98}, {1, 0x99}, {2, 0x9A}};
    const std::string out = writeBlock(set, 21);
    const std::string expected = blockHead(21, 3, 3) + bytes({0x07}) + bytes({0xFF, 0xC0, 0xFF}) +
                                 bytes({0xFF, 0xFF, 0xFF}) + bytes({0x98, 0x99, 0x9A});
    EXPECT_EQ(hex(out), hex(expected));

    // Reading takes the row length from the file, not from the ports known so far.
    ConfigurationModelSet read;
    ASSERT_TRUE(readBlocks(read, out));
    EXPECT_EQ(read.ports.at(2).crossPointGains.value().at(2), 0x9A);
    EXPECT_EQ(read.ports.at(0).crossPointGains.value().size(), 3u);
}

TEST(PartyLineVolumeBlock, NoPartyLinesGiveNoEntries) {
    ConfigurationModelSet set;
    port(set, 0);
    port(set, 1);
    EXPECT_EQ(hex(writeBlock(set, 22)), hex(blockHead(22, 2, 0) + bytes({0x00})));

    set.partyLines.try_emplace(0, 0);
    set.partyLines.try_emplace(1, 1);
    port(set, 1).partyLineGains = std::map<std::uint16_t, std::uint8_t>{{1, 0xA0}};
    const std::string out = writeBlock(set, 22);
    EXPECT_EQ(hex(out), hex(blockHead(22, 2, 2) + bytes({0x03}) + bytes({0xFF, 0xFF, 0xFF, 0xA0})));
}

TEST(WANPortBlock, ChannelPortsAndCloudPorts) {
    ConfigurationModelSet set;
    set.configuration.portCount = 100;
    set.configuration.settingAH = 4;
    for (std::uint16_t p : {94, 95, 96, 97}) {
        port(set, p);
    }
    port(set, 95).allocation.connectionType = 4;
    port(set, 96).allocation.cloudConnectionType = 3;
    port(set, 95).wanSettings.option2 = 0x02;
    port(set, 95).wanSettings.text = "wan";
    const std::string out = writeBlock(set, 118);
    ASSERT_FALSE(out.empty());
    // Ports 95 and 96 present; 94 has no WAN type, 97's cloud type is only the default.
    EXPECT_EQ(static_cast<unsigned char>(out[10 + 11]), 0x80);
    EXPECT_EQ(static_cast<unsigned char>(out[10 + 12]), 0x01);
    const std::string entry95 = out.substr(10 + 13, 91);
    EXPECT_EQ(hex(entry95.substr(0, 11)), hex(bytes({0, 0, 0, 0, 1, 0, 2, 0, 0, 0, 0})));
    EXPECT_EQ(entry95.substr(11, 64), "wan" + std::string(61, ' '));

    ConfigurationModelSet read;
    read.configuration.portCount = 100;
    read.configuration.settingAH = 4;
    std::string block = out;
    block[10 + 13 + 5] = 0x01; // option2 field 0x0102 keeps its low byte
    ASSERT_TRUE(readBlocks(read, block));
    EXPECT_EQ(read.ports.at(95).allocation.connectionType.value(), 4);
    EXPECT_FALSE(read.ports.at(95).allocation.cloudConnectionType.isSet());
    EXPECT_TRUE(read.ports.at(96).allocation.cloudConnectionType.isSet());
    EXPECT_FALSE(read.ports.at(96).allocation.connectionType.isSet());
    EXPECT_EQ(read.ports.at(95).wanSettings.option2.value(), 0x02);
    EXPECT_EQ(read.ports.at(95).wanSettings.text.value(), "wan");
}

TEST(ValtrixPortBlock, OnlyValtrixAndTiePortsRoundTrip) {
    ConfigurationModelSet set;
    port(set, 0).allocation.connectionType = 1;
    port(set, 1).allocation.connectionType = 4;
    port(set, 2).allocation.connectionType = 11;
    port(set, 0).valtrixSettings.text1 = "host";
    port(set, 2).valtrixSettings.number16b = 0x1234;
    const std::string out = writeBlock(set, 119);
    ASSERT_EQ(out.size(), 10u + 1u + 2u * 345u);
    EXPECT_EQ(static_cast<unsigned char>(out[10]), 0x05);
    ConfigurationModelSet read;
    ASSERT_TRUE(readBlocks(read, out));
    EXPECT_EQ(read.ports.at(0).valtrixSettings.text1.value(), "host");
    EXPECT_EQ(read.ports.at(2).valtrixSettings.number16b.value(), 0x1234);
    EXPECT_FALSE(read.ports.contains(1));
}

TEST(RemoteVolumesBlock, OnePortsGainsInOneEntry) {
    ConfigurationModelSet set;
    PortModel& seven = port(set, 7);
    seven.remoteAssignmentGains[0] = {Model::FunctionKey(0, 1, 4), 0xC0};
    seven.remoteAssignmentGains[1] = {Model::FunctionKey(2, 0, 0xFFFF), 0x98};
    BlockDescriptor descriptor;
    descriptor.blockType = 122;
    descriptor.portIndex = 7;
    const std::string out = writeBlock(set, descriptor);
    const std::string expected = blockHead(122, 1, 14) + bytes({1}) + bytes({0, 8, 0, 2}) + bytes({1, 0, 5, 0, 0xC0}) +
                                 bytes({0, 0, 0, 2, 0x98});
    EXPECT_EQ(hex(out), hex(expected));

    ConfigurationModelSet read;
    port(read, 7).remoteAssignmentGains[5] = {};
    ASSERT_TRUE(readBlocks(read, out));
    const auto& gains = read.ports.at(7).remoteAssignmentGains;
    ASSERT_EQ(gains.size(), 2u);
    EXPECT_EQ(gains.at(1).function, Model::FunctionKey(2, 0, 0xFFFF));

    // A gain count beyond the entry is refused.
    ConfigurationModelSet bad;
    EXPECT_FALSE(readBlocks(bad, blockHead(122, 1, 9) + bytes({1}) + bytes({0, 8, 0, 2}) + bytes({1, 0, 5, 0, 0xC0})));
}

} // namespace
} // namespace Tessel::File
