// Golden request sequences: the lists of whole kinds of data and the
// requests each view builds at subscription time, on small fixture frames.

#include "gateway/comm/poll_request_lists.h"
#include "gateway/comm/subscription_manager.h"

#include "gateway/comm/tests/poll_test_support.h"

#include <gtest/gtest.h>

namespace {

using namespace ArdoComm;
using CommTest::requestTexts;
using CommTest::subscriptionAt;
using Texts = std::vector<std::string>;
namespace Cap = Tessel::Model::Capability;

void report(PollInputs& in, std::initializer_list<std::uint8_t> capabilities) {
    for (const auto c : capabilities) {
        in.capabilityStates[c] = 2;
    }
}

/// Nothing but what every frame answers.
PollInputs bareFrame() { return {}; }

/// Two ports, one each of party line, IFB, special list, assignment group,
/// DIM, panel and MADI interface, one keypanel page, a trunk-capable frame
/// with a handful of optional features.
PollInputs smallFrame() {
    PollInputs in;
    in.portCount = 2;
    in.frameCount = 1;
    in.madiCount = 1;
    in.functionCounts = {{0, 2}, {1, 1}, {2, 1}, {3, 1}, {13, 1}};
    in.assignmentGroupCount = 1;
    in.dimCount = 1;
    in.panelCount = 1;
    in.keypanelPageCount = 1;
    in.trunkmasterMapCount = 2;
    report(in,
           {Cap::SYSTEM_COLORS, Cap::TWO_TRUNKMASTERS, Cap::PORT_ALLOCATION, Cap::KEYPANEL_TYPES, Cap::MORE_KP_TYPES,
            Cap::KEYPANEL_COLORS, Cap::LATCH_DISABLE_PER_KA, Cap::ENHANCED_DESCS, Cap::MIRRORING, Cap::AUTO_TABLE,
            Cap::KP_PASSWORDS, Cap::XPT_INSPECT, Cap::PGM_LSTN_SRC, Cap::MF_AUTON, Cap::REDUND, Cap::IFBP_RANGE_QUERY});
    in.trunkCapable = true;
    in.partyLineTallies = true;
    in.keyLabelsAvailable = true;
    in.keyLabelPorts = {{0, 0}, {1, 1}};
    in.presentMatrices = {{0, {0, 1, 2, 3, 4, 5, 9, 13, 14}}};
    in.descriptionFunctionTypes = {0, 1, 2, 3, 13};
    in.descriptionResourceTypes = {2, 5};
    in.aliasFunctions = {{0, 2}, {1, 1}};
    return in;
}

template <typename Builder>
Texts built(Builder builder, const PollInputs& in) {
    MessageList out;
    builder(out, in);
    return requestTexts(out);
}

TEST(PollRequestLists, AllFileParametersOfABareFrame) {
    const Texts expected = {
        "PriorityRangeRequest",
        // Port file parameters over no ports: the single requests, count 0.
        "KeypanelDisplayOptionRequest r=0+0",
        "SoftwareRestrictionRequest r=0+0",
        "IFBPriorityRequest r=0+0",
        "TrunkIFBPriorityRequest r=0+0",
        "TrunkPriorityRequest r=0+0",
        "ToneRequest r=0+0",
        "TIFPortRequest r=0+0",
        "KeypanelPrivacyRequest r=0+0",
        "DoNotInterruptRequest r=0+0",
        "TallyDefinitionRequest",
    };
    EXPECT_EQ(built(AppendAllFileParameterRequests, bareFrame()), expected);
}

TEST(PollRequestLists, AllFileParametersOfASmallFrame) {
    const Texts expected = {
        "PriorityRangeRequest",
        "SystemColorRequest r=0+2",
        "MasterControllerToTrunkmasterMapRequest r=0+2",
        "PortAllocationRequest",
        // Functions: alphas per type and size, then aliases.
        "AlphaRequest m=0 t=0 a=1 r=0+2",
        "AlphaRequest m=0 t=0 a=2 r=0+2",
        "AlphaRequest m=0 t=0 a=3 r=0+2",
        "AlphaRequest m=0 t=1 a=1 r=0+1",
        "AlphaRequest m=0 t=1 a=2 r=0+1",
        "AlphaRequest m=0 t=1 a=3 r=0+1",
        "AlphaRequest m=0 t=2 a=1 r=0+1",
        "AlphaRequest m=0 t=2 a=2 r=0+1",
        "AlphaRequest m=0 t=2 a=3 r=0+1",
        "AlphaRequest m=0 t=3 a=1 r=0+1",
        "AlphaRequest m=0 t=3 a=2 r=0+1",
        "AlphaRequest m=0 t=3 a=3 r=0+1",
        "AlphaRequest m=0 t=13 a=1 r=0+1",
        "AlphaRequest m=0 t=13 a=2 r=0+1",
        "AlphaRequest m=0 t=13 a=3 r=0+1",
        "AliasRequest m=0 t=0 a=1 r=0+2",
        "AliasRequest m=0 t=0 a=2 r=0+2",
        "AliasRequest m=0 t=0 a=3 r=0+2",
        "AliasRequest m=0 t=1 a=1 r=0+1",
        "AliasRequest m=0 t=1 a=2 r=0+1",
        "AliasRequest m=0 t=1 a=3 r=0+1",
        "AliasRequest m=0 t=2 a=1 r=0+1",
        "AliasRequest m=0 t=2 a=2 r=0+1",
        "AliasRequest m=0 t=2 a=3 r=0+1",
        "AliasRequest m=0 t=3 a=1 r=0+1",
        "AliasRequest m=0 t=3 a=2 r=0+1",
        "AliasRequest m=0 t=3 a=3 r=0+1",
        "AliasRequest m=0 t=13 a=1 r=0+1",
        "AliasRequest m=0 t=13 a=2 r=0+1",
        "AliasRequest m=0 t=13 a=3 r=0+1",
        "MatrixFunctionColorRequest m=0",
        "KeyAssignmentColorRequest t=6 r=0+1 kind=1",
        "KeyAssignmentColorRequest t=0 r=0+2 kind=1",
        "KeyAssignmentColorRequest t=1 r=0+1 kind=1",
        "KeyAssignmentColorRequest t=2 r=0+1 kind=1",
        "KeyAssignmentColorRequest t=3 r=0+1 kind=1",
        "FunctionRestrictionRequest t=0 r=0+2",
        "FunctionRestrictionRequest t=1 r=0+1",
        "FunctionRestrictionRequest t=2 r=0+1",
        "FunctionRestrictionRequest t=3 r=0+1",
        "FunctionRestrictionRequest t=13 r=0+1",
        "KeyAssignmentLatchDisableRequest t=0 r=0+2",
        "KeyAssignmentLatchDisableRequest t=1 r=0+1",
        "KeyAssignmentLatchDisableRequest t=2 r=0+1",
        "KeyAssignmentLatchDisableRequest t=3 r=0+1",
        "FastDescriptionRequest t=0 r=0+2 res=2",
        "FastDescriptionRequest t=1 r=0+1 res=2",
        "FastDescriptionRequest t=2 r=0+1 res=2",
        "FastDescriptionRequest t=3 r=0+1 res=2",
        "FastDescriptionRequest t=13 r=0+1 res=2",
        "FastDescriptionRequest t=32 r=0+1 res=2",
        "FastDescriptionRequest t=55 r=0+1 res=2",
        "FastDescriptionRequest t=59 r=0+1 res=2",
        "FastDescriptionRequest t=0 r=0+2 res=5",
        "FastDescriptionRequest t=1 r=0+1 res=5",
        "FastDescriptionRequest t=2 r=0+1 res=5",
        "FastDescriptionRequest t=3 r=0+1 res=5",
        "FastDescriptionRequest t=13 r=0+1 res=5",
        // Port file parameters.
        "SoftwareRequestExtended r=0+2",
        "ConfigurableKeypanelTypeRequestExtended2 r=0+2",
        "KeypanelTypeRequestExtended2 r=0+2",
        "KeyAssignmentRequestExtended port=0 page=0 r=255+255",
        "KeyAssignmentRequestExtended port=1 page=0 r=255+255",
        "DigitalLockRequest r=0+2",
        "KeyRestrictedRequest r=0+2",
        "KeyLabelStateRequest r=0+2",
        "KeyLabelRequest port=1 page=0 r=255+255",
        "VolumeRequest port=0 r=0+2 xpt",
        "VolumeRequest port=1 r=0+2 xpt",
        "VolumeRequest port=0 r=0+1 pl",
        "VolumeRequest port=1 r=0+1 pl",
        "KeypanelDisplayOptionRequest r=0+2",
        "SoftwareRestrictionRequest r=0+2",
        "IFBPriorityRequest r=0+2",
        "TrunkIFBPriorityRequest r=0+2",
        "TrunkPriorityRequest r=0+2",
        "IFBListenDestinationRequest r=0+2",
        "ToneRequest r=0+2",
        "TIFPortRequest r=0+2",
        "KeypanelPrivacyRequest r=0+2",
        "DoNotInterruptRequest r=0+2",
        "MirrorSupervisorRequest r=0+2",
        "ToneStatusRequest r=0+2",
        "TrunkPortRequest r=0+2",
        "TrimRequest r=0+2",
        "PollDelayRequest r=0+2",
        // Party lines, IFBs, special lists, assignment groups.
        "PartyLineRequestExtended i=0 r=0+2",
        "PartyLineLocalTallyRequest r=0+1",
        "PartyLineTrunkTallyRequest r=0+1",
        "IFBRequestExtended r=0+1",
        "IFBListenSourceRequest r=0+1",
        "IFBDIMRequest r=0+1",
        "SpecialListRequestExtended i=0 r=0+2",
        "SpecialListGeneralFunctionRequestExtended i=0",
        "AssignmentGroupRequest i=0",
        "AssignmentGroupSelfRequest r=0+1",
        // Devices, panels, crosspoints, program listen sources, MADI.
        "KeypanelPasswordRequest r=0+2",
        "TallyDefinitionRequest",
        "DIMMembershipRequestExtended dim=0 r=0+2",
        "DIMNameRequestExtended dim=0",
        "DIMVolumeRequestExtended dim=0",
        "Tovin102AssignmentRequest panel=0 mode=0",
        "Tovin102AssignmentRequest panel=0 mode=1",
        "Tovin102AssignmentRequest panel=0 mode=2",
        "Tovin102SetupRequest mode=0 r=0+1",
        "Tovin102SetupRequest mode=1 r=0+1",
        "Tovin102SetupRequest mode=2 r=0+1",
        "TovinModeRestrictRequest r=0+1",
        "CrosspointForceInhibitInputRequest port=0 r=0+2",
        "CrosspointForceInhibitInputRequest port=1 r=0+2",
        "ProgramListenSourceRequest r=0+3",
        "MADIConfigRequest i=0",
    };
    EXPECT_EQ(built(AppendAllFileParameterRequests, smallFrame()), expected);
}

TEST(PollRequestLists, PanelFamiliesWithTheirCapabilities) {
    PollInputs in;
    in.panelCount = 1;
    in.tramsel5032PanelCount = 1;
    in.tramsel5032PageCount = 4;
    report(in, {Cap::CONFIG_GESSA32, Cap::CONFIG_TRAMSEL32, Cap::TRAMSEL_5032});
    EXPECT_EQ(
        built(AppendGessa32PanelRequests, in),
        (Texts{"Gessa32AssignmentRequest panel=0 mode=0 r=0+8 keys=16",
               "Gessa32AssignmentRequest panel=0 mode=1 r=0+8 keys=16",
               "Gessa32KeyRestrictRequest mode=0 r=0+1 pages=8 keys=16", "Gessa32PageLockRequest mode=0 r=0+1 pages=8",
               "Gessa32PageMapRequest mode=0 r=0+1 panels=4", "Gessa32KeyRestrictRequest mode=1 r=0+1 pages=8 keys=16",
               "Gessa32PageLockRequest mode=1 r=0+1 pages=8", "Gessa32PageMapRequest mode=1 r=0+1 panels=4"}));
    EXPECT_EQ(built(AppendTramsel32PanelRequests, in).size(), 8u);
    EXPECT_EQ(
        built(AppendTramsel5032PanelRequests, in),
        (Texts{"Tramsel5032TableRequest", "Tramsel5032AssignmentRequest panel=0 mode=0 r=0+4 keys=8",
               "Tramsel5032AssignmentRequest panel=0 mode=1 r=0+4 keys=8",
               "Tramsel5032KeyRestrictRequest mode=0 r=0+1 pages=4 keys=8",
               "Tramsel5032PageLockRequest mode=0 r=0+1 pages=4", "Tramsel5032PageMapRequest mode=0 r=0+1 panels=8",
               "Tramsel5032KeyRestrictRequest mode=1 r=0+1 pages=4 keys=8",
               "Tramsel5032PageLockRequest mode=1 r=0+1 pages=4", "Tramsel5032PageMapRequest mode=1 r=0+1 panels=8"}));
    // Tovin102 panels need no capability; the others do.
    PollInputs bare;
    bare.panelCount = 1;
    EXPECT_EQ(built(AppendTovin102PanelRequests, bare).size(), 7u);
    EXPECT_TRUE(built(AppendGessa32PanelRequests, bare).empty());
    EXPECT_TRUE(built(AppendTramsel32PanelRequests, bare).empty());
}

TEST(PollRequestLists, ChunkingAtTheEdges) {
    PollInputs in;
    report(in, {Cap::KEYPANEL_TYPES, Cap::_128_KEYS, Cap::AUTO_TABLE, Cap::PGM_LSTN_SRC});
    in.portCount = 65;
    EXPECT_EQ(built(AppendKeypanelTypeRequests, in),
              (Texts{"ConfigurableKeypanelTypeRequestExtended r=0+64", "KeypanelTypeRequestExtended r=0+64",
                     "ConfigurableKeypanelTypeRequestExtended r=64+1", "KeypanelTypeRequestExtended r=64+1"}));
    in.capabilityStates[Cap::KEYPANEL_TYPES] = 1; // absent: none, whatever the others say
    in.capabilityStates[Cap::MORE_KP_TYPES] = 2;
    EXPECT_TRUE(built(AppendKeypanelTypeRequests, in).empty());

    in.functionCounts[2] = 130;
    EXPECT_EQ(built(AppendIFBRequests, in), (Texts{"IFBRequestExtended r=0+128", "IFBRequestExtended r=128+2",
                                                   "IFBListenSourceRequest r=0+130", "IFBDIMRequest r=0+130"}));

    in.portCount = 256;
    MessageList out;
    AppendAllFileParameterRequests(out, in);
    const auto texts = requestTexts(out);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "ProgramListenSourceRequest r=0+256"), 1);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "ProgramListenSourceRequest r=256+1"), 1);

    MessageList volumes;
    AppendCrosspointVolumeRequests(volumes, 600);
    ASSERT_EQ(volumes.size(), 1800u);
    EXPECT_EQ(CommTest::requestText(*volumes[1799]), "VolumeRequest port=599 r=512+88 xpt");

    PollInputs alphas;
    alphas.functionCounts[0] = 300;
    alphas.portCount = 300;
    alphas.alphaSizes = {1, 2, 4};
    MessageList names;
    AppendFunctionRequests(names, alphas);
    const auto nameTexts = requestTexts(names);
    const Texts firstAlphas(nameTexts.begin(), nameTexts.begin() + 13);
    EXPECT_EQ(firstAlphas, (Texts{"AlphaRequest m=0 t=0 a=1 r=0+144", "AlphaRequest m=0 t=0 a=1 r=144+144",
                                  "AlphaRequest m=0 t=0 a=1 r=288+12", "AlphaRequest m=0 t=0 a=2 r=0+96",
                                  "AlphaRequest m=0 t=0 a=2 r=96+96", "AlphaRequest m=0 t=0 a=2 r=192+96",
                                  "AlphaRequest m=0 t=0 a=2 r=288+12", "AlphaRequest m=0 t=0 a=4 r=0+48",
                                  "AlphaRequest m=0 t=0 a=4 r=48+48", "AlphaRequest m=0 t=0 a=4 r=96+48",
                                  "AlphaRequest m=0 t=0 a=4 r=144+48", "AlphaRequest m=0 t=0 a=4 r=192+48",
                                  "AlphaRequest m=0 t=0 a=4 r=240+48"}));
}

