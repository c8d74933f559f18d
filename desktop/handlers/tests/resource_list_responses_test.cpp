// The gateway's answers about party lines, special lists, IFB special lists
// and assignment groups: what they build, what the updates add and remove,
// and where the change responses put their counts and marks.

#include "desktop/handlers/tests/resource_list_fixture.h"
#include "desktop/models/application_model.h"
#include "desktop/models/assignment_group_editor_view_model.h"
#include "desktop/models/assignment_group_model.h"
#include "desktop/models/assignment_group_resource.h"
#include "desktop/models/ifb_special_list_editor_view_model.h"
#include "desktop/models/ifb_special_list_model.h"
#include "desktop/models/party_line_editor_view_model.h"
#include "desktop/models/party_line_member.h"
#include "desktop/models/party_line_model.h"
#include "desktop/models/resource_list_member.h"
#include "desktop/models/special_list_editor_view_model.h"
#include "desktop/models/special_list_model.h"
#include "desktop/models/tally_states.h"

#include <functional>

namespace tavro_desktopclient::testing {
namespace {

using Client = QuenbyApiClient;

// Returns a key with its value and no surrounding braces, to be placed inside a message. `count`
// is what the one named resource has pending and `total` is the figure for the application as a
// whole; giving them different values, as in (1, 4, 5, 9), shows a mix-up of the two.
std::string statistics(int type, int index, int count, int total) {
    return R"("changeStatistics": {"pendingChangeCount": )" + std::to_string(total) +
           R"(, "resourceChanges": [{"resourceAddress": {"matrixIndex": 0, "resourceType": )" + std::to_string(type) +
           R"(, "resourceIndex": )" + std::to_string(index) + R"(}, "pendingChangeCount": )" + std::to_string(count) +
           "}]}";
}

template <class M>
std::vector<M*> membersOf(const EntityListModel<M>& list) {
    // The pointers are not owned and the vector is a snapshot: after an update or answer the tests
    // call this again instead of using the old one. M must be the list's own entry type, as the
    // static_cast is not checked.
    std::vector<M*> members;
    for (const auto& entry : list.getSourceList()) members.push_back(static_cast<M*>(entry.data()));
    return members;
}

class ResourceListResponseTest : public ResourceListFixture {
public:
    // The list kinds' table reads through these.
    using HandlerFixture::answer;
    using HandlerFixture::context_;
    using ResourceListFixture::list;
    using ResourceListFixture::rowOf;

protected:
    void SetUp() override { connect(); }

