// The simulated intercom: what Start leaves in the model for each kind
// (values transcribed from the simulation's tables), the status it reports,
// and the change records and views it answers without a frame.

#include "gateway/clients/mock_virtual_intercom_client.h"

#include "gateway/comm/intercom_changes.h"
#include "gateway/comm/port_changes.h"
#include "gateway/comm/subscription.h"
#include "gateway/model/configuration_options.h"
#include "gateway/model/frame.h"
#include "gateway/model/frame_table.h"
#include "gateway/model/function.h"
#include "gateway/model/function_list.h"
#include "gateway/model/intercom_configuration.h"
#include "gateway/model/vizedo_matrix.h"
#include "protocol/model/capability_requirements.h"
#include "protocol/model/configuration_model_set.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace ArdoVizedo {
namespace {

using AddressKind = VirtualIntercomAddress::Kind;

// Sets the kind and matrix count and leaves the other fields, such as useInputAlphas and
// frameIndex, at their defaults. Tests that need those fields build the address by hand instead.
VirtualIntercomAddress addressOf(AddressKind kind, std::uint16_t matrices = 1) {
    VirtualIntercomAddress address;
    address.kind = kind;
    address.matrixCount = matrices;
    return address;
}

// Prints the most significant byte first, so 0x7F000001 gives 127, 0, 0 and 1 joined by dots. The
// top byte needs no mask because shifting an unsigned 32-bit value right by 24 leaves eight bits.
std::string dotted(std::uint32_t address) {
    return std::to_string(address >> 24) + "." + std::to_string((address >> 16) & 0xFF) + "." +
           std::to_string((address >> 8) & 0xFF) + "." + std::to_string(address & 0xFF);
}

TEST(MockVirtualIntercomClientTest, StartReportsConnectedOnceAndRegeneratesTheSameModel) {
    MockVirtualIntercomClient client;
    // Checked before Start: the client is already connected and authorized as constructed, so the
    // status change counted below does not stand for a move away from a disconnected state.
    EXPECT_EQ(client.GetSessionState(), IntercomClient::ConnectionState::Connected);
    EXPECT_EQ(client.GetAuthState(), IntercomClient::AuthorizationState::Complete);
    int statusChanges = 0;
    // The lambda holds a reference to the counter. Locals are destroyed in reverse order, so the
    // token goes before the counter and the client goes last; keep the declarations in this order.
    const auto token = client.GetSessionStatusChangedEvent().Subscribe([&statusChanges] { ++statusChanges; });

    client.Start();
    EXPECT_EQ(statusChanges, 1);
    // Started again on wake: no second status change, and the frames are
    // not appended a second time.
    client.Start();
    EXPECT_EQ(statusChanges, 1);
    const auto& model = client.GetIntercomConfiguration();
    EXPECT_EQ(model.frameTable().frameCount(), 1);
    EXPECT_EQ(model.portCount(), 64);
    // Index 1 is one past the single frame. A second Start that appended instead of regenerating
    // would put a frame here.
    EXPECT_EQ(model.frameTable().frame(1), nullptr);
}

// The expected frame table for one address kind. The first and last fields describe index 0 and
// index frameCount - 1, which are the same frame when the count is 1, so both sets must then
// agree.
struct FrameCase {
    AddressKind kind;
    std::uint8_t intercomType;
    std::uint16_t frameCount;
    std::uint8_t redundancy;
    // Total over the whole model, which in each case equals frameCount times portsPerFrame: 1 x
    // 64, 8 x 8 and 9 x 8 = 72.
    std::uint16_t portCount;
    std::uint16_t portsPerFrame;
    const char* firstAddress;
    const char* firstMac;
    const char* lastAddress;
    const char* lastMac;
    const char* firstRedundantAddress;
    const char* firstRedundantMac;
    const char* lastRedundantAddress;
    const char* lastRedundantMac;
    // Matches the last frame's index for Brask (7) and Hybrid (8), but is 18 for the single Plain
    // frame at index 0, so it cannot be computed from the index for every kind.
    std::uint8_t lastGuardBitmap;
    bool lastIsCloud;
};

TEST(MockVirtualIntercomClientTest, EachKindGeneratesItsFramesAndRedundantFrames) {
    // In the multi-frame kinds the final byte of each address and MAC rises with the frame index.
    // With 8 Brask frames the last index is 7, so the frame address ends in 7, its MAC in b7, the
    // redundant address in 100 + 7 = 107 and the redundant MAC in a7.
    const FrameCase cases[] = {
        {AddressKind::Plain, 10, 1, 1, 64, 64, "127.0.0.1", "12:34:56:78:90:ab", "127.0.0.1", "12:34:56:78:90:ab",
         "127.0.0.100", "11:22:33:44:55:66", "127.0.0.100", "11:22:33:44:55:66", 18, false},
        {AddressKind::Brask, 10, 8, 1, 64, 8, "127.0.0.0", "12:34:56:78:90:b0", "127.0.0.7", "12:34:56:78:90:b7",
         "1.2.3.100", "11:22:33:44:55:a0", "1.2.3.107", "11:22:33:44:55:a7", 7, false},
        {AddressKind::Hybrid, 15, 9, 2, 72, 8, "127.0.0.0", "12:34:56:78:90:b0", "127.0.0.8", "12:34:56:78:90:b8",
         "1.2.3.100", "11:22:33:44:55:a0", "1.2.3.108", "11:22:33:44:55:a8", 8, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        MockVirtualIntercomClient client(addressOf(c.kind));
        client.Start();
        const auto& model = client.GetIntercomConfiguration();
        const Model::FrameTable& table = model.frameTable();
        EXPECT_EQ(model.deviceType(), c.intercomType);
        EXPECT_EQ(table.frameIndex(), 0);
        EXPECT_EQ(table.frameCount(), c.frameCount);
        EXPECT_EQ(table.redundancyMode(), c.redundancy);
        EXPECT_EQ(table.failoverMode(), 1);
        EXPECT_FALSE(table.isBehindNat());
        EXPECT_EQ(model.portCount(), c.portCount);

        // Frame indexes are zero-based, so 9 frames give 8. The subtraction is done in int, hence
        // the cast, and a case must have at least one frame or the result would wrap to 255.
        const auto last = static_cast<std::uint8_t>(c.frameCount - 1);
        const Model::Frame* first = table.frame(0);
        const Model::Frame* final = table.frame(last);
        // ASSERT rather than EXPECT, because the pointers are dereferenced below. A failure here
        // leaves the whole test, so later cases are not run.
        ASSERT_NE(first, nullptr);
        ASSERT_NE(final, nullptr);
        // An index equal to the count must yield null, which shows that the table holds no more
        // frames than it reports.
        EXPECT_EQ(table.frame(c.frameCount), nullptr);
        EXPECT_EQ(dotted(first->ipAddress()), c.firstAddress);
        EXPECT_EQ(first->macAddressText(), c.firstMac);
        EXPECT_EQ(first->portCount(), c.portsPerFrame);
        EXPECT_FALSE(first->isCloud());
        EXPECT_EQ(dotted(final->ipAddress()), c.lastAddress);
        EXPECT_EQ(final->macAddressText(), c.lastMac);
        EXPECT_EQ(final->isCloud(), c.lastIsCloud);
        EXPECT_EQ(final->frameType(), 0);

        // Redundant frames are looked up with the same indexes as the main frames, so the one at
        // the last index is the partner of the last frame.
        const Model::RedundantFrame* firstRedundant = table.redundantFrame(0);
        const Model::RedundantFrame* lastRedundant = table.redundantFrame(last);
        ASSERT_NE(firstRedundant, nullptr);
        ASSERT_NE(lastRedundant, nullptr);
        EXPECT_EQ(dotted(firstRedundant->ipAddress()), c.firstRedundantAddress);
        EXPECT_EQ(firstRedundant->macAddressText(), c.firstRedundantMac);
        EXPECT_EQ(dotted(lastRedundant->ipAddress()), c.lastRedundantAddress);
        EXPECT_EQ(lastRedundant->macAddressText(), c.lastRedundantMac);
        EXPECT_EQ(lastRedundant->guardBitmap(), c.lastGuardBitmap);
    }
}

TEST(MockVirtualIntercomClientTest, NamesCountsAndOptions) {
    VirtualIntercomAddress address;
    address.useInputAlphas = true;
    // The default address generates a single frame, yet index 8 is expected back unchanged below:
    // the value is passed through and not limited by the frame count.
    address.frameIndex = 8;
    MockVirtualIntercomClient client(address);
    client.Start();
    const auto& model = client.GetIntercomConfiguration();

    const Model::FunctionList* names =
        model.matrices().at(0)->GetFunctionList(Tessel::Model::IntercomDefinitions::MatrixName);
    ASSERT_NE(names, nullptr);
    ASSERT_NE(names->function(0), nullptr);
    // The matrix names step replaces the configuration's "MOCK" with default names.
    EXPECT_EQ(names->function(0)->description(), "MatrixDescription");
    EXPECT_EQ(model.intercomDescription(), "MockIntercom-SampleData");
    EXPECT_EQ(model.frameTable().frameIndex(), 8);

    // Five different counts, 10 to 14, so that two of them being swapped would fail the test.
    EXPECT_EQ(model.partyLineCount(), 10);
    EXPECT_EQ(model.specialListCount(), 11);
    EXPECT_EQ(model.ifbCount(), 12);
    EXPECT_EQ(model.ifbSpecialListCount(), 13);
    EXPECT_EQ(model.assignmentGroupCount(), 14);

    const Model::ConfigurationOptions& options = model.configurationOptions();
    EXPECT_EQ(options.keypanels(), 4);
    EXPECT_EQ(options.pages(), 4);
    EXPECT_EQ(options.keys(), 16);
    EXPECT_EQ(options.talkLevels(), 2);
    EXPECT_EQ(options.listenLevels(), 1);
    EXPECT_EQ(options.maxIfbPriority(), 3);
    EXPECT_EQ(options.portsWithLabels(), 1);
    EXPECT_EQ(options.labelsPerPort(), 2);
    EXPECT_EQ(options.portsWithRemoteVolumes(), 3);
    EXPECT_EQ(options.remoteVolumesPerPort(), 4);
    EXPECT_TRUE(options.useInputAlphas());
    // Eight flags come from the options and two from the model itself; all are expected to be on
    // without the address asking for them.
    for (const bool flag :
         {options.autoListenPickup(), options.stackCallers(), options.enableUnicodeAlphas(), options.autonomousMode(),
          options.trunkTallies(), options.tifTallies(), options.partyLineTallies(), options.snoopTallies(),
          model.portFeatureFlag1(), model.portFeatureFlag2()}) {
        EXPECT_TRUE(flag);
    }

    // The counterpart to the address above: with useInputAlphas left at its default the flag stays
    // off, so the true value seen earlier came from the address and is not fixed.
    MockVirtualIntercomClient plain;
    plain.Start();
    EXPECT_FALSE(plain.GetIntercomConfiguration().useInputAlphas());
}

TEST(MockVirtualIntercomClientTest, CapabilitiesFollowKindAndMatrixCountBesidesTheRequiredOnes) {
    // Expected for every kind and matrix count, on top of the capabilities that the requirements
    // table marks as Required.
    const std::set<std::int16_t> always = {0,   14,  17,  18,  39,  41,  44,  61,  101, 112, 113,
                                           114, 121, 128, 130, 149, 152, 154, 156, 165, 187, 197};
    struct CapabilityCase {
        AddressKind kind;
        std::uint16_t matrices;
        // What the kind and matrix count add. Plain brings 177, and a second matrix adds 47 to it;
        // Hybrid brings 194 and 195, and Brask nothing.
        std::set<std::int16_t> extra;
    };
    const CapabilityCase cases[] = {
        {AddressKind::Plain, 1, {177}},
        {AddressKind::Plain, 2, {177, 47}},
        {AddressKind::Brask, 1, {}},
        {AddressKind::Hybrid, 1, {194, 195}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " " + std::to_string(c.matrices));
        MockVirtualIntercomClient client(addressOf(c.kind, c.matrices));
        client.Start();
        // A fresh copy per case, so the extras of one kind do not carry over to the next. Being a
        // set, it also absorbs a required index that is already listed.
        std::set<std::int16_t> expected = always;
        expected.insert(c.extra.begin(), c.extra.end());
        for (const auto& [index, kind] : Tessel::Model::capabilityRequirements())
            if (kind == Tessel::Model::CapabilityRequirementKind::Required) expected.insert(index);
        const auto& flags = client.GetIntercomConfiguration().capabilities().flags();
        std::set<std::int16_t> present;
        // Each index from 0 to 198 must have an entry, even when its flag is false, so a missing
        // entry fails separately from a disabled one. Comparing whole sets then catches both
        // absent and unexpected capabilities. An expected index above 198 could never match, so
        // raise this bound if the range grows.
        for (std::int16_t index = 0; index <= 198; ++index) {
            const auto found = flags.find(index);
            ASSERT_NE(found, flags.end()) << index;
            if (found->second) present.insert(index);
        }
        EXPECT_EQ(present, expected);
    }
}

// Returns null when the matrix, the function list or the index is not there, so tests can also use
// it to check where a list ends. The result points into the model and must not be used after the
// client is gone.
const Model::Function* functionOf(const Model::IntercomConfiguration& model, std::uint8_t matrix, std::uint8_t type,
                                  std::uint16_t index) {
    const Model::VizedoMatrix* found = model.matrix(matrix);
    if (found == nullptr) return nullptr;
    const Model::FunctionList* list = found->GetFunctionList(type);
    return list == nullptr ? nullptr : list->function(index);
}

// Packs red into bits 16 to 23, green into 8 to 15 and blue into 0 to 7: rgb(0, 128, 128) is 128 *
// 256 + 128 = 32896. Each part must be at most 255, or it spills into its neighbour.
std::uint32_t rgb(std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
    return red * 65536 + green * 256 + blue;
}

TEST(MockVirtualIntercomClientTest, FunctionsCarryColourRampsDescriptionsAndScrollFlags) {
    namespace Types = Tessel::Model::IntercomDefinitions;
    struct ColourCase {
        std::uint8_t type;
        std::uint16_t index;
        std::uint32_t background;
        std::uint32_t text;
    };
    // Samples from different types and positions on their ramps. In these cases the two brighter
    // backgrounds expect the dark text (16) and the two darker ones the light text (249).
    const ColourCase cases[] = {
        {Types::PartyLine, 5, rgb(175, 67, 188), rgb(16, 16, 16)},
        {Types::Port, 0, rgb(0, 128, 128), rgb(249, 249, 249)},
        {Types::IFB, 3, rgb(248, 96, 87), rgb(16, 16, 16)},
        {Types::AssignmentGroup, 13, rgb(59, 59, 59), rgb(249, 249, 249)},
    };
    // Two matrices are needed because the last checks read matrix 1.
    MockVirtualIntercomClient client(addressOf(AddressKind::Plain, 2));
    client.Start();
    const auto& model = client.GetIntercomConfiguration();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.index));
        const Model::Function* function = functionOf(model, 0, c.type, c.index);
        ASSERT_NE(function, nullptr);
        EXPECT_EQ(function->backgroundColor(), c.background);
        EXPECT_EQ(function->textColor(), c.text);
        // The name is read from the model rather than spelled out, so the checks cover how the
        // descriptions are built from it: a name "X" must give "XDesc" and "XExtDesc".
        const std::string name = function->alpha(3).text.value();
        EXPECT_EQ(function->description(), name + "Desc");
        EXPECT_EQ(function->extendedDescription(), name + "ExtDesc");
        ASSERT_FALSE(function->trunkedAlpha(3).text.value().empty());
        EXPECT_EQ(function->trunkedAlpha(3).text.value()[0], 'R');
    }
    // The port functions' own scroll flags replace the resource defaults.
    const Model::Function* port = functionOf(model, 0, Types::Port, 63);
    ASSERT_NE(port, nullptr);
    EXPECT_TRUE(port->localScroll());
    EXPECT_TRUE(port->tesselEditScroll());
    EXPECT_FALSE(port->trunkScroll());
    // Matrix 0 has 64 port functions, so 63 is the last one and 64 must be null.
    EXPECT_EQ(functionOf(model, 0, Types::Port, 64), nullptr);

    const Model::Function* special = functionOf(model, 0, Types::SPCL, 0);
    ASSERT_NE(special, nullptr);
    EXPECT_EQ(special->backgroundColor(), rgb(128, 192, 255));
    ASSERT_NE(functionOf(model, 0, Types::InputAlpha, 63), nullptr);
    EXPECT_FALSE(functionOf(model, 0, Types::InputAlpha, 63)->alpha(1).text.value().empty());

    // The second matrix names ten functions of each resource type.
    ASSERT_NE(functionOf(model, 1, Types::UPLResource, 9), nullptr);
    EXPECT_FALSE(functionOf(model, 1, Types::UPLResource, 9)->alpha(1).text.value().empty());
    // Matrix 1 stops after index 9 for ports too, unlike the 64 port functions of matrix 0.
    EXPECT_EQ(functionOf(model, 1, Types::Port, 10), nullptr);
}

