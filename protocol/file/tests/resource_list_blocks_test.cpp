/*
 * Writes small models as single resource blocks, compares the bytes with blocks put together by
 * hand, and reads blocks back into other models to see what survives. A block is a ten-byte head
 * (type, entry count and entry length), a presence bitmap with one bit per index, and then the
 * entries that are present. Flags come from the function, lists and tallies from the resource
 * record, which is why a test usually sets up both.
 */
#include "protocol/file/resource_list_blocks.h"
#include "protocol/file/tests/file_test_support.h"

#include <gtest/gtest.h>

namespace Tessel::File {
namespace {

using Model::ConfigurationModelSet;
using namespace Testing;

// Function types are numbered apart from block types: party lines are function type 1 but travel
// in block 6 or 142.
constexpr std::uint8_t partyLineType = 1;
constexpr std::uint8_t ifbType = 2;
constexpr std::uint8_t specialListType = 3;
constexpr std::uint8_t assignmentGroupType = 13;
constexpr std::uint8_t ifbSpecialListType = 14;

// Bits count from the lowest bit of the first byte, so bit 9 sets 0x02 in byte 1. A bit must be
// below bytesLong * 8, as the index is not checked.
std::string bitmapWith(std::size_t bytesLong, std::initializer_list<std::size_t> bits) {
    std::string out(bytesLong, '\0');
    for (const std::size_t bit : bits) out[bit / 8] = static_cast<char>(out[bit / 8] | (1 << (bit % 8)));
    return out;
}

TEST(PartyLineBlock, PlainEntryLayoutAndReading) {
    ConfigurationModelSet set;
    Model::FunctionModel& function = Testing::function(set, partyLineType, 0);
    function.latchDisable() = true;
    // Scroll flags are stored inverted, as inhibit bits: false here gives 0x01, while the trunk
    // scroll set to true adds nothing. Latch disable is stored as it is, in 0x10, which makes the
    // flag byte 0x11.
    function.localScroll() = false;
    function.trunkScroll() = true;
    Model::PartyLineModel& line = set.partyLines.try_emplace(0, 0).first->second;
    line.members.update(3, [](auto& m) { m.talk = 1; });
    line.members.update(9, [](auto& m) { m.listen = 1; });
    line.members.update(1500, [](auto& m) { m.talk = 1; }); // beyond the plain bitmap
    line.trunkTally = 1;
    // The 261 bytes are 1 of flags, 128 each for talk and listen, and 4 of tallies, with the trunk
    // tally as 0x02. Port 1500 is left out without failing the write.
    const std::string expected = blockHead(6, 1, 261) + bytes({1}) + bytes({0x11}) + bitmapWith(128, {3}) +
                                 bitmapWith(128, {9}) + bytes({0x02, 0, 0, 0});
    const std::string out = writeBlock(set, 6);
    EXPECT_EQ(hex(out), hex(expected));

    // Reading keeps an existing member and adds every other port.
    ConfigurationModelSet read;
    Model::PartyLineModel& existing = read.partyLines.try_emplace(0, 0).first->second;
    existing.members.update(7, [](auto& m) { m.keyTalk = 1; });
    ASSERT_TRUE(readBlocks(read, out));
    const auto& members = read.partyLines.at(0).members;
    EXPECT_EQ(members.size(), 1024u);
    // Port 7 was in the model before the read and is left as it was, so its talk stays unset
    // although the block holds a 0 bit for it.
    EXPECT_FALSE(members.at(7).talk.isSet());
    EXPECT_TRUE(members.at(7).keyTalk.isSet());
    EXPECT_EQ(members.at(3).member.value(), 1);
    EXPECT_EQ(members.at(9).listen.value(), 1);
    const Model::PartyLineMember& idle = members.at(100);
    EXPECT_TRUE(idle.member.isSet() && idle.talk.isSet() && idle.listen.isSet());
    EXPECT_EQ(idle.member.value() + idle.talk.value() + idle.listen.value(), 0);
    const Model::FunctionModel& readFunction = functions(read, partyLineType).at(0);
    EXPECT_TRUE(readFunction.latchDisable().value());
    EXPECT_FALSE(readFunction.localScroll().value());
    EXPECT_TRUE(readFunction.trunkScroll().value());
    EXPECT_FALSE(readFunction.tramselScroll().isSet());
    EXPECT_EQ(read.partyLines.at(0).trunkTally.value(), 1);
    EXPECT_EQ(read.partyLines.at(0).localTally.value(), 0);
}

TEST(PartyLineBlock, ExpandedEntryCarriesPortsTo2399) {
    ConfigurationModelSet set;
    Testing::function(set, partyLineType, 0);
    set.partyLines.try_emplace(0, 0).first->second.members.update(1500, [](auto& m) { m.talk = 1; });
    set.partyLines.at(0).localTally = 1;
    const std::string out = writeBlock(set, 142);
    // The expanded entry puts the tallies before the bitmaps, not after them, and the local tally
    // is 0x01. Its length is 1 + 4 + 300 + 300 = 605.
    const std::string expected = blockHead(142, 1, 605) + bytes({1}) + bytes({0x00, 0x01, 0, 0, 0}) +
                                 bitmapWith(300, {1500}) + bitmapWith(300, {});
    EXPECT_EQ(hex(out), hex(expected));

    ConfigurationModelSet read;
    ASSERT_TRUE(readBlocks(read, out));
    const auto& members = read.partyLines.at(0).members;
    EXPECT_EQ(members.size(), 2400u);
    EXPECT_EQ(members.at(1500).member.value(), 1);
    // Idle ports differ between the two layouts: here the member flag stays unset, while the plain
    // block sets it to 0.
    EXPECT_FALSE(members.at(5).member.isSet());
    EXPECT_TRUE(members.at(5).talk.isSet());
}

// Reading expands the two bitmaps a byte at a time into a member per port
// and writing packs them back the same way: with bits set at random, every
// port reads its own two bits, and the entry is written back as it was.
TEST(PartyLineBlock, EveryPortReadsItsBitsAndWritesThemBack) {
    struct Layout {
        std::uint16_t type;
        std::uint16_t entryBytes;
        std::size_t ports;
    };
    // The fixed seed gives the same bitmaps on every run, so a failure can be repeated; the
    // unsigned multiplication wraps at 32 bits.
    std::uint32_t seed = 2024;
    const auto randomBitmap = [&seed](std::size_t length) {
        std::string bitmap(length, '\0');
        for (char& byte : bitmap) byte = static_cast<char>((seed = seed * 1103515245u + 12345u) >> 16);
        return bitmap;
    };
    for (const Layout layout : {Layout{6, 261, 1024}, Layout{142, 605, 2400}}) {
        const std::string talk = randomBitmap(layout.ports / 8);
        const std::string listen = randomBitmap(layout.ports / 8);
        const bool expanded = layout.type == 142;
        const std::string tallies = bytes({0, 0, 0, 0});
        const std::string entry = bytes({0}) + (expanded ? tallies : "") + talk + listen + (expanded ? "" : tallies);
        const std::string block = blockHead(layout.type, 1, layout.entryBytes) + bytes({1}) + entry;

        ConfigurationModelSet read;
        ASSERT_TRUE(readBlocks(read, block)) << layout.type;
        const auto& members = read.partyLines.at(0).members;
        ASSERT_EQ(members.size(), layout.ports);
        for (std::size_t port = 0; port < layout.ports; ++port) {
            const Model::PartyLineMember member = members.at(static_cast<std::uint16_t>(port));
            EXPECT_EQ(member.talk.value(), (talk[port / 8] >> (port % 8)) & 1) << layout.type << " " << port;
            EXPECT_EQ(member.listen.value(), (listen[port / 8] >> (port % 8)) & 1) << layout.type << " " << port;
        }
        EXPECT_EQ(hex(writeBlock(read, layout.type)), hex(block)) << layout.type;
    }
}

TEST(IFBBlock, EntryLayoutAndDimLevels) {
    ConfigurationModelSet set;
    Testing::function(set, ifbType, 0).tramselScroll() = false;
    Model::IFBModel& ifb = set.ifbs.try_emplace(0, 0).first->second;
    ifb.remoteTally = 1;
    ifb.input = 4;
    ifb.output = 0xFFFF;
    ifb.listenSource = 9;
    const std::string out = writeBlock(set, 2);
    // Port numbers are stored plus one, with 0 for none: input 4 becomes 5, listen source 9
    // becomes 10 and output 0xFFFF becomes 0. An unset dim level is written as 27. In the two
    // leading bytes, 0x08 inhibits Tramsel scrolling and 0x01 is the remote tally.
    const std::string expected = blockHead(2, 1, 14) + bytes({1}) + bytes({0x08, 0x01}) + u16be(27) + u16be(5) +
                                 u16be(0) + u16be(0) + u16be(10) + u16be(0);
    EXPECT_EQ(hex(out), hex(expected));

    struct DimCase {
        std::uint16_t field;
        std::uint8_t level;
    };
    // Only the low byte of the field counts: 0x0105 gives level 5, and 0x0120 gives 0x20, or 32,
    // which reads as 255 just as 27 and 200 do.
    for (const DimCase c : {DimCase{27, 255}, DimCase{200, 255}, DimCase{0x0120, 255}, DimCase{0x0105, 5}}) {
        const std::string entry = bytes({0, 0}) + u16be(c.field) + u16be(0) + u16be(1) + u16be(0) + u16be(0) + u16be(0);
        ConfigurationModelSet read;
        ASSERT_TRUE(readBlocks(read, blockHead(2, 1, 14) + bytes({1}) + entry));
        EXPECT_EQ(read.ifbs.at(0).dimLevel.value(), c.level) << c.field;
        EXPECT_EQ(read.ifbs.at(0).input.value(), 0xFFFF);
        EXPECT_EQ(read.ifbs.at(0).output.value(), 0);
        // Written back: 255 as 27, the missing input port as 0.
        EXPECT_EQ(writeBlock(read, 2).substr(13, 4), u16be(c.level == 255 ? 27 : c.level) + u16be(0));
    }
}

TEST(IFBSpecialListBlock, EntryLayout) {
    ConfigurationModelSet set;
    Testing::function(set, ifbSpecialListType, 0);
    Model::IFBSpecialListModel& list = set.ifbSpecialLists[0];
    list.members[2] = 1;
    list.members[3] = 0;
    list.trunkTally = 7;
    const std::string out = writeBlock(set, 74);
    // The trunk tally of 7 is reduced to 1, and member 3, held with the value 0, sets no bit. The
    // entry is 1 + 64 + 1 + 2 + 5 = 73 bytes.
    const std::string expected = blockHead(74, 1, 73) + bytes({1}) + bytes({0}) + bitmapWith(64, {2}) + bytes({1}) +
                                 u16be(0) + std::string(5, '\0');
    EXPECT_EQ(hex(out), hex(expected));
    ConfigurationModelSet read;
    ASSERT_TRUE(readBlocks(read, out));
    EXPECT_EQ(read.ifbSpecialLists.at(0).members.size(), 512u);
    EXPECT_EQ(read.ifbSpecialLists.at(0).members.at(2), 1);
    // The unset listen source was written as 0 and comes back set to 0xFFFF, so after a read
    // "none" is a known value.
    EXPECT_EQ(read.ifbSpecialLists.at(0).listenSource.value(), 0xFFFF);
    EXPECT_TRUE(read.ifbSpecialLists.at(0).listenSource.isSet());
}

TEST(SpecialListBlock, ReadingListsEveryPort) {
    ConfigurationModelSet set;
    Testing::function(set, specialListType, 0);
    set.specialLists[0].members[1] = 1;
    set.specialLists[0].members[1500] = 1;
    const std::string plain = writeBlock(set, 8);
    EXPECT_EQ(hex(plain),
              hex(blockHead(8, 1, 133) + bytes({1}) + bytes({0}) + bitmapWith(128, {1}) + std::string(4, '\0')));
    const std::string expanded = writeBlock(set, 143);
    EXPECT_EQ(hex(expanded), hex(blockHead(143, 1, 305) + bytes({1}) + bytes({0}) + bitmapWith(300, {1, 1500}) +
                                 std::string(4, '\0')));
    ConfigurationModelSet read;
    read.specialLists[0].members[2000] = 1;
    ASSERT_TRUE(readBlocks(read, plain));
    // The member map is replaced, not merged: port 2000 is gone. A party line, in contrast, keeps
    // the members it already has.
    EXPECT_EQ(read.specialLists.at(0).members.size(), 1024u);
    EXPECT_EQ(read.specialLists.at(0).members.at(1), 1);
    EXPECT_EQ(read.specialLists.at(0).members.at(2), 0);
}

TEST(AssignmentGroupBlock, EntryLayoutAndScrollDefaults) {
    ConfigurationModelSet set;
    Testing::function(set, assignmentGroupType, 0);
    set.assignmentGroups.try_emplace(0, 0);
    Testing::function(set, assignmentGroupType, 1);
    Model::AssignmentGroupModel& full = set.assignmentGroups.try_emplace(1, 1).first->second;
    std::vector<Model::FunctionKeyEntry> members;
    for (std::uint16_t i = 0; i < 200; ++i) members.emplace_back(0, 1, i);
    full.members = members;
    full.memberOnlyScroll = 1;
    const std::string out = writeBlock(set, 69);
    // An entry takes 811 bytes however many members it holds: 1 of flags, 2 of count, 200 slots of
    // 4 bytes, and 8 more that begin with the member-only scroll flag at offset 803.
    ASSERT_EQ(out.size(), 11u + 2 * 811u);
    // Unknown scroll flags inhibit scrolling in this block.
    EXPECT_EQ(hex(out.substr(11, 3)), hex(bytes({0x07, 0, 0})));
    EXPECT_EQ(out.substr(14, 800), std::string(800, '\0'));
    EXPECT_EQ(hex(out.substr(11 + 811, 7)), hex(bytes({0x07, 0, 200, 1, 0, 1, 0})));
    EXPECT_EQ(out[11 + 811 + 803], 1);

    ConfigurationModelSet read;
    ASSERT_TRUE(readBlocks(read, out));
    // Group 0 had no member list at all, yet it reads back as set and empty, because a stored
    // count of 0 does not tell the two apart.
    EXPECT_TRUE(read.assignmentGroups.at(0).members.isSet());
    EXPECT_EQ(read.assignmentGroups.at(1).members.value(), members);
    // The same unknown flags in a party line write as zero.
    ConfigurationModelSet partyLine;
    Testing::function(partyLine, partyLineType, 0);
    partyLine.partyLines.try_emplace(0, 0);
    EXPECT_EQ(writeBlock(partyLine, 6)[11], 0);
}

TEST(AssignmentGroupBlock, MoreThan200MembersAreRefused) {
    ConfigurationModelSet set;
    Testing::function(set, assignmentGroupType, 0);
    set.assignmentGroups.try_emplace(0, 0).first->second.members =
        std::vector<Model::FunctionKeyEntry>(201, Model::FunctionKeyEntry(0, 0, 1));
    EXPECT_EQ(writeBlock(set, 69), "");
    ConfigurationModelSet read;
    // The entry has its full 811 bytes, so it is the count of 0x0100, or 256, that makes the read
    // fail.
    const std::string hostile = blockHead(69, 1, 811) + bytes({1}) + bytes({0, 0x01, 0x00}) + std::string(808, '\0');
    EXPECT_FALSE(readBlocks(read, hostile));
}

TEST(SpecialListFunctionBlock, EntriesFollowTheirOwnCounts) {
    ConfigurationModelSet set;
    for (std::uint16_t k = 0; k < 4; ++k) set.specialLists[0].functions[k] = Model::FunctionKey(0, 2, k);
    set.specialLists[1].functions[0] = Model::FunctionKey(1, 1, 7);
    set.specialLists[1].functions[1] = Model::FunctionKey(0, 3, 0);
    const std::string out = writeBlock(set, 41);
    // An entry is a count, four bytes per function and four closing bytes: 2 + 16 + 4 = 22 here
    // and 2 + 8 + 4 = 14 below. A function is stored as its type, its index plus one over two
    // bytes, and the first key argument, so (1, 1, 7) becomes 1, 0, 8, 1.
    const std::string first = u16be(4) + bytes({2, 0, 1, 0, 2, 0, 2, 0, 2, 0, 3, 0, 2, 0, 4, 0}) + bytes({0, 0, 0, 0});
    const std::string second = u16be(2) + bytes({1, 0, 8, 1, 3, 0, 1, 0}) + bytes({0, 0, 0, 0});
    ASSERT_EQ(first.size(), 22u);
    ASSERT_EQ(second.size(), 14u);
    // The head states 22 although the second entry takes 14, so entries cannot be found by
    // multiplying that length. This block is written from the special-list records alone, with no
    // function in the set.
    EXPECT_EQ(hex(out), hex(blockHead(41, 2, 22) + bytes({3}) + first + second));
    ConfigurationModelSet read;
    ASSERT_TRUE(readBlocks(read, out));
    EXPECT_EQ(read.specialLists.at(1).functions.at(0), Model::FunctionKey(1, 1, 7));
    EXPECT_EQ(read.specialLists.at(0).functions.size(), 4u);
}

TEST(ResourceListBlock, AnEntryNeedsBothFunctionAndRecord) {
    ConfigurationModelSet set;
    Testing::function(set, ifbType, 0);
    Testing::function(set, ifbType, 1);
    set.ifbs.try_emplace(1, 1);
    const std::string out = writeBlock(set, 2);
    // Index 0 has a function but no record, so its presence bit is clear and it takes no bytes.
    // The count still is 2, as index 1 has to be covered.
    EXPECT_EQ(out.substr(0, 11), blockHead(2, 2, 14) + bytes({0x02}));
    EXPECT_EQ(out.size(), 11u + 14u);
}

} // namespace
} // namespace Tessel::File
