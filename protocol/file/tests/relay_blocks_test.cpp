#include "protocol/file/relay_blocks.h"
#include "protocol/file/tests/file_test_support.h"

#include <gtest/gtest.h>

namespace Tessel::File {
namespace {

using Model::ConfigurationModelSet;
using namespace Testing;

TEST(FunctionDeviceBlocks, FlagsOfFunctionsWhoseScrollFlagsWereNeverSet) {
    struct Case {
        std::uint16_t type;
        std::uint8_t functionType;
        bool latchDisabled;
        int flags;
    } const cases[] = {
        {7, 4, false, 0x00}, {42, 12, false, 0x07}, {7, 4, true, 0x10}, {42, 12, true, 0x17}, {3, 5, false, 0x00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        ConfigurationModelSet set;
        if (c.latchDisabled)
            function(set, c.functionType, 0).latchDisable() = true;
        else
            function(set, c.functionType, 0);
        set.relays.try_emplace(0, 0);
        set.isos.try_emplace(0, 0);
        set.autoDials.try_emplace(0, 0);
        const std::string out = writeBlock(set, c.type);
        ASSERT_GT(out.size(), 11u);
        EXPECT_EQ(static_cast<unsigned char>(out[11]), c.flags);
    }
}

TEST(RelayBlock, EntryLayout) {
    const std::string block = blockHead(7, 1, 9) + bytes({1}) + bytes({0x0A, 0, 3, 0, 0, 0, 0, 0, 0});
    ConfigurationModelSet set;
    ASSERT_TRUE(readBlocks(set, block));
    EXPECT_EQ(set.relays.at(0).firstNumber.value(), 2);
    EXPECT_EQ(set.relays.at(0).secondNumber.value(), 0xFFFF);
    const Model::FunctionModel& relay = functions(set, 4).at(0);
    EXPECT_TRUE(relay.localScroll().value());
    EXPECT_FALSE(relay.trunkScroll().value());
    EXPECT_FALSE(relay.tramselScroll().value());
    EXPECT_EQ(hex(writeBlock(set, 7)), hex(block));
}

TEST(ISOBlock, TramselScrollIsNotCarried) {
    ConfigurationModelSet set;
    function(set, 5, 0).tramselScroll() = false;
    ASSERT_TRUE(readBlocks(set, blockHead(3, 1, 8) + bytes({1}) + bytes({0x08, 1, 0, 4, 0, 0, 0, 0})));
    EXPECT_FALSE(functions(set, 5).at(0).tramselScroll().value());
    EXPECT_TRUE(set.isos.at(0).self.value());
    EXPECT_EQ(set.isos.at(0).port.value(), 3);
    EXPECT_EQ(hex(writeBlock(set, 3)), hex(blockHead(3, 1, 8) + bytes({1}) + bytes({0x00, 1, 0, 4, 0, 0, 0, 0})));

    // An ISO without a port is written as none, not as port 0.
    ConfigurationModelSet unset;
    function(unset, 5, 0);
    unset.isos.try_emplace(0, 0);
    EXPECT_EQ(hex(writeBlock(unset, 3).substr(12, 3)), hex(bytes({0, 0, 0})));
}

TEST(UPLResourceBlock, FlagAndNumberShareAWord) {
    ConfigurationModelSet set;
    function(set, 9, 0);
    auto& resource = set.uplResources.try_emplace(0, 0).first->second;
    resource.flag = true;
    resource.firstNumber = 5;
    resource.secondNumber = 1;
    EXPECT_EQ(hex(writeBlock(set, 35)), hex(blockHead(35, 1, 5) + bytes({1}) + bytes({0, 0x80, 0x06, 0, 2})));

    ConfigurationModelSet read;
    ASSERT_TRUE(readBlocks(read, blockHead(35, 1, 5) + bytes({1}) + bytes({0, 0, 0, 0, 0})));
    EXPECT_FALSE(read.uplResources.at(0).flag.value());
    EXPECT_EQ(read.uplResources.at(0).firstNumber.value(), 0xFFFF);
}

TEST(AutoDialBlock, LongNumbersAreNeverReplaced) {
    const std::string forty(40, '5');
    ConfigurationModelSet set;
    function(set, 12, 0);
    set.autoDials.try_emplace(0, 0).first->second.phoneNumber = forty;

    const std::string wide = writeBlock(set, 115);
    ASSERT_EQ(wide.size(), 11u + 69u);
    EXPECT_EQ(wide.substr(12, 64), forty + std::string(24, ' '));
    ConfigurationModelSet read;
    ASSERT_TRUE(readBlocks(read, wide));
    EXPECT_EQ(read.autoDials.at(0).phoneNumber.value(), forty);

    // Too long for the 32-character block: refused, unless the file also
    // carries the 64-character block, which keeps the whole number.
    EXPECT_EQ(writeBlock(set, 42), "");
    set.capabilities.set(159, true);
    const std::string narrow = writeBlock(set, 42);
    ASSERT_EQ(narrow.size(), 11u + 37u);
    EXPECT_EQ(narrow.substr(12, 32), forty.substr(0, 32));
    set.autoDials.at(0).phoneNumber = std::string(65, '1');
    EXPECT_EQ(writeBlock(set, 115), "");
}

TEST(UPLBlock, RawBytesAreReproduced) {
    std::string entry = bytes({1});
    for (int i = 0; i < 24; ++i) entry.push_back(static_cast<char>(0xA0 + i));
    entry = entry.substr(0, 11) + bytes({0x42}) + entry.substr(11, 14) + std::string(6, '\0') + "IF A THEN B" +
            std::string(21, ' ');
    ASSERT_EQ(entry.size(), 64u);
    const std::string block = blockHead(34, 1, 64) + bytes({1}) + entry;
    ConfigurationModelSet set;
    ASSERT_TRUE(readBlocks(set, block));
    EXPECT_EQ(set.upls.at(0).code.value(), 0x42);
    EXPECT_EQ(set.upls.at(0).text.value(), "IF A THEN B");
    EXPECT_EQ(hex(writeBlock(set, 34)), hex(block));
}

} // namespace
} // namespace Tessel::File
