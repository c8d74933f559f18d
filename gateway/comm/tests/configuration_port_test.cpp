// Per-port messages applied to the communication-side configuration: the
// PortChanged records they raise, and the per-port maps the polling reads.

#include "gateway/comm/intercom_configuration.h"

#include "event_log.h"
#include "log_capture.h"
#include "message_builders.h"

#include "protocol/messages/port_allocation_messages.h"
#include "protocol/messages/port_priority_messages.h"
#include "protocol/messages/port_setting_messages.h"

#include <gtest/gtest.h>

#include <functional>

using namespace CommTest;
using namespace Tessel::Message;
using ArdoComm::IntercomConfiguration;
using Lines = std::vector<std::string>;

namespace {

template <typename Message>
Message portRange(std::uint16_t start, std::uint16_t count) {
    Message request;
    request.SetRange(start, count);
    return request;
}

/// A configuration that knows its frame: 64 ports (the identification's defaults).
class PortMessages : public ::testing::Test {
protected:
    PortMessages() {
        configuration.Apply(*Identification{}.reply());
        log.take();
    }

    Lines apply(const Tessel::TesselMessage& message) {
        EXPECT_TRUE(configuration.ApplyMessage(message));
        return log.take();
    }

    IntercomConfiguration configuration;
    EventLog log{configuration};
};

struct PortCase {
    const char* name;
    std::function<std::unique_ptr<Tessel::TesselMessage>()> message;
    Lines expected;
};

} // namespace

