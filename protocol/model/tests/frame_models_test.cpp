/*
 * Covers the text and wire forms of a MAC address and the rules by which frame records count as
 * holding values. An address is parsed from text, written with escapes through a write cursor and
 * read back through a read cursor.
 */
#include "protocol/model/frame_models.h"

#include "protocol/wire/frame_cursors.h"

#include <gtest/gtest.h>

using namespace Tessel::Model;

TEST(MACAddress, ParsesTheAcceptedForms) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // Twelve bare digits or colon-separated pairs are accepted, and output is lower case with
    // colons. A bad pair ends the parse: "3x" leaves the three bytes before it and zeros for the
    // rest.
    const Case cases[] = {
        {"001B2C3D4E5F", "00:1b:2c:3d:4e:5f"},
        {"00:1b:2c:3d:4e:5f", "00:1b:2c:3d:4e:5f"},
        {"00-1B-2C-3D-4E-5F", "00:00:00:00:00:00"},
        {"00:1b:2c:3x:4e:5f", "00:1b:2c:00:00:00"},
        {"", "00:00:00:00:00:00"},
        {"001B2C", "00:00:00:00:00:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MACAddress(c.text).toString(), c.expected) << c.text;
    }
    EXPECT_NE(MACAddress("001B2C3D4E5F"), MACAddress());
}

TEST(MACAddress, EscapesSpecialBytesOnTheWire) {
    std::uint8_t frame[16]{};
    Tessel::WriteCursor out(frame, frame + sizeof frame);
    const MACAddress mac("dd1a00d5da01");
    mac.Serialize(out);
    // 0xDA goes before each of the bytes DD, 1A, D5 and DA, so six address bytes become ten here.
    const std::vector<std::uint8_t> expected{0xDA, 0xDD, 0xDA, 0x1A, 0x00, 0xDA, 0xD5, 0xDA, 0xDA, 0x01};
    ASSERT_EQ(out.written(), expected.size());
    EXPECT_EQ(std::vector<std::uint8_t>(frame, frame + out.written()), expected);

    Tessel::ReadCursor in(expected.data(), expected.data() + expected.size());
    MACAddress back;
    ASSERT_TRUE(back.Deserialize(in));
    EXPECT_EQ(back, mac);

    // Seven wire bytes decode to just four address bytes; the read fails and the target keeps its
    // old value.
    Tessel::ReadCursor shortInput(expected.data(), expected.data() + 7);
    MACAddress untouched;
    EXPECT_FALSE(untouched.Deserialize(shortInput));
    EXPECT_EQ(untouched, MACAddress());
}

TEST(FrameModels, HasValuesRules) {
    RedundantFrameModel partner(1);
    partner.online = true;
    EXPECT_FALSE(partner.hasValues());
    // A warning counts even without its optional part, whereas the online flag alone does not.
    partner.warnings.push_back({3, std::nullopt});
    EXPECT_TRUE(partner.hasValues());

    FrameModel frame(2);
    EXPECT_FALSE(frame.hasValues());
    // The allocation value does not make the frame count as filled; a version text does.
    frame.allocationValue = 4;
    EXPECT_FALSE(frame.hasValues());
    frame.versions[0] = "1.2";
    EXPECT_TRUE(frame.hasValues());
    const FrameModel copy(frame);
    EXPECT_EQ(copy.versions.at(0), "1.2");
    EXPECT_EQ(copy.frameIndex(), 2);
}
