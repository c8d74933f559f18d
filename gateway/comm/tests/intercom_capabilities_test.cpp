#include "gateway/comm/intercom_capabilities.h"

#include "message_builders.h"

#include "protocol/messages/system_configuration_messages.h"

#include <gtest/gtest.h>

#include <vector>

using namespace CommTest;
using ArdoComm::IntercomCapabilities;
namespace Capability = Tessel::Model::Capability;

namespace {

/// A capability reply with the given bit positions set (positions, not indexes).
std::unique_ptr<Tessel::Message::CapabilityRequest> reply(std::initializer_list<unsigned> positions) {
    Bytes bits(26, 0);
    for (const unsigned position : positions) bits[position / 8] |= static_cast<std::uint8_t>(1u << (position % 8));
    return received<Tessel::Message::CapabilityRequest>(bits);
}

// Bit positions of the capability indexes the tests use.
constexpr unsigned kPexleyBit = 157;   // PEXLEY_INTERCOM 154
constexpr unsigned kGessa32Bit = 96;   // CONFIG_GESSA32 94
constexpr unsigned kHalvineBit = 65;   // HALVINE 63
constexpr unsigned kEnhancedBit = 168; // ENHANCED_DESCS 165
constexpr unsigned kLookupBit = 35;    // would be LOOKUP_ALPHAS 33: no capability
constexpr unsigned kTrunkBit = 49;     // TRUNK_INSPECT 47

} // namespace

TEST(IntercomCapabilities, NewRecordKnowsNothing) {
    IntercomCapabilities capabilities;
    EXPECT_FALSE(capabilities.IsKnown());
    EXPECT_EQ(capabilities.State(0), 0);
    EXPECT_EQ(capabilities.State(198), 0);
    EXPECT_THROW(capabilities.State(199), std::out_of_range);
    EXPECT_FALSE(capabilities.IsTarnelIntercom());
    EXPECT_TRUE(capabilities.IsNotTarnelIntercom());
    EXPECT_FALSE(capabilities.SupportsAutoTable());
    EXPECT_EQ(capabilities.DescriptionTypes(), (std::vector<std::uint32_t>{2}));
    Tessel::Model::CapabilityCheckResult result;
    EXPECT_FALSE(capabilities.Conflicts(result, true));
    EXPECT_EQ(result.code, Tessel::Model::CapabilityCheckResult::Unknown);
}

TEST(IntercomCapabilities, ReplyBitsBecomeStatesWithTheTwoCorrectionRules) {
    IntercomCapabilities capabilities;
    std::vector<Tessel::Model::IntercomCapabilitiesModel> published;
    auto token = capabilities.CapabilitiesChanged.Subscribe(
        [&](const Tessel::Model::IntercomCapabilitiesModel* model) { published.push_back(*model); });

    capabilities.Apply(*reply({kGessa32Bit, kTarnelBit, kLookupBit, kEnhancedBit}));
    EXPECT_TRUE(capabilities.IsKnown());
    EXPECT_EQ(capabilities.State(Capability::TARNEL_INTERCOM), 2);
    EXPECT_EQ(capabilities.State(94), 1); // Gessa32 configuration is not usable on a Tarnel intercom
    EXPECT_EQ(capabilities.State(33), 0); // no bit maps to it
    EXPECT_EQ(capabilities.State(Capability::AUTO_TABLE), 1);
    EXPECT_EQ(capabilities.DescriptionTypes(), (std::vector<std::uint32_t>{2}));
    ASSERT_EQ(published.size(), 1u);
    EXPECT_FALSE(published[0].supports(94));
    EXPECT_TRUE(published[0].supports(Capability::TARNEL_INTERCOM));
    EXPECT_EQ(published[0].flags().size(), 199u);

    // Halvine frames have card types; not on Tarnel or Pexley intercoms.
    capabilities.Apply(*reply({kHalvineBit, kEnhancedBit}));
    EXPECT_EQ(capabilities.State(64), 2);
    EXPECT_EQ(capabilities.DescriptionTypes(), (std::vector<std::uint32_t>{2, 5}));
    capabilities.Apply(*reply({kHalvineBit, kPexleyBit}));
    EXPECT_EQ(capabilities.State(64), 1);

    capabilities.Reset();
    EXPECT_FALSE(capabilities.IsKnown());
}

TEST(IntercomCapabilities, FrameKindPredicates) {
    struct Case {
        const char* name;
        std::initializer_list<unsigned> bits;
        std::uint8_t frameType;
        bool cadwin, pexley, tarnel, trunkInspect;
    };
    const Case cases[] = {
        {"plain Cadwin", {kTrunkBit}, 3, true, false, false, true},
        {"Cadwin type on a Tarnel intercom", {kTarnelBit, kTrunkBit}, 3, false, false, true, false},
        {"Pexley without Tarnel", {kPexleyBit}, 3, false, true, false, false},
        {"other frame type", {}, 10, false, false, false, false},
    };
    for (const auto& c : cases) {
        IntercomCapabilities capabilities;
        capabilities.SetIdentity(1, c.frameType);
        capabilities.Apply(*reply(c.bits));
        EXPECT_EQ(capabilities.IsCadwinFrame(), c.cadwin) << c.name;
        EXPECT_EQ(capabilities.IsPexleyIntercom(), c.pexley) << c.name;
        EXPECT_EQ(capabilities.IsTarnelIntercom(), c.tarnel) << c.name;
        EXPECT_EQ(capabilities.SupportsFrameTrunkInspect(), c.trunkInspect) << c.name;
        EXPECT_EQ(capabilities.SecureLoginFlag(), 2) << c.name;
    }
}