TEST_F(PortMessages, EachMessageRaisesOnlyTheFieldsItCarries) {
    const PortCase cases[] = {
        {"range of flags",
         [] { return replyTo(portRange<DoNotInterruptRequest>(10, 3), bytes({0b101})); },
         {"port 10 doNotInterrupt=1", "port 11 doNotInterrupt=0", "port 12 doNotInterrupt=1"}},
        {"both trims",
         [] {
             return replyTo(portRange<TrimRequest>(5, 1), bytes({0x10, 0x20}));
         },
         {"port 5 inputGain=16 outputGain=32"}},
        {"16-bit entries",
         [] {
             return replyTo(portRange<PollDelayRequest>(2, 2), be16({100, 200}));
         },
         {"port 2 pollDelay=100", "port 3 pollDelay=200"}},
        {"nibble priorities cover the ports up to the range's end",
         [] {
             return replyTo(portRange<IFBPriorityRequest>(1, 2), bytes({0x21, 0x03}));
         },
         {"port 0 ifbPriority=1", "port 1 ifbPriority=2", "port 2 ifbPriority=3"}},
        {"vox flags",
         [] { return replyTo(portRange<VoxEnableRequest>(0, 2), bytes({0b10})); },
         {"port 0 voxEnabled=0", "port 1 voxEnabled=1"}},
        {"32-bit display options",
         [] { return replyTo(portRange<KeypanelDisplayOptionRequest>(7, 1), bytes({1})); },
         {"port 7 displayOptions=1"}},
        {"local logic sets",
         [] {
             return replyTo(portRange<LocalLogicRequest>(1, 1), bytes({3, 2, 0b101, 0b10}));
         },
         {"port 1 localLogicSetA=101 localLogicSetB=01"}},
        {"crosspoint volumes of one port",
         [] {
             VolumeRequest request;
             request.SetPortNumber(4);
             request.SetVolumeType(VolumeRequest::Crosspoint);
             request.SetRange(0, 2);
             return replyTo(request, bytes({7, 9}));
         },
         {"port 4 crossPointGains={0:7,1:9}"}},
        {"a volume kind that is neither crosspoint nor party line raises nothing",
         [] {
             VolumeRequest request;
             request.SetPortNumber(4);
             request.SetVolumeType(3);
             request.SetRange(0, 1);
             return replyTo(request, bytes({7}));
         },
         {}},
        {"remote volumes numbered in list order",
         [] {
             RemoteVolumeQuery request;
             request.SetPortNumber(6);
             return replyTo(request,
                            join({be16({3}), bytes({0, 0x10, 0x05, 40, 0, 0x20, 0x01, 50, 1, 0x00, 0x02, 60})}));
         },
         {"port 6 remoteGain=0:0/1/5@40 remoteGain=1:0/2/1@50 remoteGain=2:1/0/2@60"}},
        {"Pexley allocation table",
         [] {
             return replyTo(PexleyPortAllocationTableRequest(), bytes({1, 0, 1, 1}));
         },
         {"port 0 connectionType=1 allocationChannel=0", "port 1 connectionType=1 allocationChannel=1"}},
        {"reserved ports counted from the cloud frame's first port",
         [] {
             ReservedPortRequest request;
             request.SetRange(0, 2);
             request.SetCloudFrameStartingPortIndex(8);
             return replyTo(request, bytes({0b10}));
         },
         {"port 8 reserved=0", "port 9 reserved=1"}},
        {"a range of no ports", [] { return replyTo(portRange<ToneRequest>(5, 0), Bytes{}); }, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(apply(*c.message()), c.expected) << c.name;
    }
}

TEST_F(PortMessages, StatesOfKeyLabelsAndRemoteVolumesAreKeptForThePolling) {
    apply(*replyTo(portRange<KeyLabelStateRequest>(3, 2), bytes({0b01})));
    apply(*replyTo(portRange<RemoteVolumeEnableQuery>(4, 1), bytes({0b1})));
    EXPECT_EQ(configuration.KeyLabelStates(), (std::map<std::uint16_t, std::uint8_t>{{3, 1}, {4, 0}}));
    EXPECT_EQ(configuration.RemoteVolumeEnables(), (std::map<std::uint16_t, std::uint8_t>{{4, 1}}));
}

TEST_F(PortMessages, PortsBeyondTheFramesPortCountAreDroppedAfterTheOnesThatFit) {
    LogCapture capture{"Ardo.Comm"};
    EXPECT_EQ(apply(*replyTo(portRange<KeyLabelStateRequest>(62, 4), bytes({0b1111}))),
              (Lines{"port 62 keyLabels=1", "port 63 keyLabels=1"}));
    EXPECT_EQ(configuration.KeyLabelStates().size(), 2u);
    ASSERT_EQ(capture.texts().size(), 1u);
    EXPECT_EQ(capture.texts()[0], "Dropped KEYLABEL_STATE_RQST from the frame: port 64 is beyond the configured 64");

    // The next message is applied as usual.
    EXPECT_EQ(apply(*replyTo(portRange<ToneRequest>(0, 1), bytes({1}))), (Lines{"port 0 toneEnabled=1"}));
}

TEST_F(PortMessages, TarnelIntercomHasAFixedAllocationWithoutPort47) {
    configuration.ApplyTarnelPortAllocation();
    const Lines events = log.take();
    ASSERT_EQ(events.size(), 63u);
    EXPECT_EQ(events[0], "port 0 connectionType=1 allocationChannel=0");
    EXPECT_EQ(events[46], "port 46 connectionType=1 allocationChannel=46");
    EXPECT_EQ(events[47], "port 48 connectionType=12 allocationChannel=0");
    EXPECT_EQ(events[48], "port 49 connectionType=3 allocationChannel=0");
    EXPECT_EQ(events[51], "port 52 connectionType=3 allocationChannel=3");
    EXPECT_EQ(events[53], "port 54 connectionType=9 allocationChannel=1");
    EXPECT_EQ(events[54], "port 55 connectionType=10 allocationChannel=0");
    EXPECT_EQ(events[62], "port 63 connectionType=11 allocationChannel=7");
}

TEST(ConfigurationBeforeIdentification, PortMessagesAreDroppedUntilThePortCountIsKnown) {
    IntercomConfiguration configuration;
    EventLog log(configuration);
    LogCapture capture{"Ardo.Comm"};
    configuration.Apply(*replyTo(portRange<ToneRequest>(0, 1), bytes({1})));
    EXPECT_TRUE(log.take().empty());
    EXPECT_EQ(capture.texts().size(), 1u);
}
