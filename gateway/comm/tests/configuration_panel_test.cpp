// Panel family messages: the family events with the panel's change record,
// the stored panel records, and the Tramsel5032 mapping table.

#include "gateway/comm/intercom_configuration.h"

#include "event_log.h"
#include "log_capture.h"
#include "message_builders.h"

#include "protocol/messages/panel_assignment_messages.h"
#include "protocol/messages/port_allocation_messages.h"

#include <gtest/gtest.h>

using namespace CommTest;
using namespace Tessel::Message;
using ArdoComm::IntercomConfiguration;
using Tessel::Model::ConfigurationModelSet;
using Lines = std::vector<std::string>;

namespace {

Identification panelFrame() {
    Identification identification;
    identification.ports = 8;
    identification.frameA[0] = 8;
    identification.tramsel5032Panels = 2;
    return identification;
}

class PanelMessages : public ::testing::Test {
protected:
    PanelMessages() {
        configuration.Apply(*panelFrame().reply());
        log.take();
    }
    Lines apply(const Tessel::TesselMessage& message) {
        EXPECT_TRUE(configuration.ApplyMessage(message));
        return log.take();
    }

    LogCapture capture{"Ardo.Comm"};
    IntercomConfiguration configuration;
    EventLog log{configuration};
};

Gessa32AssignmentRequest gessa32Assignment(std::uint8_t mode) {
    Gessa32AssignmentRequest request;
    request.SetGessa32Index(1);
    request.SetGessa32Mode(mode);
    request.SetRange(2, 2);
    request.SetGessa32KeyCount(1);
    return request;
}

Tramsel5032KeyRestrictRequest tramsel5032Restrictions(std::uint8_t keyCount) {
    Tramsel5032KeyRestrictRequest request;
    request.SetRange(0, 1);
    request.SetTramselMode(1);
    request.SetTramsel5032PageCount(1);
    request.SetTramsel5032KeyCount(keyCount);
    return request;
}

} // namespace

TEST_F(PanelMessages, AssignmentsFillThePagesOfTheModesBlock) {
    const Bytes pages = bytes({0, 0x10, 0x05, 0, 0x10, 0x06}); // one key on pages 2 and 3
    EXPECT_EQ(apply(*replyTo(gessa32Assignment(1), pages)), (Lines{"gessa32 1 keys0.2=5 keys0.3=6"}));
    EXPECT_EQ(apply(*replyTo(gessa32Assignment(2), pages)), (Lines{"gessa32 1 keys1.2=5 keys1.3=6"}));
    EXPECT_EQ(apply(*replyTo(gessa32Assignment(0), pages)), (Lines{"gessa32 1 keys1.2=5 keys1.3=6"}));
    configuration.ReadModelSet([](const ConfigurationModelSet& set) {
        const auto& panel = set.gessa32s.at(1);
        EXPECT_EQ(panel.modeBlocks[0][3].keys[0].number, 6);
        EXPECT_EQ(panel.modeBlocks[1][2].keys[0].number, 5);
        EXPECT_FALSE(panel.modeBlocks[0][0].keys[0].isSet);
        return 0;
    });
}

TEST_F(PanelMessages, KeyRestrictionsHoldExactlyTheEntrysBits) {
    EXPECT_EQ(apply(*replyTo(tramsel5032Restrictions(8), bytes({0xA5}))), (Lines{"tramsel5032 0 restrict0.0=165"}));
    EXPECT_TRUE(apply(*replyTo(tramsel5032Restrictions(9), bytes({0xFF, 0x01}))).empty());
    EXPECT_EQ(capture.texts().size(), 1u);
    EXPECT_EQ(configuration.ReadModelSet([](const ConfigurationModelSet& set) {
        return *set.tramsel5032s.at(0).modeBlocks[0][0].restrictMask;
    }),
              0xA5u);
}

TEST_F(PanelMessages, PageLocksAndPageMapSlots) {
    Gessa32PageLockRequest locks;
    locks.SetRange(1, 1);
    locks.SetGessa32Mode(1);
    locks.SetGessa32PageCount(2);
    EXPECT_EQ(apply(*replyTo(locks, bytes({0b10}))), (Lines{"gessa32 1 lock0.0=0", "gessa32 1 lock0.1=1"}));

    Tramsel32PageMapRequest maps;
    maps.SetRange(0, 1);
    maps.SetTramselMode(2);
    maps.SetTramsel32PanelCount(5); // slots 0 to 4: slot 4 does not exist
    EXPECT_EQ(apply(*replyTo(maps, bytes({10, 11, 12, 13, 14}))),
              (Lines{"tramsel32 0 map0b=10", "tramsel32 0 map1b=11", "tramsel32 0 map2b=12", "tramsel32 0 map3b=13"}));
    EXPECT_EQ(capture.texts().size(), 1u);
}

TEST_F(PanelMessages, Tovin102Panels) {
    Tovin102SetupRequest setup;
    setup.SetRange(0, 2);
    setup.SetTovinMode(0);
    EXPECT_EQ(apply(*replyTo(setup, bytes({5, 6}))), (Lines{"tovin102 0 setup0=5", "tovin102 1 setup0=6"}));
    setup.SetTovinMode(3);
    EXPECT_TRUE(apply(*replyTo(setup, bytes({5, 6}))).empty());

    TovinModeRestrictRequest restrictions;
    restrictions.SetRange(1, 1);
    EXPECT_EQ(apply(*replyTo(restrictions, bytes({0b101}))), (Lines{"tovin102 1 modeRestriction=5"}));

    Tovin102AssignmentRequest assignment;
    assignment.SetTovinIndex(2);
    assignment.SetTovinMode(1);
    Bytes keys;
    for (unsigned key = 0; key < 64; ++key) keys = join({keys, be16({key})});
    EXPECT_EQ(apply(*replyTo(assignment, keys)), (Lines{"tovin102 2"}));
    configuration.ReadModelSet([](const ConfigurationModelSet& set) {
        const auto& panel = set.tovin102s.at(2);
        EXPECT_EQ(*panel.modes[1].keys[3][15], 63);
        EXPECT_EQ(*set.tovin102s.at(1).modeRestriction, 5u);
        return 0;
    });
}

TEST_F(PanelMessages, Tramsel5032TableMarksTheMappedPorts) {
    const Lines events = apply(*received<Tramsel5032TableRequest>(be16({5, 0xFFFF})));
    ASSERT_EQ(events.size(), 8u);
    for (std::size_t port = 0; port < 8; ++port) {
        EXPECT_EQ(events[port], "port " + std::to_string(port) + " tramsel5032Table=" + (port == 5 ? "1" : "0"));
    }
    configuration.ReadModelSet([](const ConfigurationModelSet& set) {
        EXPECT_EQ(set.tramsel5032Map.ports, (std::map<std::uint16_t, std::uint16_t>{{0, 5}, {1, 0xFFFF}}));
        return 0;
    });
    EXPECT_TRUE(apply(*received<Tramsel5032TableRequest>(be16({8}))).empty()); // no port 8 on this frame
}
