// Frames, redundant frames and the frame table: what the frame reports, the
// records for the desktop, frame mapping and size changes, and their undo.

#include "gateway/comm/frame_discovery_data.h"
#include "gateway/model/frame_table.h"
#include "gateway/model/intercom_configuration.h"
#include "gateway/model/tests/function_fixture.h"
#include "gateway/model/tests/preview_texts.h"

#include <gtest/gtest.h>

#include <chrono>

namespace ArdoVizedo::Model {
namespace {

using namespace std::chrono_literals;
using Tessel::Model::FrameModel;
using Tessel::Model::FrameTableModel;
using Tessel::Model::IntercomConfigurationModel;
using Tessel::Model::RedundantFrameModel;
using Testing::capabilitiesWith;
using Testing::texts;
namespace Capability = Tessel::Model::Capability;

/// A mapping that names only the frames.
FrameTableModel framesOnly(decltype(FrameTableModel::frames) frames) {
    // The redundancy and NAT settings stay unset, which a mapping treats as not requested.
    FrameTableModel mapping;
    mapping.frames = std::move(frames);
    return mapping;
}

// An address of 0 means that the record carries no address at all, not that it reports a zero one.
// The other values are fixed so that tests can recognise them later, such as the mapping value 7
// in the desktop view.
FrameModel reportedFrame(std::uint8_t index, std::uint16_t ports, std::uint32_t address = 0) {
    FrameModel frame(index);
    frame.portCount = ports;
    frame.frameSetting = 1;
    frame.lastCloudFrame = 0;
    frame.mappingValue = 7;
    if (address != 0) frame.ipAddress = address;
    return frame;
}

struct FrameTableFixture : ::testing::Test {
    // Fills the root as if the intercom had reported its capabilities and then its configuration.
    // The frame count and the total port count are derived from the given frames, so a test cannot
    // load totals that disagree with them: frames of 8, 4 and 16 ports give a count of 3 and 28
    // ports.
    void load(std::initializer_list<std::int16_t> capabilities, std::uint8_t deviceType, std::vector<FrameModel> frames,
              std::vector<RedundantFrameModel> redundant = {}) {
        // Shortens the second used for waiting to two milliseconds, so a wait that runs out does
        // not hold up the test.
        root.waitControl()->setSecondLength(2ms);
        root.updateCapabilities(capabilitiesWith(capabilities));
        IntercomConfigurationModel record;
        record.deviceType = deviceType;
        record.frameTable.frameTableValue = 0;
        record.frameTable.frameCount = static_cast<std::uint16_t>(frames.size());
        record.frameTable.redundancyMode = 0;
        record.frameTable.redundancyFailure = 0;
        record.frameTable.frames = std::move(frames);
        record.frameTable.redundantFrames = std::move(redundant);
        std::uint32_t ports = 0;
        for (const auto& frame : record.frameTable.frames) ports += frame.portCount.value_or(0);
        record.portCount = static_cast<std::uint16_t>(ports);
        root.updateConfiguration(record);
    }
    // Created on first use, so a test can load the root before the layer is put over it. Later
    // calls return the same layer, and changes add up within a test.
    IntercomConfiguration& pending() {
        if (!layer) layer = std::make_unique<IntercomConfiguration>(&root);
        return *layer;
    }
    std::vector<std::string> preview() {
        PreviewChangeItems items;
        pending().frameTable().generatePreviewItems(items);
        return texts(items);
    }

