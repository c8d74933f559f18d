#include "protocol/messages/key_label_messages.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace TestSupport;
using namespace Tessel;
using namespace Tessel::Message;

namespace {

Bytes wideUnits(std::initializer_list<unsigned> units) { return be16(units); }

KeyLabelRequest labelRequest(bool unicode) {
    KeyLabelRequest r;
    r.SetPortNumber(5);
    r.SetPageIndex(0);
    r.SetRange(0, 16);
    r.SetUnicode(unicode);
    return r;
}

} // namespace

TEST(KeyLabelMessages, RequestPayloads) {
    KeyLabelRequest unicode = labelRequest(true);
    KeyLabelRequest narrow = labelRequest(false);
    KeypanelTypeRequestExtended detected;
    detected.SetRange(10, 2);
    KeypanelTypeRequestExtended2 detectedWide; // default range 0, 64
    ConfigurableKeypanelTypeRequestExtended configured;
    configured.SetRange(0x0100, 0x0040);
    struct Case {
        TesselMessage* message;
        Bytes payload;
    } cases[] = {
        {&unicode, bytes({0x80, 0x05, 0x00, 0x00, 0x10})}, {&narrow, bytes({0x00, 0x05, 0x00, 0x00, 0x10})},
        {&detected, bytes({0x00, 0x0A, 0x00, 0x02})},      {&detectedWide, bytes({0x00, 0x00, 0x00, 0x40})},
        {&configured, bytes({0x01, 0x00, 0x00, 0x40})},
    };
    for (auto& c : cases) {
        EXPECT_EQ(written(*c.message), c.payload) << c.message->ToString();
    }
}

TEST(KeyLabelMessages, LabelReplies) {
    // Unicode: bits 0 and 2; "AB" padded with 0x3000, then "AB" padded with blanks.
    const Bytes unicodeReply =
        join({bytes({0x05, 0x00}), wideUnits({0x41, 0x42, 0x3000, 0x3000, 0x3000, 0x3000, 0x3000, 0x3000}),
              wideUnits({0x41, 0x42, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20})});
    // The reply takes the Unicode flag from its request when matched.
    const auto wide = replyTo(labelRequest(true), unicodeReply);
    ASSERT_TRUE(wide.accepted);
    EXPECT_EQ(wide.message.GetLabels().size(), 2u);
    EXPECT_EQ(wide.message.GetLabel(0), "AB");
    EXPECT_EQ(wide.message.GetLabel(2), "AB");
    EXPECT_EQ(wide.message.GetLabel(1), "");  // in range, no label
    EXPECT_EQ(wide.message.GetLabel(20), ""); // outside the range

    const auto narrow =
        replyTo(labelRequest(false), join({bytes({0x01, 0x00}), bytes({0x41, 0x42, 0, 0, 0, 0, 0, 0})}));
    ASSERT_TRUE(narrow.accepted);
    EXPECT_EQ(narrow.message.GetLabel(0), "AB");

    // Short reply: the bitmap announces a label that is not there.
    EXPECT_FALSE(replyTo(labelRequest(false), bytes({0x01, 0x00, 0x41})).accepted);
    EXPECT_FALSE(received<KeyLabelRequest>(bytes({0x00, 0x00})).Deserialize());
}

