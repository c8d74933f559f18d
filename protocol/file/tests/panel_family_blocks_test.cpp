#include "protocol/file/panel_family_blocks.h"
#include "protocol/file/tests/file_test_support.h"

#include <gtest/gtest.h>

namespace Tessel::File {
namespace {

using Model::ConfigurationModelSet;
using namespace Testing;

/// One Gessa32 page of the file: n key references, the restriction bitmap,
/// the page lock and a zero byte.
std::string page(std::size_t keys, std::string firstKey = bytes({0xFF, 0, 1, 0}), int lock = 0,
                 std::string restriction = "") {
    std::string out = firstKey;
    for (std::size_t k = 1; k < keys; ++k) out += bytes({0xFF, 0, 1, 0});
    out += restriction.empty() ? std::string((keys + 7) / 8, '\0') : restriction;
    return out + bytes({lock, 0});
}

TEST(Gessa32Block, EntryLayoutAndPageMap) {
    std::string entry = bytes({8, 8, 4, 16}) + bytes({0, 9, 7, 255}) + bytes({1, 2, 3, 254});
    entry += page(16, bytes({2, 0, 5, 1}), 2, bytes({0x01, 0x80}));
    for (int p = 1; p < 16; ++p) entry += page(16);
    entry += std::string(8, '\0');
    ASSERT_EQ(entry.size(), 1108u);
    const std::string block = blockHead(89, 1, 1108) + bytes({1}) + entry;
    ConfigurationModelSet set;
    ASSERT_TRUE(readBlocks(set, block));
    const Model::Gessa32Model& panel = set.gessa32s.at(0);
    EXPECT_EQ(panel.pageMap[1].mode1.value(), 255); // 9: no such page
    EXPECT_EQ(panel.pageMap[2].mode1.value(), 7);
    EXPECT_EQ(panel.pageMap[3].mode2.value(), 255);
    const auto& first = panel.modeBlocks[0][0];
    EXPECT_EQ(first.keys[0].selector, 2);
    EXPECT_EQ(first.keys[0].number, 4);
    EXPECT_EQ(first.keys[0].code, 1);
    EXPECT_EQ(first.restrictMask.value(), 0x8001u);
    EXPECT_EQ(first.pageLock.value(), 1); // a lock of 2 reads back as 1

    std::string expected = block;
    expected[11 + 5] = static_cast<char>(255);
    expected[11 + 11] = static_cast<char>(255);
    expected[11 + 12 + 64 + 2] = 1;
    EXPECT_EQ(hex(writeBlock(set, 89)), hex(expected));
}

TEST(Gessa32Block, LargerPanelsAreReadBySkipping) {
    // Ten pages of 20 keys in mode 1, none in mode 2: pages 8 and 9 and keys
    // 16 to 19 are skipped, and the next block is still found.
    std::string entry = bytes({10, 0, 2, 20}) + bytes({0, 1}) + bytes({1, 0});
    for (int p = 0; p < 10; ++p) entry += page(20, bytes({0, 0, static_cast<int>(p + 1), 0}));
    entry += std::string(8, '\0');
    ConfigurationModelSet set;
    ASSERT_TRUE(readBlocks(set, blockHead(89, 1, static_cast<std::uint16_t>(entry.size())) + bytes({1}) + entry +
                                    blockHead(89, 0, 0)));
    EXPECT_EQ(set.gessa32s.at(0).modeBlocks[0][7].keys[0].number, 7);
    EXPECT_FALSE(set.gessa32s.at(0).pageMap[2].mode1.isSet());

    // Counts that do not fit the entry, or more slots than the panel has, are refused.
    const std::string tooMany = bytes({255, 255, 4, 255}) + std::string(1104, '\0');
    EXPECT_FALSE(readBlocks(set, blockHead(89, 1, 1108) + bytes({1}) + tooMany));
    const std::string slots = bytes({8, 8, 5, 16}) + std::string(1104, '\0');
    EXPECT_FALSE(readBlocks(set, blockHead(89, 1, 1108) + bytes({1}) + slots));
}

TEST(Tramsel32Block, FewerSlotsReadAsNoPage) {
    std::string entry = bytes({8, 8, 2, 16}) + bytes({1, 2}) + bytes({3, 4});
    for (int p = 0; p < 16; ++p) entry += page(16);
    entry += std::string(1108 - entry.size(), '\0');
    ConfigurationModelSet set;
    ASSERT_TRUE(readBlocks(set, blockHead(79, 1, 1108) + bytes({1}) + entry));
    const auto& map = set.tramsel32s.at(0).pageMap;
    EXPECT_EQ(map[1].mode2.value(), 4);
    EXPECT_EQ(map[2].mode1.value(), 255);
    EXPECT_TRUE(map[3].mode2.isSet());
}

TEST(Tramsel5032Block, EightKeysPerPage) {
    ConfigurationModelSet set;
    auto& panel = set.tramsel5032s.try_emplace(0, 0).first->second;
    panel.pageMap[7].mode2 = 31;
    panel.modeBlocks[1][31].keys[7] = {1, 3, 9, true};
    panel.modeBlocks[1][31].restrictMask = 0x81;
    const std::string out = writeBlock(set, 121);
    ASSERT_EQ(out.size(), 11u + 2268u);
    EXPECT_EQ(hex(out.substr(11, 4)), hex(bytes({32, 32, 8, 8})));
    const std::string lastPage = out.substr(11 + 2268 - 8 - 35, 35);
    EXPECT_EQ(hex(lastPage.substr(28)), hex(bytes({3, 0, 10, 1, 0x81, 0, 0})));

    std::string read = out;
    read[11 + 4 + 15] = 32; // a page-map byte beyond the 32 pages
    ConfigurationModelSet back;
    ASSERT_TRUE(readBlocks(back, read));
    EXPECT_EQ(back.tramsel5032s.at(0).pageMap[7].mode2.value(), 255);
    EXPECT_EQ(back.tramsel5032s.at(0).modeBlocks[1][31].keys[7].number, 9);
}

TEST(Tovin102Block, ValuesAreStoredLowByteFirstPlusOne) {
    ConfigurationModelSet set;
    auto& panel = set.tovin102s.try_emplace(0, 0).first->second;
    panel.modes[0].keys[0][0] = 0;
    panel.modes[0].keys[0][1] = 4;
    panel.modeRestriction = 0x05;
    const std::string out = writeBlock(set, 33);
    ASSERT_EQ(out.size(), 11u + 416u);
    EXPECT_EQ(hex(out.substr(11, 6)), hex(bytes({1, 0, 0x01, 0x00, 0x05, 0x00})));
    EXPECT_EQ(hex(out.substr(17, 2)), hex(bytes({0xFF, 0xFF})));
    EXPECT_EQ(static_cast<unsigned char>(out[11 + 412]), 0x05);

    ConfigurationModelSet read;
    read.tovin102s.try_emplace(0, 0).first->second.modeRestriction = 0xF0;
    ASSERT_TRUE(readBlocks(read, out));
    const auto& back = read.tovin102s.at(0);
    EXPECT_EQ(back.modes[0].keys[0][1].value(), 4);
    EXPECT_EQ(back.modes[0].keys[0][2].value(), 0xFFFF);
    EXPECT_EQ(back.modeRestriction.value(), 0xF5u);
}

TEST(Tramsel5032MappingBlock, PositionsMarkTheirPorts) {
    ConfigurationModelSet set;
    for (std::uint16_t p = 0; p < 8; ++p) set.ports.try_emplace(p, p);
    std::string entry = bytes({0, 8, 0, 8}) + bytes({0, 5});
    for (int i = 1; i < 64; ++i) entry += bytes({0xFF, 0xFF});
    entry += std::string(8, '\0');
    const std::string block = blockHead(120, 1, 140) + bytes({1}) + entry;
    ASSERT_TRUE(readBlocks(set, block));
    for (std::uint16_t p = 0; p < 8; ++p) {
        EXPECT_TRUE(set.ports.at(p).tramsel5032Table.isSet());
        EXPECT_EQ(set.ports.at(p).tramsel5032Table.value(), p == 5 ? 1 : 0) << p;
    }
    EXPECT_EQ(set.tramsel5032Map.portAt(0), 5);
    EXPECT_EQ(set.tramsel5032Map.portAt(1), 0xFFFF);
    EXPECT_EQ(hex(writeBlock(set, 120)), hex(block));

    ConfigurationModelSet fewPorts;
    fewPorts.ports.try_emplace(0, 0);
    EXPECT_FALSE(readBlocks(fewPorts, block));
}

} // namespace
} // namespace Tessel::File
