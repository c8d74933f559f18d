// Default names of resources and the channel labels of a Tarnel intercom.

#include "gateway/model/default_names.h"

#include <gtest/gtest.h>

namespace ArdoVizedo::Model {
namespace {

using Names = std::map<std::uint8_t, std::string>;

Names allFour(const std::string& text) { return {{1, text}, {2, text}, {3, text}, {4, text}}; }
// Expected texts when the number has outgrown the padded form: size 1 holds the short text, sizes
// 2 to 4 the long one.
Names shortAndLong(const std::string& shortText, const std::string& longText) {
    return {{1, shortText}, {2, longText}, {3, longText}, {4, longText}};
}

// The number is index + 1, zero-padded so that abbreviation and number fill four characters.
// Matrix 0 puts the abbreviation first, matrices 2 and 3 put it last. Type 1 at index 98 gives
// PL99; at index 99 PL100 would need five characters, so size 1 falls back to P100. With N1000 no
// letter fits beside the digits, and size 1 is the bare 1000.
TEST(DefaultNamesTest, AbbreviationAndNumber) {
    struct Case {
        std::uint8_t matrix, type;
        std::uint16_t index;
        bool tarnel;
        Names expected;
    };
    // The tarnel flag turns the matrix 0 name into the channel label VA01, while matrix 1 keeps
    // the numbered form 001N.
    const Case cases[] = {
        {0, 1, 0, false, allFour("PL01")},
        {0, 1, 98, false, allFour("PL99")},
        {0, 1, 99, false, shortAndLong("P100", "PL100")},
        {0, 0, 0, false, allFour("N001")},
        {0, 0, 999, false, shortAndLong("1000", "N1000")},
        {2, 3, 0, false, allFour("01SL")},
        {2, 3, 99, false, shortAndLong("100S", "100SL")},
        {3, 1, 1500, false, shortAndLong("1501", "1501PL")},
        {0, 0, 0, true, allFour("VA01")},
        {1, 0, 0, true, allFour("001N")},
        {0, 15, 4, false, allFour("???05")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(makeDefaultAlphaTexts(c.matrix, c.type, c.index, c.tarnel), c.expected)
            << int(c.matrix) << "/" << int(c.type) << "/" << c.index;
    }
}

TEST(DefaultNamesTest, TarnelChannelLabels) {
    // Most rows sit on the edges of a label range, where the number restarts: 39 is VA40 and 40 is
    // HAL1. Index 64 is the first without a label and gives ERR. The trailing space in "TAR " is
    // part of the label.
    const std::pair<std::uint16_t, const char*> labels[] = {
        {0, "VA01"},  {39, "VA40"}, {40, "HAL1"}, {44, "AIO1"}, {48, "TAR "}, {49, "CH A"},   {52, "CH D"},
        {53, "PGM1"}, {55, "[SA]"}, {56, "TIE1"}, {63, "TIE8"}, {64, "ERR"},  {65535, "ERR"},
    };
    for (const auto& [index, label] : labels) EXPECT_EQ(portChannelLabel(index), label) << index;
}

TEST(DefaultNamesTest, Abbreviations) {
    struct Row {
        std::uint8_t type;
        const char* shortForm;
        const char* longForm;
    };
    const Row rows[] = {
        {0, "N", "N"},   {1, "P", "PL"},    {2, "F", "IF"},  {3, "S", "SL"},     {4, "R", "RY"},      {5, "I", "IS"},
        {6, "", ""},     {7, "MTX", "MTX"}, {8, "G", "GP"},  {9, "U", "UR"},     {10, "I", "IA"},     {11, "L", "LA"},
        {12, "D", "AD"}, {13, "A", "AG"},   {14, "L", "IL"}, {15, "???", "???"}, {255, "???", "???"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(resourceTypeAbbreviation(row.type, 1), row.shortForm) << int(row.type);
        // Every form other than 1 is the long one.
        for (const int form : {0, 2, 4})
            EXPECT_EQ(resourceTypeAbbreviation(row.type, form), row.longForm) << int(row.type);
    }
}

} // namespace
} // namespace ArdoVizedo::Model
