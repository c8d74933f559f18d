// Party lines and IFBs.

#include "api/party_line_messages.h"

#include "api/tests/golden_support.h"

namespace {

using namespace QuenbyMessages;
using ApiTest::As;
using ApiTest::kNoStatistics;

TEST(PartyLineMessages, Golden) {
    ApiTest::RunGoldenRows({
        {"PartyLineRequest defaults", R"({"messageType": 52})", As<PartyLineRequest>([](const PartyLineRequest& m) {
             EXPECT_EQ(m.GetRequestType(), 2);
             // The index is optional in a request, so its absence is kept as no value and the key
             // is left out of the output.
             EXPECT_FALSE(m.GetIndex().has_value());
             EXPECT_EQ(m.GetRequestId(), -1);
         }),
         R"({"messageType": 52, "requestType": 2, "requestId": -1})"},
        {"IFBRequest defaults", R"({"messageType": 54, "index": 3.5})", As<IFBRequest>([](const IFBRequest& m) {
             // 3.5 is not a whole number, so the index counts as absent. The third row sends 3.0,
             // which is accepted as 3.
             EXPECT_FALSE(m.GetIndex().has_value());
             // IFB requests use 0 for a missing request id, whereas party line requests use -1.
             EXPECT_EQ(m.GetRequestId(), 0);
         }),
         R"({"messageType": 54, "requestType": 2, "requestId": 0})"},
        {"IFBRequest for one", R"({"messageType": 54, "requestType": 0, "index": 3.0, "requestId": 6})",
         As<IFBRequest>([](const IFBRequest& m) { EXPECT_EQ(m.GetIndex(), 3); }),
         R"({"messageType": 54, "requestType": 0, "index": 3, "requestId": 6})"},
        {"PartyLineResponse", R"({"messageType": 53, "pls": [{}, {"index": 4, "memberList": [{"index": 1,
            "member": 2, "plt": "yes"}], "transientMemberList": [{"index": 2, "member": true, "pll": false}],
            "localTally": {"isEnabled": true, "isSet": true}, "trunkTally": {"isEnabled": true, "isSet": 1}}]})",
         As<PartyLineResponse>([](const PartyLineResponse& m) {
             EXPECT_EQ(m.GetResponseId(), -1);
             ASSERT_EQ(m.GetPartyLines().size(), 2u);
             // An empty object is still a party line and takes index 0, so the list keeps two
             // entries.
             EXPECT_EQ(m.GetPartyLines()[0], Data::PartyLine(0));
             const auto& line = m.GetPartyLines()[1];
             ASSERT_EQ(line.GetMemberList().size(), 1u);
             // The number 2 is accepted as true for this flag, while the text "yes" for plt on the
             // next line gives no value and does not come back in the output.
             EXPECT_EQ(line.GetMemberList()[0].GetMember(), true);
             EXPECT_FALSE(line.GetMemberList()[0].GetPlt().has_value());
             EXPECT_EQ(line.GetTransientMemberList()[0].GetPll(), false);
             // Both parts of this tally are real booleans, so it is kept.
             EXPECT_EQ(line.GetLocalTally(), Data::EnabledFlag(true, true));
             // isSet is the number 1 here, and that is enough to drop the whole tally. Tallies are
             // stricter than the member flags above, where a number is accepted.
             EXPECT_FALSE(line.GetTrunkTally().has_value());
         }),
         R"({"messageType": 53, "responseId": -1, "pls": [{"index": 0}, {"index": 4, "memberList": [{"index": 1,
            "member": true}], "transientMemberList": [{"index": 2, "member": true, "pll": false}],
            "localTally": {"isEnabled": true, "isSet": true}}]})"},
        {"IFBResponse without IFBs", R"({"messageType": 55, "ifbs": {"index": 2}})",
         As<IFBResponse>([](const IFBResponse& m) {
             // ifbs holds a single object and not a list, so it is ignored and the output has no
             // ifbs key.
             EXPECT_TRUE(m.GetIfbs().empty());
             EXPECT_EQ(m.GetResponseId(), 0);
         }),
         R"({"messageType": 55, "responseId": 0})"},
        {"IFBResponse", R"({"messageType": 55, "responseId": 7, "ifbs": [1, {"index": 2, "inputPort": 0,
            "outputPort": 65535, "dimLevel": 300, "outputGain": 200, "remoteTally": {"isEnabled": true, "isSet": false}}]})",
         As<IFBResponse>([](const IFBResponse& m) {
             // The bare 1 in the list is dropped and the object after it is kept.
             ASSERT_EQ(m.GetIfbs().size(), 1u);
             const Data::IFB& ifb = m.GetIfbs()[0];
             EXPECT_EQ(ifb.GetIndex(), 2);
             // 65535 passes through unchanged and does not become -1.
             EXPECT_EQ(ifb.GetOutputPort(), 65535);
             EXPECT_EQ(ifb.GetDimLevel(), 300); // full width: the gateway checks the range
             EXPECT_FALSE(ifb.GetListenPort().has_value());
             EXPECT_EQ(ifb.GetRemoteTally(), Data::EnabledFlag(true, false));
         }),
         R"({"messageType": 55, "responseId": 7, "ifbs": [{"index": 2, "inputPort": 0, "outputPort": 65535,
            "dimLevel": 300, "outputGain": 200, "remoteTally": {"isEnabled": true, "isSet": false}}]})"},
        {"PartyLineUpdate of an empty object is line 0", R"({"messageType": 62, "pl": {}})",
         As<PartyLineUpdate>([](const PartyLineUpdate& m) { EXPECT_EQ(m.GetPartyLine().GetIndex(), 0); }),
         R"({"messageType": 62, "pl": {"index": 0}})"},
        {"IFBUpdate of an empty object is IFB -1", R"({"messageType": 63, "ifb": {}})",
         As<IFBUpdate>([](const IFBUpdate& m) { EXPECT_EQ(m.GetIFB(), Data::IFB()); }),
         R"({"messageType": 63, "ifb": {"index": -1}})"},
        {"IFBChangeRequest index 4294967295 keeps -1",
         R"({"messageType": 67, "ifb": {"index": 4294967295, "listenPort": -1}})",
         As<IFBChangeRequest>([](const IFBChangeRequest& m) {
             // 4294967295 does not fit a 32-bit int, whose largest value is 2147483647, so the
             // index keeps its default.
             EXPECT_EQ(m.GetIFB().GetIndex(), -1);
             // Here -1 was really sent, so it is a present value and is written back. An absent
             // listen port would leave no key.
             EXPECT_EQ(m.GetIFB().GetListenPort(), -1);
         }),
         R"({"messageType": 67, "ifb": {"index": -1, "listenPort": -1}})"},
        {"PartyLineChangeRequest",
         R"({"messageType": 75, "pl": {"index": 2, "memberList": [{"index": 3, "member": false}]}})",
         As<PartyLineChangeRequest>([](const PartyLineChangeRequest& m) {
             EXPECT_EQ(m.GetPartyLine().GetMemberList()[0].GetMember(), false);
         }),
         R"({"messageType": 75, "pl": {"index": 2, "memberList": [{"index": 3, "member": false}]}})"},
        {"IFBChangeResponse defaults", R"({"messageType": 68})", As<IFBChangeResponse>([](const IFBChangeResponse& m) {
             EXPECT_EQ(m.GetResult(), 0);
             // The two port counters are plain numbers with default 0, so they are written even
             // when the input lacks them.
             EXPECT_EQ(m.GetPendingOutputPortChangeCount(), 0);
         }),
         R"({"messageType": 68, "changeStatistics": )" + kNoStatistics +
             R"(, "ifb": {"index": -1}, "result": 0, "pendingOutputPortChangeCount": 0,
                "pendingOutputPortGainChangeCount": 0})"},
        {"IFBChangeResponse", R"({"messageType": 68, "result": 1, "pendingOutputPortChangeCount": 3,
            "pendingOutputPortGainChangeCount": 1, "ifb": {"index": 2, "outputGain": 160}, "changeStatistics":
            {"pendingChangeCount": 5, "resourceChanges": [{"resourceAddress": {"matrixIndex": 0, "resourceType": 1,
            "resourceIndex": 2}, "pendingChangeCount": 9}, {"resourceAddress": {"matrixIndex": 3, "resourceType": 2,
            "resourceIndex": 2}, "pendingChangeCount": 4}]}})",
         As<IFBChangeResponse>([](const IFBChangeResponse& m) {
             EXPECT_EQ(m.GetResult(), 1);
             EXPECT_EQ(m.GetPendingOutputPortChangeCount(), 3);
             EXPECT_EQ(m.GetPendingOutputPortGainChangeCount(), 1);
             // This total is read from its own field. It is not the sum of the entries, which
             // would be 9 + 4 = 13.
             EXPECT_EQ(m.GetPendingChangeCount(), 5);
             // The entry that matches has resource type 2 and index 2. Its matrix index is 3, so
             // the lookup does not insist on matrix 0.
             EXPECT_EQ(m.GetIFBPendingChangeCount(), 4); // the party line entry with index 2 is skipped
         }),
         R"({"messageType": 68, "result": 1, "pendingOutputPortChangeCount": 3,
            "pendingOutputPortGainChangeCount": 1, "ifb": {"index": 2, "outputGain": 160}, "changeStatistics":
            {"pendingChangeCount": 5, "nameEditorChangeCount": 0, "resourceChanges": [{"resourceAddress":
            {"matrixIndex": 0, "resourceType": 1, "resourceIndex": 2}, "pendingChangeCount": 9}, {"resourceAddress":
            {"matrixIndex": 3, "resourceType": 2, "resourceIndex": 2}, "pendingChangeCount": 4}]}})"},
        {"PartyLineChangeResponse defaults", R"({"messageType": 76})",
         As<PartyLineChangeResponse>([](const PartyLineChangeResponse& m) {
             EXPECT_EQ(m.GetResult(), 0);
             EXPECT_EQ(m.GetPartyLine().GetIndex(), 0);
         }),
         R"({"messageType": 76, "changeStatistics": )" + kNoStatistics + R"(, "result": 0, "pl": {"index": 0}})"},
    });
}

