/*
 * Exercises the capability record, the holder that observes it and the lookups beside it. A record
 * maps capability indexes to flags, and its predicates weigh those flags together with whether
 * anything is known at all. The holder compares a newly assigned record with the one it held and
 * tells its subscriber whether something was gained or lost.
 */
#include "protocol/model/capabilities.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace Tessel::Model;

TEST(Capabilities, DefaultAndUnknownRecords) {
    const IntercomCapabilitiesModel fresh;
    EXPECT_EQ(fresh.flags().size(), 199u);
    EXPECT_FALSE(fresh.isTarnelIntercom());
    EXPECT_TRUE(fresh.isNotTarnelIntercom());
    EXPECT_FALSE(fresh.supports(250));

    // An empty map means nothing is known, unlike the 199 false flags of a fresh record. Even
    // isNotTarnelIntercom is false here, so a false answer from it does not prove a Tarnel device.
    IntercomCapabilitiesModel unknown;
    unknown.assign(IntercomCapabilitiesModel(IntercomCapabilitiesModel::Map{}));
    EXPECT_FALSE(unknown.hasCapabilities());
    EXPECT_FALSE(unknown.isNotTarnelIntercom());
    EXPECT_FALSE(unknown.supportsFrameTrunkInspect());
    EXPECT_FALSE(unknown.supportsIfbTrunkTally());
    EXPECT_FALSE(unknown.supportsKeyAssignmentType(12));
    EXPECT_TRUE(unknown.supportsKeyAssignmentType(3));
    EXPECT_FALSE(unknown.supportsKeyAssignmentType(6));

    // The tally flag does not decide alone: with TARNEL_INTERCOM also set, supportsIfbTrunkTally
    // stays false.
    IntercomCapabilitiesModel tarnel;
    tarnel.set(Capability::TARNEL_INTERCOM, true);
    tarnel.set(Capability::IFB_TK_TALLY, true);
    tarnel.set(Capability::UNICODE_ALPHAS, true);
    EXPECT_FALSE(tarnel.supportsIfbTrunkTally());
    EXPECT_EQ(tarnel.alphaSizes(), (std::vector<std::uint8_t>{1, 2, 3, 4}));
}

TEST(Capabilities, HolderRaisesGainedAndLost) {
    ObservedCapabilities holder;
    std::vector<std::pair<bool, bool>> events;
    holder.subscribe([&events](bool gained, bool lost) { events.emplace_back(gained, lost); });

    // No flag is on before or after this assignment, so the subscriber hears nothing.
    holder.assign(IntercomCapabilitiesModel{});
    EXPECT_TRUE(events.empty());

    IntercomCapabilitiesModel withVox;
    withVox.set(Capability::VOX, true);
    holder.assign(withVox);
    holder.assign(IntercomCapabilitiesModel{});
    // Index 250 lies outside the 199 default entries, yet switching it on still counts as a gain.
    IntercomCapabilitiesModel extra(IntercomCapabilitiesModel::Map{{250, true}});
    holder.assign(extra);
    const std::vector<std::pair<bool, bool>> expected{{true, false}, {false, true}, {true, false}};
    EXPECT_EQ(events, expected);
}

TEST(Capabilities, NamesAndReplyBits) {
    const auto name = [](std::int16_t index) {
        std::ostringstream os;
        capabilityName(os, index);
        return os.str();
    };
    EXPECT_EQ(name(177), "TARNEL_INTERCOM");
    EXPECT_EQ(name(300), "");
    EXPECT_EQ(name(71), "");
    EXPECT_EQ(name(-1), "Obsolete");
    EXPECT_EQ(name(193), "2W_DUPLEX_MODE");

    struct Case {
        std::uint16_t bit;
        std::uint16_t index;
    };
    // Bits and indexes drift apart: bit 14 gives 14, but bit 22 gives 15 and bit 36 gives 34.
    // Order is not kept either, as bit 124 gives 125 and bit 125 gives 121. 0xFFFF marks a bit
    // without a capability.
    const Case cases[] = {{0, 0},        {14, 14},     {15, 0xFFFF}, {21, 0xFFFF}, {22, 15},
                          {23, 21},      {35, 0xFFFF}, {36, 34},     {121, 119},   {122, 0xFFFF},
                          {123, 120},    {124, 125},   {125, 121},   {129, 126},   {171, 168},
                          {172, 0xFFFF}, {173, 170},   {201, 198},   {202, 0xFFFF}};
    for (const auto& c : cases) {
        EXPECT_EQ(capabilityIndexFromBit(c.bit), c.index) << c.bit;
    }
}
