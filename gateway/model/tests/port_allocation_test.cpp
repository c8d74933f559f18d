// Port allocations: pending values, warning codes per frame, exports.

#include "gateway/comm/intercom_changes.h"
#include "gateway/model/frame.h"
#include "gateway/model/port_configuration.h"
#include "gateway/model/port_selection.h"
#include "port_fixture.h"

#include <gtest/gtest.h>

namespace ArdoVizedo::Model {
namespace {

using namespace Testing;
using Tessel::Model::PortAllocationSettings;
namespace C = Tessel::Model::Capability;

// An argument given as nullopt leaves its field unset, which means "not carried" and is different
// from carrying 0. So allocation(1, std::nullopt) names a connection type and says nothing about
// the channel.
PortAllocationSettings allocation(std::optional<std::uint8_t> connection, std::optional<std::uint8_t> channel) {
    PortAllocationSettings settings;
    if (connection) settings.connectionType = *connection;
    if (channel) settings.allocationChannel = *channel;
    return settings;
}

// The frame covers ports 0 to ports - 1, because its first port index is set to 0. It is given the
// address of the capabilities, so the tests pass a named object that outlives it.
Frame frameOf(const Tessel::Model::IntercomCapabilitiesModel& capabilities, std::uint16_t ports, bool cloud) {
    Frame frame(&capabilities, 0, nullptr);
    Tessel::Model::FrameModel model(0);
    model.portCount = ports;
    model.lastCloudFrame = cloud ? 1 : 0;
    frame.updateFromFrame(model);
    frame.setFirstPortIndex(0);
    return frame;
}

TEST(PortAllocationTest, WarningsPerFrameKind) {
    struct Row {
        std::uint8_t connection;
        std::uint8_t channel;
        std::uint8_t trunk;
        std::int32_t ordinary;
        std::int32_t tarnel;
        std::int32_t cloud;
    };
    // The row index is the port index, and the counts run on from port to port, so the order of
    // the rows matters. Ports 6 and 7 are the first two 2-Wire ports and get 0; port 8 is the
    // third and gets 8, except on a Tarnel intercom.
    const std::vector<Row> rows{
        {0, 3, 0, 2, 2, 8},                       // not mapped
        {0, 4, 1, 3, 3, 8},                       // a trunk port not mapped
        {0, 255, 0, 4, 4, 8},                     // no channel
        {8, 1, 0, 1, 1, 8},                       // unknown connection
        {1, 5, 0, 7, 7, 7},                       // the same channel twice
        {1, 5, 0, 7, 7, 7},   {3, 1, 0, 0, 0, 0}, // 2-Wire
        {3, 2, 0, 0, 0, 0},   {3, 3, 0, 8, 0, 8}, // a third 2-Wire port
        {6, 1, 0, 8, 8, 8},                       // MADI: none allowed
        {1, 255, 0, 4, 4, 0},                     // no channel is no reason on a cloud frame
        {9, 1, 0, 8, 0, 8},                       // PGM on a Tarnel intercom only
    };
    const auto ports = static_cast<std::uint16_t>(rows.size());
    PortLayers layers({}, [ports](IntercomConfigurationModel& record) {
        record.portCount = ports;
        record.keypanelsPerPort = 1;
    });
    // Each port gets its pending allocation before the first warning is computed. Port 4 expects 7
    // because port 5 uses channel 5 as well, and port 5 comes later, so its value must already be
    // in place when port 4 is compared.
    for (std::uint16_t index = 0; index < ports; ++index) {
        PortModel trunk(index);
        trunk.trunkPort = rows[index].trunk;
        layers.root.updatePort(index, trunk);
        layers.pendingPort(index).allocation().applyChange(allocation(rows[index].connection, rows[index].channel));
    }
    const auto capabilities = capabilitiesWith({});
    struct Kind {
        const char* name;
        bool cloud;
        bool tarnel;
        // Selects the result column of a kind, so that one loop serves all three. For port 10 the
        // ordinary column gives 4 and the cloud column gives 0.
        std::int32_t Row::*expected;
    };
    for (const Kind kind : {Kind{"ordinary", false, false, &Row::ordinary}, Kind{"Tarnel", false, true, &Row::tarnel},
                            Kind{"cloud", true, false, &Row::cloud}}) {
        const Frame frame = frameOf(capabilities, ports, kind.cloud);
        // The counts start anew for each kind. If they were carried over, the cloud pass would
        // begin with 2-Wire ports already counted, although ports 6 and 7 expect 0 there.
        PortAllocation::Counts counts;
        for (std::uint16_t index = 0; index < ports; ++index) {
            PortAllocation& target = layers.pendingPort(index).allocation();
            EXPECT_EQ(target.computeWarning(frame, counts, kind.tarnel), rows[index].*kind.expected)
                << kind.name << " port " << index;
            EXPECT_EQ(target.warning(), rows[index].*kind.expected) << kind.name << " port " << index;
        }
    }
}

TEST(PortAllocationTest, PendingValuesAgainstTheOwnCell) {
    PortLayers layers;
    PortModel known(0);
    known.allocation = allocation(1, 5);
    layers.root.updatePort(0, known);
    PortAllocation& pending = layers.pendingPort(0).allocation();

    // The new value is compared with the pending allocation's own cell, not with the effective
    // value. That cell is still empty, so 1 is taken although the root holds 1 too; the repeated
    // call finds 1 in the cell and returns no values.
    const PortAllocationSettings asKnown = pending.applyChange(allocation(1, std::nullopt));
    EXPECT_EQ(asKnown.connectionType.value(), 1) << "the intercom's value still becomes pending";
    EXPECT_FALSE(asKnown.allocationChannel.isSet());
    EXPECT_FALSE(pending.applyChange(allocation(1, std::nullopt)).hasValues()) << "already pending";

    PortAllocationSettings out;
    // Unforced, nothing is reported, because the pending 1 equals the base's 1. Forced, the
    // selected fields are filled from the effective values, so channel 5 comes from the root
    // although no channel is pending.
    EXPECT_FALSE(pending.pendingChangeModel(selectAllocationFields(), out, false));
    EXPECT_TRUE(pending.pendingChangeModel(selectAllocationFields(), out, true));
    EXPECT_EQ(out.connectionType.value(), 1);
    EXPECT_EQ(out.allocationChannel.value(), 5) << "forced: the effective channel";

    PortAllocationSettings cloud;
    cloud.cloudConnectionType = 0; // the base's stored value
    cloud.reserved = 1;
    pending.applyChange(cloud);
    PortAllocationSettings forced;
    // The two cloud values are marked on top of the allocation selection. With both selected, only
    // the comparison with the base decides: 0 against 0 is left out, 1 against 0 is reported.
    PortModel everything = selectAllocationFields();
    everything.allocation.cloudConnectionType.markSet();
    everything.allocation.reserved.markSet();
    pending.pendingChangeModel(everything, forced, true);
    EXPECT_FALSE(forced.cloudConnectionType.isSet()) << "force does not reach the cloud values";
    EXPECT_EQ(forced.reserved.value(), 1);

    PortAllocationSettings reverted;
    // Reverting empties the pending cells but reports only values that visibly change. Reserved
    // falls from 1 to 0 and is in the model; the connection type reads 1 before and after, so it
    // is not.
    EXPECT_TRUE(pending.takeRevertModel(reverted, everything));
    EXPECT_EQ(reverted.reserved.value(), 0);
    EXPECT_FALSE(reverted.connectionType.isSet()) << "pending at the base's value";
    EXPECT_FALSE(pending.hasPendingChanges(everything));

    PortAllocation& root = layers.rootPort(0).allocation();
    PortAllocationSettings none;
    // A root has no base to fall back to, so a revert must report nothing and must not empty its
    // cells.
    EXPECT_FALSE(root.takeRevertModel(none, everything));
    EXPECT_EQ(root.connectionType(), 1) << "a root's values stay";
}

TEST(PortAllocationTest, ACopyHoldsTheValuesOnly) {
    PortLayers layers;
    PortAllocation& pending = layers.pendingPort(0).allocation();
    pending.applyChange(allocation(1, 2));
    const auto capabilities = capabilitiesWith({});
    PortAllocation::Counts counts;
    pending.computeWarning(frameOf(capabilities, 4, false), counts, false);
    ASSERT_EQ(pending.warning(), 0);

    // The copy takes the connection type and channel but neither the computed warning nor the tie
    // to a port. It therefore starts at noWarning although its source already holds 0, and an
    // export from it gives null.
    PortAllocation copy(pending);
    EXPECT_EQ(copy.warning(), PortAllocation::noWarning);
    EXPECT_EQ(copy.connectionType(), 1);
    EXPECT_EQ(copy.exportToModel(selectAllocationFields()), nullptr) << "no port to ask";
    PortAllocation::Counts copyCounts;
    EXPECT_EQ(copy.computeWarning(frameOf(capabilities, 4, false), copyCounts, false), 0)
        << "no other port to compare with";
    // The source moves on to 3 and 4, and copying back restores 1 and 2. This shows that the copy
    // kept its own values instead of sharing those of the pending allocation.
    pending.applyChange(allocation(3, 4));
    EXPECT_TRUE(pending.copyFrom(copy));
    EXPECT_EQ(pending.allocationChannel(), 2);
}

TEST(PortAllocationTest, ExportsWaitForTheFramesAllocation) {
    PortLayers layers({C::PORT_ALLOCATION, C::PEXLEY_INTERCOM, C::PORT_ALLOC_CLOUD});
    // Shortens the second used by the waits to 200 microseconds, so that an export which has to
    // run out of time does so quickly.
    layers.root.waitControl()->setSecondLength(std::chrono::microseconds(200));
    Port& port = layers.pendingPort(0);
    PortModel withReserve = selectAllocationFields();
    withReserve.allocation.reserved.markSet();
    EXPECT_EQ(port.allocation().exportToModel(withReserve), nullptr) << "nothing arrived in time";

    PortModel reported(0);
    reported.allocation = allocation(4, 7);
    reported.allocation.cloudConnectionType = 3;
    reported.allocation.reserved = 1;
    // The report goes to the root, while the export is asked of the pending port. With nothing
    // pending, 4, 7 and reserved 1 are read through from the root.
    layers.root.updatePort(0, reported);
    const auto exported = port.allocation().exportToModel(withReserve);
    ASSERT_NE(exported, nullptr);
    EXPECT_EQ(exported->connectionType.value(), 4);
    EXPECT_EQ(exported->allocationChannel.value(), 7);
    EXPECT_EQ(exported->reserved.value(), 1);
    EXPECT_FALSE(exported->cloudConnectionType.isSet()) << "not selected";
    EXPECT_EQ(exported->allocationWord.value(), 0xFFFFFFFFu) << "no warning computed";

    // The whole table waits to one deadline, then computes the warnings.
    const auto capabilities = capabilitiesWith({});
    const Frame frame = frameOf(capabilities, 4, false);
    // The deadlines are taken once and shared by the four ports. Ports 1 to 3 never report an
    // allocation, so with deadlines of their own each would add a full wait.
    const auto deadlines = port.allocation().deadlines();
    PortAllocation::Counts counts;
    for (std::uint16_t index = 0; index < 4; ++index) {
        const auto record =
            layers.pendingPort(index).toModelWithAllocation(selectAllocationFields(), deadlines, frame, counts, false);
        ASSERT_NE(record, nullptr) << "the trunk port value is always there";
        EXPECT_EQ(record->allocation.connectionType.isSet(), index == 0) << index;
        if (index == 0) {
            EXPECT_EQ(record->allocation.allocationWord.value(), 0u);
        }
    }
}

TEST(PortAllocationTest, ApplyingSendsTheRegularFramesWholeAndTheCloudPortsThatChanged) {
    PortLayers layers({C::PORT_ALLOCATION, C::PEXLEY_INTERCOM, C::PORT_ALLOC_CLOUD},
                      [](IntercomConfigurationModel& record) {
                          record.portCount = 5;
                          record.keypanelsPerPort = 1;
                          record.deviceType = 15;
                          record.frameTable.frameCount = 2;
                          for (std::uint8_t index = 0; index < 2; ++index) {
                              Tessel::Model::FrameModel frame(index);
                              frame.portCount = index == 0 ? 3 : 2;
                              // The index doubles as the cloud flag: frame 0 is regular with ports
                              // 0 to 2, frame 1 is the cloud frame with ports 3 and 4.
                              frame.lastCloudFrame = index;
                              record.frameTable.frames.push_back(frame);
                          }
                      });
    PortConfiguration& ports = layers.layer().portConfiguration();
    EXPECT_EQ(ports.takePendingAllocationChange(), nullptr) << "nothing pending";

    PortAllocationSettings reserve;
    reserve.reserved = 1;
    layers.pendingPort(3).allocation().applyChange(reserve);
    layers.pendingPort(1).allocation().applyChange(allocation(4, 2));
    // Taking the change also alters the pending state. One record covers both edits, port 1 in the
    // regular frame and port 3 in the cloud frame, but only the regular one is dropped from the
    // pending layer.
    auto change = ports.takePendingAllocationChange();
    ASSERT_NE(change, nullptr);
    auto* record = dynamic_cast<ArdoComm::PortAllocationChange*>(change.get());
    ASSERT_NE(record, nullptr);
    std::vector<Tessel::Model::FrameModel> frames;
    for (std::uint8_t index = 0; index < 2; ++index) {
        frames.push_back(layers.root.frameTable().frame(index)->createPortCountModel());
    }
    // The record is told the port counts of the frames, 3 and 2, before Build makes the messages
    // from them.
    record->SetFrameModels(frames);
    ASSERT_TRUE(record->Build());
    std::vector<std::uint16_t> types;
    for (const auto& message : record->GetSetMessages()) types.push_back(message->messageType());
    // PexleyPortAllocationTableSet for the three regular ports, ReservedPortSet for the cloud frame.
    EXPECT_EQ(types, (std::vector<std::uint16_t>{369, 508}));

    // The connection type reads 0 again because the pending 4 is gone and the intercom has not yet
    // reported the new value to the root.
    EXPECT_EQ(layers.pendingPort(1).allocation().connectionType(), 0) << "sent and dropped";
    EXPECT_TRUE(layers.pendingPort(3).allocation().reserved()) << "the cloud values stay pending";
}

} // namespace
} // namespace ArdoVizedo::Model