TEST(KeyLabelMessages, LabelSetLayouts) {
    KeyLabelSet removed;
    removed.SetPortNumber(5);
    removed.SetPageIndex(1);
    removed.SetRange(0, 16);
    removed.SetLabelsIncluded(false);
    removed.AddLabel(3, false, "");
    removed.AddLabel(9, true, "GONE");
    EXPECT_EQ(written(removed), bytes({0x00, 0x05, 0x01, 0x00, 0x10, 0x00, 0x08, 0x02}));

    KeyLabelSet added;
    added.SetPortNumber(5);
    added.SetPageIndex(1);
    added.SetRange(0, 16);
    added.AddLabel(1, true, "MIC");
    added.AddLabel(2, false, "");
    EXPECT_EQ(written(added), join({bytes({0x00, 0x05, 0x01, 0x00, 0x10, 0x01, 0x06, 0x00}),
                                    bytes({0x4D, 0x49, 0x43, 0x20, 0x20, 0x20, 0x20, 0x20})}));

    // Labels longer than their field are cut to 8 characters or units.
    KeyLabelSet longLabels;
    longLabels.SetPortNumber(1);
    longLabels.SetPageIndex(0);
    longLabels.SetRange(0, 8);
    longLabels.SetUnicode(true);
    longLabels.AddLabel(0, true, "ABCDEFGHIJ");
    EXPECT_EQ(written(longLabels), join({bytes({0x80, 0x01, 0x00, 0x00, 0x08, 0x01, 0x01}),
                                         wideUnits({0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48})}));

    LogCapture log;
    KeyLabelSet outside = added;
    outside.AddLabel(16, true, "X"); // no bit of the 16 could announce it
    EXPECT_FALSE(outside.Serialize());
    EXPECT_EQ(log.texts().size(), 1u);

    const auto reply = received<KeyLabelSet>(bytes({0x03}));
    KeyLabelSet status = reply;
    ASSERT_TRUE(status.Deserialize());
    EXPECT_EQ(status.GetReplyStatus(), 3);
}

TEST(KeyLabelMessages, KeypanelTypeReplies) {
    KeypanelTypeRequestExtended detected;
    detected.SetRange(10, 2);
    detected.SetKeypanelCount(3);
    const auto reply = replyTo(detected, bytes({55, 1, 1, 1, 1, 7}));
    ASSERT_TRUE(reply.accepted);
    const std::pair<std::pair<int, int>, int> expected[] = {{{10, 0}, 55}, {{10, 1}, 108}, {{10, 2}, 108},
                                                            {{11, 0}, 1},  {{11, 1}, 1},   {{11, 2}, 7}};
    for (const auto& [key, code] : expected) {
        EXPECT_EQ(reply.message.GetKeypanelType(key.first, key.second), code);
    }
    EXPECT_THROW(reply.message.GetKeypanelType(12, 0), std::out_of_range);

    KeypanelTypeRequestExtended2 wide;
    wide.SetRange(0, 2);
    wide.SetKeypanelCount(3);
    const auto wideReply = replyTo(wide, be16({40, 55, 1, 52, 1, 1}));
    ASSERT_TRUE(wideReply.accepted);
    EXPECT_EQ(wideReply.message.GetKeypanelType(0, 2), 1);   // only position 0 sets the flag
    EXPECT_EQ(wideReply.message.GetKeypanelType(1, 1), 108); // and it does not carry over
    EXPECT_EQ(wideReply.message.GetKeypanelType(1, 2), 108);

    ConfigurableKeypanelTypeRequestExtended unset; // keypanel count never set
    unset.SetRange(0, 1);
    EXPECT_FALSE(replyTo(unset, bytes({1, 1, 1, 1})).accepted);
    detected.SetKeypanelCount(4);
    EXPECT_FALSE(replyTo(detected, bytes({55, 1, 1, 1, 1, 7})).accepted); // 8 codes announced, 6 sent
}

TEST(KeyLabelMessages, TextForms) {
    EXPECT_EQ(labelRequest(true).ToString(), "KEYLABEL_RQST{PortIndex=5, PageIndex=0, Unicode=1}");
    EXPECT_EQ(KeyLabelSet().ToString(), "KEYLABEL_SET");
    EXPECT_EQ(KeypanelTypeRequestExtended().ToString(), "KP_SOFT_TYP_RQST_EX");
    EXPECT_EQ(KeypanelTypeRequestExtended2().ToString(), "KP_SOFT_TYP_RQST_EX2");
    EXPECT_EQ(ConfigurableKeypanelTypeRequestExtended().ToString(), "KP_HARD_TYP_RQST_EX");
}