TEST(MockVirtualIntercomClientTest, SizingAndFrameMappingAreAcceptedOtherRecordsDropped) {
    MockVirtualIntercomClient client;
    client.Start();
    auto& model = client.GetIntercomConfiguration();

    // Held in a variable rather than passed as a temporary, so that the check after the call can
    // see that ownership has left the caller.
    auto sizing = std::make_unique<ArdoComm::IntercomStructureChange>(0, Tessel::Model::IntercomConfigurationModel{});
    client.SendMessage(std::move(sizing));
    EXPECT_EQ(sizing, nullptr);
    const auto statistics = model.sizeStatistics().createStatisticsRecord();
    ASSERT_NE(statistics, nullptr);
    // Fixed figures, returned here for a default-constructed configuration. The record is compared
    // as a whole, so every field that takes part in its equality must be filled in.
    ArdoComm::IntercomSizeModel expected;
    expected.resultCode = 0;
    expected.ramUsage = 1000;
    expected.ramAvailable = 10000;
    expected.flashUsage = 2000;
    expected.flashAvailable = 12000;
    expected.currentPoolSize = 500;
    expected.newPoolSize = 600;
    expected.currentAllocated = 250;
    expected.firstExtraByte = 50;
    expected.secondExtraByte = 60;
    EXPECT_EQ(*statistics, expected);

    // Must come before the send. Without the reset an earlier result could satisfy the wait, and a
    // reset after the send would discard the answer.
    model.frameTable().resetTestResult();
    client.SendMessage(std::make_unique<ArdoComm::FrameMappingChange>(0, Tessel::Model::FrameTableModel{}));
    EXPECT_EQ(model.frameTable().waitForTestResult(), 0);
    // The answer carries no frames: the generated ones stay.
    EXPECT_EQ(model.frameTable().frameCount(), 1);
    ASSERT_NE(model.frameTable().frame(0), nullptr);
    EXPECT_EQ(model.frameTable().frame(0)->portCount(), 64);

    // Any other record is taken and dropped; an empty one is harmless.
    client.SendMessage(std::make_unique<ArdoComm::PortChange>(3, std::make_unique<Tessel::Model::PortModel>(3),
                                                              std::vector<Tessel::Model::PageModel>{}));
    client.SendMessage(nullptr);
    EXPECT_EQ(model.portCount(), 64);
}

