// Special lists, IFB special lists and assignment groups.

#include "api/list_messages.h"

#include "api/tests/golden_support.h"

namespace {

using namespace QuenbyMessages;
using ApiTest::As;
using ApiTest::kNoStatistics;

// Checks requests, responses, updates and change messages for special lists, IFB special lists and
// assignment groups. The golden table reads a JSON text, inspects the typed message and states the
// JSON expected back, including the defaults that differ between the three families. The second
// test builds messages in code, then fills change statistics to show that a response finds its
// pending count by resource type and index together. No state is shared between the two tests.
TEST(ListMessages, Golden) {
    ApiTest::RunGoldenRows({
        {"SpecialListRequest defaults", R"({"messageType": 58})",
         As<SpecialListRequest>([](const SpecialListRequest& m) { EXPECT_EQ(m.GetRequestId(), -1); }),
         R"({"messageType": 58, "requestType": 2, "requestId": -1})"},
        {"IFBSpecialListRequest defaults", R"({"messageType": 56})",
         As<IFBSpecialListRequest>([](const IFBSpecialListRequest& m) { EXPECT_EQ(m.GetRequestId(), 0); }),
         R"({"messageType": 56, "requestType": 2, "requestId": 0})"},
        {"AssignmentGroupRequest", R"({"messageType": 81, "requestType": 1, "requestId": 3})",
         As<AssignmentGroupRequest>([](const AssignmentGroupRequest& m) { EXPECT_EQ(m.GetRequestType(), 1); }),
         R"({"messageType": 81, "requestType": 1, "requestId": 3})"},
        {"SpecialListResponse with relays",
         R"({"messageType": 59, "slml": [{"index": 1, "portMembers": [{}, {"index": 4, "member": 1}],
            "relays": [{"index": 2, "relayMatrixIndex": 0, "relayResourceType": 4},
                       {"index": 3, "relayMatrixIndex": 0, "relayResourceType": 4, "relayResourceIndex": 7.0},
                       {"index": 0, "relayMatrixIndex": 0, "relayResourceType": "4", "relayResourceIndex": 1}]}]})",
         As<SpecialListResponse>([](const SpecialListResponse& m) {
             // An absent response id is -1 for special lists, whereas the IFB special list
             // messages further down use 0.
             EXPECT_EQ(m.GetResponseId(), -1);
             ASSERT_EQ(m.GetSlml().size(), 1u);
             const auto& list = m.GetSlml()[0];
             // An empty member object is kept and not dropped. It reads as index -1 and not a
             // member, and the output spells both out.
             EXPECT_EQ(list.GetPortMembers()[0], Data::PortMember(-1));
             EXPECT_TRUE(list.GetPortMembers()[1].GetMember());
             // All three relays survive, even the two whose address cannot be used. Their
             // positions and own indexes stay as sent.
             ASSERT_EQ(list.GetRelays().size(), 3u);
             EXPECT_EQ(list.GetRelays()[0].GetIndex(), 2);
             EXPECT_EQ(list.GetRelays()[0].GetRelay(), Data::KeyAssignment()); // a key is missing
             // A relay address needs its three keys together, and all of them must be numbers.
             // This one has matrix 0, type 4 and resource 7.0, which is read as 7. The level is -1
             // because a relay has no key for it.
             EXPECT_EQ(list.GetRelays()[1].GetRelay(), Data::KeyAssignment(-1, 0, 4, 7));
             EXPECT_EQ(list.GetRelays()[2].GetRelay(), Data::KeyAssignment()); // a key is text
         }),
         R"({"messageType": 59, "responseId": -1, "slml": [{"index": 1, "portMembers": [{"index": -1, "member": false},
            {"index": 4, "member": true}], "relays": [
              {"index": 2, "relayMatrixIndex": -1, "relayResourceType": 255, "relayResourceIndex": -1},
              {"index": 3, "relayMatrixIndex": 0, "relayResourceType": 4, "relayResourceIndex": 7},
              {"index": 0, "relayMatrixIndex": -1, "relayResourceType": 255, "relayResourceIndex": -1}]}]})"},
        {"IFBSpecialListResponse", R"({"messageType": 57, "specialMember": [{"index": 0, "ifbml": [{"index": 2,
            "member": true}], "listenSourceIndex": 65535, "remoteTally": {"isEnabled": 1, "isSet": true}}]})",
         As<IFBSpecialListResponse>([](const IFBSpecialListResponse& m) {
             // Here an absent id reads as 0, not -1, and it is written back as 0.
             EXPECT_EQ(m.GetResponseId(), 0);
             const auto& list = m.GetSpecialMembers()[0];
             // 65535 is kept as it is and not turned into -1, so the two remain different values
             // for this field.
             EXPECT_EQ(list.GetListenSourceIndex(), 65535);
             // The input has isEnabled as the number 1 and not as a boolean, so the whole tally is
             // treated as absent, although isSet is a proper true. The output has no remoteTally.
             EXPECT_FALSE(list.GetRemoteTally().has_value());
             EXPECT_EQ(list.GetIfbml()[0].GetIndex(), 2);
         }),
         R"({"messageType": 57, "responseId": 0, "specialMember": [{"index": 0, "ifbml": [{"index": 2,
            "member": true}], "listenSourceIndex": 65535}]})"},
        {"AssignmentGroupResponse defaults", R"({"messageType": 82})",
         As<AssignmentGroupResponse>([](const AssignmentGroupResponse& m) {
             // An absent request type reads as 2, the same default as in the request messages
             // above.
             EXPECT_EQ(m.GetRequestType(), 2);
             EXPECT_EQ(m.GetRequestId(), -1);
         }),
         R"({"messageType": 82, "requestType": 2, "requestId": -1})"},
        {"AssignmentGroupResponse members", R"({"messageType": 82, "requestId": 4, "assignmentGroup": [
            {"index": 1, "memberOnlyScrollEnabled": 0, "memberList": [{"matrixIndex": 1}]}, {"index": 2}]})",
         As<AssignmentGroupResponse>([](const AssignmentGroupResponse& m) {
             ASSERT_EQ(m.GetAssignmentGroups().size(), 2u);
             const auto& group = m.GetAssignmentGroups()[0];
             // The 0 in the input becomes a present false and is written, while the second group
             // lacks the key and must stay without it.
             EXPECT_EQ(group.GetMemberOnlyScrollEnabled(), false);
             // Only matrixIndex was sent. The remaining arguments are the defaults for resource
             // type, resource index and the delete flag, and the output writes all of them.
             EXPECT_EQ(group.GetMemberList()[0], Data::AssignmentGroupMember(1, 255, -1, false));
             EXPECT_FALSE(m.GetAssignmentGroups()[1].GetMemberOnlyScrollEnabled().has_value());
         }),
         R"({"messageType": 82, "requestType": 2, "requestId": 4, "assignmentGroup": [
            {"index": 1, "memberOnlyScrollEnabled": false, "memberList": [{"matrixIndex": 1, "resourceType": 255,
            "resourceIndex": -1, "delete": false}]}, {"index": 2}]})"},
        {"SpecialListUpdate with only an index", R"({"messageType": 60, "slml": {"index": 3}})",
         As<SpecialListUpdate>([](const SpecialListUpdate& m) { EXPECT_EQ(m.GetSlml(), Data::SpecialMember(3)); }),
         R"({"messageType": 60, "slml": {"index": 3}})"},
        {"IFBSpecialListUpdate default", R"({"messageType": 61})",
         As<IFBSpecialListUpdate>(
             [](const IFBSpecialListUpdate& m) { EXPECT_EQ(m.GetSpecialMember(), Data::IFBSpecialMember()); }),
         R"({"messageType": 61, "specialMember": {"index": -1}})"},
        {"AssignmentGroupUpdate", R"({"messageType": 83, "assignmentGroup": {}})",
         As<AssignmentGroupUpdate>(
             [](const AssignmentGroupUpdate& m) { EXPECT_EQ(m.GetAssignmentGroup().GetIndex(), -1); }),
         R"({"messageType": 83, "assignmentGroup": {"index": -1}})"},
        {"SpecialListChangeRequest", R"({"messageType": 77, "slml": {"index": 1, "portMembers": [{"index": 3}]}})",
         As<SpecialListChangeRequest>(
             [](const SpecialListChangeRequest& m) { EXPECT_FALSE(m.GetSlml().GetPortMembers()[0].GetMember()); }),
         R"({"messageType": 77, "slml": {"index": 1, "portMembers": [{"index": 3, "member": false}]}})"},
        {"IFBSpecialListChangeRequest",
         R"({"messageType": 79, "specialMember": {"index": 1, "listenSourceIndex": -1}})",
         As<IFBSpecialListChangeRequest>(
             [](const IFBSpecialListChangeRequest& m) { EXPECT_EQ(m.GetSpecialMember().GetListenSourceIndex(), -1); }),
         R"({"messageType": 79, "specialMember": {"index": 1, "listenSourceIndex": -1}})"},
        {"AssignmentGroupChangeRequest", R"({"messageType": 84, "assignmentGroup": {"index": 0, "memberList":
            [{"matrixIndex": 0, "resourceType": 1, "resourceIndex": 2, "delete": true}]}})",
         As<AssignmentGroupChangeRequest>([](const AssignmentGroupChangeRequest& m) {
             // The delete flag travels inside the member record, so one change request can mark
             // single members of a group.
             EXPECT_TRUE(m.GetAssignmentGroup().GetMemberList()[0].GetDelete());
         }),
         R"({"messageType": 84, "assignmentGroup": {"index": 0, "memberList": [{"matrixIndex": 0, "resourceType": 1,
            "resourceIndex": 2, "delete": true}]}})"},
        {"SpecialListChangeResponse defaults", R"({"messageType": 78})",
         As<SpecialListChangeResponse>([](const SpecialListChangeResponse& m) { EXPECT_EQ(m.GetResult(), 0); }),
         R"({"messageType": 78, "changeStatistics": )" + kNoStatistics + R"(, "result": 0, "slml": {"index": -1}})"},
        {"IFBSpecialListChangeResponse defaults", R"({"messageType": 80, "result": 2})",
         As<IFBSpecialListChangeResponse>([](const IFBSpecialListChangeResponse& m) { EXPECT_EQ(m.GetResult(), 2); }),
         R"({"messageType": 80, "changeStatistics": )" + kNoStatistics +
             R"(, "result": 2, "specialMember": {"index": -1}})"},
        {"AssignmentGroupChangeResponse defaults", R"({"messageType": 85})",
         As<AssignmentGroupChangeResponse>([](const AssignmentGroupChangeResponse& m) { EXPECT_EQ(m.GetResult(), 0); }),
         R"({"messageType": 85, "changeStatistics": )" + kNoStatistics +
             R"(, "assignmentGroup": {"index": -1}, "result": 0})"},
    });
}

