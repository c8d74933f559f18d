// Messages about the intercom as a whole applied to the communication-side
// configuration: the identification, the matrix name, priority ranges,
// colours, volume table, IP parameters, frame mapping, machine status and
// versions, reconfigure replies and the port allocation.

#include "gateway/comm/intercom_configuration.h"

#include "event_log.h"
#include "message_builders.h"

#include "protocol/messages/alpha_messages.h"
#include "protocol/messages/frame_port_allocation_messages.h"
#include "protocol/messages/login_messages.h"
#include "protocol/messages/reconfigure_intercom_messages.h"
#include "protocol/messages/status_version_messages.h"
#include "protocol/messages/system_configuration_messages.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace CommTest;
using namespace Tessel::Message;
using ArdoComm::IntercomConfiguration;
using Lines = std::vector<std::string>;
using ::testing::HasSubstr;

namespace {

class SystemMessages : public ::testing::Test {
protected:
    Lines identify(const Identification& identification = {}) {
        configuration.Apply(*identification.reply());
        return log.take();
    }
    Lines apply(const Tessel::TesselMessage& message) {
        EXPECT_TRUE(configuration.ApplyMessage(message));
        return log.take();
    }

    IntercomConfiguration configuration;
    EventLog log{configuration};
};

std::unique_ptr<AlphaRequest> matrixNames(std::uint8_t matrix, std::uint16_t total, const Bytes& names) {
    AlphaRequest request(matrix, 7, 3);
    request.setRange(0, total);
    return replyTo(request, join({be16({total}), names}));
}

/// One adapter of an IP parameters reply: flags, address, three further
/// values, then the MAC address.
Bytes adapter(std::uint32_t address, std::uint8_t macLast) {
    return join({bytes({0}), be32({address, 0, 0}), be16({0}), bytes({0x02, 0, 0, 0, 0, macLast})});
}

std::unique_ptr<IPParametersRequest> ipParameters(bool primary, std::uint32_t primaryAddress, bool secondary,
                                                  std::uint32_t secondaryAddress) {
    return received<IPParametersRequest>(join({bytes({(primary ? 1 : 0) | (secondary ? 2 : 0)}),
                                               adapter(primaryAddress, 0x11), adapter(secondaryAddress, 0x22)}));
}

} // namespace

TEST_F(SystemMessages, NewIdentificationPublishesFunctionCountsThenTheConfiguration) {
    Identification identification;
    identification.options = 0x20 | (1u << 17);
    const Lines events = identify(identification);
    ASSERT_EQ(events.size(), 13u);
    EXPECT_EQ(Lines(events.begin(), events.begin() + 12),
              (Lines{"functionList 0/0 count=64", "functionList 0/1 count=8", "functionList 0/2 count=8",
                     "functionList 0/3 count=8", "functionList 0/4 count=4", "functionList 0/5 count=4",
                     "functionList 0/6 count=12", "functionList 0/9 count=4", "functionList 0/10 count=64",
                     "functionList 0/12 count=4", "functionList 0/13 count=4", "functionList 0/14 count=4"}));
    EXPECT_THAT(events[12], HasSubstr("configuration deviceType=3 deviceTypeText="));
    EXPECT_THAT(events[12], HasSubstr(" portCount=64 partyLineCount=8 keysPerPort=16 alphaSize=3 settingD=12 "
                                      "useInputAlphas=true generateTalliesForInUseTrunkAssignments=true "
                                      "ringWiring=true keyLabelsActive=false remoteVolumesActive=false"));
    EXPECT_THAT(events[12],
                HasSubstr("frameTable=[ value=0 count=1 frame=0[ mac=00:00:00:00:00:00 ip=0 ports=64 cloud=0 ] ]"));

    const ArdoComm::IdentityValues values = configuration.Identity();
    EXPECT_EQ(values.structureValue1, 64);
    EXPECT_EQ(values.keysPerPage, 16);
    EXPECT_EQ(values.panelCount, 4);
    EXPECT_EQ(values.optionWord, 0x20020u);
    EXPECT_EQ(values.extensionValue76, 31u);
    EXPECT_EQ(configuration.Capabilities().FrameType(), 3);
    EXPECT_EQ(configuration.Matrix0FunctionCount(33), 4); // stored without being published
    EXPECT_EQ(configuration.FrameCards().machineCount(), 64);
}