    // responseId tells who asked: 2 is the party line editor, which then shows the line; 1 builds
    // or refreshes the line and leaves the editor alone.
    void partyLines(int responseId, const std::string& records) {
        answer<Client::PartyLineResponseAction>(R"({"messageType": 53, "responseId": )" + std::to_string(responseId) +
                                                R"(, "pls": [)" + records + "]}");
    }
    // An update has no responseId, result or change counts, and it changes members without marking
    // them.
    void partyLineUpdate(const std::string& record) {
        answer<Client::PartyLineUpdateAction>(R"({"messageType": 62, "pl": )" + record + "}");
    }
    PartyLineEditorViewModel* plEditor() const { return entity<PartyLineEditorViewModel>(); }
};

// One list kind seen through the same questions.
struct ListKind {
    const char* name;
    // Shows list 2, index 1, in its editor with one member, so that a change can then name either
    // the shown list or another one.
    std::function<void(ResourceListResponseTest&)> showSecond;
    std::function<void(ResourceListResponseTest&, int index, int result)> change;
    // Gives -1 when no list with that number exists, which sets it apart from a list with nothing
    // pending.
    std::function<int(ResourceListResponseTest&, int number)> listCount;
    std::function<int(ResourceListResponseTest&, int number)> rowCount;
    std::function<bool(ResourceListResponseTest&, int number)> marked;
};

std::vector<ListKind> listKinds() {
    return {
        {"party line",
         [](ResourceListResponseTest& t) {
             t.answer<Client::PartyLineResponseAction>(
                 R"({"messageType": 53, "responseId": 2, "pls": [{"index": 1, "memberList": [{"index": 3, "pll": true}]}]})");
         },
         [](ResourceListResponseTest& t, int index, int result) {
             t.answer<Client::PartyLineChangeResponseAction>(
                 R"({"messageType": 76, "result": )" + std::to_string(result) + R"(, "pl": {"index": )" +
                 std::to_string(index) + R"(, "memberList": [{"index": 4, "pll": true, "member": true}]}, )" +
                 statistics(1, index, 5, 9) + "}");
         },
         [](ResourceListResponseTest& t, int n) {
             auto* l = t.list<PartyLineModel>(n);
             return l ? l->pendingChangesCount() : -1;
         },
         [](ResourceListResponseTest& t, int n) { return t.rowOf(1, n)->changeCount(); },
         [](ResourceListResponseTest& t, int n) {
             auto* l = t.list<PartyLineModel>(n);
             return l && l->isPermanentMemberList_changed();
         }},
        {"special list",
         [](ResourceListResponseTest& t) {
             t.answer<Client::SpecialListResponseAction>(
                 R"({"messageType": 59, "responseId": 5, "slml": [{"index": 1, "portMembers": [{"index": 3, "member": true}]}]})");
         },
         [](ResourceListResponseTest& t, int index, int result) {
             t.answer<Client::SpecialListChangeResponseAction>(
                 R"({"messageType": 78, "result": )" + std::to_string(result) + R"(, "slml": {"index": )" +
                 std::to_string(index) + R"(, "portMembers": [{"index": 4, "member": true}]}, )" +
                 statistics(3, index, 5, 9) + "}");
         },
         [](ResourceListResponseTest& t, int n) {
             auto* l = t.list<SpecialListModel>(n);
             return l ? l->pendingChangesCount() : -1;
         },
         [](ResourceListResponseTest& t, int n) { return t.rowOf(3, n)->changeCount(); },
         [](ResourceListResponseTest& t, int n) {
             auto* l = t.list<SpecialListModel>(n);
             return l && l->isMemberList_changed();
         }},
        {"IFB special list",
         [](ResourceListResponseTest& t) {
             t.answer<Client::IfbSpecialListResponseAction>(
                 R"({"messageType": 57, "responseId": 4, "specialMember": [{"index": 1, "ifbml": [{"index": 3, "member": true}]}]})");
         },
         [](ResourceListResponseTest& t, int index, int result) {
             // This change touches three things at once: a member, the listen source and the
             // remote tally. Index 5 is port 6, which the mark check below compares with.
             t.answer<Client::IfbSpecialListChangeResponseAction>(
                 R"({"messageType": 80, "result": )" + std::to_string(result) + R"(, "specialMember": {"index": )" +
                 std::to_string(index) +
                 R"(, "ifbml": [{"index": 4, "member": true}], "listenSourceIndex": 5, "remoteTally": {"isEnabled": true, "isSet": true}}, )" +
                 statistics(14, index, 5, 9) + "}");
         },
         [](ResourceListResponseTest& t, int n) {
             auto* l = t.list<IFBSpecialListModel>(n);
             return l ? l->pendingChangesCount() : -1;
         },
         [](ResourceListResponseTest& t, int n) { return t.rowOf(14, n)->changeCount(); },
         [](ResourceListResponseTest& t, int n) {
             auto* l = t.list<IFBSpecialListModel>(n);
             return l && l->isMemberList_changed() && l->isListenSource_changed() &&
                    l->tallies()->isRemoteTally_changed() && l->listenSource()->keyAssignmentIndex() == 6;
         }},
        {"assignment group",
         [](ResourceListResponseTest& t) {
             t.answer<Client::AssignmentGroupResponseAction>(
                 R"({"messageType": 82, "requestId": 9, "assignmentGroup": [{"index": 1, "memberList": [{"matrixIndex": 0, "resourceType": 0, "resourceIndex": 3}]}]})");
         },
         [](ResourceListResponseTest& t, int index, int result) {
             t.answer<Client::AssignmentGroupChangeResponseAction>(
                 R"({"messageType": 85, "result": )" + std::to_string(result) + R"(, "assignmentGroup": {"index": )" +
                 std::to_string(index) +
                 R"(, "memberOnlyScrollEnabled": true, "memberList": [{"matrixIndex": 2, "resourceType": 1, "resourceIndex": 2}]}, )" +
                 statistics(13, index, 5, 9) + "}");
         },
         [](ResourceListResponseTest& t, int n) {
             auto* l = t.list<AssignmentGroupModel>(n);
             return l ? l->pendingChangesCount() : -1;
         },
         [](ResourceListResponseTest& t, int n) {
             // Groups are read through their resource record instead of a manager row. The result
             // is used without a null check, as the catalogue holds groups 1 to 6 and the test
             // asks for 2 and 5.
             return t.context_
                 .find<AssignmentGroupResource>(
                     [n](AssignmentGroupResource* r) { return r->keyAssignmentIndex() == n; })
                 ->changeCount();
         },
         [](ResourceListResponseTest& t, int n) {
             auto* l = t.list<AssignmentGroupModel>(n);
             auto* record = t.context_.find<AssignmentGroupResource>(
                 [n](AssignmentGroupResource* r) { return r->keyAssignmentIndex() == n; });
             // The scroll mark is on the resource record, which stays from pass to pass, while the
             // list is built anew. Both marks are required, so a scroll mark left by an earlier
             // pass is not enough to make this true.
             return l && l->isMemberList_changed() && record->isScrollMembersOnlySet_changed();
         }},
    };
}

TEST_F(ResourceListResponseTest, ChangeResponsesMarkTheListTheyNameOnlyWhenTaken) {
    // Five cases: the shown list taken, another list taken, the same while disconnected, then the
    // shown list refused with 2 and another one with 0. Result 1 is the one that counts as taken.
    const struct {
        int changed; // API index of the changed list; list 2 (index 1) is shown
        int result;
        bool disconnected;
    } rows[] = {{1, 1, false}, {4, 1, false}, {4, 1, true}, {1, 2, false}, {4, 0, false}};
    for (const ListKind& kind : listKinds()) {
        for (const auto& row : rows) {
            // Lists from the last pass would carry their counts and marks over, and the -1
            // expected for a refused change to list 5 needs that list to be absent.
            context_.detachAll<PartyLineModel>();
            context_.detachAll<SpecialListModel>();
            context_.detachAll<IFBSpecialListModel>();
            context_.detachAll<AssignmentGroupModel>();
            entity<ApplicationModel>()->setPendingChangesCount(0);
            // This has to come before the disconnect: a list answer is dropped while disconnected,
            // whereas the change response that follows is still taken.
            kind.showSecond(*this);
            if (row.disconnected) setState(IntercomConnectionState::DISCONNECTED);
            kind.change(*this, row.changed, row.result);
            setState(IntercomConnectionState::CONNECTED);
            const std::string where =
                std::string(kind.name) + " " + std::to_string(row.changed) + " result " + std::to_string(row.result);
            const bool taken = row.result == 1;
            const int number = row.changed + 1;
            // Refused changes give two values: 0 for list 2, which showSecond built, and -1 for
            // list 5, which was not created. Taken ones give 5 in both cases, so a taken change
            // also creates a missing list.
            EXPECT_EQ(kind.listCount(*this, number), taken ? 5 : (number == 2 ? 0 : -1)) << where;
            EXPECT_EQ(kind.rowCount(*this, number), taken ? 5 : 0) << where;
            EXPECT_EQ(kind.marked(*this, number), taken) << where;
            if (number != 2) {
                EXPECT_EQ(kind.listCount(*this, 2), 0) << where;
                EXPECT_FALSE(kind.marked(*this, 2)) << where;
            }
            EXPECT_EQ(entity<ApplicationModel>()->pendingChangesCount(), taken ? 9 : 0) << where;
            // Rows and group records start the next pass at 0.
            context_.find<IntercomManagerItemViewModel>([](IntercomManagerItemViewModel* r) {
                r->setChangeCount(0);
                // Returning false keeps the search going, so find works as a loop over the rows;
                // its result is not used.
                return false;
            });
            context_.find<AssignmentGroupResource>([](AssignmentGroupResource* r) {
                r->setChangeCount(0);
                return false;
            });
        }
    }
}

TEST_F(ResourceListResponseTest, PartyLineResponsesAndUpdatesHonourTheMemberFlag) {
    // An entry without "member" counts as a member in a party line answer; "member": false leaves
    // the port out. When an index comes twice, the later entry sets the flags of the same member,
    // and a flag it lacks becomes false.
    partyLines(1, R"({"index": 0, "memberList": [{"index": 3, "pll": true, "plt": true}, {"index": 5, "member": false},
                                                  {"index": 3, "pll": true}],
                      "localTally": {"isEnabled": true, "isSet": true}})");
    PartyLineModel* line = list<PartyLineModel>(1);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->resourceDetail(), resource(1, 1));
    EXPECT_TRUE(line->tallies()->isLocalTallySet());
    std::vector<PartyLineMember*> members = membersOf(*line->permanentMemberLists());
    ASSERT_EQ(members.size(), 1u); // no member for "member": false, one for index 3 named twice
    EXPECT_EQ(members[0]->resourceIndex(), 3);
    EXPECT_EQ(members[0]->memberDetail(), resource(0, 4));
    EXPECT_FALSE(members[0]->isTalker());                  // the second entry has no "plt"
    EXPECT_EQ(plEditor()->activePL()->resourceIndex(), 0); // answer to the property editor

    // An update treats missing flags differently from the answer above: it leaves them as they
    // are. Port 8 is new and comes in without a change mark, since an update reports the state and
    // not a pending change.
    partyLineUpdate(
        R"({"index": 0, "memberList": [{"index": 3, "pll": false}, {"index": 7, "member": true, "plt": true}]})");
    members = membersOf(*line->permanentMemberLists());
    ASSERT_EQ(members.size(), 2u);
    EXPECT_FALSE(members[0]->isListener());
    EXPECT_FALSE(members[0]->isTalker()); // no "plt": unchanged
    EXPECT_TRUE(members[1]->isTalker());
    EXPECT_FALSE(members[1]->hasChanged());
    EXPECT_FALSE(members[1]->isTalker_changed());
    // The id is copied before the removal because the member object may be gone afterwards;
    // looking the id up shows that it left the context and not just the list.
    const QUuid leaving = members[1]->id();
    partyLineUpdate(R"({"index": 0, "memberList": [{"index": 7, "member": false}]})");
    EXPECT_EQ(line->permanentMemberLists()->getSourceList().size(), 1);
    EXPECT_EQ(context_.byId<PartyLineMember>(leaving), nullptr);
}

