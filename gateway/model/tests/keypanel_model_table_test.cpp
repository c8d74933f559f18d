/*
 * Checks the table of keypanel models through its lookup function and by walking its rows. The
 * first test compares chosen codes with their expected columns and with the readings derived from
 * the packed flags. The second checks that codes are unique and that a lookup returns the row
 * itself. Both rely on one fallback: a code without a row gives the first row, "Unknown".
 */
#include "gateway/model/keypanel_model_table.h"

#include <gtest/gtest.h>

#include <set>

namespace ArdoVizedo {
namespace {

// lookedUp and code are separate because they differ for codes without a row: looking up 51 gives
// the row with code 0.
struct Expected {
    std::uint16_t lookedUp;
    std::uint16_t code;
    std::string_view name;
    std::uint16_t keys;
    std::uint16_t start;
    std::int32_t usage;
    bool software;
    bool hidden;
    bool rightAligned;
};

// Rows and flag readings as the keypanel model table lists them.
TEST(KeypanelModelTableTest, LookupAndFlagReadings) {
    const Expected cases[] = {
        {51, 0, "Unknown", 16, 0, 1, false, false, false},
        {254, 0, "Unknown", 16, 0, 1, false, false, false},
        {301, 0, "Unknown", 16, 0, 1, false, false, false},
        {1, 1, "None", 16, 0, 3, false, false, false},
        {108, 108, "None", 16, 0, 3, false, false, false},
        {2, 2, "Virtual", 16, 0, 1, false, false, false},
        {3, 3, "Trunk Port", 16, 0, 1, true, false, false},
        {46, 46, "Camera Port", 16, 0, 1, false, false, false},
        {39, 39, "Model 39", 8, 8, 1, false, false, true},
        {28, 28, "Model 28", 8, 8, 1, false, false, false},
        {21, 21, "Model 21 (keys 17-20)", 4, 0, 2, false, true, false},
        {8, 8, "Model 8", 16, 0, 3, false, false, false},
        {110, 110, "Model 110/4 (upper row)", 16, 0, 2, false, true, false},
        {133, 133, "Model 133/8U", 16, 0, 1, false, false, false},
        {294, 294, "Model 294/4", 9, 0, 2, false, false, false},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.lookedUp);
        const auto& row = findKeypanelModel(expected.lookedUp);
        EXPECT_EQ(row.code, expected.code);
        EXPECT_EQ(row.name, expected.name);
        EXPECT_EQ(row.keyCount, expected.keys);
        EXPECT_EQ(row.displayedStartingKeyIndex, expected.start);
        EXPECT_EQ(row.usage(), expected.usage);
        EXPECT_EQ(row.isSoftware(), expected.software);
        EXPECT_EQ(row.isHidden(), expected.hidden);
        EXPECT_EQ(row.isRightAligned(), expected.rightAligned);
    }
    // Pins the packed values themselves, beside the readings taken from them above.
    EXPECT_EQ(findKeypanelModel(110).flags, 0x052);
    EXPECT_EQ(findKeypanelModel(133).flags, 0x201);
}

// The content rules are checked by the compiler where the table is built;
// here the table as the program sees it.
TEST(KeypanelModelTableTest, EveryCodeOnceAndLookupsAreReferencesIntoTheTable) {
    std::set<std::uint16_t> codes;
    for (const auto& row : KeypanelModelTable) EXPECT_TRUE(codes.insert(row.code).second) << row.code;
    // Codes 0 to 300 would make 301, so 16 are absent, 51 and 254 among them.
    EXPECT_EQ(codes.size(), 285u);
    EXPECT_EQ(*codes.rbegin(), 300);
    // The row must be bound by reference, as a copy would have another address.
    for (const auto& row : KeypanelModelTable) EXPECT_EQ(&findKeypanelModel(row.code), &row);
    EXPECT_EQ(&findKeypanelModel(0xFFFF), &KeypanelModelTable.front());
}

} // namespace
} // namespace ArdoVizedo
