#include "change_test_support.h"
#include "gateway/comm/intercom_changes.h"

#include "protocol/messages/tests/family_checks.h"

#include <gtest/gtest.h>

using namespace CommTest;
using namespace ArdoComm;
using namespace Tessel::Model;
using Tessel::Message::ReconfigureIntercomData;
using TestSupport::bytes;
using Lines = std::vector<std::string>;
namespace Capability = Tessel::Model::Capability;

namespace {

/// The frame's current structure as the Intercom hands it over.
ReconfigureIntercomData frameStructure() {
    ReconfigureIntercomData data;
    data.SetPortCount(64);
    data.SetPartyLineCount(8);
    data.SetOptions(0x00001004); // indefinite party line tallies off, callers stacked
    return data;
}

const ReconfigureIntercomData& dataOf(const std::unique_ptr<Tessel::TesselMessage>& message) {
    return dynamic_cast<const Tessel::Message::ReconfigureIntercomRev3*>(message.get())
               ? dynamic_cast<const Tessel::Message::ReconfigureIntercomRev3&>(*message).GetData()
               : dynamic_cast<const Tessel::Message::ReconfigureIntercomRev4&>(*message).GetData();
}

} // namespace

TEST(IntercomStructureChange, CheckAlwaysAsksApplyOnlyWithValues) {
    struct Case {
        IntercomStructureChange::Kind kind;
        bool withValue;
        Lines set;
        bool immediate;
    };
    const Case cases[] = {
        {IntercomStructureChange::Check, false, {"ReconfigureIntercomRev3"}, true},
        {IntercomStructureChange::Check, true, {"ReconfigureIntercomRev3"}, true},
        {IntercomStructureChange::Apply, false, {}, false},
        {IntercomStructureChange::Apply, true, {"ReconfigureIntercomRev4"}, false},
    };
    for (const auto& c : cases) {
        IntercomConfigurationModel structure;
        if (c.withValue) {
            structure.ifbCount = 100;
        }
        IntercomStructureChange change(c.kind, structure);
        change.SetBaseStructure(frameStructure());
        EXPECT_EQ(change.IsImmediate(), c.immediate);
        EXPECT_TRUE(change.NeedsActivation());
        const auto built = build(change);
        EXPECT_EQ(built.set, c.set) << c.kind << c.withValue;
        EXPECT_TRUE(built.readBack.empty());
        if (!built.set.empty()) {
            const auto& data = dataOf(change.GetSetMessages()[0]);
            EXPECT_EQ(data.requestKind, c.kind == IntercomStructureChange::Apply ? 1u : 0u);
            EXPECT_EQ(data.ifbCount, c.withValue ? 100 : 64);
            EXPECT_EQ(data.portCount, 64); // kept from the frame
            EXPECT_EQ(data.partyLineCount, 8);
        }
    }
}

