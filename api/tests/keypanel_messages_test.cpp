// Keypanel records, setup pages and the live keypanel view.

#include "api/keypanel_messages.h"

#include "api/tests/golden_support.h"

namespace {

using namespace QuenbyMessages;
using ApiTest::As;

// Checks how keypanel requests, responses and updates are read and written, and how the records
// inside them convert their values. The golden table covers defaults, lists of keys and partial
// panel views. Separate tests then show that KeyPanelInfo follows looser conversion rules than the
// messages around it, and that a value it cannot convert spoils the whole message. The last test
// builds messages and a setup page in code and compares the JSON they write.
TEST(KeypanelMessages, Golden) {
    ApiTest::RunGoldenRows({
        {"SetupPageRequest names its page pageIndex", R"({"messageType": 6, "portIndex": 2, "setupPageIndex": 3})",
         As<SetupPageRequest>([](const SetupPageRequest& m) {
             EXPECT_EQ(m.GetPortIndex(), 2);
             // The input says setupPageIndex, a key this request does not read, so the page stays
             // at -1. The response in the next row does use that name.
             EXPECT_EQ(m.GetPageIndex(), -1);
             EXPECT_EQ(m.GetRequestId(), -1);
         }),
         R"({"messageType": 6, "portIndex": 2, "pageIndex": -1, "requestId": -1})"},
        {"SetupPageResponse without keys", R"({"messageType": 7, "responseId": 9, "key": {}})",
         As<SetupPageResponse>([](const SetupPageResponse& m) {
             EXPECT_EQ(m.GetResponseId(), 9);
             // The key member is an object and not a list, so it gives no keys, and the output has
             // no key member at all.
             EXPECT_TRUE(m.GetKeys().empty());
         }),
         R"({"messageType": 7, "portIndex": -1, "setupPageIndex": -1, "responseId": 9})"},
        {"SetupPageResponse keys in order",
         R"({"messageType": 7, "portIndex": 1, "setupPageIndex": 0, "key": [{"keyIndex": 0}, {"keyIndex": 1}, {"keyIndex": 2}]})",
         As<SetupPageResponse>([](const SetupPageResponse& m) {
             ASSERT_EQ(m.GetKeys().size(), 3u);
             EXPECT_EQ(m.GetKeys()[2].GetKeyIndex(), 2);
         }),
         R"({"messageType": 7, "portIndex": 1, "setupPageIndex": 0, "responseId": -1,
            "key": [{"keyIndex": 0}, {"keyIndex": 1}, {"keyIndex": 2}]})"},
        {"KeyPanelRequest", R"({"messageType": 40, "portIndex": 5, "requestId": 12})",
         As<KeyPanelRequest>([](const KeyPanelRequest& m) {
             EXPECT_EQ(m.GetKeyPanelIndex(), -1);
             EXPECT_EQ(m.GetRequestId(), 12);
         }),
         R"({"messageType": 40, "portIndex": 5, "keyPanelIndex": -1, "requestId": 12})"},
        {"KeyPanelResponse without keyPanel", R"({"messageType": 41, "responseId": 4})",
         As<KeyPanelResponse>([](const KeyPanelResponse& m) {
             // A missing keyPanel equals a default one. It is still written, with both of its
             // indexes at -1.
             EXPECT_EQ(m.GetKeyPanel(), Data::KeyActivityInfo());
             EXPECT_EQ(m.GetResponseId(), 4);
         }),
         R"({"messageType": 41, "keyPanel": {"portIndex": -1, "keyPanelIndex": -1}, "responseId": 4})"},
        {"KeyPanelResponse full view",
         R"({"messageType": 41, "keyPanel": {"portIndex": 3, "keyPanelIndex": 0, "alphaLength": 3, "keyCount": 24,
            "displayedStartingKeyIndex": 0, "keyActivity": [{"keyIndex": 1, "isTalkActive": 1}, "x"]}})",
         As<KeyPanelResponse>([](const KeyPanelResponse& m) {
             const auto& panel = m.GetKeyPanel();
             EXPECT_EQ(panel.GetAlphaLength(), HeldOptional<int>(3, 0));
             EXPECT_EQ(*panel.GetKeyCount(), 24);
             // The text "x" in keyActivity is not an object and is dropped, which leaves the entry
             // for key 1.
             ASSERT_EQ(panel.GetKeyActivity().size(), 1u);
             EXPECT_EQ(panel.GetKeyActivity()[0].GetIsTalkActive(), true);
             // The flag was not in the input, so it has no value. Reporting false here would claim
             // that listening is known to be off.
             EXPECT_FALSE(panel.GetKeyActivity()[0].GetIsListenActive().has_value());
         }),
         R"({"messageType": 41, "responseId": -1, "keyPanel": {"portIndex": 3, "keyPanelIndex": 0, "alphaLength": 3,
            "keyCount": 24, "displayedStartingKeyIndex": 0, "keyActivity": [{"keyIndex": 1, "isTalkActive": true}]}})"},
        {"KeyPanelUpdate with only a new alpha size",
         R"({"messageType": 42, "keyPanel": {"portIndex": 3, "keyPanelIndex": 0, "alphaLength": 2}})",
         As<KeyPanelUpdate>([](const KeyPanelUpdate& m) {
             // An update may carry just the fields that changed. The others must read as absent,
             // so that a receiver can tell "not sent" from a real value such as 0.
             EXPECT_FALSE(m.GetKeyPanel().GetKeyCount().has_value());
             EXPECT_FALSE(m.GetKeyPanel().GetDisplayedStartingKeyIndex().has_value());
             EXPECT_TRUE(m.GetKeyPanel().GetKeyActivity().empty());
         }),
         R"({"messageType": 42, "keyPanel": {"portIndex": 3, "keyPanelIndex": 0, "alphaLength": 2}})"},
    });
}