TEST_F(ResourceListResponseTest, PartyLineAnswerToTheEditorShowsItWithItsCounts) {
    partyLines(2, R"({"index": 2, "memberList": [{"index": 1, "pll": true, "plt": true}, {"index": 2, "pll": true}]})");
    PartyLineModel* line = list<PartyLineModel>(3);
    ASSERT_EQ(plEditor()->activePL(), line);
    EXPECT_EQ(plEditor()->nullAssignmentResource(), resource(6, 1));
    EXPECT_EQ(plEditor()->permanentTalkersCount(), 1);
    EXPECT_EQ(plEditor()->permanentListenersCount(), 2);

    // A change to the shown line marks what it changed and counts again.
    answer<Client::PartyLineChangeResponseAction>(
        R"({"messageType": 76, "result": 1, "pl": {"index": 2, "memberList": [{"index": 2, "plt": true},
            {"index": 9, "member": true, "pll": true}]}, )" +
        statistics(1, 2, 2, 2) + "}");
    // Port 3 gained talking and port 10 is new. An entry without "member" stays in the line, and
    // the marks follow the keys in the message: pll was not named for port 3, so listening is not
    // marked.
    const std::vector<PartyLineMember*> members = membersOf(*line->permanentMemberLists());
    ASSERT_EQ(members.size(), 3u);
    EXPECT_TRUE(members[1]->isTalker_changed());
    EXPECT_FALSE(members[1]->isListener_changed());
    EXPECT_TRUE(members[2]->hasChanged());
    EXPECT_TRUE(members[2]->isListener_changed());
    EXPECT_EQ(plEditor()->permanentTalkersCount(), 2);
    EXPECT_TRUE(plEditor()->permanentTalkersCount_changed());
    EXPECT_EQ(plEditor()->selectedResource(), idOf(0, 3)); // the first changed member
    EXPECT_TRUE(members[1]->isSelected());

    // An update of another line leaves the header's counts alone.
    partyLineUpdate(R"({"index": 5, "memberList": [{"index": 1, "member": true, "plt": true, "pll": true}]})");
    EXPECT_EQ(plEditor()->permanentTalkersCount(), 2);
    EXPECT_EQ(plEditor()->permanentListenersCount(), 3);

    // A transient member that neither talks nor listens goes.
    partyLineUpdate(R"({"index": 2, "transientMemberList": [{"index": 4, "plt": true}]})");
    EXPECT_EQ(line->transientMemberLists()->getSourceList().size(), 1);
    partyLineUpdate(R"({"index": 2, "transientMemberList": [{"index": 4, "plt": false}]})");
    EXPECT_EQ(line->transientMemberLists()->getSourceList().size(), 0);
}