TEST(ListMessages, SendersAndCounts) {
    Data::SpecialMember list(2);
    list.SetRelays({Data::Relay(0, Data::KeyAssignment(3, 0, 6, 0))}); // a cleared slot; level never travels
    // Only the index and the relays were set on the list, so the expected JSON has no portMembers
    // key.
    SpecialListChangeRequest change(list);
    EXPECT_EQ(ApiTest::Written(change),
              ApiTest::CanonicalText(R"({"messageType": 77, "slml": {"index": 2, "relays": [{"index": 0,
                  "relayMatrixIndex": 0, "relayResourceType": 6, "relayResourceIndex": 0}]}})"));
    // The single argument is the request id, and the request type stays at 2. The temporary object
    // lives until the end of the full expression, so the reference passed to Written stays valid.
    EXPECT_EQ(ApiTest::Written(*std::make_unique<AssignmentGroupResponse>(8)),
              ApiTest::CanonicalText(R"({"messageType": 82, "requestType": 2, "requestId": 8})"));

    // The resource types are 3 for special lists, 14 for IFB special lists and 13 for assignment
    // groups. The index is 2 in each case, so a wrong match can only come from the type.
    const std::tuple<int, int, int> cases[] = {{0, 3, 2}, {1, 14, 2}, {2, 13, 2}}; // which, type, index
    for (const auto& [which, type, index] : cases) {
        // Adds the case number to a failure message, because the check after the branches is
        // shared by all three cases.
        SCOPED_TRACE(which);
        Data::ChangeStatistics statistics;
        // This entry comes first and holds 9. A lookup that compared the index alone, or took the
        // first entry, would return 9 and fail. For type 3 the other type is 14, and for 14 and 13
        // it is 3.
        statistics.GetResourceChanges().emplace_back(type == 3 ? 14 : 3, index, 9); // other type, same index
        statistics.GetResourceChanges().emplace_back(type, index, 4);
        // Neither of the stored counts is -1, so a branch that forgot to assign the count would
        // fail the check.
        int count = -1;
        if (which == 0) {
            SpecialListChangeResponse r;
            // The record must be set before the count is asked for, since its index selects the
            // entry. A default record has index -1 and would match neither of the two.
            r.SetSlml(Data::SpecialMember(index));
            r.SetChangeStatistics(statistics);
            count = r.GetSpecialListPendingChangeCount();
        } else if (which == 1) {
            // The three response classes name their setters and getters differently, so each case
            // needs a branch of its own around the same statistics.
            IFBSpecialListChangeResponse r;
            r.SetSpecialMember(Data::IFBSpecialMember(index));
            r.SetChangeStatistics(statistics);
            count = r.GetIFBSpecialListPendingChangeCount();
        } else {
            AssignmentGroupChangeResponse r;
            r.SetAssignmentGroup(Data::AssignmentGroup(index));
            r.SetChangeStatistics(statistics);
            count = r.GetAssignmentGroupPendingChangeCount();
        }
        // 4 belongs to the second entry, the one with both the right type and the right index.
        EXPECT_EQ(count, 4);
    }
}

} // namespace
