/*
 * Checks the binary record that reconfigures an intercom and the result that comes back. A data
 * record is filled through its setters, handed to a revision 3 or 4 message and compared with
 * expected bytes, mostly by fixed offset. Its format level sets the payload length: 79 bytes at
 * level 0, 135 at level 1 and 141 at level 2. Inserting or moving a field therefore shifts the
 * offsets used across several tests. Replies have a basic part and an optional extended part.
 */
#include "protocol/messages/reconfigure_intercom_messages.h"
#include "test_support.h"

#include <gtest/gtest.h>

using namespace TestSupport;
using namespace Tessel;
using namespace Tessel::Message;

namespace {

// Wraps the record in a revision 3 message and returns the payload. The record is only read, so a
// test can change it and write it again to compare two states.
Bytes payloadFor(const ReconfigureIntercomData& data) {
    ReconfigureIntercomRev3 message;
    message.SetData(data);
    return written(message);
}

} // namespace

TEST(ReconfigureIntercomMessages, DefaultRecordPayload) {
    const Bytes expected = join(
        {bytes({0x00}), be16({8, 272, 96, 64, 64, 96, 64, 120, 0, 32, 32, 0, 0}), be16({12, 96, 0, 256, 32, 64, 8}),
         be16({4, 0, 272, 272, 272, 1, 4, 4, 16, 2, 1, 4, 3}), be16({0}), // alpha size not configurable
         be16({0}),                                                       // first value of pair F
         be16({0}),                                                       // option bits, low half
         be16({34, 2}),                                                   // bitmap sizes
         be16({0})});                                                     // level-0 trailer
    // One leading byte plus 39 two-byte words. Counting from 0, the alpha size sits at offset 67,
    // the bitmap sizes at 73 and the trailer at 77.
    ASSERT_EQ(expected.size(), 79u);
    const Bytes actual = payloadFor(ReconfigureIntercomData{});
    EXPECT_EQ(actual, expected);
    // Spells out the first words by hand, so the byte order is checked without relying on be16:
    // 272 must appear as 0x01, 0x10.
    EXPECT_EQ(Bytes(actual.begin(), actual.begin() + 7), bytes({0x00, 0x00, 0x08, 0x01, 0x10, 0x00, 0x60}));

    ReconfigureIntercomRev4 rev4;
    rev4.SetData(ReconfigureIntercomData{});
    EXPECT_EQ(written(rev4), expected);
}

TEST(ReconfigureIntercomMessages, FormatLevelsAndNineFrames) {
    ReconfigureIntercomData levelTwo;
    // The three switches select the level: the first one alone gives 2, and the third one alone
    // gives 1 further down.
    levelTwo.SetFormatLevel(true, false, false);
    EXPECT_EQ(levelTwo.formatLevel, 2u);
    levelTwo.levelTwoBytes = {1, 2, 3, 4, 5, 6, 7, 8};
    const Bytes two = payloadFor(levelTwo);
    ASSERT_EQ(two.size(), 141u);
    // At level 2 the eight extra bytes directly follow the two bitmap sizes and end the payload,
    // where level 0 has its zero trailer.
    EXPECT_EQ(Bytes(two.end() - 12, two.end()), join({be16({34, 2}), bytes({1, 2, 3, 4, 5, 6, 7, 8})}));

    ReconfigureIntercomData nine;
    nine.SetFormatLevel(false, false, true);
    EXPECT_EQ(nine.formatLevel, 1u);
    nine.SetNineFrames(true);
    // Both alternatives are filled with distinct values, so the bytes at offsets 65 and 99 show
    // which one was written. With nine frames on, they come from nineFrameBytes and levelOnePairH.
    nine.nineFrameBytes = {0x77, 0x88};
    nine.levelOneValueD = 0x9999;
    nine.levelOnePairF = {0x3333, 0x4444};
    nine.levelOnePairH = {0x1111, 0x2222};
    const Bytes one = payloadFor(nine);
    ASSERT_EQ(one.size(), 135u);
    EXPECT_EQ(Bytes(one.begin() + 65, one.begin() + 67), bytes({0x77, 0x88}));
    EXPECT_EQ(Bytes(one.begin() + 99, one.begin() + 103), be16({0x1111, 0x2222}));
    // Switching off changes the choice and not the stored values: offset 65 now shows
    // levelOneValueD and offset 99 levelOnePairF, while the length stays 135.
    nine.SetNineFrames(false);
    const Bytes plain = payloadFor(nine);
    ASSERT_EQ(plain.size(), 135u);
    EXPECT_EQ(Bytes(plain.begin() + 65, plain.begin() + 67), be16({0x9999}));
    EXPECT_EQ(Bytes(plain.begin() + 99, plain.begin() + 103), be16({0x3333, 0x4444}));
}