TEST_F(SystemMessages, AlphaSizeComesFromTheCharacterCountAndAFourCharacterFrameGivesItsName) {
    const std::pair<std::uint16_t, std::uint8_t> cases[] = {{4, 1}, {6, 2}, {8, 3}, {16, 4}, {12, 255}};
    for (const auto& [characters, alphaSize] : cases) {
        Identification identification;
        identification.alphaBytes = characters;
        const Lines events = identify(identification);
        EXPECT_EQ(configuration.Identity().alphaSize, alphaSize) << characters;
        EXPECT_EQ(events.back().find("names=") != std::string::npos, alphaSize == 1) << events.back();
    }
    EXPECT_THAT(identify([] {
                    Identification four;
                    four.alphaBytes = 4;
                    return four;
                }())
                    .back(),
                HasSubstr("configuration names={1:\"ICOM\"}"));
    EXPECT_EQ(configuration.Identity().name, ""); // the name arrives with the matrix names
}

TEST_F(SystemMessages, ExtraIdentityValuesAreKeptForACollectedConfiguration) {
    Identification identification;
    identification.extra = {11, 12, 13, 14};
    identify(identification);
    configuration.ReadModelSet([](const Tessel::Model::ConfigurationModelSet& set) {
        EXPECT_TRUE(set.configuration.settingA.isSet());
        EXPECT_EQ(*set.configuration.settingA, 11);
        EXPECT_EQ(*set.configuration.settingB, 12);
        EXPECT_EQ(*set.configuration.settingAD, 13);
        EXPECT_EQ(*set.configuration.settingAG, 14);
        return 0;
    });
}

TEST_F(SystemMessages, OnlyTheNewIdentificationChangesTheConfiguration) {
    // The short form: flags, ID words, counts of one byte mostly, ID value.
    configuration.Apply(
        *replyTo(SingleByteRequest(SingleByteRequest::IDRequest),
                 join({bytes({0x9E, 0x00}), be16({0, 0, 64}), bytes({0, 8, 8, 8, 4, 4, 1, 1, 20, 0, 4, 2}), be16({0}),
                       bytes({0, 0}), be32({0})})));
    EXPECT_TRUE(log.take().empty());
    EXPECT_EQ(configuration.Identity().structureValue1, 0);
    EXPECT_EQ(configuration.Capabilities().SecureLoginFlag(), 1);
    EXPECT_EQ(configuration.Capabilities().FrameType(), 3);

    configuration.Apply(*replyTo(SingleByteRequest(SingleByteRequest::Disconnect), bytes({0x1A})));
    EXPECT_TRUE(log.take().empty());
}

TEST_F(SystemMessages, MatrixNameSetsTheNameOnceAndFollowsTheCount) {
    identify();
    const Bytes names = join({text("MAIN", 8), text("REMOTE", 8)});
    EXPECT_EQ(apply(*matrixNames(0, 2, names)),
              (Lines{"configuration names={3:\"MAIN\"}", "functionList 0/7 count=2", "function 0/7/0 alpha3=\"MAIN\"",
                     "function 0/7/1 alpha3=\"REMOTE\""}));
    EXPECT_EQ(configuration.Identity().name, "MAIN");
    EXPECT_EQ(configuration.Identity().matrixNameCount, 2);
    EXPECT_TRUE(configuration.MatrixIsPrimary(1)); // named, so it exists

    // The same reply again changes nothing of the configuration.
    EXPECT_EQ(apply(*matrixNames(0, 2, names)),
              (Lines{"function 0/7/0 alpha3=\"MAIN\"", "function 0/7/1 alpha3=\"REMOTE\""}));
    // Matrix names of another matrix reach only that matrix's function list.
    EXPECT_EQ(apply(*matrixNames(1, 1, text("OTHER", 8))),
              (Lines{"functionList 1/7 count=1", "function 1/7/0 alpha3=\"OTHER\""}));
    EXPECT_EQ(configuration.Identity().matrixNameCount, 2);
}

