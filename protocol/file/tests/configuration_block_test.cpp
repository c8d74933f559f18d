/*
 * Checks the bytes of a type 84 block and the values read back from them. The tests start from one
 * sample set: writeBlock turns it into a block, whose offsets are compared, and the bytes are then
 * read into a second set, cut short or spoiled word by word. Offsets after 126 depend on the
 * numbers of frames, cards and capabilities, so a change to the sample moves them. A refused write
 * shows as an empty string, a refused read as false.
 */
#include "protocol/file/configuration_block.h"
#include "protocol/file/tests/file_test_support.h"

#include <gtest/gtest.h>

namespace Tessel::File {
namespace {

using Model::ConfigurationModelSet;
using namespace Testing;

constexpr std::size_t entryStart = 11; // block head and one bitmap byte

// Joins two bytes with the high one first, so 01 23 gives 0x0123. Both pass through unsigned char
// because char may be signed, and a byte such as 0xF0 would otherwise spread its sign over the
// result. The caller keeps offset + 1 inside the data.
std::uint16_t u16At(const std::string& data, std::size_t offset) {
    return static_cast<std::uint16_t>((static_cast<unsigned char>(data[offset]) << 8) |
                                      static_cast<unsigned char>(data[offset + 1]));
}

ConfigurationModelSet sample() {
    ConfigurationModelSet set;
    set.capabilities = Model::IntercomCapabilitiesModel(Model::IntercomCapabilitiesModel::Map{});
    // Naming the flags 0 to 189 even as false fixes the written count at 190 and the bitmap at
    // (190 + 7) / 8 = 24 bytes.
    for (std::int16_t i = 0; i < 190; ++i) set.capabilities.set(i, false);
    set.capabilities.set(77, true);
    set.capabilities.set(181, true);
    auto& config = set.configuration;
    config.portCount = 0x0123;
    config.interpanelDimCount = 5;
    config.alphaSize = 3;
    config.useInputAlphas = true;
    config.frameKindHollin = true;
    config.settingAB = 0x0B0B;
    config.panelsWithKeyLabelsCount = 2;
    config.keyLabelsPerPanelCount = 64;
    config.text1 = "one";
    config.settingAF = 0x0AF0;
    config.settingAH = 4;
    config.ringWiring = true;
    auto& table = config.frameTable;
    table.frameCount = 2;
    table.frames.emplace_back(0);
    table.frames.emplace_back(1);
    table.frames[0].portCount = 64;
    table.frames[1].portCount = 32;
    table.frames[1].allocationValue = 0x0A;
    table.frames[1].frameSetting = 7;
    table.cardCount = 10;
    table.cards[9].cardEnabled = true;
    return set;
}

TEST(ConfigurationBlock, EntryLayout) {
    ConfigurationModelSet set = sample();
    const std::string out = writeBlock(set, 84);
    // 546 + 6 x 2 frames + 2 x 10 cards + 24 bitmap bytes for 190 capabilities.
    ASSERT_EQ(hex(out.substr(0, 11)), hex(blockHead(84, 1, 602) + bytes({1})));
    ASSERT_EQ(out.size(), entryStart + 602);
    const std::string entry = out.substr(entryStart);
    EXPECT_EQ(u16At(entry, 6), 0x0123);   // portCount
    EXPECT_EQ(u16At(entry, 36), 5);       // interpanelDimCount
    EXPECT_EQ(u16At(entry, 48), 2);       // frame count
    EXPECT_EQ(u16At(entry, 68), 8);       // alpha size 3 as its byte count
    EXPECT_EQ(u16At(entry, 70), 0x0020);  // option word: input alphas; inverted tallies true
    EXPECT_EQ(u16At(entry, 116), 1);      // Hollin
    EXPECT_EQ(u16At(entry, 120), 0x0B0B); // settingAB
    // From here positions shift with the counts, so the offset walks over each part: 2 + 2 x 2
    // bytes for the frames, 2 + 10 x 2 for the cards, 2 + 24 for the capabilities.
    std::size_t at = 126;
    EXPECT_EQ(hex(entry.substr(at, 6)), hex(bytes({0, 2, 0, 64, 0, 32})));
    at += 6;
    EXPECT_EQ(u16At(entry, at), 10);
    EXPECT_EQ(u16At(entry, at + 2 + 18), 1); // card 9 enabled
    at += 22;
    EXPECT_EQ(u16At(entry, at), 190);
    const std::string bitmap = entry.substr(at + 2, 24);
    // 77 = 9 x 8 + 5 is bit 5 of byte 9; 181 = 22 x 8 + 5 would be the same bit of byte 22.
    EXPECT_EQ(static_cast<unsigned char>(bitmap[9]), 0x20);  // 77
    EXPECT_EQ(static_cast<unsigned char>(bitmap[22]), 0x00); // 181 never claimed
    at += 26;
    EXPECT_EQ(entry.substr(at, 128), "one" + std::string(125, '\0'));
    at += 3 * 128 + 2;
    // Appended part: frame table value, allocation values, frame settings,
    // option word 2, AD, AE, Brask, Tramsel-5032 count, AF (0 without the
    // capability), gains counts, Tarnel, AG, Dunbrae, Dunbrae-Brask, AH.
    const std::string appended = bytes({0, 0, 0, 0, 0, 0x0A, 0, 0, 0, 7, 0, 2,  0, 20, 0, 0, 0, 0,
                                        0, 8, 0, 0, 0, 0,    0, 0, 0, 0, 0, 10, 0, 0,  0, 0, 0, 4});
    // Also pins defaults: the sample leaves AD and AG unset, yet they are written as 20 and 10.
    EXPECT_EQ(hex(entry.substr(at)), hex(appended));

    // 173 is below 190, so the size stays the same. AF starts 20 bytes into the 36 appended ones,
    // which is 16 from the end.
    set.capabilities.set(173, true);
    EXPECT_EQ(u16At(writeBlock(set, 84), out.size() - 16), 0x0AF0);
}

TEST(ConfigurationBlock, RoundTripAndDerivedValues) {
    ConfigurationModelSet set = sample();
    const std::string out = writeBlock(set, 84);
    ConfigurationModelSet read;
    read.capabilities = Model::IntercomCapabilitiesModel(Model::IntercomCapabilitiesModel::Map{});
    ASSERT_TRUE(readBlocks(read, out));
    const auto& config = read.configuration;
    EXPECT_EQ(config.portCount.value(), 0x0123);
    EXPECT_EQ(config.alphaSize.value(), 3);
    EXPECT_TRUE(config.useInputAlphas.value());
    EXPECT_TRUE(config.generateIndefinitePartyLineTallies.value());
    EXPECT_TRUE(config.ringWiring.value());
    EXPECT_EQ(config.text1.value(), "one");
    EXPECT_EQ(config.settingAH.value(), 4);
    EXPECT_TRUE(config.keyLabelsActive.value());
    EXPECT_FALSE(config.remoteVolumesActive.value());
    ASSERT_EQ(config.frameTable.frames.size(), 2u);
    EXPECT_EQ(config.frameTable.frames[1].frameSetting, 7);
    EXPECT_TRUE(config.frameTable.cards[9].cardEnabled.value());
    EXPECT_TRUE(read.capabilities.supports(77));
    EXPECT_FALSE(read.capabilities.supports(181));
    // Bytes are compared, not models, since the sample holds values the writer drops, such as
    // capability 181 and AF.
    EXPECT_EQ(hex(writeBlock(read, 84)), hex(out));
}

TEST(ConfigurationBlock, OlderEntriesEndEarly) {
    ConfigurationModelSet set = sample();
    const std::string out = writeBlock(set, 84);
    const std::size_t appended = 602 - 36; // the appended part is 28 + 4 x 2 frames bytes
    struct Case {
        std::size_t keep;
        // The second length adds the frame table value, 8 bytes for two frames and option word 2,
        // so it stops just before AD.
        bool hasWord2, hasAD;
    } const cases[] = {{appended, false, false}, {appended + 2 + 8 + 2, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keep);
        const std::string block =
            blockHead(84, 1, static_cast<std::uint16_t>(c.keep)) + bytes({1}) + out.substr(entryStart, c.keep);
        ConfigurationModelSet read;
        ASSERT_TRUE(readBlocks(read, block));
        EXPECT_EQ(read.configuration.ringWiring.value(), c.hasWord2);
        // Without the word ring wiring reads as false, not as unset; AD and AH do stay unset.
        EXPECT_TRUE(read.configuration.ringWiring.isSet() && read.configuration.enableUnicodeAlphas.isSet());
        EXPECT_EQ(read.configuration.settingAD.isSet(), c.hasAD);
        EXPECT_FALSE(read.configuration.settingAH.isSet());
        EXPECT_FALSE(read.configuration.frameKindBrask.isSet());
    }
}

TEST(ConfigurationBlock, OptionWordAndAlphaSizeMapping) {
    Model::IntercomConfigurationModel config;
    // The tally bits are stored inverted, so a clear bit turns them on, while testAudio follows
    // its bit. The two extreme words check both senses.
    ConfigurationBlock::readOptionWord(config, 0x0000);
    EXPECT_TRUE(config.generateTalliesForInUseTrunkAssignments.value());
    EXPECT_TRUE(config.generateTalliesForOffHookTIFAssignments.value());
    EXPECT_FALSE(config.testAudio.value());
    EXPECT_EQ(ConfigurationBlock::optionWord(config), 0x0000);
    ConfigurationBlock::readOptionWord(config, 0xFFFF);
    EXPECT_FALSE(config.generateIndefinitePartyLineTallies.value());
    EXPECT_TRUE(config.forceAutonomousModeWhenNoAudioLinksUp.value());
    EXPECT_EQ(ConfigurationBlock::optionWord(config), 0xFFFF);

    ConfigurationModelSet set = sample();
    std::string out = writeBlock(set, 84);
    // Low byte of the alpha size word at 68. A byte count of 10 reads as 255 and does not make the
    // block fail.
    out[entryStart + 69] = 10;
    ConfigurationModelSet read;
    ASSERT_TRUE(readBlocks(read, out));
    EXPECT_EQ(read.configuration.alphaSize.value(), 255);
}

TEST(ConfigurationBlock, FrameAndCardCountsAreBounded) {
    ConfigurationModelSet set = sample();
    const std::string out = writeBlock(set, 84);
    // The offsets are the count words of the frames, the cards and the capabilities (126 + 28 =
    // 154). Each case spoils one of them in a fresh copy.
    struct Case {
        std::size_t offset;
        std::uint16_t value;
    } const cases[] = {{126, 256}, {126 + 6, 171}, {126 + 28, 0xFFFF}};
    for (const Case& c : cases) {
        std::string bad = out;
        bad[entryStart + c.offset] = static_cast<char>(c.value >> 8);
        bad[entryStart + c.offset + 1] = static_cast<char>(c.value & 0xFF);
        ConfigurationModelSet read;
        EXPECT_FALSE(readBlocks(read, bad)) << c.offset;
        EXPECT_LE(read.configuration.frameTable.frames.size(), 256u);
    }
    set.configuration.frameTable.cardCount = 171;
    EXPECT_EQ(writeBlock(set, 84), "");
    // Back to a valid count, so that the next refusal can only come from the frames.
    set.configuration.frameTable.cardCount = 10;
    set.configuration.frameTable.frameCount = 3; // more than the frame list
    EXPECT_EQ(writeBlock(set, 84), "");
}

TEST(ConfigurationBlock, ShortCapabilityListReadsAsUnsupported) {
    ConfigurationModelSet set = sample();
    set.capabilities = Model::IntercomCapabilitiesModel(Model::IntercomCapabilitiesModel::Map{{0, true}});
    const std::string out = writeBlock(set, 84);
    ConfigurationModelSet read{};
    read.capabilities = Model::IntercomCapabilitiesModel(Model::IntercomCapabilitiesModel::Map{});
    ASSERT_TRUE(readBlocks(read, out));
    // True in the round trip with the same configuration; only the capability list differs here.
    EXPECT_FALSE(read.configuration.keyLabelsActive.value());
    EXPECT_EQ(read.capabilities.flags().size(), 1u);
}

} // namespace
} // namespace Tessel::File
