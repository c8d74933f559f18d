/*
 * Checks how a device's capabilities are judged against a table of required, forbidden, optional
 * and dontcare rows. Plain flags go through checkCapabilities and three-valued states through
 * checkCapabilityStates; both give a result code, and their second argument chooses whether the
 * conflicting rows are collected too.
 */
#include "protocol/model/capabilities.h"
#include "protocol/model/capability_requirements.h"

#include <gtest/gtest.h>

namespace Tessel::Model {
namespace {

// Turns the record's boolean flags into a 0 or 1 map that a test can edit before handing it to the
// check.
std::map<std::int16_t, std::uint8_t> flagsOf(const IntercomCapabilitiesModel& record) {
    std::map<std::int16_t, std::uint8_t> flags;
    for (const auto& [index, supported] : record.flags()) flags[index] = supported ? 1 : 0;
    return flags;
}

TEST(CapabilityRequirements, CheckResults) {
    const IntercomCapabilitiesModel none;
    EXPECT_EQ(checkCapabilities(none.flags(), true).code, CapabilityCheckResult::Unknown);

    auto flags = flagsOf(none);
    // One flag that is on is enough to leave Unknown, the answer for a record with every flag off;
    // the required rows still missing now make it a Conflict.
    flags[44] = 1;
    EXPECT_EQ(checkCapabilities(flags, false).code, CapabilityCheckResult::Conflict);
    // With false as second argument the code alone is reported and the list stays empty.
    EXPECT_TRUE(checkCapabilities(flags, false).conflicts.empty());
    const CapabilityCheckResult all = checkCapabilities(flags, true);
    std::vector<std::int16_t> expected = {3,  8,  9,  13, 22,  27,  29,  31,  39,  48,  49,
                                          53, 57, 58, 77, 112, 114, 124, 125, 129, 138, 148};
    std::vector<std::int16_t> found;
    for (const CapabilityRequirement& conflict : all.conflicts) {
        EXPECT_EQ(conflict.kind, CapabilityRequirementKind::Required);
        found.push_back(conflict.index);
    }
    EXPECT_EQ(found, expected);

    // Every required one present and no forbidden one: compatible whatever
    // the optional and dontcare rows say.
    for (const std::int16_t index : expected) flags[index] = 1;
    flags[61] = flags[73] = flags[177] = 1;
    EXPECT_EQ(checkCapabilities(flags, true).code, CapabilityCheckResult::Compatible);
    // Index 12 is forbidden, so its presence is the one conflict left once the required rows are
    // met.
    flags[12] = 1;
    EXPECT_EQ(checkCapabilities(flags, true).conflicts,
              (std::vector<CapabilityRequirement>{{12, CapabilityRequirementKind::Forbidden}}));
}

TEST(CapabilityRequirements, TriStatesAndTexts) {
    std::map<std::int16_t, std::uint8_t> states;
    for (std::int16_t i = 0; i < 199; ++i) states[i] = 0;
    states[44] = 2; // required row 3 stays unknown (0): no conflict
    EXPECT_EQ(checkCapabilityStates(states, true).code, CapabilityCheckResult::Compatible);
    // State 1 on the required row 3 is a conflict, where state 0 was not.
    states[3] = 1;
    EXPECT_EQ(checkCapabilityStates(states, false).code, CapabilityCheckResult::Conflict);

    EXPECT_EQ((CapabilityRequirement{44, CapabilityRequirementKind::Required}.toString()),
              "Capability 'AUTO_TABLE' is required");
    // A kind outside the enumeration gives an empty word after "is", not an exception.
    EXPECT_EQ((CapabilityRequirement{12, static_cast<CapabilityRequirementKind>(9)}.toString()),
              "Capability 'RY_INSPECT' is ");

    // The map must hold an entry for the indexes the table asks about; a missing one throws and is
    // not read as unsupported.
    std::map<std::int16_t, std::uint8_t> partial = {{44, 1}};
    EXPECT_THROW(checkCapabilities(partial, false), std::out_of_range);
}

} // namespace
} // namespace Tessel::Model