TEST_F(ResourceListResponseTest, SpecialListRelaysFillTheirSlotsAndSkipWhatTheyCannotPlace) {
    LogCapture log;
    // Three records take different paths: list 4 has a good relay, a slot 4 past the last slot 3,
    // and a relay 41 that does not exist; list 5 has no relays; index 30 has no special list
    // resource. A bad entry is logged and skipped, and the rest of the answer is still taken.
    answer<Client::SpecialListResponseAction>(R"({"messageType": 59, "responseId": 5, "slml": [
        {"index": 3, "portMembers": [{"index": 0, "member": true}],
         "relays": [{"index": 0, "relayMatrixIndex": 0, "relayResourceType": 4, "relayResourceIndex": 2},
                    {"index": 4, "relayMatrixIndex": 0, "relayResourceType": 4, "relayResourceIndex": 1},
                    {"index": 1, "relayMatrixIndex": 0, "relayResourceType": 4, "relayResourceIndex": 40}]},
        {"index": 4, "portMembers": [], "relays": []},
        {"index": 30, "portMembers": []}]})");
    SpecialListModel* withRelays = list<SpecialListModel>(4);
    ASSERT_NE(withRelays, nullptr);
    EXPECT_EQ(entity<SpecialListEditorViewModel>()->activeSL(), list<SpecialListModel>(5));
    EXPECT_TRUE(withRelays->isRelaySupported());
    // Slots count from 0 in the messages and from 1 in the model, so slot 0 is relayIndex1. Slot 1
    // could not be filled, and relayIndex2 gives a resource numbered 0, not a null pointer.
    EXPECT_EQ(withRelays->relayIndex1(), resource(4, 3));
    EXPECT_EQ(withRelays->relayIndex2()->keyAssignmentIndex(), 0);
    EXPECT_TRUE(log.contains("Invalid Relay index included in SpecialListResponseAction"));
    EXPECT_TRUE(log.contains("Unable to find Relay resource"));
    EXPECT_TRUE(log.contains("Unable to find SL Resource at index"));
    EXPECT_FALSE(list<SpecialListModel>(5)->isRelaySupported());

    answer<Client::SpecialListChangeResponseAction>(R"({"messageType": 78, "result": 1, "slml": {"index": 3,
        "relays": [{"index": 4, "relayMatrixIndex": 0, "relayResourceType": 4, "relayResourceIndex": 1},
                   {"index": 2, "relayMatrixIndex": 2, "relayResourceType": 4, "relayResourceIndex": 2}]}})");
    // The log text differs from the first one by the action's name, so the message of the earlier
    // answer cannot satisfy this check.
    EXPECT_TRUE(log.contains("received in SpecialListChangeResponseAction"));
    EXPECT_TRUE(withRelays->isRelayIndex3_changed());
    // The gateway may place a relay of matrix 2 in a slot, here relay 3, while the editor's own
    // action refuses one.
    EXPECT_EQ(withRelays->relayIndex3(), resource(4, 3, 2));
    EXPECT_FALSE(withRelays->isRelayIndex1_changed());

    // Members leave by their flag in the update.
    answer<Client::SpecialListUpdateAction>(
        R"({"messageType": 60, "slml": {"index": 3, "portMembers": [{"index": 0, "member": false}, {"index": 6, "member": true}]}})");
    const std::vector<ResourceListMember*> members = membersOf(*withRelays->memberLists());
    ASSERT_EQ(members.size(), 1u);
    EXPECT_EQ(members[0]->memberDetail(), resource(0, 7));
}