    IntercomConfiguration root;
    // Declared after the root it points to, so it is destroyed first.
    std::unique_ptr<IntercomConfiguration> layer;
};

// Ports are numbered by frame index, not by order of arrival: frame 0 takes 0 to 7, frame 1 takes
// 8 to 11 and frame 2 takes 12 to 27. The end index is exclusive, so port 28 belongs to no frame.
TEST_F(FrameTableFixture, OutOfOrderReportsNumberPortsInFrameIndexOrder) {
    load({}, 0, {reportedFrame(2, 16), reportedFrame(0, 8), reportedFrame(1, 4)});
    const FrameTable& table = root.frameTable();
    EXPECT_EQ(table.frame(0)->firstPortIndex(), 0);
    EXPECT_EQ(table.frame(1)->firstPortIndex(), 8);
    EXPECT_EQ(table.frame(2)->firstPortIndex(), 12);
    EXPECT_EQ(table.frame(2)->endPortIndex(), 28);
    EXPECT_EQ(table.frameForPort(20)->index(), 2);
    EXPECT_EQ(table.frameForPort(8)->index(), 1);
    EXPECT_EQ(table.frameForPort(28), nullptr);
    EXPECT_EQ(table.portCount(), 28);
    EXPECT_TRUE(table.isFrameDataComplete());
}

// Separates what the preview shows from what is sent. Asking for the 16 ports the frame already
// has gives a preview row but no change model; a different address and port count appear in both.
// Preview rows count frames from 1, so index 1 is shown as [2].
TEST_F(FrameTableFixture, PendingFramesPreviewAndTheirChangeModels) {
    load({}, 0, {reportedFrame(0, 24, 0x0A000001), reportedFrame(1, 16, 0x0A000002)});
    Frame& frame = pending().frameTable().pendingFrame(1);
    EXPECT_EQ(frame.firstPortIndex(), 24) << "taken from its base";
    EXPECT_EQ(frame.endPortIndex(), 40);
    EXPECT_EQ(frame.macAddressText(), "00:00:00:00:00:00");

    FrameTableModel request;
    request.frames.push_back(reportedFrame(1, 16)); // equal port count; frame type and the rest are ignored
    pending().frameTable().applyFrameMapping(request);
    EXPECT_FALSE(frame.createPendingChangeModel().has_value());
    EXPECT_EQ(preview(), (std::vector<std::string>{"Unspecified[2] PortCount \"16\" -> \"16\""}));

    FrameModel moved(1);
    moved.ipAddress = 0x0A000009;
    moved.portCount = 32;
    const auto taken = pending().frameTable().applyFrameMapping(framesOnly({moved}));
    ASSERT_EQ(taken->frames.size(), 1u);
    EXPECT_EQ(taken->frames[0].ipAddress, 0x0A000009u);
    EXPECT_FALSE(taken->frames[0].frameSetting.has_value());
    EXPECT_EQ(preview(), (std::vector<std::string>{"Unspecified[2] IPAddress \"10.0.0.2\" -> \"10.0.0.9\"",
                                                   "Unspecified[2] PortCount \"16\" -> \"32\""}));
    const auto change = frame.createPendingChangeModel();
    ASSERT_TRUE(change.has_value());
    EXPECT_EQ(change->portCount, 32);
    EXPECT_EQ(change->ipAddress, 0x0A000009u);
}

// Activity follows the address: a new one clears the flag, and only discovery data for that same
// address sets it again. Discovery of some other address changes nothing, and requesting the
// current address once more does not clear the flag.
TEST_F(FrameTableFixture, ANewAddressMakesTheFrameInactiveUntilDiscoveryFindsIt) {
    load({}, 0, {reportedFrame(0, 8, 0x0A000001)});
    FrameTable& table = pending().frameTable();
    FrameModel moved(0);
    moved.ipAddress = 0x0A000005;
    table.applyFrameMapping(framesOnly({moved}));
    EXPECT_FALSE(table.frame(0)->isActive());
    ArdoComm::FrameDiscoveryData elsewhere;
    elsewhere.ipAddress = 0x0A0000FF;
    elsewhere.isActive = true;
    table.applyDiscoveryData(elsewhere);
    EXPECT_FALSE(table.frame(0)->isActive()) << "no frame at that address";
    ArdoComm::FrameDiscoveryData found = elsewhere;
    found.ipAddress = 0x0A000005;
    table.applyDiscoveryData(found);
    EXPECT_TRUE(table.frame(0)->isActive());
    table.applyFrameMapping(framesOnly({moved}));
    EXPECT_TRUE(table.frame(0)->isActive()) << "the same address again";
}

// Frame 2 is the cloud frame here, leaving two core frames. The desktop record therefore holds
// redundant frames 0 and 1 only, while the record made with false keeps all three. Redundant frame
// 0 has an empty guard bitmap and gets the warning; frame 1 guards a frame and gets none.
TEST_F(FrameTableFixture, DesktopViewLeavesTheCloudFramesRedundantFrameOut) {
    std::vector<RedundantFrameModel> redundant;
    for (std::uint8_t index = 0; index < 3; ++index) {
        redundant.emplace_back(index);
        redundant.back().guardBitmap = index == 0 ? 0 : 1;
    }
    load({Capability::REDUND}, 14, {reportedFrame(0, 8), reportedFrame(1, 8), reportedFrame(2, 8)}, redundant);
    FrameTableModel intelligent;
    intelligent.redundancyMode = 2;
    pending().frameTable().applyFrameMapping(intelligent);

    const auto desktop = pending().frameTable().createFrameTableModel(true);
    ASSERT_NE(desktop, nullptr);
    ASSERT_EQ(desktop->redundantFrames.size(), 2u);
    EXPECT_EQ(desktop->redundantFrames[1].frameIndex(), 1);
    ASSERT_EQ(desktop->redundantFrames[0].warnings.size(), 1u) << "guards no core frame";
    EXPECT_EQ(desktop->redundantFrames[0].warnings[0].warningCode, 1);
    EXPECT_TRUE(desktop->redundantFrames[1].warnings.empty());
    EXPECT_EQ(desktop->redundancyMode.value(), 2);
    EXPECT_FALSE(desktop->braskFrameBehindNat.isSet());
    EXPECT_EQ(desktop->frames.size(), 3u);
    EXPECT_EQ(desktop->frames[1].mappingValue, 7);
    EXPECT_FALSE(desktop->redundancyValue.isSet());

    const auto applied = pending().frameTable().createFrameTableModel(false);
    ASSERT_NE(applied, nullptr);
    EXPECT_EQ(applied->redundantFrames.size(), 3u);
    EXPECT_EQ(pending().frameTable().cloudFrame()->index(), 2);
    EXPECT_EQ(pending().frameTable().coreFrameCount(), 2);
}

// The loaded record does contain a redundant frame, but without the REDUND capability neither it
// nor the redundancy settings reach the created record.
TEST_F(FrameTableFixture, WithoutRedundancyOrNatTheRecordCarriesNeither) {
    load({}, 0, {reportedFrame(0, 8)}, {RedundantFrameModel(0)});
    const auto model = root.frameTable().createFrameTableModel(true);
    ASSERT_NE(model, nullptr);
    EXPECT_FALSE(model->redundancyMode.isSet());
    EXPECT_FALSE(model->redundancyFailure.isSet());
    EXPECT_TRUE(model->redundantFrames.empty());
    EXPECT_FALSE(model->braskFrameBehindNat.isSet());
}

TEST_F(FrameTableFixture, WithoutTheMappingTheRecordsTimeOut) {
    // The fixture's load() is not used here, so the shortened second has to be set by hand;
    // otherwise the waits below would run at full length.
    root.waitControl()->setSecondLength(2ms);
    root.updateCapabilities(capabilitiesWith({Capability::MF_AUTON}));
    IntercomConfigurationModel record;
    record.frameTable.frameTableValue = 0;
    record.frameTable.frameCount = 1;
    record.frameTable.frames = {reportedFrame(0, 8)}; // no MAC address: incomplete with MF_AUTON
    root.updateConfiguration(record);
    EXPECT_EQ(pending().frameTable().createFrameTableModel(true), nullptr);
    EXPECT_NE(pending().frameTable().createPortAllocationModel(), nullptr) << "port counts are all it needs";
    EXPECT_EQ(pending().frameTable().waitForTestResult(), 255);
}

// The answer reaches the root, yet the wait on the pending table sees it. 255 stands for no result
// in time, which keeps it distinct from a real result of 0. The reset comes before the answer,
// since it discards any result already there, as the second half shows.
TEST_F(FrameTableFixture, TestResultArrivesAsAFrameTableRecord) {
    load({}, 0, {reportedFrame(0, 8)});
    FrameTable& table = pending().frameTable();
    table.resetTestResult();
    FrameTableModel answer;
    answer.redundancyValue = 0;
    root.updateFrameTable(answer);
    EXPECT_EQ(table.waitForTestResult(), 0);
    table.resetTestResult();
    EXPECT_EQ(table.waitForTestResult(), 255);
}

// Only frames with ports count: 32, 0 and 16 ports give a frame count of 2 and 48 ports in total.
// The frame without ports still stays in the records, so the lists keep three entries while the
// count says two.
TEST_F(FrameTableFixture, SizeChangeCountsFramesWithPortsAndMarksTheCloudFrame) {
    load({}, 14, {reportedFrame(0, 16), reportedFrame(1, 16), reportedFrame(2, 8)});
    IntercomConfigurationModel request;
    request.frameTable.frames = {reportedFrame(0, 32), reportedFrame(1, 0), reportedFrame(2, 16)};
    const auto applied = pending().applyConfigurationModel(request);
    EXPECT_EQ(pending().frameTable().frameCount(), 2);
    EXPECT_EQ(pending().frameTable().portCount(), 48);
    EXPECT_EQ(applied->frameTable.frameCount.value(), 2);
    EXPECT_EQ(applied->portCount.value(), 48);
    ASSERT_EQ(applied->frameTable.frames.size(), 3u);
    EXPECT_EQ(applied->frameTable.frames[1].lastCloudFrame, 1) << "frame count - 1";
    EXPECT_EQ(applied->frameTable.frames[0].lastCloudFrame, 0);
    EXPECT_EQ(preview(), (std::vector<std::string>{
                             "Configuration FrameCount \"3\" -> \"2\"",
                             "Configuration Ports \"40\" -> \"48\"",
                             "Unspecified[1] PortCount \"16\" -> \"32\"",
                             "Unspecified[2] PortCount \"16\" -> \"0\"",
                             "Unspecified[3] PortCount \"8\" -> \"16\"",
                         }));
    // Collects only what differs from the root. All three port counts changed, so all three frames
    // are included.
    IntercomConfigurationModel structure;
    EXPECT_TRUE(pending().frameTable().fillPendingStructureChanges(structure));
    EXPECT_EQ(structure.frameTable.frameCount.value(), 2);
    EXPECT_EQ(structure.frameTable.frames.size(), 3u) << "the frames that changed";
    EXPECT_EQ(structure.portCount.value(), 48);
}

// The three frames add up to 3000 ports. The request is refused as a whole instead of being cut
// down to the frames that would fit: the returned record is empty, the table keeps its 16 ports
// and the preview shows nothing.
TEST_F(FrameTableFixture, SizeChangeBeyondThePortLimitIsRefusedWhole) {
    load({}, 0, {reportedFrame(0, 16)});
    IntercomConfigurationModel request;
    request.frameTable.frames = {reportedFrame(0, 1000), reportedFrame(1, 1000), reportedFrame(2, 1000)};
    const auto applied = pending().applyConfigurationModel(request);
    EXPECT_TRUE(applied->frameTable.frames.empty());
    EXPECT_FALSE(applied->portCount.isSet());
    EXPECT_EQ(pending().frameTable().portCount(), 16);
    EXPECT_TRUE(preview().empty());
}

// The snapshot is taken between two changes, so going back to it must remove the second and keep
// the first. Port count 12 on frame 0 belongs to the first and survives; the address, guard
// bitmap, redundancy mode and NAT setting belong to the second and go.
TEST_F(FrameTableFixture, UndoOfAFrameMappingChangeRestoresTheTableExactly) {
    std::vector<RedundantFrameModel> redundant{RedundantFrameModel(0), RedundantFrameModel(1)};
    load({Capability::REDUND, Capability::BRASK_BEHIND_NAT}, 0, {reportedFrame(0, 8, 1), reportedFrame(1, 8, 2)},
         redundant);
    FrameTable& table = pending().frameTable();
    FrameModel earlier(0);
    earlier.portCount = 12;
    table.applyFrameMapping(framesOnly({earlier}));
    const auto before = preview();

    const FrameTable snapshot(table, pending()); // what the change action keeps
    FrameTableModel change;
    change.redundancyMode = 2;
    change.braskFrameBehindNat = true;
    FrameModel moved(1);
    moved.ipAddress = 9;
    change.frames = {moved};
    RedundantFrameModel partner(1);
    partner.guardBitmap = 1;
    change.redundantFrames = {partner};
    table.applyFrameMapping(change);
    EXPECT_EQ(preview(), (std::vector<std::string>{
                             "Unspecified[1] PortCount \"8\" -> \"12\"",
                             "Unspecified[2] IPAddress \"0.0.0.2\" -> \"0.0.0.9\"",
                             "Unspecified[2] GuardBitmap \"0\" -> \"1\"",
                             "Configuration Redundancy \"None\" -> \"Intelligent\"",
                             "Configuration BraskFrameBehindNAT \"Off\" -> \"On\"",
                         }));

    // copyFrom() reports whether it changed anything, so the first call returns true and a repeat
    // with the same snapshot returns false.
    EXPECT_TRUE(table.copyFrom(snapshot));
    EXPECT_EQ(preview(), before);
    EXPECT_EQ(table.frame(1)->ipAddress(), 2u);
    EXPECT_EQ(table.redundancyMode(), 0);
    EXPECT_EQ(table.frame(0)->portCount(), 12) << "the earlier change stays";
    EXPECT_FALSE(table.copyFrom(snapshot));

    // Unlike the return to the snapshot, clearing drops the earlier port count change too and
    // leaves nothing pending.
    table.clearPendingChanges();
    EXPECT_TRUE(preview().empty());
}

// A copy takes over the address, but activity is left as the target has it. The discovery call on
// the source comes after its address change, because the change clears the flag.
TEST_F(FrameTableFixture, RedundantFrameCopyNeverTakesTheActiveFlag) {
    load({Capability::REDUND}, 0, {reportedFrame(0, 8)}, {RedundantFrameModel(0)});
    RedundantFrame& partner = pending().frameTable().pendingRedundantFrame(0);
    // A separate object, unlike the reference above, so the new address reaches the partner only
    // through copyFrom().
    RedundantFrame other = partner;
    RedundantFrameModel moved(0);
    moved.ipAddress = 5;
    FrameTableModel output;
    other.applyRequestedValues(output, moved, 0); // a new address: inactive
    ASSERT_FALSE(other.isActive());
    other.applyDiscoveryData();
    partner.copyFrom(other);
    EXPECT_EQ(partner.ipAddress(), 5u);
    EXPECT_FALSE(partner.isActive());
}

} // namespace
} // namespace ArdoVizedo::Model