TEST(PartyLineMessages, Senders) {
    // Giving an index makes this a request for one line, which is written as request type 0
    // together with the index.
    PartyLineRequest one(4);
    one.SetRequestId(9);
    EXPECT_EQ(ApiTest::Written(one),
              ApiTest::CanonicalText(R"({"messageType": 52, "requestType": 0, "index": 4, "requestId": 9})"));
    // Built without arguments, the request has type 1 and no index. This differs from reading a
    // message without the field, where the type becomes 2.
    IFBRequest all;
    EXPECT_EQ(ApiTest::Written(all),
              ApiTest::CanonicalText(R"({"messageType": 54, "requestType": 1, "requestId": 0})"));

    // Clear all of an IFB: three ports to -1 and dim level 255.
    Data::IFB ifb(3);
    // The ports must be set to -1 explicitly. Left unset they would be absent from the JSON, as
    // the output gain and the tally are here, and the message would not ask for them to be
    // cleared.
    ifb.SetInputPort(-1);
    ifb.SetOutputPort(-1);
    ifb.SetListenPort(-1);
    ifb.SetDimLevel(255);
    IFBChangeRequest change(ifb);
    EXPECT_EQ(ApiTest::Written(change),
              ApiTest::CanonicalText(R"({"messageType": 67, "ifb": {"index": 3, "inputPort": -1, "outputPort": -1,
                  "listenPort": -1, "dimLevel": 255}})"));

    Data::PartyLine line(2);
    Data::PartyLineMemberInfo member(5);
    member.SetMember(true);
    member.SetPll(true);
    // plt was never set on the member, so the expected JSON holds just its index, member and pll.
    line.SetMemberList({member});
    PartyLineUpdate update(line);
    EXPECT_EQ(ApiTest::Written(update),
              ApiTest::CanonicalText(R"({"messageType": 62, "pl": {"index": 2, "memberList": [{"index": 5,
                  "member": true, "pll": true}]}})"));
}

