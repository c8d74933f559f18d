// Keys, key changes and key activity.

#include "api/key_messages.h"

#include "api/tests/golden_support.h"

namespace {

using namespace QuenbyMessages;
using ApiTest::As;

// Checks how key messages are read from JSON, what their getters then return and what JSON they
// write. The golden table pairs an input text with typed checks and an expected output text, so a
// row fixes defaults, conversions and omitted keys together. The tests after it take one rule at a
// time: reading whole numbers, labels that make a message unreadable, responses built from
// requests, optionals that hold a default while absent, and result names. The tests share no
// state, so their order does not matter.
TEST(KeyMessages, Golden) {
    ApiTest::RunGoldenRows({
        {"KeyUpdate defaults", R"({"messageType": 5})", As<KeyUpdate>([](const KeyUpdate& m) {
             EXPECT_EQ(m.GetPortIndex(), -1);
             EXPECT_EQ(m.GetPageIndex(), -1);
             EXPECT_EQ(m.GetKey(), Data::Key());
         }),
         R"({"messageType": 5, "portIndex": -1, "pageIndex": -1, "key": {"keyIndex": -1}})"},
        {"KeyUpdate with a full key",
         R"({"messageType": 5, "portIndex": 3.0, "pageIndex": true, "key": {"keyIndex": 4, "label": "TALK",
            "rxAssignments": [7, {"levelIndex": 0}], "rxLatchDisabled": 0, "txAssignments": [{"levelIndex": 1,
            "matrixIndex": 0, "resourceType": 1, "resourceIndex": 9}], "txKeyRestricted": true}})",
         As<KeyUpdate>([](const KeyUpdate& m) {
             EXPECT_EQ(m.GetPortIndex(), 3);
             // A boolean counts as an integer here, so true is read as 1 and written back as the
             // number 1.
             EXPECT_EQ(m.GetPageIndex(), 1);
             const Data::Key& key = m.GetKey();
             EXPECT_EQ(key.GetLabel(), "TALK");
             // The input list is [7, {"levelIndex": 0}]. The 7 is not an object and is dropped,
             // which leaves one assignment. The assertion stops the check before the index below
             // could run past the end.
             ASSERT_EQ(key.GetRxAssignments().size(), 1u);
             // Only levelIndex was given, so the other three fields take their defaults: matrix
             // -1, type 255, resource -1. The output text writes all four.
             EXPECT_EQ(key.GetRxAssignments()[0], Data::KeyAssignment(0, -1, 255, -1));
             // The number 0 becomes a present false, which is written back. That differs from the
             // two absent flags below, which have no value and no key in the output.
             EXPECT_EQ(key.GetRxLatchDisabled(), false);
             EXPECT_FALSE(key.GetRxKeyRestricted().has_value());
             EXPECT_FALSE(key.GetTxLatchDisabled().has_value());
             EXPECT_EQ(key.GetTxKeyRestricted(), true);
             // The constructor takes level, matrix, type and resource in that order, so 1, 0, 1, 9
             // matches the input object.
             EXPECT_EQ(key.GetTxAssignments(), std::vector<Data::KeyAssignment>{Data::KeyAssignment(1, 0, 1, 9)});
         }),
         R"({"messageType": 5, "portIndex": 3, "pageIndex": 1, "key": {"keyIndex": 4, "label": "TALK",
            "rxAssignments": [{"levelIndex": 0, "matrixIndex": -1, "resourceType": 255, "resourceIndex": -1}],
            "rxLatchDisabled": false, "txAssignments": [{"levelIndex": 1, "matrixIndex": 0, "resourceType": 1,
            "resourceIndex": 9}], "txKeyRestricted": true}})"},
        {"label converts numbers and null; empty lists write no key",
         R"({"messageType": 5, "key": {"keyIndex": 1, "label": 12, "rxAssignments": []}})",
         As<KeyUpdate>([](const KeyUpdate& m) {
             EXPECT_EQ(m.GetKey().GetLabel(), "12");
             // An empty list and a missing one look the same after reading, so the rxAssignments
             // key of the input does not return in the output.
             EXPECT_TRUE(m.GetKey().GetRxAssignments().empty());
         }),
         R"({"messageType": 5, "portIndex": -1, "pageIndex": -1, "key": {"keyIndex": 1, "label": "12"}})"},
        {"null label is present and empty", R"({"messageType": 5, "key": {"label": null}})",
         As<KeyUpdate>([](const KeyUpdate& m) { EXPECT_EQ(m.GetKey().GetLabel(), ""); }),
         R"({"messageType": 5, "portIndex": -1, "pageIndex": -1, "key": {"keyIndex": -1, "label": ""}})"},
        {"KeyChangeRequest without changes", R"({"messageType": 15, "force": 2})",
         As<KeyChangeRequest>([](const KeyChangeRequest& m) {
             // A nonzero number such as 2 counts as true for this flag, while the text "true" in
             // the next row does not.
             EXPECT_TRUE(m.GetForce());
             EXPECT_TRUE(m.GetKeyChanges().empty());
         }),
         R"({"messageType": 15, "force": true})"},
        {"KeyChangeRequest text force is false",
         R"({"messageType": 15, "force": "true", "keyChanges": [{"portIndex": 2, "pageIndex": 0}, 3]})",
         As<KeyChangeRequest>([](const KeyChangeRequest& m) {
             EXPECT_FALSE(m.GetForce());
             // The bare 3 in keyChanges is skipped in the same way as a stray number among the
             // assignments.
             ASSERT_EQ(m.GetKeyChanges().size(), 1u);
             // The change has no key object, yet it still holds a default key, and the output
             // writes that as {"keyIndex": -1}.
             EXPECT_EQ(m.GetKeyChanges()[0].GetKey().GetKeyIndex(), -1);
             EXPECT_FALSE(m.GetKeyChanges()[0].GetPendingPortChangeCount().has_value());
         }),
         R"({"messageType": 15, "force": false, "keyChanges": [{"portIndex": 2, "pageIndex": 0, "key": {"keyIndex": -1}}]})"},
        {"KeyChangeResponse defaults", R"({"messageType": 16})", As<KeyChangeResponse>([](const KeyChangeResponse& m) {
             // An absent result reads as 13, a code that KeyAssignmentResultName reports as
             // "Unknown", so a missing result is not mistaken for success, which is 0.
             EXPECT_EQ(m.GetResult(), 13);
             EXPECT_EQ(m.GetWarning(), 0);
             EXPECT_EQ(m.GetPendingChangeCount(), -1);
         }),
         R"({"messageType": 16, "result": 13, "pendingChangeCount": -1, "warning": 0})"},
        {"KeyChangeResponse needing confirmation",
         R"({"messageType": 16, "result": 12, "warning": 3, "pendingChangeCount": 4, "keyChanges": [{"portIndex": 1,
            "pageIndex": 2, "pendingPortChangeCount": 5, "pendingPageChangeCount": 2, "key": {"keyIndex": 7}}]})",
         As<KeyChangeResponse>([](const KeyChangeResponse& m) {
             EXPECT_EQ(m.GetResult(), static_cast<int>(KeyAssignmentResult::NeedsConfirmation));
             // The warning is a set of flags: the two constants combined with a bitwise or must
             // give the 3 of the input.
             EXPECT_EQ(m.GetWarning(), TrunkWarning | Tramsel5032Warning);
             EXPECT_EQ(m.GetKeyChanges()[0].GetPendingPortChangeCount(), 5);
             EXPECT_EQ(m.GetKeyChanges()[0].GetPendingPageChangeCount(), 2);
         }),
         R"({"messageType": 16, "result": 12, "warning": 3, "pendingChangeCount": 4, "keyChanges": [{"portIndex": 1,
            "pageIndex": 2, "pendingPortChangeCount": 5, "pendingPageChangeCount": 2, "key": {"keyIndex": 7}}]})"},
        {"KeyActivityChangeRequest defaults", R"({"messageType": 46})",
         As<KeyActivityChangeRequest>([](const KeyActivityChangeRequest& m) {
             EXPECT_EQ(m.GetDirection(), 2);
             EXPECT_FALSE(m.GetActive());
             EXPECT_EQ(m.GetRequestId(), -1);
         }),
         R"({"messageType": 46, "portIndex": -1, "keyPanelIndex": -1, "keyIndex": -1, "direction": 2,
            "active": false, "requestId": -1})"},
        {"KeyActivityChangeResponse defaults", R"({"messageType": 47, "active": true})",
         As<KeyActivityChangeResponse>([](const KeyActivityChangeResponse& m) { EXPECT_EQ(m.GetResult(), 3); }),
         R"({"messageType": 47, "portIndex": -1, "keyPanelIndex": -1, "keyIndex": -1, "direction": 2,
            "result": 3, "requestId": -1})"},
    });
}

