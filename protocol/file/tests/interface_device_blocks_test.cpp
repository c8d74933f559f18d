/*
 * Checks the records of DIMs, crosspoint forces and inhibits, tallies and some small devices.
 * Where a plain and an expanded form exist, the tests show the limit of the plain bitmap and how
 * reading treats what the set already holds: the plain DIM form merges, the expanded one replaces.
 * Entries are built by hand and compared byte for byte.
 */
#include "protocol/file/interface_device_blocks.h"
#include "protocol/file/tests/file_test_support.h"

#include <gtest/gtest.h>

namespace Tessel::File {
namespace {

using Model::ConfigurationModelSet;
using namespace Testing;

// Puts bit n into byte n / 8 at position n % 8, lowest first, so 1023 is the top bit of byte 127.
// Each bit must be below length x 8, as nothing grows the string.
std::string bitmapWith(std::size_t length, std::initializer_list<std::size_t> bits) {
    std::string out(length, '\0');
    for (const std::size_t bit : bits) out[bit / 8] = static_cast<char>(out[bit / 8] | (1 << (bit % 8)));
    return out;
}

TEST(DIMBlock, PlainEntryKeepsKnownMembers) {
    const std::string block =
        blockHead(1, 1, 142) + bytes({1}) + bitmapWith(128, {5, 1023}) + "AB      " + bytes({0, 9, 0, 0, 0, 0});
    ConfigurationModelSet set;
    dimRecord(set.dims, 0).members.edit()[3] = true;
    ASSERT_TRUE(readBlocks(set, block));
    const Model::DIMModel& dim = set.dims.at(0);
    EXPECT_TRUE(dim.members.value().at(3)); // not in the file, kept
    EXPECT_TRUE(dim.members.value().at(5));
    // A clear bit is stored as false for a member the set did not know, but does not overwrite a
    // known one. That is why member 3 stays true and the map holds all 1024.
    EXPECT_FALSE(dim.members.value().at(6));
    EXPECT_EQ(dim.members.value().size(), 1024u);
    EXPECT_EQ(dim.name.value(), "AB");
    EXPECT_EQ(dim.volume.value(), 9);

    // Member 3 survived the reading and would be written as a set bit the original lacks.
    set.dims.at(0).members.edit()[3] = false;
    set.dims.at(0).members.edit()[2000] = true; // beyond the plain bitmap: not written
    EXPECT_EQ(hex(writeBlock(set, 1)), hex(block));
    set.dims.at(0).name = "TENLETTERS";
    EXPECT_EQ(writeBlock(set, 1).substr(11 + 128, 8), "TENLETTE");
}

TEST(DIMBlockExpanded, ReplacesMembersAndHoldsTheVolumeToTheLevels) {
    ConfigurationModelSet set;
    dimRecord(set.dims, 0).members = std::map<std::uint16_t, bool>{{2399, true}, {3, false}};
    set.dims.at(0).volume = 255;
    set.dims.at(0).name = "D";
    const std::string out = writeBlock(set, 141);
    // 332 = 2 bytes of volume, 8 of name, 22 zeros and 300 of bitmap, enough for 2400 members.
    EXPECT_EQ(hex(out.substr(0, 11 + 32)),
              hex(blockHead(141, 1, 332) + bytes({1}) + bytes({0, 0xFF}) + "D       " + std::string(22, '\0')));
    EXPECT_EQ(hex(out.substr(11 + 32)), hex(bitmapWith(300, {2399})));

    struct Case {
        std::uint16_t minimum, maximum, volume;
    } const cases[] = {{0, 255, 255}, {7, 26, 7}};
    // A volume of 255 fits 0 to 255 and is kept. For 7 to 26 it falls back to the minimum 7, not
    // to the nearer 26.
    for (const Case& c : cases) {
        ConfigurationModelSet read;
        read.configuration.minimumDimLevel = c.minimum;
        read.configuration.maximumDimLevel = c.maximum;
        dimRecord(read.dims, 0).members.edit()[5000] = true;
        ASSERT_TRUE(readBlocks(read, out));
        EXPECT_EQ(read.dims.at(0).volume.value(), c.volume);
        // Member 5000 is gone, because the expanded bitmap replaces the whole map.
        EXPECT_EQ(read.dims.at(0).members.value().size(), 2400u);
        EXPECT_TRUE(read.dims.at(0).members.value().at(2399));
    }
}

TEST(XPTFIBlocks, PlainAndExpandedBitmaps) {
    ConfigurationModelSet set;
    auto& fi = set.xptfis.try_emplace(0, 0).first->second;
    fi.forces.set(1);
    fi.forces.set(1199);
    fi.inhibits.set(1023);
    // Port 1199 lies past the 128 bytes of the plain bitmap and is left out.
    const std::string plain = writeBlock(set, 9);
    EXPECT_EQ(hex(plain), hex(blockHead(9, 1, 260) + bytes({1}) + bitmapWith(128, {1}) + bitmapWith(128, {1023}) +
                              std::string(4, '\0')));

    // The port count sets the bitmap length: 1200 / 8 = 150 bytes, so 4 + 2 x 150 = 304.
    set.configuration.portCount = 1200;
    const std::string expanded = writeBlock(set, 144);
    EXPECT_EQ(hex(expanded), hex(blockHead(144, 1, 304) + bytes({1}) + std::string(4, '\0') +
                                 bitmapWith(150, {1, 1199}) + bitmapWith(150, {1023})));
    ConfigurationModelSet read;
    ASSERT_TRUE(readBlocks(read, expanded));
    EXPECT_TRUE(read.xptfis.at(0).forces.test(1199));
    EXPECT_EQ(read.xptfis.at(0).forces.count(), 2u);

    // A plain entry leaves the bits beyond port 1023 alone.
    read.xptfis.at(0).inhibits.set(2000);
    ASSERT_TRUE(readBlocks(read, plain));
    EXPECT_TRUE(read.xptfis.at(0).inhibits.test(2000));

    set.configuration.portCount = 2401;
    EXPECT_EQ(writeBlock(set, 144), "");
}

TEST(EnhancedTallyBlock, VariantPartFollowsTheKind) {
    const std::string name = bytes({0, 'T', 0, 'A', 0, 'L', 0, 'Y'}) + [] {
        std::string blanks;
        for (int i = 0; i < 12; ++i) blanks += bytes({0, 0x20});
        return blanks;
    }();
    // The variant part takes 26 bytes: 17 single ones, a code of four 16-bit units and one more.
    // With 32 bytes of name, 2 before it and 3 after it, the entry has 63.
    const std::string kind1 = bytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 0x11}) +
                              bytes({0, 'C', 0, 'D', 0, 0, 0, 0}) + bytes({0x22});
    const std::string block = blockHead(111, 2, 63) + bytes({0x03}) + name + bytes({0xA1, 1}) + kind1 +
                              bytes({0xB1, 0xB2, 0xB3}) + name + bytes({0xA2, 7}) + bytes({9, 9}) +
                              std::string(24, '\x09') + bytes({0xC1, 0xC2, 0xC3});
    ConfigurationModelSet set;
    ASSERT_TRUE(readBlocks(set, block));
    const Model::TallyModel& first = set.tallies.at(0);
    EXPECT_EQ(first.name.value(), "TALY");
    EXPECT_EQ(first.code.value(), "CD");
    EXPECT_EQ(first.wordD.value(), 0x0D0E0F10u);
    const Model::TallyModel& second = set.tallies.at(1);
    EXPECT_EQ(second.kind.value(), 7);
    EXPECT_FALSE(second.byteG.isSet());
    // The bytes after the variant part are read for every kind, so they must stay at the same
    // offset.
    EXPECT_EQ(second.valueD.value(), 0xC3);

