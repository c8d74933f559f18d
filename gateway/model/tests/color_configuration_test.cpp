// The intercom's system colours and the colour texts.

#include "gateway/model/color_configuration.h"
#include "gateway/model/intercom_configuration.h"

#include <gtest/gtest.h>

#include <chrono>

namespace ArdoVizedo::Model {
namespace {

using Tessel::Model::IntercomCapabilitiesModel;
using Tessel::Model::IntercomConfigurationModel;
using namespace std::chrono_literals;

// A value wider than 24 bits is written with eight digits. Parsing accepts exactly "#" and six hex
// digits in either case, and answers 0xFFFFFFFF for the rest, including the blank, sign and "0x"
// forms that the standard number parsers would let through.
TEST(ColorTextTest, FormatAndParse) {
    EXPECT_EQ(formatHexColor(0xFF0000), "#FF0000");
    EXPECT_EQ(formatHexColor(0xFF), "#0000FF");
    EXPECT_EQ(formatHexColor(0), "#000000");
    EXPECT_EQ(formatHexColor(0xFFFFFFFF), "#FFFFFFFF");
    const std::pair<const char*, std::uint32_t> parsed[] = {
        {"#00ff00", 0x00FF00},   {"#00FF00", 0x00FF00},    {"#000000", 0},          {"00FF00", 0xFFFFFFFF},
        {"#00FF0", 0xFFFFFFFF},  {"#00FF000", 0xFFFFFFFF}, {"#GG0000", 0xFFFFFFFF}, {"# 12345", 0xFFFFFFFF},
        {"#+12345", 0xFFFFFFFF}, {"#0x1234", 0xFFFFFFFF},  {"", 0xFFFFFFFF},
    };
    for (const auto& [text, color] : parsed) EXPECT_EQ(parseHexColor(text), color) << text;
    // The excess bit of 0x1FF must not spill beyond its own component: red ends as 0xFF, green
    // stays 0x80 and blue 0x01.
    EXPECT_EQ(packRgb(0x1FF, 0x80, 0x01), 0xFF8001u);
    EXPECT_EQ(greenComponent(0x123456) & 0xFF, 0x34u);
}

IntercomCapabilitiesModel capabilities(bool systemColors) {
    return IntercomCapabilitiesModel({{Tessel::Model::Capability::SYSTEM_COLORS, systemColors}});
}

// Entry 0 is the talk colour and entry 1 the listen colour; an absent argument leaves its entry
// out of the record.
IntercomConfigurationModel colors(std::optional<std::uint32_t> talk, std::optional<std::uint32_t> listen) {
    IntercomConfigurationModel record;
    if (talk) record.systemColor[0] = *talk;
    if (listen) record.systemColor[1] = *listen;
    return record;
}

struct ColorsFixture : ::testing::Test {
    // A second lasts 2 ms here, so a wait for data that never comes ends quickly.
    ColorsFixture() { root.waitControl()->setSecondLength(2ms); }

    IntercomConfiguration root;
};

// Without the capability no colours are awaited, so even an empty record is enough: the model
// exists but holds no value.
TEST_F(ColorsFixture, WithoutSystemColorsTheFirstRecordMakesThemReady) {
    root.updateCapabilities(capabilities(false));
    root.updateConfiguration(colors(std::nullopt, std::nullopt));
    const auto model = root.colorConfiguration().colorModel();
    ASSERT_NE(model, nullptr);
    EXPECT_FALSE(model->hasAnyValue());
}

// The subscription is made before the first record, so the empty list later proves that neither
// the first arrival nor the repeat was announced.
TEST_F(ColorsFixture, BothColorsBeforeReadyAndOnlyLaterChangesRaise) {
    root.updateCapabilities(capabilities(true));
    std::vector<IntercomColorModel> raised;
    const auto token = root.colorsChanged().Subscribe([&](const IntercomColorModel& c) { raised.push_back(c); });
    root.updateConfiguration(colors(0xFF0000, std::nullopt));
    EXPECT_EQ(root.colorConfiguration().colorModel(), nullptr) << "the listen colour has yet to come";
    root.updateConfiguration(colors(0xFF0000, 0x00FF00));
    const auto model = root.colorConfiguration().colorModel();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->talkActiveColor.value(), 0xFF0000u);
    EXPECT_EQ(model->listenActiveColor.value(), 0x00FF00u);
    root.updateConfiguration(colors(0xFF0000, 0x00FF00));
    EXPECT_TRUE(raised.empty()) << "first arrival and repeats raise nothing";
    root.updateConfiguration(colors(0xFF0000, 0x0000FF));
    ASSERT_EQ(raised.size(), 1u);
    // The event names only the colour that changed; talk was sent again with the same value and
    // stays unset.
    EXPECT_FALSE(raised[0].talkActiveColor.isSet());
    EXPECT_EQ(raised[0].listenActiveColor.value(), 0x0000FFu);

    // A pending configuration without colours of its own reads the root's, and has nothing to
    // preview.
    IntercomConfiguration pending(&root);
    const auto throughPending = pending.colorConfiguration().colorModel();
    ASSERT_NE(throughPending, nullptr);
    EXPECT_EQ(*throughPending, *root.colorConfiguration().colorModel());
    PreviewChangeItems items;
    pending.colorConfiguration().generatePreviewItems(items);
    EXPECT_TRUE(items.empty());
}

TEST_F(ColorsFixture, PendingColoursPreviewAsNumbers) {
    root.updateCapabilities(capabilities(true));
    root.updateConfiguration(colors(0xFF0000, 0x00FF00));
    IntercomConfiguration pending(&root);
    // No request changes the colours; a restored snapshot is the only way a pending one appears.
    pending.colorConfiguration().updateFromModel(colors(0x0000FF, std::nullopt));
    PreviewChangeItems items;
    pending.colorConfiguration().generatePreviewItems(items);
    ASSERT_EQ(items.size(), 1u);
    // Colours appear as decimal numbers: 0xFF0000 is 16711680 and 0x0000FF is 255.
    EXPECT_EQ(items[0].text, "Unspecified TalkActiveColor \"16711680\" -> \"255\"");
    EXPECT_EQ(items[0].itemType, 13);
    IntercomColorModel change;
    change.talkActiveColor = 1;
    change.listenActiveColor = 2;
    // The listen colour has no pending value over it, so it stays in the change and the result is
    // true.
    EXPECT_TRUE(pending.colorConfiguration().maskPendingChanges(change));
    EXPECT_FALSE(change.talkActiveColor.isSet()) << "hidden by the pending talk colour";
}

} // namespace
} // namespace ArdoVizedo::Model
