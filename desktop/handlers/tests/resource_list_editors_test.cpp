// The four list editors through their action objects, as QML calls them,
// with the requests read from the stand-in gateway.

#include "desktop/handlers/tests/resource_list_fixture.h"
#include "desktop/models/alpha_format.h"
#include "desktop/models/application_model.h"
#include "desktop/models/application_settings.h"
#include "desktop/models/assignment_group_editor_view_model.h"
#include "desktop/models/assignment_group_model.h"
#include "desktop/models/ifb_special_list_editor_view_model.h"
#include "desktop/models/ifb_special_list_model.h"
#include "desktop/models/party_line_editor_view_model.h"
#include "desktop/models/party_line_member.h"
#include "desktop/models/party_line_model.h"
#include "desktop/models/resource_list_member.h"
#include "desktop/models/special_list_editor_view_model.h"
#include "desktop/models/special_list_model.h"

namespace tavro_desktopclient::testing {
namespace {

// Every key of `expected` is in `actual` with the same value; lists match
// element by element and in length.
bool covers(const Json::Value& actual, const Json::Value& expected) {
    // Keys that `actual` has beyond `expected` are ignored, so an expectation can leave out fields
    // that do not matter to it: {"index": 0} is covered by {"index": 0, "requestType": 0}. The
    // reverse does not hold.
    if (expected.isObject()) {
        if (!actual.isObject()) return false;
        for (const std::string& key : expected.getMemberNames())
            if (!actual.isMember(key) || !covers(actual[key], expected[key])) return false;
        return true;
    }
    // Arrays are compared strictly in length and order, so a request with a surplus or missing
    // member entry fails, while extra keys inside an entry still pass.
    if (expected.isArray()) {
        if (!actual.isArray() || actual.size() != expected.size()) return false;
        for (Json::ArrayIndex i = 0; i < expected.size(); ++i)
            if (!covers(actual[i], expected[i])) return false;
        return true;
    }
    return actual == expected;
}

class ResourceListEditorTest : public ResourceListFixture {
protected:
    void SetUp() override {
        connect(true);
        sentSinceMark(); // the connection's own requests
    }

    // The requests sent since the last look, each covering its expected form.
    void expectSent(const std::vector<std::string>& expected) {
        // sentSinceMark writes a marker request of its own and waits for it, so an empty result
        // means nothing was written before the marker, not that the wait was too short. It also
        // moves the mark: a request is seen by one call of expectSent and not by the next.
        const std::vector<Json::Value> sent = sentSinceMark();
        // The sizes must agree before the loop indexes `sent`. ASSERT_EQ leaves just this helper;
        // the calling test goes on with its next line.
        ASSERT_EQ(sent.size(), expected.size()) << (sent.empty() ? "" : sent.front().toStyledString());
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_TRUE(covers(sent[i], ParseJson(expected[i])))
                << sent[i].toStyledString() << "\nexpected " << expected[i];
    }