    const std::string out = writeBlock(set, 111);
    EXPECT_EQ(hex(out.substr(0, 11 + 63)), hex(block.substr(0, 11 + 63)));
    // Kind 7 has no variant values in the model, so its 26 bytes come back as zeros and not as the
    // 0x09 that were read.
    EXPECT_EQ(hex(out.substr(11 + 63 + 34, 26)), hex(std::string(26, '\0')));
}

TEST(DeviceRecordBlocks, SmallRecordsRoundTrip) {
    struct Case {
        std::uint16_t type;
        std::string entry;
    } const cases[] = {
        {0, bytes({0, 0, 0, 5, 0x12, 0x34, 0, 0, 0, 0})},
        {90, bytes({1, 0xDE, 0xAD, 0xBE, 0xEF, 0, 0, 0})},
        {91, bytes({0x01, 0x02, 0, 0, 0, 0, 0, 0})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const std::string block =
            blockHead(c.type, 1, static_cast<std::uint16_t>(c.entry.size())) + bytes({1}) + c.entry;
        ConfigurationModelSet set;
        ASSERT_TRUE(readBlocks(set, block));
        EXPECT_EQ(hex(writeBlock(set, c.type)), hex(block));
    }
    ConfigurationModelSet set;
    ASSERT_TRUE(readBlocks(set, blockHead(0, 1, 10) + bytes({1}) + cases[0].entry));
    // Numbers in the file are one higher than in the model: 5 becomes 4, and 0 wraps to 0xFFFF.
    EXPECT_EQ(set.digitalInputs.at(0).firstNumber.value(), 0xFFFF);
    EXPECT_EQ(set.digitalInputs.at(0).secondNumber.value(), 4);
    EXPECT_EQ(Model::PGMListenSourceModel(3).source.value(), 0xFFFF);
}

} // namespace
} // namespace Tessel::File
