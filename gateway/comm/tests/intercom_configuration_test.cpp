// The configuration's own queries and the entry point that routes a received
// message to its application step.

#include "gateway/comm/intercom_configuration.h"

#include "event_log.h"
#include "log_capture.h"
#include "message_builders.h"

#include "protocol/messages/login_messages.h"
#include "protocol/messages/port_setting_messages.h"
#include "protocol/messages/reconfigure_intercom_messages.h"
#include "protocol/messages/system_configuration_messages.h"

#include <gtest/gtest.h>

using namespace CommTest;
using namespace Tessel::Message;
using ArdoComm::IntercomConfiguration;

namespace {

/// A capability reply with these bit positions set.
std::unique_ptr<CapabilityRequest> capabilities(std::initializer_list<unsigned> positions) {
    Bytes bits(26, 0);
    for (const unsigned position : positions) bits[position / 8] |= static_cast<std::uint8_t>(1u << (position % 8));
    return received<CapabilityRequest>(bits);
}

// Bit positions of IN_OUT_ALPHAS (31), ASGN_GRPS (73), IFB_SL (75),
// TRUNK_INSPECT (47), TARNEL_INTERCOM (177) and CFG_REV3 (125).
constexpr unsigned kInOutAlphasBit = 33;
constexpr unsigned kAssignmentGroupsBit = 75;
constexpr unsigned kIfbSpecialListsBit = 77;
constexpr unsigned kTrunkInspectBit = 49;
constexpr unsigned kRevision3Bit = 124;

} // namespace

TEST(IntercomConfiguration, NewConfigurationHasOnlyTheLocalMatrix) {
    IntercomConfiguration configuration;
    EXPECT_EQ(configuration.Identity().alphaSize, 255);
    EXPECT_EQ(configuration.Identity().extensionValue76, 31u);
    EXPECT_FALSE(configuration.Capabilities().IsKnown());
    EXPECT_TRUE(configuration.MatrixIsPrimary(0));
    EXPECT_FALSE(configuration.MatrixIsPrimary(3));
    EXPECT_EQ(configuration.FindMatrix(3), nullptr); // a read creates nothing

    ArdoComm::MatrixFunctions& three = configuration.Matrix(3);
    EXPECT_EQ(&configuration.Matrix(3), &three);
    EXPECT_EQ(configuration.Matrices().size(), 2u);
    EXPECT_THROW(configuration.Matrix(256), std::out_of_range);
}

TEST(IntercomConfiguration, WhichFunctionTypesAreRead) {
    IntercomConfiguration configuration;
    Identification identification;
    identification.options = 0x20;
    configuration.Apply(*identification.reply());
    configuration.Apply(*capabilities({kAssignmentGroupsBit, kIfbSpecialListsBit}));
    struct Case {
        std::uint32_t matrix;
        std::uint8_t type;
        bool read;
    };
    const Case before[] = {{0, 7, true},   {1, 7, false}, {0, 12, true}, {1, 12, false}, {0, 10, false},
                           {0, 6, false},  {0, 8, false}, {0, 13, true}, {1, 13, false}, {1, 14, true},
                           {0, 42, false}, {0, 0, true},  {1, 1, true}};
    for (const auto& c : before) {
        EXPECT_EQ(configuration.SupportsFunctionType(c.matrix, c.type), c.read) << c.matrix << "/" << int(c.type);
    }
    // Input alphas need the capability and option bit 5, and only on matrix 0.
    configuration.Apply(*capabilities({kInOutAlphasBit}));
    EXPECT_TRUE(configuration.SupportsFunctionType(0, 10));
    EXPECT_FALSE(configuration.SupportsFunctionType(1, 10));
    identification.options = 0;
    configuration.Apply(*identification.reply());
    EXPECT_FALSE(configuration.SupportsFunctionType(0, 10));
}