// The gateway keeps a port that left a list in its record, flagged false:
// the answer shows only the ports still in it, as the update does.
TEST_F(ResourceListResponseTest, SpecialListResponsesHonourTheMemberFlag) {
    const auto respond = [this](const char* members) {
        answer<Client::SpecialListResponseAction>(
            std::string(R"({"messageType": 59, "responseId": 1, "slml": [{"index": 1, "portMembers": )") + members +
            "}]}");
    };
    // An entry without the flag is left out, like port 5 here. A party line answer treats such an
    // entry as a member.
    respond(R"([{"index": 0, "member": true}, {"index": 2, "member": false}, {"index": 4}])");
    SpecialListModel* const shown = list<SpecialListModel>(2);
    ASSERT_NE(shown, nullptr);
    std::vector<ResourceListMember*> members = membersOf(*shown->memberLists());
    ASSERT_EQ(members.size(), 1u);
    EXPECT_EQ(members[0]->memberDetail(), resource(0, 1));
    const QUuid leaving = members[0]->id();
    // The flags are swapped: port 1 must go although the answer still names it, and its member
    // object must leave the context as well.
    respond(R"([{"index": 0, "member": false}, {"index": 2, "member": true}])");
    members = membersOf(*shown->memberLists());
    ASSERT_EQ(members.size(), 1u);
    EXPECT_EQ(members[0]->memberDetail(), resource(0, 3));
    EXPECT_EQ(context_.byId<ResourceListMember>(leaving), nullptr);
}