TEST(IntercomStructureChange, ValuesGoToTheirFieldsOverTheFramesStructure) {
    IntercomConfigurationModel structure;
    structure.frameTable.frameCount = 2;
    FrameModel frame1(1);
    frame1.portCount = 48;
    FrameModel frame9(9);
    frame9.portCount = 5;
    structure.frameTable.frames = {frame1, frame9};
    structure.portCount = 100;
    structure.gpiOutputCount = 11;
    structure.gpiInputCount = 12;
    structure.interpanelDimCount = 13;
    structure.panelsWithGainsCount = 14;
    structure.remoteVolumesPerPortCount = 15;
    structure.keypanelsPerPort = 2;
    structure.setupPagesPerPort = 6;
    structure.keysPerPort = 32; // not part of the structure record
    structure.talkLevelCount = 3;
    structure.priorityRange1Maximum = 7;
    structure.alphaSize = 2;
    structure.panelsWithKeyLabelsCount = 16;
    structure.keyLabelsPerPanelCount = 17;
    IntercomStructureChange change(IntercomStructureChange::Apply, structure);
    change.SetBaseStructure(frameStructure());
    TestSupport::LogCapture log;
    build(change);
    const auto& data = dataOf(change.GetSetMessages().at(0));
    EXPECT_EQ(data.frameCount, 2);
    EXPECT_EQ(data.framePortCounts, (std::array<std::uint16_t, 8>{272, 48, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(data.portCount, 100);
    EXPECT_EQ(data.portCountCopies, (std::array<std::uint16_t, 3>{100, 100, 100}));
    EXPECT_EQ(data.portBitmapBytes, 13);
    EXPECT_EQ(data.gpiOutputCount, 11);
    EXPECT_EQ(data.gpiInputCount, 12);
    EXPECT_EQ(data.interpanelDimCount, 13);
    EXPECT_EQ(data.panelsWithGains, 14);
    EXPECT_EQ(data.remoteVolumesPerPort, 15);
    EXPECT_EQ(data.keypanelCount, 2);
    EXPECT_EQ(data.pageCount, 6);
    EXPECT_EQ(data.keyCount, 16);
    EXPECT_EQ(data.talkLevelCount, 3);
    EXPECT_EQ(data.maximumIfbPriority, 7);
    EXPECT_EQ(data.alphaSize, 2);
    EXPECT_EQ(data.panelsWithKeyLabels, 16);
    EXPECT_EQ(data.keyLabelsPerPanel, 17);
    EXPECT_EQ(data.partyLineCount, 8);
    ASSERT_EQ(log.texts().size(), 1u); // frame 9 has no place in the record
}

TEST(IntercomStructureChange, OptionsSetOrClearOnlyTheirOwnBit) {
    struct Case {
        const char* name;
        void (*edit)(IntercomConfigurationModel&);
        std::uint32_t options;
    };
    const Case cases[] = {
        {"in-use trunk tallies off",
         [](IntercomConfigurationModel& s) { s.generateTalliesForInUseTrunkAssignments = false; }, 0x0000100C},
        {"indefinite party line tallies on",
         [](IntercomConfigurationModel& s) { s.generateIndefinitePartyLineTallies = true; }, 0x00000004},
        {"callers not stacked", [](IntercomConfigurationModel& s) { s.alwaysStackCallersInCallWaitingWindow = false; },
         0x00001000},
        {"the rest on",
         [](IntercomConfigurationModel& s) {
             s.useInputAlphas = true;
             s.autoListenFunctionsPickUpAllTalkLevels = true;
             s.enableUnicodeAlphas = true;
             s.forceAutonomousModeWhenNoAudioLinksUp = true;
             s.generateTalliesForOffHookTIFAssignments = false;
             s.generateSnoopTallies = true;
             s.redundantAudio = true;
             s.ringWiring = true;
             s.testAudio = true;
         },
         0x0003D9A6},
    };
    for (const auto& c : cases) {
        IntercomConfigurationModel structure;
        c.edit(structure);
        IntercomStructureChange change(IntercomStructureChange::Apply, structure);
        change.SetBaseStructure(frameStructure());
        build(change);
        ASSERT_EQ(change.GetSetMessages().size(), 1u) << c.name;
        EXPECT_EQ(dataOf(change.GetSetMessages()[0]).GetOptions(), c.options) << c.name;
    }
}

TEST(IntercomStructureChange, NothingIsSentBeforeTheFramesStructureArrived) {
    IntercomConfigurationModel structure;
    structure.ifbCount = 100;
    for (const auto kind : {IntercomStructureChange::Check, IntercomStructureChange::Apply}) {
        TestSupport::LogCapture log;
        IntercomStructureChange change(kind, structure);
        EXPECT_TRUE(build(change).set.empty());
        EXPECT_EQ(log.texts(), Lines{"Intercom structure change not sent: the frame's current structure has not "
                                     "arrived yet"});
    }
}

TEST(IntercomStructureChange, ApplyBytes) {
    IntercomConfigurationModel structure;
    structure.portCount = 100;
    structure.partyLineCount = 50;
    IntercomStructureChange change(IntercomStructureChange::Apply, structure);
    change.SetBaseStructure(ReconfigureIntercomData());
    build(change);
    const auto payload = FamilyCheck::writtenPayload(*change.GetSetMessages().at(0));
    ASSERT_TRUE(payload);
    ASSERT_EQ(payload->size(), 79u); // format level 0
    // request kind, lead value, port count, party line count
    EXPECT_EQ(TestSupport::Bytes(payload->begin(), payload->begin() + 7),
              bytes({0x01, 0x00, 0x08, 0x00, 0x64, 0x00, 0x32}));
}

namespace {

FrameTableModel twoFrames() {
    FrameTableModel table;
    for (std::uint8_t i = 0; i < 2; ++i) {
        FrameModel frame(i);
        frame.ipAddress = 0x0A000001u + i;
        frame.macAddress = MACAddress("00:1b:2c:3d:4e:5" + std::to_string(i));
        frame.mappingValue = static_cast<std::uint8_t>(i + 1);
        table.frames.push_back(frame);
        RedundantFrameModel partner(i);
        partner.ipAddress = 0x0A000101u + i;
        partner.guardBitmap = static_cast<std::uint8_t>(0x10 + i);
        table.redundantFrames.push_back(partner);
    }
    table.redundancyMode = 1;
    table.redundancyFailure = 1;
    return table;
}

} // namespace

TEST(FrameMappingChange, EntriesCarryFramesAndWithRedundancyTheirPartners) {
    FrameMappingChange apply(FrameMappingChange::Apply, twoFrames());
    EXPECT_FALSE(apply.IsImmediate());
    const auto built = build(apply, *capabilitiesWith({Capability::REDUND}));
    EXPECT_EQ(built.set, (Lines{"FrameMappingSet [(00:1b:2c:3d:4e:50/167772161,00:00:00:00:00:00/167772417,1,16),"
                                "(00:1b:2c:3d:4e:51/167772162,00:00:00:00:00:00/167772418,2,17)]"}));
    EXPECT_EQ(built.readBack, (Lines{"FrameMappingRequest"}));

    FrameMappingChange check(FrameMappingChange::Check, twoFrames());
    EXPECT_TRUE(check.IsImmediate());
    const auto checked = build(check);
    EXPECT_EQ(checked.set, (Lines{"FrameMappingSet [(00:1b:2c:3d:4e:50/167772161,00:00:00:00:00:00/0,1,0),"
                                  "(00:1b:2c:3d:4e:51/167772162,00:00:00:00:00:00/0,2,0)]"}));
    EXPECT_TRUE(checked.readBack.empty());
}

TEST(FrameMappingChange, IncompleteMappingsBuildNothing) {
    struct Case {
        const char* name;
        void (*edit)(FrameTableModel&);
    };
    const Case cases[] = {
        {"no frames", [](FrameTableModel& t) { t.frames.clear(); }},
        {"fewer partners than frames", [](FrameTableModel& t) { t.redundantFrames.pop_back(); }},
        {"no redundancy mode", [](FrameTableModel& t) { t.redundancyMode.markSet(false); }},
        {"no failure mode", [](FrameTableModel& t) { t.redundancyFailure.markSet(false); }},
    };
    for (const auto& c : cases) {
        auto table = twoFrames();
        c.edit(table);
        FrameMappingChange change(FrameMappingChange::Apply, table);
        const auto built = build(change, *capabilitiesWith({Capability::REDUND}));
        EXPECT_TRUE(built.set.empty()) << c.name;
        EXPECT_TRUE(built.readBack.empty()) << c.name;
    }
}

TEST(FrameMappingChange, FlagsAndOptionsOnTheWire) {
    struct Case {
        const char* name;
        std::initializer_list<std::int16_t> capabilities;
        std::uint8_t mode;
        std::uint8_t failure;
        bool behindNat;
        FrameMappingChange::Kind kind;
        TestSupport::Bytes head;
    };
    const Case cases[] = {
        // redundancy: a byte with bit 7 and the apply flag, then the mapping flags
        {"one-to-one, manual, check",
         {Capability::REDUND},
         1,
         0,
         false,
         FrameMappingChange::Check,
         bytes({0x80, 0x00, 0x03})},
        {"intelligent, automatic, apply",
         {Capability::REDUND},
         2,
         1,
         false,
         FrameMappingChange::Apply,
         bytes({0x81, 0x00, 0x05})},
        {"behind NAT",
         {Capability::BRASK_BEHIND_NAT},
         0,
         0,
         true,
         FrameMappingChange::Apply,
         bytes({0x81, 0x00, 0x08})},
        // neither: the apply flag, then the legacy flag
        {"legacy frame", {}, 0, 0, true, FrameMappingChange::Apply, bytes({0x01, 0x01})},
        {"Pexley frame", {Capability::PEXLEY_INTERCOM}, 0, 0, false, FrameMappingChange::Check, bytes({0x00, 0x00})},
    };
    for (const auto& c : cases) {
        auto table = twoFrames();
        table.redundancyMode = c.mode;
        table.redundancyFailure = c.failure;
        table.braskFrameBehindNat = c.behindNat;
        FrameMappingChange change(c.kind, table);
        build(change, *capabilitiesWith(c.capabilities));
        const auto payload = FamilyCheck::writtenPayload(*change.GetSetMessages().at(0));
        ASSERT_TRUE(payload) << c.name;
        EXPECT_EQ(TestSupport::Bytes(payload->begin(), payload->begin() + c.head.size()), c.head) << c.name;
    }
}

TEST(IntercomConfigurationChange, AllNamesInOneImmediateMessage) {
    IntercomConfigurationModel names;
    names.names = {{4, "Studio"}, {1, "STU"}};
    IntercomConfigurationChange change(names);
    EXPECT_TRUE(change.IsImmediate());
    EXPECT_FALSE(change.NeedsActivation());
    const auto built = build(change);
    EXPECT_EQ(built.set, (Lines{R"(IntercomNameSet {1:"STU",4:"Studio"})"}));
    EXPECT_TRUE(built.readBack.empty());
    const auto payload = FamilyCheck::writtenPayload(*change.GetSetMessages()[0]);
    ASSERT_TRUE(payload);
    // sizes 1 and 4 present, then "STU" in 4 bytes, then "Studio" in 8 UTF-16 units
    EXPECT_EQ(*payload,
              bytes({0x09, 'S', 'T', 'U', ' ', 0, 'S', 0, 't', 0, 'u', 0, 'd', 0, 'i', 0, 'o', 0, ' ', 0, ' '}));

    IntercomConfigurationChange none{IntercomConfigurationModel{}};
    EXPECT_TRUE(build(none).set.empty());
}

namespace {

FrameModel frame(std::uint8_t index, std::uint16_t ports, bool cloud) {
    FrameModel f(index);
    f.portCount = ports;
    f.lastCloudFrame = cloud ? 1 : 0;
    return f;
}

PortModel allocation(std::optional<std::uint8_t> connection, std::optional<std::uint8_t> channel) {
    PortModel port;
    if (connection) port.allocation.connectionType = *connection;
    if (channel) port.allocation.allocationChannel = *channel;
    return port;
}

/// Ports 0..3 on two local frames, 4..7 on the cloud frame.
std::map<std::uint16_t, PortModel> eightPorts() {
    std::map<std::uint16_t, PortModel> ports;
    for (std::uint16_t p = 0; p < 8; ++p) {
        ports[p] = allocation(static_cast<std::uint8_t>(p % 3), static_cast<std::uint8_t>(10 + p));
    }
    ports[5].allocation.cloudConnectionType = 2;
    ports[7].allocation.cloudConnectionType = 1;
    ports[4].allocation.reserved = 1;
    ports[6].allocation.reserved = 0;
    return ports;
}

BuiltLists buildAllocation(std::map<std::uint16_t, PortModel> ports, const std::vector<FrameModel>& frames) {
    PortAllocationChange change(std::move(ports));
    change.SetFrameModels(frames);
    EXPECT_TRUE(change.NeedsActivation());
    EXPECT_FALSE(change.IsImmediate());
    return build(change);
}

const std::vector<FrameModel> kFrames{frame(0, 2, false), frame(1, 2, false), frame(2, 4, true)};

} // namespace

TEST(PortAllocationChange, LocalTableThenCloudConnectionsThenReservedPorts) {
    const auto built = buildAllocation(eightPorts(), kFrames);
    EXPECT_EQ(built.set, (Lines{"PexleyPortAllocationTableSet ports=4 [(0,10),(1,11),(2,12),(0,13)]",
                                "PortAllocationCloudSet first=4 range=4+4 {5:2,7:1}",
                                "ReservedPortSet first=4 range=4+4 {4:1,6:0}"}));
    EXPECT_EQ(built.readBack, (Lines{"PexleyPortAllocationTableRequest", "PortAllocationCloudRequest first=4 range=4+4",
                                     "ReservedPortRequest first=4 range=4+4"}));
}

TEST(PortAllocationChange, IncompleteLocalTablesAreNotSentWhileTheCloudStepsStillRun) {
    TestSupport::LogCapture log;
    struct Case {
        const char* name;
        void (*edit)(std::map<std::uint16_t, PortModel>&);
        std::size_t warnings;
    };
    const Case cases[] = {
        {"fewer entries than local ports", [](auto& ports) { ports.erase(ports.begin(), ports.find(5)); }, 0},
        {"a port without allocation index", [](auto& ports) { ports[2].allocation.allocationChannel.markSet(false); },
         1},
        // Entries carry no port index: port 9 would have gone out as port 2.
        {"a gap below the local ports",
         [](auto& ports) {
             ports.erase(2);
             ports[9] = allocation(1, 1);
         },
         1},
    };
    for (const auto& c : cases) {
        auto ports = eightPorts();
        c.edit(ports);
        const std::size_t before = log.texts().size();
        const auto built = buildAllocation(ports, kFrames);
        ASSERT_FALSE(built.set.empty()) << c.name;
        EXPECT_EQ(built.set.front().rfind("PortAllocationCloudSet", 0), 0u) << c.name;
        EXPECT_EQ(log.texts().size() - before, c.warnings) << c.name;
    }
}

TEST(PortAllocationChange, CloudStepsNeedACloudFrameAndAValueOnIt) {
    const std::vector<FrameModel> noCloud{frame(0, 4, false), frame(1, 4, false)};
    EXPECT_EQ(
        buildAllocation(eightPorts(), noCloud).set,
        (Lines{"PexleyPortAllocationTableSet ports=8 [(0,10),(1,11),(2,12),(0,13),(1,14),(2,15),(0,16),(1,17)]"}));

    std::map<std::uint16_t, PortModel> reservedOnly;
    reservedOnly[6].allocation.reserved = 1;
    reservedOnly[1].allocation.cloudConnectionType = 1; // below the cloud frame
    const auto built = buildAllocation(reservedOnly, kFrames);
    EXPECT_EQ(built.set, (Lines{"ReservedPortSet first=4 range=4+4 {6:1}"}));
    EXPECT_EQ(built.readBack, (Lines{"ReservedPortRequest first=4 range=4+4"}));
}

TEST(PortAllocationChange, SetBytes) {
    std::map<std::uint16_t, PortModel> ports;
    ports[97].allocation.cloudConnectionType = 4;
    ports[100].allocation.cloudConnectionType = 5;
    ports[96].allocation.reserved = 1;
    ports[98].allocation.reserved = 0;
    PortAllocationChange change(std::move(ports));
    change.SetFrameModels({frame(0, 96, false), frame(1, 8, true)});
    build(change);
    ASSERT_EQ(change.GetSetMessages().size(), 2u);
    EXPECT_EQ(FamilyCheck::writtenPayload(*change.GetSetMessages()[0]),
              bytes({0x00, 0x00, 0x00, 0x08, 0x12, 0x04, 0x05}));
    EXPECT_EQ(FamilyCheck::writtenPayload(*change.GetSetMessages()[1]), bytes({0x00, 0x00, 0x00, 0x08, 0x05, 0x01}));
}