TEST_F(SystemMessages, PriorityRangesColoursAndVolumeTable) {
    // Ranges as (first, count): (5, 4), (0, 1), (16, 0).
    EXPECT_EQ(apply(*received<PriorityRangeRequest>(bytes({5, 4, 0, 1, 16, 0}))),
              (Lines{"configuration priorityRange1Minimum=5 priorityRange1Maximum=8 priorityRange2Minimum=0 "
                     "priorityRange2Maximum=0 priorityRange3Minimum=16 priorityRange3Maximum=15"}));
    EXPECT_EQ(configuration.Identity().priorityRange1, 0x0805);

    SystemColorRequest colors;
    colors.SetRange(1, 1);
    EXPECT_EQ(apply(*replyTo(colors, be32({0x00FF00}))), (Lines{"configuration systemColor1=65280"}));

    VolumeTableRequest volumes;
    volumes.SetSelectorA(0);
    volumes.SetSelectorB(0);
    EXPECT_EQ(apply(*replyTo(volumes, join({be16({2, 1}), text("LOW", 4), be16({9}), text("HIGH", 4)}))),
              (Lines{"configuration volumeTables={0:\"LOW \",1:\"HIGH\"}"}));
    EXPECT_EQ(apply(*replyTo(volumes, be16({0}))), (Lines{"configuration"}));
}

TEST_F(SystemMessages, IpParametersGiveThePartnerAndTheFramesController) {
    constexpr std::uint32_t A = 0x0A000001;
    constexpr std::uint32_t B = 0x0A000002;
    struct Case {
        const char* name;
        bool primary;
        std::uint32_t primaryAddress;
        bool secondary;
        std::uint32_t secondaryAddress;
        std::uint32_t frameAddress;
        Lines expected;
    };
    const Case cases[] = {
        {"we talk to the primary",
         true,
         A,
         true,
         B,
         A,
         {"configuration partnerAddress=167772162 frameTable=[ frame=0[ mac=02:00:00:00:00:11 ip=167772161 ] ]"}},
        {"we talk to neither, no primary",
         false,
         B,
         true,
         B,
         A,
         {"configuration partnerAddress=0 frameTable=[ frame=0[ mac=02:00:00:00:00:22 ip=167772161 ] ]"}},
        {"the absent primary has our address", false, A, true, B, A, {"configuration partnerAddress=167772162"}},
        {"both are ours",
         true,
         A,
         true,
         A,
         A,
         {"configuration partnerAddress=167772161 frameTable=[ frame=0[ mac=02:00:00:00:00:11 ip=167772161 ] ]"}},
        {"both are zero", true, 0, true, 0, 0, {}},
    };
    for (const auto& c : cases) {
        configuration.Apply(*ipParameters(c.primary, c.primaryAddress, c.secondary, c.secondaryAddress),
                            c.frameAddress);
        EXPECT_EQ(log.take(), c.expected) << c.name;
        EXPECT_EQ(configuration.Identity().frameAddress, c.frameAddress) << c.name;
    }
}

