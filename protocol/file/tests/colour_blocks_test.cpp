/*
 * Checks the colour blocks by reading hand-built bytes into a model set and comparing what is
 * written back with the expected bytes. The inputs consist of a block head, a byte with one bit
 * per entry present, and the entries, each holding big-endian colours with the background before
 * the text.
 */
#include "protocol/file/colour_blocks.h"
#include "protocol/file/tests/file_test_support.h"

#include <gtest/gtest.h>

namespace Tessel::File {
namespace {

using Model::ConfigurationModelSet;
using namespace Testing;

std::string ffs(std::size_t n) { return std::string(n, '\xFF'); }

TEST(ColorBlock, EntryCarriesBackgroundThenText) {
    // The bytes 00 ff 00 00 make the background 0x00FF0000, and 00 00 00 ff the text 0x000000FF.
    const std::string block = blockHead(93, 1, 8) + bytes({1}) + bytes({0x00, 0xFF, 0, 0, 0, 0, 0, 0xFF});
    ConfigurationModelSet set;
    ASSERT_TRUE(readBlocks(set, block));
    const Model::FunctionModel& port = functions(set, 0).at(0);
    EXPECT_EQ(port.backgroundColor().value(), 0x00FF0000u);
    EXPECT_EQ(port.textColor().value(), 0x000000FFu);
    EXPECT_EQ(hex(writeBlock(set, 93)), hex(block));
}

TEST(MatrixFunctionColorBlock, MissingListsAndSpareSlotsAreAllOnes) {
    ConfigurationModelSet set;
    auto& lists = set.functionLists(0);
    // The types stand in slot order, not in numeric order: type 14 sits in slot 3 and type 3 in
    // slot 4.
    for (std::uint8_t type : {0, 1, 2, 14, 3, 4, 5, 9, 6, 8}) {
        auto& list = ConfigurationModelSet::functionList(lists, type);
        list.backgroundColor = 0x01000000u + type;
        list.textColor = 0x02000000u + type;
    }
    std::string entry;
    for (std::uint8_t type : {0, 1, 2, 14, 3, 4, 5, 9, 6, 8}) entry += bytes({1, 0, 0, type}) + bytes({2, 0, 0, type});
    entry += ffs(8);      // slot 10: no auto-dial list in this matrix
    entry += ffs(21 * 8); // slots 11 to 31
    entry += std::string(8, '\0');
    // The entry size of 264 is 32 slots of 8 bytes plus 8 trailing zero bytes.
    EXPECT_EQ(hex(writeBlock(set, 102)), hex(blockHead(102, 1, 264) + bytes({1}) + entry));
}

TEST(MatrixFunctionColorBlock, ReadingCreatesTheMatrixAndItsElevenLists) {
    std::string entry;
    for (int slot = 0; slot < 32; ++slot) entry += bytes({0, 0, 0, slot}) + bytes({0, 0, 1, slot});
    entry += std::string(8, '\0');
    ConfigurationModelSet set;
    // 0x04 has only bit 2 set, so the single entry belongs to matrix 2 although the count is 3.
    ASSERT_TRUE(readBlocks(set, blockHead(102, 3, 264) + bytes({0x04}) + entry));
    const auto& lists = set.matrices.at(2);
    ASSERT_EQ(lists.size(), 11u);
    EXPECT_EQ(lists.at(12).backgroundColor.value(), 10u); // auto-dial, slot 10
    EXPECT_EQ(lists.at(14).textColor.value(), 0x103u);    // IFB special lists, slot 3
    EXPECT_TRUE(lists.at(0).functions.empty());
}

TEST(SystemColorBlock, TwoEntriesAndAThirdIsDropped) {
    ConfigurationModelSet set;
    // The presence byte 0x07 announces three entries, so the nines are a real third entry.
    const std::string entries = bytes({0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 9, 9, 9, 9, 9, 9, 9, 9});
    ASSERT_TRUE(readBlocks(set, blockHead(103, 3, 8) + bytes({0x07}) + entries));
    EXPECT_EQ(set.configuration.systemColor[0].value(), 1u);
    EXPECT_EQ(set.configuration.systemColorText[0].value(), 2u);
    EXPECT_EQ(set.configuration.systemColor[1].value(), 3u);
    EXPECT_EQ(set.configuration.systemColorText[1].value(), 4u);

    // Unset colours keep their all-ones default.
    ConfigurationModelSet fresh;
    EXPECT_EQ(hex(writeBlock(fresh, 103)), hex(blockHead(103, 2, 8) + bytes({0x03}) + ffs(16)));
}

TEST(ColourBlocks, ShortEntrySizeFailsInsteadOfReadingTheNextBlock) {
    ConfigurationModelSet set;
    // The head gives 4 bytes per entry where two colours need 8; the second block supplies bytes
    // that a reader ignoring the size would run into.
    EXPECT_FALSE(readBlocks(set, blockHead(93, 1, 4) + bytes({1}) + bytes({1, 2, 3, 4}) + blockHead(103, 0, 8)));
}

} // namespace
} // namespace Tessel::File
