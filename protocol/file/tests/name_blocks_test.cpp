#include "protocol/file/name_blocks.h"
#include "protocol/file/tests/file_test_support.h"

#include <gtest/gtest.h>

namespace Tessel::File {
namespace {

using Model::ConfigurationModelSet;
using namespace Testing;

constexpr std::uint8_t portType = 0;

TEST(AlphaBlock, EntryLayout) {
    ConfigurationModelSet set;
    Model::FunctionModel& port = function(set, portType, 0);
    port.alpha(1).text = "ABCD";
    port.alpha(2).text = "AB";
    port.alpha(3).text = "LONGERTHAN8";
    port.trunkedAlpha(1).text = "T";
    const std::string expected = blockHead(18, 1, 45) + bytes({0x01}) + "001" + "ABCD" + "AB    " + "LONGERTH" +
                                 "T   " + "      " + "        " + std::string(6, '\0');
    EXPECT_EQ(hex(writeBlock(set, 18)), hex(expected));
}

TEST(AlphaBlock, EntryNumbersWrapAtAThousandAndAreIgnoredWhenRead) {
    ConfigurationModelSet set;
    for (std::uint16_t i = 0; i < 1000; ++i) function(set, portType, i);
    const std::string out = writeBlock(set, 18);
    const std::size_t entries = 10 + 125;
    EXPECT_EQ(out.substr(entries, 3), "001");
    EXPECT_EQ(out.substr(entries + 998 * 45, 3), "999");
    EXPECT_EQ(out.substr(entries + 999 * 45, 3), "000");

    // Index 5 with the number "042" still fills function 5.
    const std::string entry =
        "042" + std::string("ABCD") + "ABCDEF" + "        " + "    " + "      " + "        " + std::string(6, '\0');
    const std::string block = blockHead(10, 6, 45) + bytes({0x20}) + entry;
    ConfigurationModelSet read;
    ASSERT_TRUE(readBlocks(read, block));
    const Model::FunctionModel& ifb = functions(read, 2).at(5);
    EXPECT_EQ(ifb.alpha(1).text.value(), "ABCD");
    EXPECT_EQ(ifb.alpha(2).text.value(), "ABCDEF");
    // A field of blanks is the empty text, marked set; nothing else is set.
    EXPECT_TRUE(ifb.alpha(3).text.isSet());
    EXPECT_EQ(ifb.alpha(3).text.value(), "");
    EXPECT_FALSE(ifb.alpha(4).text.isSet());
    EXPECT_FALSE(ifb.description().isSet());
    EXPECT_FALSE(ifb.localScroll().isSet());
}

TEST(AlphaBlock, SparseIndexesRoundTrip) {
    ConfigurationModelSet set;
    for (std::uint16_t i : {0, 1, 3}) function(set, portType, i).alpha(1).text = "P" + std::to_string(i);
    const std::string out = writeBlock(set, 18);
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out.substr(0, 11), blockHead(18, 4, 45) + bytes({0x0B}));
    ConfigurationModelSet read;
    ASSERT_TRUE(readBlocks(read, out));
    EXPECT_EQ(functions(read, portType).size(), 3u);
    EXPECT_EQ(functions(read, portType).at(3).alpha(1).text.value(), "P3");
}

TEST(WideAlphaBlock, EntryLayoutAndTrimming) {
    ConfigurationModelSet set;
    function(set, portType, 0).alpha(4).text = "\xC3\xA9t\xC3\xA9";
    function(set, portType, 0).trunkedAlpha(4).text = "ABCDEFGHIJ";
    const std::string expected = blockHead(47, 1, 52) + bytes({1}) + "001" +
                                 bytes({0xE9, 0, 't', 0, 0xE9, 0, 0x20, 0, 0x20, 0, 0x20, 0, 0x20, 0, 0x20, 0}) +
                                 bytes({'A', 0, 'B', 0, 'C', 0, 'D', 0, 'E', 0, 'F', 0, 'G', 0, 'H', 0}) +
                                 std::string(17, '\0');
    EXPECT_EQ(hex(writeBlock(set, 47)), hex(expected));

    const std::string read = blockHead(49, 1, 52) + bytes({1}) + "001" +
                             bytes({'A', 0, 0x00, 0x30, 0x00, 0x30, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}) +
                             bytes({'B', 0, 0x20, 0, 0x00, 0x30, 0x20, 0, 0, 0, 0, 0, 0, 0, 0, 0}) +
                             std::string(17, '\0');
    ConfigurationModelSet readSet;
    ASSERT_TRUE(readBlocks(readSet, read));
    const Model::FunctionModel& partyLine = functions(readSet, 1).at(0);
    EXPECT_EQ(partyLine.alpha(4).text.value(), "A");
    EXPECT_EQ(partyLine.trunkedAlpha(4).text.value(), "B ");
}

TEST(DescriptionBlock, NarrowAndWideLayouts) {
    ConfigurationModelSet set;
    function(set, portType, 0).description() = "\xE2\x82\xAC"
                                               "5 \xE4\xB8\xAD";
    function(set, portType, 1).description() = std::string(30, 'd');
    function(set, portType, 0).unicodeDescription() = "\xE4\xB8\xAD";
    const std::string narrow =
        blockHead(23, 2, 24) + bytes({3}) + bytes({0x80, '5', ' ', '?'}) + std::string(20, ' ') + std::string(24, 'd');
    EXPECT_EQ(hex(writeBlock(set, 23)), hex(narrow));

    const std::string wide = writeBlock(set, 58);
    EXPECT_EQ(wide.substr(0, 11), blockHead(58, 2, 48) + bytes({3}));
    EXPECT_EQ(hex(wide.substr(11, 4)), hex(bytes({0x2D, 0x4E, 0x20, 0x00})));

    ConfigurationModelSet read;
    ASSERT_TRUE(readBlocks(read, narrow + wide));
    EXPECT_EQ(functions(read, portType).at(0).description().value(), "\xE2\x82\xAC"
                                                                     "5 ?");
    EXPECT_EQ(functions(read, portType).at(0).unicodeDescription().value(), "\xE4\xB8\xAD");
    EXPECT_EQ(functions(read, portType).at(1).unicodeDescription().value(), "");
}

TEST(EnhancedDescriptionBlock, HeaderLengthAndPresence) {
    ConfigurationModelSet set;
    for (std::uint16_t i = 0; i < 10; ++i) function(set, portType, i).unicodeDescription() = "d" + std::to_string(i);
    const std::string out = writeBlock(set, BlockDescriptor{117, 0, 0, 10, 2, 0});
    const std::string head = "XXXX" + u16be(117) + u16be(1) + u16be(647) + bytes({1}) + u16be(0) + u16be(10) +
                             bytes({2}) + bytes({0xFF, 0x03});
    EXPECT_EQ(hex(out.substr(0, head.size())), hex(head));
    EXPECT_EQ(out.size(), 4 + 2 + 2 + 2 + 1 + 647u);

    ConfigurationModelSet big;
    for (std::uint16_t i = 0; i < 1000; ++i) function(big, 9, i).extendedDescription() = "x";
    const std::string run = writeBlock(big, BlockDescriptor{117, 9, 896, 104, 5, 0});
    EXPECT_EQ(run.substr(8, 2), u16be(6786));
    const std::string bitmap = run.substr(16, 125);
    EXPECT_EQ(bitmap.substr(0, 112), std::string(112, '\0'));
    EXPECT_EQ(bitmap.substr(112), std::string(13, static_cast<char>(0xFF)));

    // Read back, each run fills the functions of the type in its own header;
    // a run announcing more functions than an intercom may hold is refused.
    ConfigurationModelSet beyond;
    EXPECT_FALSE(readBlocks(beyond, run));
    functions(big, 9).erase(999);
    const std::string lastRun = writeBlock(big, BlockDescriptor{117, 9, 896, 103, 5, 0});
    ConfigurationModelSet read;
    ASSERT_TRUE(readBlocks(read, lastRun + out));
    EXPECT_EQ(functions(read, 9).size(), 103u);
    EXPECT_EQ(functions(read, 9).at(998).extendedDescription().value(), "x");
    EXPECT_EQ(functions(read, portType).at(9).unicodeDescription().value(), "d9");
}

TEST(IntercomNameBlock, KeepsTheFirstNamePerSize) {
    ConfigurationModelSet set;
    set.configuration.names[2] = "OLDNAM";
    const std::string block = blockHead(133, 1, 99) + bytes({1}) + "ABCD" + "NEWNAM" + "LONGNAME";
    ASSERT_TRUE(readBlocks(set, block));
    EXPECT_EQ(functions(set, 7).at(0).alpha(2).text.value(), "NEWNAM");
    EXPECT_EQ(set.configuration.names.at(2), "OLDNAM");
    EXPECT_EQ(set.configuration.names.at(1), "ABCD");
    EXPECT_EQ(set.configuration.names.at(3), "LONGNAME");

    ConfigurationModelSet size;
    ASSERT_TRUE(readBlocks(size, blockHead(137, 1, 1) + bytes({1, 4})));
    EXPECT_EQ(size.configuration.alphaSize.value(), 4);
    EXPECT_TRUE(size.configuration.alphaSize.isSet());
}

} // namespace
} // namespace Tessel::File