TEST_F(SystemMessages, FrameMappingGivesRedundancyAndFrames) {
    // Capabilities: REDUND (187) and BRASK_BEHIND_NAT (197) at bit positions 190 and 200.
    Bytes bits(26, 0);
    bits[190 / 8] |= 1u << (190 % 8);
    bits[200 / 8] |= 1u << (200 % 8);
    configuration.Apply(*received<CapabilityRequest>(bits));
    log.take();

    const Bytes controller0 = join({bytes({0x02, 0, 0, 0, 0, 1}), be32({0x0A000001})});
    const Bytes controller1 = join({bytes({0x02, 0, 0, 0, 0, 2}), be32({0x0A000002})});
    const std::pair<std::uint16_t, std::string> modes[] = {
        {0x0000, "redundancyMode=0 redundancyFailure=0 behindNat=false"},
        {0x0001, "redundancyMode=2 redundancyFailure=0 behindNat=false"},
        {0x0002, "redundancyFailure=0 behindNat=false"},
        {0x000F, "redundancyMode=1 redundancyFailure=1 behindNat=true"},
    };
    for (const auto& [flags, expected] : modes) {
        FrameMappingRequest request;
        request.SetRedundancyOption(true);
        request.SetBehindNatOption(true);
        EXPECT_EQ(apply(*replyTo(request, join({bytes({0}), be16({flags}), controller0, controller1, bytes({7})}))),
                  (Lines{"frameTable " + expected + " frame=0[ mac=02:00:00:00:00:01 ip=167772161 mapping=0 ] " +
                         "partner=0[ mac=02:00:00:00:00:02 ip=167772162 guard=7 ]"}));
    }
    EXPECT_EQ(configuration.FrameCards().frameAt(0).address, 0x0A000001u);
}

TEST_F(SystemMessages, MachineStatusAndVersions) {
    identify();
    MachineStatusRequest ports;
    ports.SetMachineType(2);
    ports.SetRange(3, 2);
    EXPECT_EQ(apply(*replyTo(ports, bytes({0x80, 0x7F}))), (Lines{"port 3 online=1", "port 4 online=0"}));

    MachineStatusRequest partners;
    partners.SetMachineType(5);
    partners.SetRange(0, 2);
    EXPECT_EQ(apply(*replyTo(partners, bytes({0x00, 0x81}))),
              (Lines{"frameTable partner=0[ online=false ] partner=1[ online=true ]"}));

    MachineStatusRequest other;
    other.SetMachineType(3);
    other.SetRange(0, 1);
    EXPECT_TRUE(apply(*replyTo(other, bytes({0x80}))).empty());

    MachineVersionRequest frameVersion;
    frameVersion.SetMachineType(0);
    frameVersion.SetFunctionIndex(1);
    EXPECT_EQ(apply(*replyTo(frameVersion, text("V1.2", 4))), (Lines{"frameTable frame=1[ version=\"V1.2\" ]"}));
    MachineVersionRequest portVersion;
    portVersion.SetMachineType(2);
    portVersion.SetFunctionIndex(9);
    EXPECT_EQ(apply(*replyTo(portVersion, text("P3", 2))), (Lines{"port 9 firmwareVersion=\"P3\""}));

    BraskVersionInspect brask;
    brask.SetFrameIndex(2);
    brask.SetInspectSelector(0);
    EXPECT_EQ(apply(*replyTo(brask, join({bytes({1}), text("A", 1), bytes({0})}))),
              (Lines{"frameTable frame=2[ versions={1:\"A\"} ]"}));
}

TEST_F(SystemMessages, ReconfigureRepliesGiveTheSizingFigures) {
    ReconfigureIntercomRev4 request;
    const Bytes basic = join({bytes({0}), be32({100, 200, 300, 400})});
    const Bytes extended = join({bytes({1}), be32({5, 6}), bytes({2}), be32({7})});
    EXPECT_EQ(apply(*replyTo(request, join({basic, extended}))), (Lines{"size result=0 ramUsage=100 secondExtra=2"}));
}

TEST_F(SystemMessages, PortAllocationFillsTheFrameTablesCards) {
    // One frame with two cards of 10 bytes: type, ports / 8, four pairs.
    EXPECT_TRUE(apply(*received<PortAllocationRequest>(join({bytes({1, 2}), bytes({5, 2, 0, 1, 0, 0, 0, 0, 0, 0}),
                                                             bytes({6, 1, 2, 3, 0, 0, 0, 0, 0, 0})})))
                    .empty());
    EXPECT_EQ(configuration.FrameCards().totalCardCount(), 2);
    const auto cards = configuration.FrameCards().cards();
    EXPECT_EQ(*cards[0].cardType, 5);
    EXPECT_EQ(*cards[0].cardValue, 16);
    EXPECT_EQ(*cards[1].cardType, 6);
}