TEST(PartyLineMessages, PerRecordPendingChangeCount) {
    PartyLineChangeResponse response;
    response.SetPartyLine(Data::PartyLine(6));
    // The arguments are resource type 2, index 6 and count 8. GetChangeStatistics returns a
    // reference, so the entry lands in the response itself. It shares its index with the party
    // line but not its type.
    response.GetChangeStatistics().GetResourceChanges().emplace_back(2, 6, 8); // an IFB, not this line
    // No entry matches the line, so the count is 0 and not the 8 of the IFB.
    EXPECT_EQ(response.GetPartyLinePendingChangeCount(), 0);
    response.SetPartyLinePendingChangeCount(2);
    response.SetPartyLinePendingChangeCount(3);
    // Stops the test if the entry is missing, because the next check reads element 1.
    ASSERT_EQ(response.GetChangeStatistics().GetResourceChanges().size(), 2u);
    // The new entry goes after the existing one and is addressed as matrix 0, resource type 1 and
    // index 6, the index coming from the party line set above.
    EXPECT_EQ(response.GetChangeStatistics().GetResourceChanges()[1].GetResourceAddress(),
              Data::ResourceAddress(0, 1, 6));
    EXPECT_EQ(response.GetPartyLinePendingChangeCount(), 3);
}

} // namespace