// Integers by R1: whole reals and booleans count, text and wide numbers keep the default.
TEST(KeyMessages, PortIndexReadingRule) {
    // 3.5 has a fraction, and 4294967296 is 2 to the power 32, too wide for a 32-bit int. Cutting
    // it down to 32 bits would give 0, so the expected -1 shows that it is refused and not
    // wrapped.
    const std::pair<const char*, int> rows[] = {
        {"3.0", 3}, {"3.5", -1}, {"true", 1}, {"\"3\"", -1}, {"4294967296", -1}};
    for (const auto& [value, expected] : rows) {
        const auto message =
            CreateQuenbyMessage(ApiTest::Parse(std::string(R"({"messageType": 5, "portIndex": )") + value + "}"));
        // A failed assertion leaves the test here, before the next line would dereference a null
        // pointer.
        ASSERT_NE(message, nullptr) << value;
        // The cast is unchecked and relies on messageType 5 creating a KeyUpdate. Changing the
        // number in the text above means changing this type too.
        EXPECT_EQ(static_cast<const KeyUpdate&>(*message).GetPortIndex(), expected) << value;
    }
}

// Numbers and null convert to a label, but a list or an object does not, and it makes the whole
// message unreadable even when nested inside a key change.
TEST(KeyMessages, LabelOfAContainerIsUnreadable) {
    ApiTest::ExpectUnreadable({R"({"messageType": 5, "key": {"label": []}})",
                               R"({"messageType": 15, "keyChanges": [{"key": {"label": {}}}]})"});
}