// KeyPanelInfo takes whatever is there by the JSON library's conversions.
TEST(KeypanelMessages, KeyPanelInfoReading) {
    const Data::KeyPanelInfo empty(ApiTest::Parse("{}"));
    // An empty object gives index 0, not the -1 that the messages use for a missing index.
    EXPECT_EQ(empty.GetKeypanelIndex(), 0);
    EXPECT_EQ(empty, Data::KeyPanelInfo(0));
    Json::Value out;
    empty.ToJson(out);
    EXPECT_EQ(ApiTest::Canonical(out), ApiTest::CanonicalText(R"({"keypanelIndex": 0})"));

    const Data::KeyPanelInfo info(ApiTest::Parse(
        R"({"keypanelIndex": 1.9, "setupPageIndex": null, "reportedSoftware": 2, "configuredHide": null,
            "detectedKeypanelTypeText": 7, "configuredUsage": true})"));
    // 1.9 is cut to 1 here, while a message field such as portIndex keeps its default when given
    // 3.5.
    EXPECT_EQ(info.GetKeypanelIndex(), 1);
    // A null counts as present and converts to 0. It does not fall back to the held default of -1,
    // which is what a record without the key gives, as the KeyPanelInfo(2) check below shows.
    EXPECT_EQ(info.GetSetupPageIndex(), HeldOptional<int>(0, -1));
    // Any nonzero number becomes true, so 2 is written back as true, and the null of
    // configuredHide becomes a present false.
    EXPECT_EQ(info.GetReportedSoftware(), true);
    EXPECT_EQ(info.GetConfiguredHide(), false);
    EXPECT_EQ(info.GetDetectedKeypanelTypeText(), "7");
    // The boolean true turns into the integer 1, and it is written back as a number.
    EXPECT_EQ(info.GetConfiguredUsage(), 1);
    EXPECT_FALSE(info.GetReportedHide().has_value());
    EXPECT_EQ(*Data::KeyPanelInfo(2).GetSetupPageIndex(), -1);
    // Starts again from a null value, so that nothing written for the empty record can remain in
    // this comparison.
    out = Json::Value();
    info.ToJson(out);
    EXPECT_EQ(ApiTest::Canonical(out),
              ApiTest::CanonicalText(R"({"keypanelIndex": 1, "setupPageIndex": 0, "reportedSoftware": true,
                  "configuredHide": false, "detectedKeypanelTypeText": "7", "configuredUsage": 1})"));
}

// A keypanel value of the wrong type makes the port, and its message, unreadable.
TEST(KeypanelMessages, KeyPanelInfoWrongTypesAreUnreadable) {
    // Text is not turned into a number or a flag, and a list or an object has no text or integer
    // form. 3000000000 is above 2147483647, the largest 32-bit int, so it fails here, where a
    // message field would keep its default. The rows reach the record through a single port and
    // through a list of ports.
    ApiTest::ExpectUnreadable({
        R"({"messageType": 44, "port": {"keyPanelInfo": [{"keypanelIndex": "1"}]}})",
        R"({"messageType": 44, "port": {"keyPanelInfo": [{"reportedSoftware": "yes"}]}})",
        R"({"messageType": 44, "port": {"keyPanelInfo": [{"setupPageIndex": 3000000000}]}})",
        R"({"messageType": 3, "port": {"keyPanelInfo": [{"configuredKeypanelTypeText": []}]}})",
        R"({"messageType": 98, "ports": [{"keyPanelInfo": [{"detectedKeypanelType": {}}]}]})",
    });
}

// The constructors leave the request id at -1: the first request sets it to 5 before writing, and
// the second one writes the -1.
TEST(KeypanelMessages, SendersStartWithUnsetIds) {
    SetupPageRequest page(1, 2);
    page.SetRequestId(5);
    EXPECT_EQ(ApiTest::Written(page),
              ApiTest::CanonicalText(R"({"messageType": 6, "portIndex": 1, "pageIndex": 2, "requestId": 5})"));
    KeyPanelRequest panel(1, 0);
    EXPECT_EQ(ApiTest::Written(panel),
              ApiTest::CanonicalText(R"({"messageType": 40, "portIndex": 1, "keyPanelIndex": 0, "requestId": -1})"));
    Data::SetupPage setup(1, 2);
    // GetKeys returns a reference to the page's own list, so this adds a key with index 0 to the
    // page itself.
    setup.GetKeys().emplace_back(0);
    Json::Value out;
    setup.ToJson(out);
    EXPECT_EQ(ApiTest::Canonical(out),
              ApiTest::CanonicalText(R"({"portIndex": 1, "setupPageIndex": 2, "key": [{"keyIndex": 0}]})"));
    // Reading the written JSON back must give an equal page, so a field that only one direction
    // handles would show up here.
    EXPECT_EQ(Data::SetupPage(out), setup);
}

} // namespace