TEST_F(ResourceListResponseTest, IfbSpecialListAnswersHonourMembersSelectionAndListenSource) {
    const auto respond = [this](int responseId, const std::string& body) {
        answer<Client::IfbSpecialListResponseAction>(R"({"messageType": 57, "responseId": )" +
                                                     std::to_string(responseId) + R"(, "specialMember": [)" + body +
                                                     "]}");
    };
    respond(4, R"({"index": 1, "ifbml": [{"index": 2, "member": true}, {"index": 5, "member": false}],
                   "listenSourceIndex": 65535})");
    IFBSpecialListModel* shown = list<IFBSpecialListModel>(2);
    auto* editor = entity<IFBSpecialListEditorViewModel>();
    ASSERT_EQ(editor->activeIfbSl(), shown);
    ASSERT_EQ(membersOf(*shown->memberLists()).size(), 1u); // "member": false adds nothing
    // 65535 means no listen source. That still counts as set, and the model then points at the
    // null resource, type 6 number 1.
    EXPECT_TRUE(shown->isListenSource_set());
    EXPECT_EQ(shown->listenSource(), resource(6, 1));
    EXPECT_EQ(shown->resourceDetail(), resource(14, 2));

    // The pointer is used again after two more answers. That works because an answer naming a
    // member that is already there keeps its object; the one with the editor's number, 4, resets
    // the selection.
    ResourceListMember* member = membersOf(*shown->memberLists())[0];
    member->setIsSelected(true);
    respond(2, R"({"index": 1, "ifbml": [{"index": 2, "member": true}]})");
    EXPECT_TRUE(member->isSelected()); // 2 is not this editor's number
    respond(4, R"({"index": 1, "ifbml": [{"index": 2, "member": true}]})");
    EXPECT_FALSE(member->isSelected());

    // A listen source without its port keeps the old one and is not marked.
    LogCapture log;
    answer<Client::IfbSpecialListChangeResponseAction>(
        R"({"messageType": 80, "result": 1, "specialMember": {"index": 1, "listenSourceIndex": 99}})");
    // Index 99 is past the sixteen ports, so the lookup fails; the mark must follow a change that
    // took place, not the key in the message.
    EXPECT_EQ(shown->listenSource(), resource(6, 1));
    EXPECT_FALSE(shown->isListenSource_changed());
    EXPECT_TRUE(log.contains("Unable to find IFB Special List Listen Source resource at index"));

    // The first IFB the change names becomes the selection.
    answer<Client::IfbSpecialListChangeResponseAction>(
        R"({"messageType": 80, "result": 1, "specialMember": {"index": 1, "ifbml": [{"index": 7, "member": true},
            {"index": 3, "member": true}]}})");
    // A change adds to the list, so IFB 3 stays and 8 and 4 join it, three in all. The selection
    // follows the order in the message: index 7 comes first, although index 3 is lower.
    EXPECT_EQ(editor->selectedResource(), idOf(2, 8));
    EXPECT_EQ(membersOf(*shown->memberLists()).size(), 3u);

    // The update removes by the flag.
    answer<Client::IfbSpecialListUpdateAction>(
        R"({"messageType": 61, "specialMember": {"index": 1, "ifbml": [{"index": 7, "member": false}]}})");
    EXPECT_EQ(membersOf(*shown->memberLists()).size(), 2u);
}