TEST(MockVirtualIntercomClientTest, OnlyTheFrameMappingViewIsAnswered) {
    VirtualIntercomAddress address;
    address.frameIndex = 8;
    MockVirtualIntercomClient client(address);
    client.Start();
    auto& table = client.GetIntercomConfiguration().frameTable();
    // Marks the mapping incomplete first; otherwise the final completeness check could pass on
    // what Start left behind, without any answer to the request.
    table.invalidateFrameMapping();

    // A view that gets no answer must leave the mapping incomplete. It is requested first, because
    // after the FrameMapping request the flag could no longer show this.
    client.RequestView(ArdoComm::Subscription(ArdoComm::View::PortAllocationTable, 0));
    EXPECT_FALSE(table.isFrameMappingComplete());
    client.RequestView(ArdoComm::Subscription(ArdoComm::View::FrameMapping, 0));
    EXPECT_TRUE(table.isFrameMappingComplete());
    // The answer has to carry the address's own frame index; 8 is used because a default of 0
    // would not show where the value came from.
    EXPECT_EQ(table.frameIndex(), 8);
    EXPECT_EQ(table.redundancyMode(), 1);
}

// For most of these calls returning is the whole check, since there is no frame to wait for and a
// call that blocked would hang the test.
TEST(MockVirtualIntercomClientTest, OperationsOfTheFrameLinkReturnAtOnce) {
    MockVirtualIntercomClient client;
    client.Start();
    const ArdoComm::Subscription view(ArdoComm::View::FrameMapping, 0);
    client.Subscribe(view);
    client.Unsubscribe(view);
    client.CancelActiveRequests();
    Tessel::Model::ConfigurationModelSet set;
    // Reports success for an empty set, so callers that wait for the retrieval can carry on.
    EXPECT_TRUE(client.RetrieveNonExposedModels(set));
    client.ApplyPendingChanges();
    client.ReleaseEventSubscriptions();
    client.Stop();
    // Stop does not end the simulated session: the state is still Connected, as it was before the
    // first Start.
    EXPECT_EQ(client.GetSessionState(), IntercomClient::ConnectionState::Connected);
}

} // namespace
} // namespace ArdoVizedo
