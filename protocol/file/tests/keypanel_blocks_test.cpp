/*
 * Checks the blocks that carry keypanel data of ports: key assignments, panel types, labels,
 * screensaver text and passwords. The key assignment entry has no fixed size; five dimensions in
 * the configuration decide it, so setDimensions must run before such a block is written. Helpers
 * build ports and level records, and expected entries are spelled out as bytes. Other tests cover
 * an older entry form, dimensions too large for their entry and defaults for missing data.
 */
#include "protocol/file/keypanel_blocks.h"
#include "protocol/file/tests/file_test_support.h"

#include <gtest/gtest.h>

#include <sstream>

namespace Tessel::File {
namespace {

using Model::ConfigurationModelSet;
using Model::PortModel;
using namespace Testing;

// Takes the numbers in the order in which they lead a type 39 entry: pages, keypanels, talk
// levels, listen levels, keys.
void setDimensions(ConfigurationModelSet& set, int pages, int keypanels, int talk, int listen, int keys) {
    auto& config = set.configuration;
    config.setupPagesPerPort = static_cast<std::uint16_t>(pages);
    config.keypanelsPerPort = static_cast<std::uint16_t>(keypanels);
    config.talkLevelCount = static_cast<std::uint16_t>(talk);
    config.listenLevelCount = static_cast<std::uint16_t>(listen);
    config.keysPerPort = static_cast<std::uint16_t>(keys);
}

Model::KeyLevelRecord level(std::uint32_t direction, std::uint8_t lvl, std::uint8_t type, std::uint16_t index,
                            std::uint8_t matrix) {
    Model::KeyLevelRecord record(direction, lvl);
    record.functionType = type;
    record.functionIndex = index;
    record.matrixIndex = matrix;
    return record;
}

TEST(ExtendedKeypanelBlock, EntrySizeFollowsTheDimensions) {
    using D = ExtendedKeypanelBlock::Dimensions;
    // 5 dimension bytes, 4 x (2 + 1) x 16 levels of 4 bytes = 768, for each page four key bitmaps
    // of 2 bytes and a 2-byte page flag = 40, 2 for each keypanel = 8, and 8 at the end: 829.
    EXPECT_EQ((D{4, 4, 2, 1, 16}.entryBytes()), 829u);
    EXPECT_EQ((D{8, 8, 4, 2, 32}.entryBytes()), 6317u);
}

TEST(ExtendedKeypanelBlock, SmallEntryLayout) {
    ConfigurationModelSet set;
    setDimensions(set, 1, 1, 1, 1, 2);
    PortModel& p = port(set, 0);
    Model::KeyModel& key1 = p.pages[0].keyOrCreate(1);
    // Added before the talk level on purpose: the entry puts talk first whatever the order in the
    // model.
    key1.levels.push_back(level(1, 0, 2, 4, 0)); // listen to IFB 4
    key1.levels.push_back(level(0, 0, 0, 9, 1)); // talk to port 9 of matrix 1
    key1.talkRestricted = 1;
    key1.listenLatchDisabled = 1;
    p.pages[0].pageFlag = 3;
    p.keypanels[0].software = 0x21;
    p.pollDelay = 0x0102;
    p.keyLabels = 1;
    p.online = 1;
    p.remoteVolumeEnable = 1;
    p.panelWordLow = 0xABC;
    p.panelWordHigh = 0x5;
    // A level is function type, index plus one in two bytes, and matrix. Port 9 of matrix 1
    // becomes 0, 0, 10, 1, and IFB 4 becomes 2, 0, 5, 0. Key 0 has no level and is written as type
    // 0xFF with index 0, hence 0xFF, 0, 1, 0. In the bitmaps after the levels key 1 is bit 1, so
    // 0x02. The last word joins 0x5 and 0xABC to 0x5ABC.
    const std::string entry = bytes({1, 1, 1, 1, 2}) + bytes({0xFF, 0, 1, 0, /* key 1 */ 0, 0, 10, 1}) + // talk
                              bytes({0xFF, 0, 1, 0, /* key 1 */ 2, 0, 5, 0}) +                           // listen
                              bytes({0x02, 0x00, 0x00, 0x02}) + bytes({3, 0}) + // flags, page flag
                              bytes({0, 0x21}) + bytes({1, 2, 0, 0}) + bytes({0xA0, 0x02}) + bytes({0x5A, 0xBC});
    const std::string block = blockHead(39, 1, 37) + bytes({1}) + entry;
    EXPECT_EQ(hex(writeBlock(set, 39)), hex(block));

    ConfigurationModelSet read;
    ASSERT_TRUE(readBlocks(read, block));
    const PortModel& r = read.ports.at(0);
    const Model::KeyModel& readKey = r.pages.at(0).keys.at(1);
    ASSERT_EQ(readKey.levels.size(), 2u);
    EXPECT_EQ(readKey.levels[0], level(0, 0, 0, 9, 1));
    EXPECT_EQ(r.keyLabels.value(), 1);
    EXPECT_FALSE(r.online.isSet()); // written only
    EXPECT_EQ(r.panelWordLow.value(), 0xABC);
    EXPECT_EQ(read.configuration.keysPerPort.value(), 2);
    // Leaves out the last 13 bytes, among them the word with the online flag, which is written but
    // not read back.
    EXPECT_EQ(hex(writeBlock(read, 39).substr(0, 11 + 37 - 13)), hex(block.substr(0, 11 + 37 - 13)));

    // Reading the same entry again replaces the levels instead of adding duplicates.
    ASSERT_TRUE(readBlocks(read, block));
    EXPECT_EQ(read.ports.at(0).pages.at(0).keys.at(1).levels.size(), 2u);
}

TEST(ExtendedKeypanelBlock, OlderFormWithoutDimensions) {
    ConfigurationModelSet set;
    setDimensions(set, 4, 4, 2, 1, 16);
    port(set, 3).pages[2].keyOrCreate(15).levels.push_back(level(0, 1, 1, 7, 0));
    const std::string current = writeBlock(set, 39);
    ASSERT_EQ(current.size(), 10u + 1u + 829u);
    // The older form: the same entry without its five leading bytes.
    const std::string older = blockHead(39, 4, 824) + bytes({0x08}) + current.substr(16);
    ConfigurationModelSet read;
    ASSERT_TRUE(readBlocks(read, older));
    EXPECT_FALSE(read.configuration.keypanelsPerPort.isSet()); // assumed, not stored
    EXPECT_EQ(read.ports.at(3).pages.at(2).keys.at(15).levels.at(1), level(0, 1, 1, 7, 0));
    // Reading left the dimensions unset, so they are supplied for the written entry to have the
    // same size again.
    setDimensions(read, 4, 4, 2, 1, 16);
    EXPECT_EQ(hex(writeBlock(read, 39)), hex(current));
}

TEST(ExtendedKeypanelBlock, DimensionsBeyondTheEntryAreRefused) {
    ConfigurationModelSet read;
    const std::string entry = bytes({255, 255, 255, 255, 255}) + std::string(32, '\0');
    // These dimensions ask for over 132 million bytes of levels against 37 in the entry. They must
    // be checked before a port is created.
    EXPECT_FALSE(readBlocks(read, blockHead(39, 1, 37) + bytes({1}) + entry));
    EXPECT_TRUE(read.ports.empty());
}

TEST(KeypanelConfigurationBlock, MissingKeypanelsAndDefaultView) {
    ConfigurationModelSet set;
    PortModel& p = port(set, 0);
    p.keypanels[0].configuredType = 7;
    p.keypanels[0].detectedType = 8;
    p.keypanels[1].configuredType = 0x105;
    p.displayOptions = 1;
    // This form has four one-byte types. 0x105 loses its high byte and becomes 5, and the two
    // missing keypanels are written as 1.
    EXPECT_EQ(hex(writeBlock(set, 40)),
              hex(blockHead(40, 1, 16) + bytes({1}) + bytes({7, 0x05, 1, 1, 0, 0, 8, 0, 0, 0, 0, 0, 1, 0, 0, 0})));
    // The extended form has eight two-byte types, so 0x105 survives, and missing keypanels are 0
    // here. 16 + 16 + 8 = 40 bytes.
    const std::string extended = writeBlock(set, 108);
    EXPECT_EQ(hex(extended), hex(blockHead(108, 1, 40) + bytes({1}) + bytes({0, 7, 1, 5}) + std::string(12, '\0') +
                                 bytes({0, 8}) + std::string(14, '\0') + bytes({1}) + std::string(7, '\0')));
    ConfigurationModelSet read;
    ASSERT_TRUE(readBlocks(read, extended));
    EXPECT_EQ(read.ports.at(0).keypanels.at(1).configuredType.value(), 0x105);
    EXPECT_EQ(read.ports.at(0).keypanels.size(), 8u);
    EXPECT_EQ(read.ports.at(0).displayOptions.value(), 1u);
}

TEST(KeylabelBlock, NarrowAndWideLabels) {
    ConfigurationModelSet set;
    PortModel& p = port(set, 7);
    p.keyLabels = 1;
    // Creates all 64 keys, 16 on each of 4 pages; only the three labelled below get a record.
    for (int k = 0; k < 64; ++k) p.pages[k / 16].keyOrCreate(static_cast<std::uint8_t>(k % 16));
    p.pages[0].keys[2].label = "Ab";
    p.pages[1].keys[0].label = "\xC3\xA9t\xC3\xA9"; // "été"
    p.pages[3].keys[15].label = "\xE4\xB8\xAD"
                                "x"; // CJK character, then x
    BlockDescriptor narrow;
    narrow.blockType = 80;
    // A label block holds one port, and the descriptor names it for writing. On reading the port
    // number comes from the entry.
    narrow.portIndex = 7;
    const std::string out = writeBlock(set, narrow);
    // Port 7 is stored as 8, followed by the number of labels. A record is page, key and 8
    // blank-padded characters, so 4 + 3 x 10 = 34. Each character takes one Latin-1 byte, and one
    // outside that range turns into a question mark.
    const std::string expected = blockHead(80, 1, 34) + bytes({1}) + bytes({0, 8, 0, 3}) + bytes({0, 2}) + "Ab      " +
                                 bytes({1, 0}) + "\xE9t\xE9     " + bytes({3, 15}) + "?x      ";
    EXPECT_EQ(hex(out), hex(expected));

    ConfigurationModelSet read;
    ASSERT_TRUE(readBlocks(read, out));
    EXPECT_EQ(read.ports.at(7).pages.at(1).keys.at(0).label.value(), "\xC3\xA9t\xC3\xA9");

    BlockDescriptor wide = narrow;
    wide.blockType = 81;
    const std::string wideOut = writeBlock(set, wide);
    // The wide form uses 8 units of two bytes, low byte first: 4 + 3 x 18 = 58. It is padded with
    // U+3000, the ideographic space, and keeps the character the narrow form lost.
    ASSERT_EQ(wideOut.size(), 10u + 1u + 58u);
    EXPECT_EQ(hex(wideOut.substr(11 + 4, 18)),
              hex(bytes({0, 2, 'A', 0, 'b', 0}) + bytes({0, 0x30, 0, 0x30, 0, 0x30, 0, 0x30, 0, 0x30, 0, 0x30})));
    ConfigurationModelSet wideRead;
    ASSERT_TRUE(readBlocks(wideRead, wideOut));
    EXPECT_EQ(wideRead.ports.at(7).pages.at(3).keys.at(15).label.value(), "\xE4\xB8\xAD"
                                                                          "x");

    std::ostringstream text;
    createBlock(narrow)->print(text);
    EXPECT_EQ(text.str(), "{ ID=Key Labels, PortIndex=7 }");
}

TEST(KeypanelScreensaverBlock, DefaultLinesAndExtraLines) {
    struct Case {
        std::int16_t capability;
        bool hollin, fenwray;
        std::string line1;
    } const cases[] = {
        {-1, false, false, "  KWEB"},         {43, false, false, " KWEB-CS"},   {177, true, false, "   TARNEL"},
        {-1, true, false, "HOLLIN"},          {96, false, true, "FENWRAY-III"}, {-1, false, true, "FENWRAY"},
        {127, false, true, "FENWRAY-III LE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line1);
        ConfigurationModelSet set;
        // -1 stands for no capability. Where a capability and a frame kind are both given, the
        // capability changes the line the frame kind alone would yield.
        if (c.capability >= 0) set.capabilities.set(c.capability, true);
        set.configuration.frameKindHollin = c.hollin;
        set.configuration.frameKindFenwray3 = c.fenwray;
        set.keypanelScreensaver.lines[0] = "only line 1"; // one line alone is not used
        const std::string out = writeBlock(set, 45);
        // Two lines of 40 characters: 2 + 2 x 40 + 2 = 84. The second default line is the same in
        // all cases.
        const std::string expected = blockHead(45, 1, 84) + bytes({1}) + bytes({2, 40}) + c.line1 +
                                     std::string(40 - c.line1.size(), ' ') + "Intercom" + std::string(32, ' ') +
                                     bytes({0, 0});
        EXPECT_EQ(hex(out), hex(expected));
    }

    // Three lines: the third is passed over and the next block still read.
    const std::string entry = bytes({3, 20}) + "FIRST" + std::string(15, ' ') + "SECOND" + std::string(14, ' ') +
                              "THIRD" + std::string(15, ' ') + std::string(22, '\0');
    ConfigurationModelSet set;
    // 2 + 3 x 20 + 22 = 84, so the rest of the entry must be skipped for the empty block behind it
    // to be found.
    ASSERT_TRUE(readBlocks(set, blockHead(45, 1, 84) + bytes({1}) + entry + blockHead(46, 0, 34)));
    EXPECT_EQ(set.keypanelScreensaver.lines[0].value(), "FIRST");
    EXPECT_EQ(set.keypanelScreensaver.lines[1].value(), "SECOND");
}

TEST(KeypanelPasswordBlock, NulPaddedPasswords) {
    ConfigurationModelSet set;
    set.keypanelPasswords.try_emplace(1, 1).first->second.password = "abc";
    const std::string out = writeBlock(set, 46);
    // Password 1 needs a count of 2, but entry 0 is absent: its bit is clear, it takes no bytes,
    // and reading creates no record for it.
    const std::string expected = blockHead(46, 2, 34) + bytes({0x02}) + "abc" + std::string(31, '\0');
    EXPECT_EQ(hex(out), hex(expected));
    ConfigurationModelSet read;
    ASSERT_TRUE(readBlocks(read, out));
    EXPECT_EQ(read.keypanelPasswords.at(1).password.value(), "abc");
    EXPECT_FALSE(read.keypanelPasswords.contains(0));
}

} // namespace
} // namespace Tessel::File