TEST_F(ResourceListResponseTest, AssignmentGroupMembersAreMatchedByTheirFullAddress) {
    LogCapture log;
    // The same type and index occur on matrix 2, on matrix 0 and again on matrix 2: two different
    // ports and a repeat, so two members. Matrix 3 is not in the catalogue, and index 40 names no
    // group.
    answer<Client::AssignmentGroupResponseAction>(R"({"messageType": 82, "requestId": 1, "assignmentGroup": [
        {"index": 0, "memberList": [{"matrixIndex": 2, "resourceType": 0, "resourceIndex": 2},
                                    {"matrixIndex": 0, "resourceType": 0, "resourceIndex": 2},
                                    {"matrixIndex": 2, "resourceType": 0, "resourceIndex": 2},
                                    {"matrixIndex": 3, "resourceType": 0, "resourceIndex": 2}]},
        {"index": 40, "memberList": []}]})");
    AssignmentGroupModel* group = list<AssignmentGroupModel>(1);
    ASSERT_NE(group, nullptr);
    const std::vector<ResourceListMember*> members = membersOf(*group->memberLists());
    ASSERT_EQ(members.size(), 2u);
    EXPECT_EQ(members[0]->memberDetail(), resource(0, 3, 2));
    EXPECT_EQ(members[1]->memberDetail(), resource(0, 3, 0));
    EXPECT_TRUE(log.contains("Unable to find resource!"));
    EXPECT_TRUE(log.contains("Unable to find AGRP Resource at index"));
    EXPECT_FALSE(group->resourceDetail()->isScrollMembersOnlyEnabled());
    // requestId 1 is not the editor's number, so the group is built but the editor still has its
    // empty entry, numbered 0.
    EXPECT_EQ(entity<AssignmentGroupEditorViewModel>()->activeAGRP()->resourceIndex(), 0);

    // Set to true first, so that an update writing a default for the missing flag would be
    // noticed.
    group->resourceDetail()->setIsScrollMembersOnlySet(true);
    answer<Client::AssignmentGroupUpdateAction>(R"({"messageType": 83, "assignmentGroup": {"index": 0,
        "memberList": [{"matrixIndex": 0, "resourceType": 1, "resourceIndex": 5, "delete": true},
                       {"matrixIndex": 2, "resourceType": 0, "resourceIndex": 2, "delete": true}]}})");
    EXPECT_TRUE(group->resourceDetail()->isScrollMembersOnlySet()); // absent: unchanged
    EXPECT_EQ(membersOf(*group->memberLists()).size(), 1u);

    answer<Client::AssignmentGroupResponseAction>(
        R"({"messageType": 82, "requestId": 9, "assignmentGroup": [{"index": 0, "memberList": []}]})");
    // The empty answer refreshes the group already there instead of building another; requestId 9
    // is what brings it into the editor.
    EXPECT_EQ(entity<AssignmentGroupEditorViewModel>()->activeAGRP(), group);
    EXPECT_TRUE(entity<AssignmentGroupEditorViewModel>()->selectedResource().isNull());
}

TEST_F(ResourceListResponseTest, ListAnswersWaitForAConnectedIntercom) {
    setState(IntercomConnectionState::DISCONNECTED);
    partyLines(2, R"({"index": 0, "memberList": [{"index": 1, "pll": true}]})");
    answer<Client::AssignmentGroupUpdateAction>(
        R"({"messageType": 83, "assignmentGroup": {"index": 0, "memberList": []}})");
    EXPECT_EQ(count<PartyLineModel>(), 0);
    EXPECT_EQ(count<AssignmentGroupModel>(), 0);
}

} // namespace
} // namespace tavro_desktopclient::testing
