/*
 * Checks the blocks around the frame table: port allocation, its variant with port pairs, two
 * passed-over types, the trunkmaster map and the tagged MADI items. Each test writes a small set,
 * compares the bytes with a layout spelled out by hand and reads them into a fresh set. Several
 * then read into a set that already holds data, to show what a block leaves alone.
 */
#include "protocol/file/frame_table_blocks.h"
#include "protocol/file/tests/file_test_support.h"

#include <gtest/gtest.h>

namespace Tessel::File {
namespace {

using Model::ConfigurationModelSet;
using namespace Testing;

TEST(PortAllocationTableBlock, AtLeastEightFramesAnd136Cards) {
    ConfigurationModelSet set;
    auto& table = set.configuration.frameTable;
    table.frameCount = 3;
    table.cardCount = 40;
    for (std::uint8_t i = 0; i < 3; ++i) {
        table.frames.emplace_back(i);
        table.frames[i].allocationValue = static_cast<std::uint16_t>(0x10 + i);
        table.frames[i].portCount = 32;
    }
    table.cards[1].cardType = 5;
    table.cards[1].groups[3].second = 0x0102;
    set.configuration.portCount = 96;
    const std::string out = writeBlock(set, 106);
    // 2760 = 8 bytes of head, 8 frames x 4 and 136 cards x 20, although the set has only 3 frames
    // and 40 cards.
    ASSERT_EQ(hex(out.substr(0, 11)), hex(blockHead(106, 1, 2760) + bytes({1})));
    const std::string entry = out.substr(11);
    // After the head come eight allocation values and then eight port counts; the five missing
    // frames are zero in both.
    EXPECT_EQ(hex(entry.substr(0, 40)),
              hex(bytes({0, 3, 0, 40, 0, 96, 0, 0, 0, 0x10, 0, 0x11, 0, 0x12}) + std::string(10, '\0') +
                  bytes({0, 32, 0, 32, 0, 32}) + std::string(10, '\0')));
    EXPECT_EQ(hex(entry.substr(40 + 20, 20)), hex(bytes({0, 5}) + std::string(16, '\0') + bytes({1, 2})));

    ConfigurationModelSet read;
    ASSERT_TRUE(readBlocks(read, out));
    const auto& readTable = read.configuration.frameTable;
    // The padding frames become real ones on reading, while the card count stays at the stored 40.
    ASSERT_EQ(readTable.frames.size(), 8u);
    EXPECT_EQ(readTable.frames[2].allocationValue, 0x12);
    EXPECT_EQ(readTable.frames[7].allocationValue, 0);
    EXPECT_FALSE(readTable.frames[0].portCount.has_value()); // from the configuration block only
    EXPECT_EQ(readTable.cards[1].groups[3].second.value(), 0x0102);
    EXPECT_EQ(readTable.cardCount.value(), 40);

    // More than 170 cards: refused either way.
    std::string bad = out;
    // The card count is the second word of the entry, at bytes 2 and 3.
    bad[11 + 2] = 0;
    bad[11 + 3] = static_cast<char>(171);
    EXPECT_FALSE(readBlocks(read, bad));
    table.cardCount = 171;
    EXPECT_EQ(writeBlock(set, 106), "");
}

TEST(PexleyPortAllocationTableBlock, PortPairsOnlyOnAPexleyIntercom) {
    ConfigurationModelSet set;
    set.configuration.portCount = 3;
    set.capabilities.set(154, true);
    set.ports.try_emplace(0, 0).first->second.allocation.connectionType = 4;
    set.ports.try_emplace(2, 2).first->second.allocation.allocationChannel = 9;
    const std::string out = writeBlock(set, 116);
    // 8 bytes of head, 32 for the eight frames and 2 for each of 3 ports. Port 1 does not exist in
    // the set and is written as a pair of zeros.
    ASSERT_EQ(hex(out.substr(0, 11)), hex(blockHead(116, 1, 8 + 32 + 6) + bytes({1})));
    EXPECT_EQ(hex(out.substr(11 + 40)), hex(bytes({4, 0, 0, 0, 0, 9})));

    ConfigurationModelSet read;
    // Has to be set before reading, since it decides whether the pairs are taken.
    read.capabilities.set(154, true);
    ASSERT_TRUE(readBlocks(read, out));
    EXPECT_EQ(read.ports.at(0).allocation.connectionType.value(), 4);
    EXPECT_EQ(read.ports.at(2).allocation.allocationChannel.value(), 9);

    // Without the capability the same bytes still read, but port 0 keeps its own value and port 2
    // is not created.
    ConfigurationModelSet notPexley;
    notPexley.ports.try_emplace(0, 0).first->second.allocation.connectionType = 1;
    ASSERT_TRUE(readBlocks(notPexley, out));
    EXPECT_EQ(notPexley.ports.size(), 1u);
    EXPECT_EQ(notPexley.ports.at(0).allocation.connectionType.value(), 1);
}

TEST(PassedOverTableBlocks, EntriesAreSkippedWhateverTheirSize) {
    ConfigurationModelSet set;
    EXPECT_EQ(hex(writeBlock(set, 132)), hex(blockHead(132, 1, 0) + bytes({1})));
    // The block of type 131 is only found if exactly 12 bytes were skipped.
    const std::string block = blockHead(132, 1, 12) + bytes({1}) + std::string(12, '\x77') + blockHead(131, 0, 0);
    EXPECT_TRUE(readBlocks(set, block));
}

TEST(MasterControllerTrunkmasterMapBlock, WholeMapInOneEntry) {
    ConfigurationModelSet set;
    set.masterControllerTrunkmasterMap = {{true, 2, 1}, {false, 5, 0}};
    // A record takes 3 bytes, so the entry size follows the length of the map: 2 x 3 = 6.
    const std::string out = writeBlock(set, 107);
    EXPECT_EQ(hex(out), hex(blockHead(107, 1, 6) + bytes({1}) + bytes({1, 2, 1, 0, 5, 0})));
    ConfigurationModelSet read;
    ASSERT_TRUE(readBlocks(read, out));
    EXPECT_EQ(read.masterControllerTrunkmasterMap, set.masterControllerTrunkmasterMap);

    ConfigurationModelSet empty;
    const std::string none = writeBlock(empty, 107);
    EXPECT_EQ(hex(none), hex(blockHead(107, 1, 0) + bytes({1})));
    // An empty entry does not clear the map, so the two records read before remain.
    ASSERT_TRUE(readBlocks(read, none));
    EXPECT_EQ(read.masterControllerTrunkmasterMap.size(), 2u);
}

TEST(MADIConfigurationBlock, TaggedItems) {
    ConfigurationModelSet set;
    auto& card = set.madis.try_emplace(0, 0).first->second;
    card.option0 = 1;
    card.option3 = 0x0304;
    card.channelValues[63] = 0x3F;
    for (const int k : {0, 9, 63}) card.channelFlags[k] = true;
    const std::string out = writeBlock(set, 104);
    ASSERT_EQ(out.size(), 11u + 240u);
    const std::string entry = out.substr(11);
    // The first byte counts 7 items, and each item is a tag, a length and its value. Here tags 0
    // to 2 have one byte and tag 3 has two, 0x0304.
    EXPECT_EQ(hex(entry.substr(0, 14)), hex(bytes({7, 0, 1, 1, 1, 1, 0, 2, 1, 0, 3, 2, 3, 4})));
    EXPECT_EQ(hex(entry.substr(14, 2)), hex(bytes({4, 64})));
    EXPECT_EQ(static_cast<unsigned char>(entry[16 + 63]), 0x3F);
    // Tag 6 packs the 64 flags into 8 bytes, low bit first: flag 9 is bit 1 of byte 1, flag 63 the
    // top bit of byte 7.
    EXPECT_EQ(hex(entry.substr(80, 13)), hex(bytes({5, 1, 0, 6, 8, 0x01, 0x02, 0, 0, 0, 0, 0, 0x80})));
    EXPECT_EQ(entry.substr(93), std::string(147, '\0'));

    ConfigurationModelSet read;
    ASSERT_TRUE(readBlocks(read, out));
    const auto& back = read.madis.at(0);
    EXPECT_EQ(back.option3.value(), 0x0304);
    EXPECT_EQ(back.channelValues[63].value(), 0x3F);
    for (std::size_t k = 0; k < 64; ++k) EXPECT_EQ(back.channelFlags[k].value(), k == 0 || k == 9 || k == 63) << k;
    EXPECT_EQ(hex(writeBlock(read, 104)), hex(out));

    // An unknown item is passed over; an item that runs past the entry is refused.
    std::string skipping = bytes({2, 9, 3, 'x', 'y', 'z', 5, 1, 0x55});
    skipping += std::string(240 - skipping.size(), '\0');
    ConfigurationModelSet other;
    ASSERT_TRUE(readBlocks(other, blockHead(104, 1, 240) + bytes({1}) + skipping));
    EXPECT_EQ(other.madis.at(0).option5.value(), 0x55);
    // The value starts at byte 3, and 3 + 250 passes the entry's 240 bytes.
    std::string overlong = bytes({1, 4, 250});
    overlong += std::string(240 - overlong.size(), '\0');
    EXPECT_FALSE(readBlocks(other, blockHead(104, 1, 240) + bytes({1}) + overlong));
}

} // namespace
} // namespace Tessel::File