TEST(ReconfigureIntercomMessages, Setters) {
    ReconfigureIntercomData data;
    // A size that was set is still written as 0 until it is marked configurable. After that the
    // same field holds 16, with no second call to SetAlphaSize.
    data.SetAlphaSize(4);
    const Bytes withoutAlpha = payloadFor(data);
    EXPECT_EQ(Bytes(withoutAlpha.begin() + 67, withoutAlpha.begin() + 69), be16({0}));
    data.SetAlphaSizeConfigurable(true);
    const Bytes withAlpha = payloadFor(data);
    EXPECT_EQ(Bytes(withAlpha.begin() + 67, withAlpha.begin() + 69), be16({16}));

    // One call updates three copies of the count and the bitmap size derived from it. 300 ports at
    // eight per byte are 37.5 bytes, rounded up to 38; likewise 17 keys need 3 bytes.
    data.SetPortCount(300);
    EXPECT_EQ(data.portCountCopies, (std::array<std::uint16_t, 3>{300, 300, 300}));
    EXPECT_EQ(data.portBitmapBytes, 38);
    data.SetKeyCount(17);
    EXPECT_EQ(data.keyBitmapBytes, 3);
    // The value has bits in both halves, so a swapped or lost half would show: 0x0002 goes to the
    // high word, 0x8004 to the low one.
    data.SetOptions(0x00028004);
    EXPECT_EQ(data.optionsHigh, 0x0002);
    EXPECT_EQ(data.optionsLow, 0x8004);
    EXPECT_EQ(data.GetOptions(), 0x00028004u);
    // Index 7 is the last one accepted; 8 is reported by the return value and not by an exception.
    EXPECT_TRUE(data.SetFramePortCount(7, 64));
    EXPECT_FALSE(data.SetFramePortCount(8, 64));
    EXPECT_EQ(data.framePortCounts[7], 64);
}

TEST(ReconfigureIntercomMessages, Replies) {
    const Bytes basic =
        join({bytes({0x01}), bytes({0, 0, 1, 0}), bytes({0, 0, 2, 0}), bytes({0, 0, 3, 0}), bytes({0, 0, 4, 0})});
    auto reply = received<ReconfigureIntercomRev3>(basic);
    ASSERT_TRUE(reply.Deserialize());
    const auto& r = reply.GetResult();
    // The result code is separate from the outcome of parsing: code 1 is named InsufficientRAM in
    // the table below, yet Deserialize succeeds. A caller has to look at both.
    EXPECT_EQ(r.GetResultCode(), 1);
    // The first of the four big-endian 32-bit values is the RAM usage, 0x100 or 256, and the last
    // is the available flash, 0x400 or 1024.
    EXPECT_EQ(r.GetRAMUsage(), 256u);
    EXPECT_EQ(r.GetFlashAvailable(), 1024u);
    EXPECT_FALSE(r.IsExtendedPresent());
    EXPECT_EQ(r.GetNewPoolSize(), 0u);

    const Bytes extended =
        join({basic, bytes({0x0A}), bytes({0, 0, 0, 5}), bytes({0, 0, 0, 6}), bytes({0x0B}), bytes({0, 0, 0, 7})});
    // 17 basic bytes plus 14 extended ones: a byte, two 32-bit values, another byte and one more
    // 32-bit value.
    ASSERT_EQ(extended.size(), 31u);
    auto full = received<ReconfigureIntercomRev4>(extended);
    ASSERT_TRUE(full.Deserialize());
    EXPECT_TRUE(full.GetResult().IsExtendedPresent());
    EXPECT_EQ(full.GetResult().GetFirstExtraByte(), 0x0A);
    EXPECT_EQ(full.GetResult().GetCurrentPoolSize(), 5u);
    EXPECT_EQ(full.GetResult().GetCurrentAllocated(), 6u);
    EXPECT_EQ(full.GetResult().GetSecondExtraByte(), 0x0B);
    EXPECT_EQ(full.GetResult().GetNewPoolSize(), 7u);

    // Cut short in either part: refused, nothing read past the frame.
    EXPECT_FALSE(received<ReconfigureIntercomRev3>(Bytes(basic.begin(), basic.end() - 1)).Deserialize());
    // These 30 bytes hold a complete basic part, but the cut extended part still makes the whole
    // reply fail; it is not taken as a basic reply.
    EXPECT_FALSE(received<ReconfigureIntercomRev3>(Bytes(extended.begin(), extended.end() - 1)).Deserialize());
}

TEST(ReconfigureIntercomMessages, TextForms) {
    EXPECT_EQ(ReconfigureIntercomRev3().ToString(), "RECONFIG_ICOM_REV3");
    EXPECT_EQ(ReconfigureIntercomRev4().ToString(), "RECONFIG_ICOM_REV4");
    // 200 has no name of its own and gets the same text as code 3, not the "Unknown" of code 5.
    const std::pair<int, const char*> names[] = {{0, "Success"},      {1, "InsufficientRAM"},  {2, "InsufficientFlash"},
                                                 {3, "Unspecified"},  {4, "InvalidParameter"}, {5, "Unknown"},
                                                 {200, "Unspecified"}};
    for (const auto& [code, name] : names) {
        EXPECT_EQ(reconfigureResultName(static_cast<std::uint8_t>(code)), name);
    }
}