TEST(KeyMessages, SendersAndResponsesBuiltFromRequests) {
    Data::Key key(2);
    KeyChangeRequest request({Data::KeyChange(1, 0, key)});
    EXPECT_EQ(ApiTest::Written(request),
              ApiTest::CanonicalText(R"({"messageType": 15, "force": false, "keyChanges": [{"portIndex": 1,
                  "pageIndex": 0, "key": {"keyIndex": 2}}]})"));
    // A response built from a request takes over its key changes, while the result stays 13 until
    // it is set.
    KeyChangeResponse response(request);
    EXPECT_EQ(response.GetKeyChanges(), request.GetKeyChanges());
    EXPECT_EQ(response.GetResult(), 13);

    KeyActivityChangeRequest activity(4, 0, 9, static_cast<int>(KeyActivityDirection::Listen), true);
    activity.SetRequestId(77);
    // The answer copies the request id, port, key and direction from the request, so the id must
    // be set before this line. The second argument is the result.
    const KeyActivityChangeResponse answer(activity, 0);
    EXPECT_EQ(answer.GetRequestId(), 77);
    EXPECT_EQ(answer.GetPortIndex(), 4);
    EXPECT_EQ(answer.GetKeyIndex(), 9);
    EXPECT_EQ(answer.GetDirection(), 1);
    EXPECT_EQ(answer.GetResult(), 0);
}

TEST(KeyMessages, ActivityInfoHoldsDefaultsForAbsentOptionals) {
    Data::KeyActivityInfo info(2, 1);
    Json::Value out;
    info.ToJson(out);
    // Optionals that were never set leave no key behind, so only the two constructor arguments
    // appear.
    EXPECT_EQ(ApiTest::Canonical(out), ApiTest::CanonicalText(R"({"portIndex": 2, "keyPanelIndex": 1})"));
    const Data::KeyActivityInfo read(out);
    EXPECT_FALSE(read.GetAlphaLength().has_value());
    // Dereferencing an absent value is allowed for this optional type and gives the default it
    // holds, here 255. A std::optional gives no such promise, so swapping the type would break
    // these lines.
    EXPECT_EQ(*read.GetAlphaLength(), 255);
    EXPECT_EQ(*read.GetKeyCount(), -1);
    EXPECT_EQ(*read.GetDisplayedStartingKeyIndex(), -1);
    EXPECT_EQ(read, info);
}

TEST(KeyMessages, ResultNames) {
    EXPECT_STREQ(KeyAssignmentResultName(0), "Success");
    EXPECT_STREQ(KeyAssignmentResultName(11), "Invalid_SpecialFunctionDIMNeedsPPOrSLOnLevel0");
    EXPECT_STREQ(KeyAssignmentResultName(12), "NeedsConfirmation");
    // 12 is the last code with a name of its own here. 13 and the negative -1 both fall back to
    // "Unknown" instead of reading outside a table.
    EXPECT_STREQ(KeyAssignmentResultName(13), "Unknown");
    EXPECT_STREQ(KeyAssignmentResultName(-1), "Unknown");
}

} // namespace