    void showPartyLine(int index, const std::string& members) {
        answer<Client::PartyLineResponseAction>(R"({"messageType": 53, "responseId": 2, "pls": [{"index": )" +
                                                std::to_string(index) + R"(, "memberList": [)" + members + "]}]}");
    }
    void showSpecialList(int index, const std::string& members, const std::string& relays = "[]") {
        answer<Client::SpecialListResponseAction>(R"({"messageType": 59, "responseId": 5, "slml": [{"index": )" +
                                                  std::to_string(index) + R"(, "portMembers": [)" + members +
                                                  R"(], "relays": )" + relays + "}]}");
    }
    void showIfbSpecialList(int index, const std::string& members) {
        answer<Client::IfbSpecialListResponseAction>(
            R"({"messageType": 57, "responseId": 4, "specialMember": [{"index": )" + std::to_string(index) +
            R"(, "ifbml": [)" + members + "]}]}");
    }
    // Groups carry requestId instead of responseId. 9 is the group editor's number; with another
    // number, such as 1, the group would be built but not shown.
    void showGroup(int index, const std::string& members) {
        answer<Client::AssignmentGroupResponseAction>(
            R"({"messageType": 82, "requestId": 9, "assignmentGroup": [{"index": )" + std::to_string(index) +
            R"(, "memberList": [)" + members + "]}]}");
    }
};

TEST_F(ResourceListEditorTest, ViewUnsubscribesTheShownListThenRequestsTheNewOne) {
    showPartyLine(2, "");
    // The action takes the number counted from 1 and the asking editor's request number: 7 becomes
    // index 6 and 2 is passed on as requestId. The unsubscribe for the line shown until now, index
    // 2, goes out first.
    partyLineActions_.viewPartyLine(7, 2);
    expectSent({R"({"messageType": 17, "index": 2, "type": 1})",
                R"({"messageType": 52, "requestType": 0, "index": 6, "requestId": 2})"});
    EXPECT_EQ(entity<PartyLineEditorViewModel>()->activePL()->resourceIndex(), 3);

    // No special list is shown yet, and both messages then name the requested list itself: number
    // 4, index 3. The editor holds number 4 already, before an answer.
    specialListActions_.viewSpecialList(4, 5);
    expectSent({R"({"messageType": 17, "index": 3, "type": 3})",
                R"({"messageType": 58, "requestType": 0, "index": 3, "requestId": 5})"});
    EXPECT_EQ(entity<SpecialListEditorViewModel>()->activeSL()->resourceIndex(), 4);

    // From another view: the list goes to that view's editor number.
    groupActions_.viewAssignmentGroup(6, 1);
    ifbSpecialListActions_.viewIFBSpecialList(2, 4);
    expectSent({R"({"messageType": 17, "index": 5, "type": 5})", R"({"messageType": 81, "index": 5, "requestId": 1})",
                R"({"messageType": 17, "index": 1, "type": 6})", R"({"messageType": 56, "index": 1, "requestId": 4})"});

    LogCapture log;
    // Number 40 is past the eight party lines and 7 past the six groups. The failed lookup ends
    // the action before a message is written, so not even the list shown now is unsubscribed.
    partyLineActions_.viewPartyLine(40, 2);
    groupActions_.viewAssignmentGroup(7, 9);
    expectSent({});
    EXPECT_TRUE(log.contains("Party Line 40  not found"));
    EXPECT_TRUE(log.contains("Assignment Group #  7 not found"));
}

TEST_F(ResourceListEditorTest, OpenRequestsTheFirstListOrTheShownOneAgain) {
    partyLineActions_.partyLineEditorOpen();
    expectSent({R"({"messageType": 52, "index": 0, "requestId": 2})"});
    EXPECT_TRUE(entity<PartyLineEditorViewModel>()->isEditorOpen());

    // Sorted by the 4-character alphas: "L3-1" ... "L3-8", so the renamed one first.
    entity<ApplicationSettings>()->setIsSortedByAlpha(true);
    resource(3, 6)->setAlpha_4(QStringLiteral("A"));
    specialListActions_.specialListEditorOpen();
    expectSent({R"({"messageType": 58, "index": 5, "requestId": 5})"});

    // Closed and opened again with a group shown: it asks for it again.
    showGroup(4, "");
    // Sorted by alpha the first group would be "AG1", index 0. Index 4 in both messages shows that
    // the group on show takes precedence over the first one.
    groupActions_.assignmentGroupEditorClose();
    groupActions_.assignmentGroupEditorOpen();
    expectSent({R"({"messageType": 17, "index": 4, "type": 5})", R"({"messageType": 81, "index": 4, "requestId": 9})"});

    // Closing with nothing shown (the party line asked for on open has not
    // come), or opening while not connected, sends nothing.
    partyLineActions_.partyLineEditorClose();
    // The status goes to standby after the close, so the empty result covers both cases: a close
    // with nothing shown and an open without a connection. The editor still counts as open, as the
    // last check shows.
    entity<IntercomDevice>()->setIntercomStatus(IntercomStatusState::STANDBY);
    ifbSpecialListActions_.iFBSpecialListEditorOpen();
    expectSent({});
    EXPECT_TRUE(entity<IFBSpecialListEditorViewModel>()->isEditorOpen());
}

TEST_F(ResourceListEditorTest, MemberEditsSendOneEntryForTheShownList) {
    showPartyLine(0, R"({"index": 7, "pll": true})");
    // Ports go out by index, so port 5 is index 4. A port added to a party line starts as a
    // listener, hence pll true beside the member flag.
    partyLineActions_.addPartyLineMember(idOf(0, 5));
    partyLineActions_.addPartyLineMember(idOf(0, 8)); // already a member
    partyLineActions_.removePartyLineMember(QUuid::createUuid());
    partyLineActions_.removePartyLineMember(idOf(0, 8));
    expectSent({R"({"messageType": 75, "pl": {"index": 0, "memberList": [{"index": 4, "member": true, "pll": true}]}})",
                R"({"messageType": 75, "pl": {"index": 0, "memberList": [{"index": 7, "member": false}]}})"});
    EXPECT_FALSE(sentSinceMark().size());

    LogCapture log;
    showSpecialList(2, "");
    specialListActions_.addSpecialListMember(QUuid::createUuid());
    specialListActions_.addSpecialListMember(idOf(0, 2));
    showIfbSpecialList(1, "");
    // The list is empty, yet the removal is sent: for an IFB special list the request does not
    // depend on the IFB being a member.
    ifbSpecialListActions_.removeIFBSpecialListMember(idOf(2, 3));
    showGroup(0, "");
    groupActions_.addAssignmentGroupMember(idOf(1, 3, 2));
    expectSent(
        {R"({"messageType": 77, "slml": {"index": 2, "portMembers": [{"index": 1, "member": true}]}})",
         R"({"messageType": 79, "specialMember": {"index": 1, "ifbml": [{"index": 2, "member": false}]}})",
         R"({"messageType": 84, "assignmentGroup": {"index": 0, "memberList": [{"matrixIndex": 2, "resourceType": 1, "resourceIndex": 2, "delete": false}]}})"});
    EXPECT_TRUE(log.contains("Unable to find SL Resource at index "));

    ifbSpecialListActions_.applyIFBSpecialListChanges();
    expectSent({R"({"messageType": 27, "resource": [{"resourceType": 14, "resourceIndex": 1}]})"});
}

TEST_F(ResourceListEditorTest, ClearAllTakesEveryShownMemberOut) {
    showPartyLine(2, R"({"index": 0, "pll": true}, {"index": 7, "plt": true})");
    partyLineActions_.clearAllPartyLineMembers();
    // Even with no members a request goes out, since clearing this list also resets the listen
    // source; 65535 is the index that stands for none.
    showIfbSpecialList(1, "");
    ifbSpecialListActions_.clearAllIFBSpecialList();
    // One relay slot is filled, but the request resets all four, so clearing does not depend on
    // which slots were in use.
    showSpecialList(0, R"({"index": 3, "member": true})",
                    R"([{"index": 0, "relayMatrixIndex": 0, "relayResourceType": 4, "relayResourceIndex": 1}])");
    specialListActions_.clearAllSpecialListMembers();
    showGroup(1, R"({"matrixIndex": 2, "resourceType": 2, "resourceIndex": 2})");
    groupActions_.clearAllAssignmentGroupMembers();
    const std::string nullRelay = R"({"relayMatrixIndex": 0, "relayResourceType": 6, "relayResourceIndex": 0})";
    std::string relays;
    // substr(1) cuts the opening brace off nullRelay so that the slot index can be put in front:
    // slot 1 becomes {"index": 1,"relayMatrixIndex": 0, ...}. The comma goes before the later
    // entries, so the array has no trailing one.
    for (int slot = 0; slot < 4; ++slot)
        relays += (slot ? "," : "") + std::string(R"({"index": )") + std::to_string(slot) + "," + nullRelay.substr(1);
    expectSent(
        {R"({"messageType": 75, "pl": {"index": 2, "memberList": [{"index": 0, "member": false}, {"index": 7, "member": false}]}})",
         R"({"messageType": 79, "specialMember": {"index": 1, "listenSourceIndex": 65535}})",
         R"({"messageType": 77, "slml": {"index": 0, "portMembers": [{"index": 3, "member": false}], "relays": [)" +
             relays + "]}}",
         R"({"messageType": 84, "assignmentGroup": {"index": 1, "memberList": [{"matrixIndex": 2, "resourceType": 2, "resourceIndex": 2, "delete": true}]}})"});
}

TEST_F(ResourceListEditorTest, SelectionTogglesMovesAndTakesNonMembersWhereTheEditorAllows) {
    showSpecialList(0, R"({"index": 3, "member": true}, {"index": 4, "member": true})");
    auto* editor = entity<SpecialListEditorViewModel>();
    // Takes the position in the list, not the port number: member(0) is port 4, index 3. The
    // active list is looked up at each call, so the lambda holds no pointer into it.
    const auto member = [this](int n) {
        return static_cast<ResourceListMember*>(
            entity<SpecialListEditorViewModel>()->activeSL()->memberLists()->getSourceList()[n].data());
    };
    specialListActions_.setSelectedSpecialListResource(idOf(0, 4));
    EXPECT_TRUE(member(0)->isSelected());
    specialListActions_.setSelectedSpecialListResource(idOf(0, 5));
    EXPECT_FALSE(member(0)->isSelected());
    EXPECT_TRUE(member(1)->isSelected());
    specialListActions_.setSelectedSpecialListResource(idOf(0, 5));
    EXPECT_FALSE(member(1)->isSelected());
    EXPECT_TRUE(editor->selectedResource().isNull());
    specialListActions_.setSelectedSpecialListResource(idOf(4, 2)); // a relay slot
    EXPECT_EQ(editor->selectedResource(), idOf(4, 2));
    specialListActions_.clearSelectedSpecialListResource();
    EXPECT_TRUE(editor->selectedResource().isNull());

    showPartyLine(0, R"({"index": 3, "pll": true})");
    // The same relay id that the special list editor accepted is ignored by the party line editor,
    // since it belongs to no member.
    partyLineActions_.setSelectedPartyLineResource(idOf(4, 2));
    EXPECT_TRUE(entity<PartyLineEditorViewModel>()->selectedResource().isNull());
    expectSent({});
}

TEST_F(ResourceListEditorTest, TalkAndListenFlagsGoByPortNumberOrSelectedMember) {
    showPartyLine(2, R"({"index": 11, "pll": true})");
    partyLineActions_.setPartyLineMemberTalker(12, true);
    // Turning listening off still sends "member": true, so the port stays in the line; leaving
    // takes "member": false.
    partyLineActions_.setPartyLineMemberListener(12, false);
    partyLineActions_.setSelectedPartyLineMemberTalker(QUuid(), true);
    partyLineActions_.setSelectedPartyLineMemberListener(idOf(0, 12), true);
    expectSent(
        {R"({"messageType": 75, "pl": {"index": 2, "memberList": [{"index": 11, "member": true, "plt": true}]}})",
         R"({"messageType": 75, "pl": {"index": 2, "memberList": [{"index": 11, "member": true, "pll": false}]}})",
         R"({"messageType": 75, "pl": {"index": 2, "memberList": [{"index": 11, "member": true, "pll": true}]}})"});
}

TEST_F(ResourceListEditorTest, RelaySlotsTakeLocalRelaysOrTheNullAssignment) {
    showSpecialList(5, "");
    LogCapture log;
    // The slot counts from 0 and the relay number from 1: relay 3 goes to slot 2 as
    // relayResourceIndex 2.
    specialListActions_.setSpecialListRelayIndex(2, idOf(4, 3));
    specialListActions_.setSpecialListRelayIndex(1, idOf(4, 3, 2));
    specialListActions_.setSpecialListRelayIndex(0, idOf(6, 1));
    specialListActions_.clearSpecialListRelayIndex(3);
    specialListActions_.setSpecialListRelayIndex(0, QUuid::createUuid());
    expectSent(
        {R"({"messageType": 77, "slml": {"index": 5, "relays": [{"index": 2, "relayMatrixIndex": 0, "relayResourceType": 4, "relayResourceIndex": 2}]}})",
         R"({"messageType": 77, "slml": {"index": 5, "relays": [{"index": 0, "relayMatrixIndex": 0, "relayResourceType": 6, "relayResourceIndex": 0}]}})",
         R"({"messageType": 77, "slml": {"index": 5, "relays": [{"index": 3, "relayMatrixIndex": 0, "relayResourceType": 6, "relayResourceIndex": 0}]}})"});
    // The message mixes two counts: resource 3 and Special List 6 count from 1, while matrix index
    // 2 and relay slot 1 are the raw indexes.
    EXPECT_TRUE(log.contains("Invalid Assignment Type! Cannot assign resource type 4 index 3 matrix index 2 to Special "
                             "List 6 at RELAY index 1"));
    EXPECT_TRUE(log.contains("Unable to find RELAY Resource at index "));
}

TEST_F(ResourceListEditorTest, ListenSourceTakesLocalPortsOrNone) {
    showIfbSpecialList(1, "");
    LogCapture log;
    ifbSpecialListActions_.changeIFBSpecialListListenSource(idOf(0, 10));
    ifbSpecialListActions_.changeIFBSpecialListListenSource(idOf(6, 1));
    // An IFB is no port, and port 3 in the next call is on matrix 2, so neither call sends a
    // request.
    ifbSpecialListActions_.changeIFBSpecialListListenSource(idOf(2, 3));
    ifbSpecialListActions_.changeIFBSpecialListListenSource(idOf(0, 3, 2));
    expectSent({R"({"messageType": 79, "specialMember": {"index": 1, "listenSourceIndex": 9}})",
                R"({"messageType": 79, "specialMember": {"index": 1, "listenSourceIndex": 65535}})"});
    EXPECT_TRUE(log.contains("to IFB Special List 2 Listen Source"));
}

} // namespace
} // namespace tavro_desktopclient::testing