TEST(IntercomConfiguration, FunctionTypesWithFunctions) {
    IntercomConfiguration configuration;
    Identification identification;
    identification.relays = 0;
    identification.spcls = 0;
    configuration.Apply(*identification.reply());
    EXPECT_EQ(configuration.PresentFunctionTypes(), (std::vector<std::uint8_t>{0, 1, 2, 3, 5, 9, 14}));
    EXPECT_TRUE(configuration.FunctionTypeCounts().empty()); // no trunk inspection known

    configuration.Apply(*capabilities({kTrunkInspectBit}));
    EXPECT_EQ(configuration.FunctionTypeCounts(), (std::vector<std::pair<std::uint8_t, std::uint16_t>>{
                                                      {0, 64}, {1, 8}, {2, 8}, {3, 8}, {5, 4}, {9, 4}, {14, 4}}));
    configuration.Apply(*capabilities({kTrunkInspectBit, kTarnelBit}));
    EXPECT_TRUE(configuration.FunctionTypeCounts().empty());
}

TEST(IntercomConfiguration, ReconfigureRecordFromTheFramesStructure) {
    IntercomConfiguration configuration;
    Identification identification;
    identification.frames = 2;
    identification.frameA = {40, 24};
    identification.options = 0x12345;
    configuration.Apply(*identification.reply());
    configuration.Apply(*capabilities({kRevision3Bit}));

    ReconfigureIntercomData record;
    configuration.BuildReconfigureRecord(record);
    EXPECT_EQ(record.formatLevel, 2u);
    EXPECT_EQ(record.frameCount, 2);
    EXPECT_EQ(record.framePortCounts[1], 24);
    EXPECT_EQ(record.portCount, 64);
    EXPECT_EQ(record.portCountCopies[2], 64);
    EXPECT_EQ(record.partyLineCount, 8);
    EXPECT_EQ(record.gpiOutputCount, 4);
    EXPECT_EQ(record.spclCount, 12);
    EXPECT_EQ(record.keyCount, 16);
    EXPECT_EQ(record.GetOptions(), 0x12345u);
    EXPECT_EQ(record.maximumIfbPriority, 3); // no priority ranges received: the record's own value

    configuration.ApplyMessage(*received<PriorityRangeRequest>(bytes({1, 6, 0, 1, 0, 1})));
    configuration.BuildReconfigureRecord(record);
    EXPECT_EQ(record.maximumIfbPriority, 6);
}

TEST(IntercomConfiguration, MessagesWithoutAStepOrOfTheWrongClassAreNotApplied) {
    IntercomConfiguration configuration;
    LogCapture capture{"Ardo.Comm"};
    EXPECT_FALSE(configuration.ApplyMessage(*received<ConnectionsRequest>(bytes({0}))));
    // A frame of the do-not-interrupt type read into another class.
    const Bytes frame = frameOf(DoNotInterruptRequest::kType, bytes({1}));
    ToneRequest mislabelled(frame.data(), frame.size());
    ASSERT_TRUE(mislabelled.parseHeader());
    EXPECT_FALSE(configuration.ApplyMessage(mislabelled));
    EXPECT_EQ(capture.texts().size(), 1u);
}

TEST(IntercomConfiguration, ThrowingSubscriberDropsTheRestOfTheMessageOnly) {
    IntercomConfiguration configuration;
    configuration.Apply(*Identification{}.reply());
    EventLog log(configuration);
    LogCapture capture{"Ardo.Comm"};
    auto thrower = configuration.PortChanged.Subscribe([](std::uint16_t port, const Tessel::Model::PortModel*) {
        if (port == 11) throw std::runtime_error("subscriber failed");
    });
    DoNotInterruptRequest request;
    request.SetRange(10, 3);
    configuration.Apply(*replyTo(request, bytes({0b111})));
    EXPECT_EQ(log.take(), (std::vector<std::string>{"port 10 doNotInterrupt=1", "port 11 doNotInterrupt=1"}));
    EXPECT_EQ(capture.texts(), (std::vector<std::string>{"Dropped DNI_RQST from the frame: subscriber failed"}));

    thrower.reset();
    configuration.Apply(*replyTo(request, bytes({0b111})));
    EXPECT_EQ(log.take().size(), 3u);
}