TEST(PollRequestLists, CloudFramePortAllocation) {
    PollInputs in;
    report(in, {Cap::PORT_ALLOC_CLOUD, Cap::PORT_ALLOCATION, Cap::PEXLEY_INTERCOM});
    EXPECT_EQ(built(AppendPortAllocationRequests, in), Texts{"PexleyPortAllocationTableRequest"});
    in.cloudFrame = CloudFrameBlock{32, 16};
    EXPECT_EQ(built(AppendPortAllocationRequests, in), Texts{"PortAllocationCloudRequest r=32+16 cloud=32"});
}

// ---- per-view builders at subscription time -------------------------------------------------

Texts viewRequests(const PollInputs& in, View view, std::uint16_t parameter = 0) {
    CommTest::RecordingSession session(in);
    SubscriptionManager manager(session);
    manager.AddSubscription(subscriptionAt(view, parameter, 0));
    return session.queued.empty() ? Texts{} : session.queued.back();
}

TEST(PerViewPollBuilders, GoldenRequestsAtSubscriptionTime) {
    const PollInputs in = smallFrame();
    struct Case {
        View view;
        std::uint16_t parameter;
        Texts expected;
    };
    const Case cases[] = {
        {View::Descriptions,
         0,
         {"FastDescriptionRequest t=0 r=0+2 res=2 next", "FastDescriptionRequest t=0 r=0+2 res=5 next",
          "FastDescriptionRequest t=1 r=0+1 res=2 next", "FastDescriptionRequest t=1 r=0+1 res=5 next",
          "FastDescriptionRequest t=2 r=0+1 res=2 next", "FastDescriptionRequest t=2 r=0+1 res=5 next",
          "FastDescriptionRequest t=3 r=0+1 res=2 next", "FastDescriptionRequest t=3 r=0+1 res=5 next",
          "FastDescriptionRequest t=13 r=0+1 res=2 next", "FastDescriptionRequest t=13 r=0+1 res=5 next"}},
        {View::PartyLine,
         0,
         {"PartyLineRequestExtended i=0 r=0+2", "PartyLineKeyRequestExtended i=0 r=0+2",
          "PartyLineLocalTallyRequest r=0+1", "PartyLineTrunkTallyRequest r=0+1"}},
        {View::IFB,
         0,
         {"IFBRequestExtended r=0+1", "IFBListenSourceRequest r=0+1", "IFBDIMRequest r=0+1", "TrimRequest r=0+2"}},
        {View::SpecialList,
         0,
         {"SpecialListRequestExtended i=0 r=0+2", "SpecialListGeneralFunctionRequestExtended i=0"}},
        {View::IFBSpecialList, 0, {"IFBSpecialListRequest i=0 r=0+1"}},
        {View::AssignmentGroup, 0, {"AssignmentGroupRequest i=0", "AssignmentGroupSelfRequest r=0+1"}},
        {View::IntercomConfiguration,
         0,
         {"SingleByteRequest [AD]", "FrameMappingRequest [01]", "PriorityRangeRequest"}},
        {View::FrameMapping,
         0,
         {"SingleByteRequest [AD]", "FrameMappingRequest [01]", "MachineStatusRequest machine=5 r=0+1"}},
        {View::PortAllocationTable, 0, {"FrameMappingRequest [01]", "TrunkPortRequest r=0+2"}},
        {View::FrameVersions, 0, {"MachineVersionRequest i=0 machine=0"}},
        {View::KeypanelVersions, 0, {"MachineStatusRequest machine=2 r=0+2", "KeypanelTypeRequestExtended2 r=0+2"}},
        {View::Colors, 0, {"SystemColorRequest r=0+2"}},
        {View::GlobalPort, 0, {"FrameMappingRequest [01]", "TrunkPortRequest r=0+2", "TrimRequest r=0+2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.view));
        EXPECT_EQ(viewRequests(in, c.view, c.parameter), c.expected);
    }
}

TEST(PerViewPollBuilders, OnePortAtSubscriptionTime) {
    const Texts expected = {
        // The implicit GlobalPort subscription first.
        "FrameMappingRequest [01]",
        "TrunkPortRequest r=0+2",
        "TrimRequest r=0+2",
        // Then port 1.
        "FunctionRestrictionRequest t=0 r=1+1",
        "SoftwareRequestExtended r=1+1",
        "ConfigurableKeypanelTypeRequestExtended2 r=1+1",
        "KeypanelTypeRequestExtended2 r=1+1",
        "KeyAssignmentLatchDisableRequest t=0 r=1+1",
        "LocalLogicRequest r=1+1",
        "KeyAssignmentRequestExtended port=1 page=0 r=255+255",
        "KeyLabelRequest port=1 page=0 r=255+255",
        "DigitalLockRequest r=1+1",
        "KeyRestrictedRequest r=1+1",
        "KeyStateRequest port=1 r=255+65535",
        "VolumeRequest port=1 r=0+2 xpt",
        "VolumeRequest port=1 r=0+1 pl",
        "KeypanelDisplayOptionRequest r=1+1",
        "SoftwareRestrictionRequest r=1+1",
        "ToneRequest r=1+1",
        "TIFPortRequest r=1+1",
        "KeypanelPrivacyRequest r=1+1",
        "DoNotInterruptRequest r=1+1",
        "MirrorSupervisorRequest r=1+1",
        "ToneStatusRequest r=1+1",
        "KeyLabelStateRequest r=0+2",
    };
    EXPECT_EQ(viewRequests(smallFrame(), View::Port, 1), expected);
}

TEST(PerViewPollBuilders, EveryPortAtSubscriptionTime) {
    const Texts expected = {
        "FrameMappingRequest [01]",
        "TrunkPortRequest r=0+2",
        "TrimRequest r=0+2",
        // Every port: the lists over all ports, no per-port-only items.
        "SoftwareRequestExtended r=0+2",
        "ConfigurableKeypanelTypeRequestExtended2 r=0+2",
        "KeypanelTypeRequestExtended2 r=0+2",
        "KeyAssignmentRequestExtended port=0 page=0 r=255+255",
        "KeyAssignmentRequestExtended port=1 page=0 r=255+255",
        "KeyLabelRequest port=1 page=0 r=255+255", // only the port flagged in the key-label map
        "DigitalLockRequest r=0+2",
        "KeyRestrictedRequest r=0+2",
        "VolumeRequest port=0 r=0+2 xpt",
        "VolumeRequest port=1 r=0+2 xpt",
        "VolumeRequest port=0 r=0+1 pl",
        "VolumeRequest port=1 r=0+1 pl",
        "KeypanelDisplayOptionRequest r=0+2",
        "SoftwareRestrictionRequest r=0+2",
        "ToneRequest r=0+2",
        "TIFPortRequest r=0+2",
        "KeypanelPrivacyRequest r=0+2",
        "DoNotInterruptRequest r=0+2",
        "MirrorSupervisorRequest r=0+2",
        "ToneStatusRequest r=0+2",
        "KeyLabelStateRequest r=0+2",
    };
    EXPECT_EQ(viewRequests(smallFrame(), View::Port, kAllItems), expected);
}

TEST(PerViewPollBuilders, FunctionsAtSubscriptionTime) {
    PollInputs in = smallFrame();
    in.alphaSizes = {1};
    in.presentMatrices = {{0, {0, 1}}, {2, {0, 2}}};
    const Texts expected = {
        "AlphaRequest m=0 t=0 a=1 r=0+2",
        "AlphaRequest m=0 t=1 a=1 r=0+1",
        // Another matrix: one chunk, the session fetches the rest.
        "AlphaRequest m=2 t=0 a=1 r=0+144 next",
        "AlphaRequest m=2 t=2 a=1 r=0+144 next",
        "AliasRequest m=0 t=0 a=1 r=0+2",
        "AliasRequest m=0 t=1 a=1 r=0+1",
        "MatrixFunctionColorRequest m=0",
        "MatrixFunctionColorRequest m=2",
        "KeyAssignmentColorRequest t=6 r=0+1 kind=1",
        "KeyAssignmentColorRequest t=0 r=0+2 kind=1",
        "KeyAssignmentColorRequest t=1 r=0+1 kind=1",
        "KeyAssignmentColorRequest t=2 r=0+1 kind=1",
        "KeyAssignmentColorRequest t=3 r=0+1 kind=1",
        "FunctionRestrictionRequest t=0 r=0+2",
        "FunctionRestrictionRequest t=1 r=0+1",
        "FunctionRestrictionRequest t=2 r=0+1",
        "FunctionRestrictionRequest t=3 r=0+1",
        "FunctionRestrictionRequest t=13 r=0+1",
        "KeyAssignmentLatchDisableRequest t=0 r=0+2",
        "KeyAssignmentLatchDisableRequest t=1 r=0+1",
        "KeyAssignmentLatchDisableRequest t=2 r=0+1",
        "KeyAssignmentLatchDisableRequest t=3 r=0+1",
    };
    EXPECT_EQ(viewRequests(in, View::Functions), expected);
}

TEST(PerViewPollBuilders, NoPartyLineVolumesWithoutPartyLines) {
    // A frame refuses the read of an empty volume range; one refused read per
    // port would reset the session after the fifth.
    PollInputs in;
    in.portCount = 6;
    const auto partyLineVolume = [](const std::string& text) { return text.ends_with(" pl"); };
    const auto portFileParameters = built(AppendPortFileParameterRequests, in);
    EXPECT_EQ(std::count_if(portFileParameters.begin(), portFileParameters.end(), partyLineVolume), 0);
    const auto onePort = viewRequests(in, View::Port, 3);
    EXPECT_EQ(std::count_if(onePort.begin(), onePort.end(), partyLineVolume), 0);

    in.functionCounts[1] = 2;
    EXPECT_EQ(built(AppendPartyLineVolumeRequests, in).size(), 6u);
    const auto withPartyLines = viewRequests(in, View::Port, 3);
    EXPECT_EQ(std::count(withPartyLines.begin(), withPartyLines.end(), "VolumeRequest port=3 r=0+2 pl"), 1);
}

} // namespace