namespace tavro_desktopclient::testing {
namespace {

TEST_F(ResourceListEditorTest, TheFirstListFollowsTheAlphaSetting) {
    entity<ApplicationSettings>()->setIsSortedByAlpha(true);
    entity<ApplicationModel>()->setApplicationAlphaLength(AlphaFormat::ALPHA_8U);
    for (int number = 1; number <= 8; ++number) resource(1, number)->setAlpha_8U(QStringLiteral("PL"));
    resource(1, 4)->setAlpha_8U(QStringLiteral(" first")); // a blank sorts before the digits and letters
    resource(1, 5)->setAlpha_4(QStringLiteral(" "));       // the 4-character alphas do not decide
    partyLineActions_.partyLineEditorOpen();
    expectSent({R"({"messageType": 52, "index": 3, "requestId": 2})"});

    // Unsorted, without a party line numbered 1: nothing to open.
    entity<ApplicationSettings>()->setIsSortedByAlpha(false);
    partyLineActions_.partyLineEditorClose();
    context_.detach(idOf(1, 1));
    LogCapture log;
    partyLineActions_.partyLineEditorOpen();
    expectSent({});
    EXPECT_TRUE(log.contains("PL Not found"));
}

} // namespace
} // namespace tavro_desktopclient::testing

namespace tavro_desktopclient::testing {
namespace {

// The gateway's answers as they come over the link: a refusal changes
// nothing, an answer for a list not shown leaves the shown one alone.
TEST_F(ResourceListEditorTest, AnswersOverTheLinkKeepTheShownListApart) {
    showSpecialList(1, R"({"index": 2, "member": true})");
    SpecialListModel* shown = entity<SpecialListEditorViewModel>()->activeSL();
    answerOverTheLink(
        R"({"messageType": 78, "result": 2, "slml": {"index": 1, "portMembers": [{"index": 3, "member": true}]}})");
    answerOverTheLink(
        R"({"messageType": 78, "result": 1, "slml": {"index": 6, "portMembers": [{"index": 3, "member": true}]},
            "changeStatistics": {"pendingChangeCount": 1, "resourceChanges": [{"resourceAddress": {"matrixIndex": 0,
            "resourceType": 3, "resourceIndex": 6}, "pendingChangeCount": 1}]}})");
    // Answers over the link are handled later, in the event loop, so the test waits for list 7,
    // which the second answer creates. The refusal was put on the link first, so by then it has
    // been dealt with too. ASSERT stops the test here before a null pointer would be used.
    ASSERT_TRUE(QTest::qWaitFor([this] { return list<SpecialListModel>(7) != nullptr; }));
    EXPECT_EQ(list<SpecialListModel>(7)->pendingChangesCount(), 1);
    EXPECT_TRUE(list<SpecialListModel>(7)->isMemberList_changed());
    EXPECT_EQ(shown->memberLists()->getSourceList().size(), 1);
    EXPECT_EQ(shown->pendingChangesCount(), 0);
    EXPECT_FALSE(shown->isMemberList_changed());
}

} // namespace
} // namespace tavro_desktopclient::testing
