/*
 * Pins the texts, sizes and predicates that turn protocol codes into something readable or usable.
 * The functions under test are table lookups without shared state, so the cases can stand in any
 * order. Most of the weight lies on the edges of the tables: the last valid code, the first one
 * past it and the special values such as 255.
 */
#include "protocol/model/enumerations.h"
#include "protocol/model/keypanel_types.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace Tessel::Model;

TEST(Enumerations, TextsOfTheTables) {
    struct Case {
        // Held as a string, so that the comparison with the expected literal is by content and not
        // by address.
        std::string actual;
        const char* expected;
    };
    const Case cases[] = {
        {alphaSizeText(AlphaSize::Default), "Default"},
        {alphaSizeText(static_cast<AlphaSize>(5)), "Invalid"},
        {alphaSizeText(AlphaSize::Unknown), "Unknown"},
        {alphaSizeText(AlphaSize::Size8W), "8W"},
        {gainText(152), "-20"},
        {gainText(153), "-19.5"},
        {gainText(192), "0"},
        {gainText(232), "20"},
        {gainText(233), "? (233)"},
        {gainText(255), "<NA>"},
        {dimLevelText(6), "? (6)"},
        {dimLevelText(26), "-80"},
        {dimLevelText(255), "Mute"},
        {functionTypeText(15), "Unknown"},
        {functionTypeText(64), "SIP"},
        {keyModeShortText(11), "SA"},
        {keyModeShortText(12), "????"},
        {keyModeLongText(12), "Invalid"},
        {networkAudioTypeText(6), "? (6)"},
        {connectionTypeText(3), "2-Wire"},
        {defaultViewText(2), "BySetupPage"},
        {redundancyModeText(3), "Unknown(3)"},
        {failoverModeText(1), "Auto"},
        {keypanelTypeName(58), "Unknown"},
        {keypanelTypeName(57), "KP_MODEL_57"},
        {keypanelTypeName(259), "KP_2W_PORT"},
        {keypanelTypeName(301), "Unknown"},
        {intercomTypeName(9), "Unknown device type"},
        {intercomTypeName(0), ""},
        {intercomTypeShortName(5), "Fenwray-III LE"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.actual, c.expected);
    }
    std::ostringstream os;
    // Streaming uses the same texts as the functions: gain code 200 prints (200 - 192) / 2 = 4.
    os << IntercomDefinitions::IFBSL << ' ' << AlphaSize::Size6 << ' ' << GainCode{200};
    EXPECT_EQ(os.str(), "IFBSL 6 4");
}

TEST(Enumerations, LookupsAndPredicates) {
    // A byte count that matches no size gives Unknown, and Unknown in turn has a count of 0, so
    // callers must not divide by it.
    EXPECT_EQ(alphaSizeFromByteCount(12), AlphaSize::Unknown);
    EXPECT_EQ(alphaSizeFromByteCount(16), AlphaSize::Size8W);
    EXPECT_EQ(alphaSizeByteCount(AlphaSize::Size8W), 16);
    EXPECT_EQ(alphaSizeByteCount(AlphaSize::Unknown), 0);
    EXPECT_EQ(cardPortCapacity(false, 9), 0);
    // The first argument changes the answer for the same card type: 40 ports with true, 128 with
    // false.
    EXPECT_EQ(cardPortCapacity(true, 1), 40);
    EXPECT_EQ(cardPortCapacity(false, 1), 128);
    EXPECT_TRUE(functionTypeDefaultSupport(77));
    EXPECT_FALSE(functionTypeDefaultSupport(76));
    EXPECT_TRUE(isConnectionModeValid(3, 1));
    EXPECT_FALSE(isConnectionModeValid(12, 0));
    EXPECT_EQ(defaultFunctionColors(14).background, 0xC06000u);
    EXPECT_EQ(defaultFunctionColors(7).text, 0xFFFFFFu);

    int loops = 0;
    // The bound is tested on the number because the increment has to step past the last size: four
    // passes are made, and the next value must be at least 5 for the loop to end.
    for (AlphaSize s = AlphaSize::Size4; static_cast<int>(s) < 5; ++s) {
        ++loops;
    }
    EXPECT_EQ(loops, 4);
}

TEST(KeypanelTypes, AlphaClassesAndLookups) {
    // Codes without an alpha class of their own, such as 5 and 301, give Default and not an error.
    EXPECT_EQ(keypanelAlphaSize(5), AlphaSize::Default);
    EXPECT_EQ(keypanelAlphaSize(301), AlphaSize::Default);
    EXPECT_EQ(keypanelAlphaSize(6), AlphaSize::Size4);
    EXPECT_EQ(keypanelAlphaSize(31), AlphaSize::Size6);
    EXPECT_EQ(keypanelAlphaSize(298), AlphaSize::Size8);
    EXPECT_EQ(keypanelAlphaSize(300), AlphaSize::Size8W);
    EXPECT_FALSE(isPanelTypeCode(257));
    EXPECT_TRUE(isPanelTypeCode(260));
    EXPECT_TRUE(isConferenceModel(289));
    EXPECT_FALSE(isConferenceModel(285));
    EXPECT_EQ(deriveIntercomType(false, false, false, true, true, false, false), 13);
    EXPECT_EQ(deriveIntercomType(false, false, false, false, false, false, false), 0);

    // The row with code 0 serves as the fallback: looking up 999 returns it. The subspan below
    // leaves that row out, and then an unlisted code gives a null pointer, so callers with a
    // partial table must check the result.
    const std::vector<KeypanelModelInfo> table{{0, "Unknown", 0, 0, -1, 0, 0}, {52, "Wide", 32, 0, -1, 1, 0}};
    ASSERT_NE(findKeypanelModel(table, 999), nullptr);
    EXPECT_EQ(findKeypanelModel(table, 999)->code, 0);
    EXPECT_EQ(findKeypanelModel(table, 52)->displayName, "Wide");
    EXPECT_EQ(findKeypanelModel(std::span<const KeypanelModelInfo>(table).subspan(1), 7), nullptr);
}
