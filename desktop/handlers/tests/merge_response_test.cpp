// A completed merge: ports loaded and not, setup pages and keys of the
// preview, resources by kind, a special list with a bad relay index, counts
// from the statistics and the names' counts; a later merge replaces the
// whole preview.

#include "desktop/handlers/tests/handler_fixture.h"
#include "desktop/models/assignment_group_model.h"
#include "desktop/models/assignment_group_resource.h"
#include "desktop/models/file_mode_model.h"
#include "desktop/models/ifb_model.h"
#include "desktop/models/ifb_special_list_model.h"
#include "desktop/models/intercom_manager_item_view_model.h"
#include "desktop/models/key_assignment.h"
#include "desktop/models/key_assignment_resource.h"
#include "desktop/models/key_panel.h"
#include "desktop/models/key_panel_key.h"
#include "desktop/models/matrix_resource.h"
#include "desktop/models/merge_change_recorder.h"
#include "desktop/models/party_line_member.h"
#include "desktop/models/party_line_model.h"
#include "desktop/models/port.h"
#include "desktop/models/port_editor_view_model.h"
#include "desktop/models/resource_list_member.h"
#include "desktop/models/setup_page.h"
#include "desktop/models/special_list_model.h"
#include "desktop/models/tally_states.h"
#include "desktop/models/visual_state_model.h"

namespace tavro_desktopclient::testing {
namespace {

using Client = QuenbyApiClient;

// Gateway records count from 0 and the desktop's models from 1, so a record with index 0 is
// checked on the model numbered 1. Setup pages and keys are the exception and keep the gateway's
// numbers. Each test plays one or more merge answers on top of the state SetUp() leaves and then
// reads the models in the context.
class MergeResponseTest : public HandlerFixture {
protected:
    // The order matters: the connect answer gives the counts, then come the matrix and the
    // resources that the merge records are matched against. With 8 ports, port indexes 0 to 7 are
    // in range.
    void SetUp() override {
        userActions_.intercomConnect(QStringLiteral("10.0.0.5"));
        answer<Client::IntercomConnectResponseAction>(R"({"messageType": 29, "status": 4, "data": {"portCount": 8,
            "resourceCounts": {"partyLineCount": 4, "gpiOutputCount": 4, "specialListCount": 2, "ifbCount": 2,
            "ifbSpecialListCount": 2, "assignmentGroupCount": 2, "autoDialCount": 2}}})");
        answer<Client::MatrixListResponseAction>(R"({"messageType": 39, "matrix": [{"matrixIndex": 0}]})");
        // Ports have two resources, P1 and P2, and the other kinds one each, all at index 0. Tests
        // lean on the gaps: a record naming port index 7, IFB index 1 or party line index 2 is in
        // range or not by its kind, but finds no resource here.
        answer<Client::KeyAssignmentResourceListResponseAction>(R"({"messageType": 2, "resource": [
            {"resourceIndex": 0, "matrixIndex": 0, "resourceType": 0, "alphas": {"alpha4": "P1"}},
            {"resourceIndex": 1, "matrixIndex": 0, "resourceType": 0, "alphas": {"alpha4": "P2"}},
            {"resourceIndex": 0, "matrixIndex": 0, "resourceType": 1, "alphas": {"alpha4": "PL1"}},
            {"resourceIndex": 0, "matrixIndex": 0, "resourceType": 4, "alphas": {"alpha4": "RY1"}},
            {"resourceIndex": 0, "matrixIndex": 0, "resourceType": 3, "alphas": {"alpha4": "SL1"}},
            {"resourceIndex": 0, "matrixIndex": 0, "resourceType": 2, "alphas": {"alpha4": "IFB1"}},
            {"resourceIndex": 0, "matrixIndex": 0, "resourceType": 14, "alphas": {"alpha4": "ISL1"}},
            {"resourceIndex": 0, "matrixIndex": 0, "resourceType": 13, "alphas": {"alpha4": "AG1"}},
            {"resourceIndex": 0, "matrixIndex": 0, "resourceType": 12, "alphas": {"alpha4": "AD1"}},
            {"resourceIndex": 0, "matrixIndex": 0, "resourceType": 6, "alphas": {"alpha4": "NULL"}}]})");
        // Port 1 is the loaded port of these tests, the one a record with portIndex 0 means. It
        // has no port detail yet; the IFB test sets one where it needs the link to P1.
        loaded_ = context_.createAndAttach<Port>();
        loaded_->setPortIndex(1);
    }

    // Finds the row by the number and role of its resource, skipping rows that have none. row(1,
    // ResourceType::POINT_TO_POINT) is therefore the row of P2, number 2. The result is null when
    // no row matches, so a test that is unsure of the row asserts it first.
    IntercomManagerItemViewModel* row(int gatewayIndex, int type) const {
        return context_.find<IntercomManagerItemViewModel>([=](IntercomManagerItemViewModel* r) {
            return r->keyAssignmentResource() && r->keyAssignmentResource()->keyAssignmentIndex() == gatewayIndex + 1 &&
                   r->keyAssignmentResource()->role() == type;
        });
    }
    // A new recorder over the current context on every call, so it reads the preview as it stands
    // after the latest answer. The entries it returns belong to the models and not to the
    // recorder: the tests go on using them after this temporary is gone.
    MergeChangeRecorder preview() { return MergeChangeRecorder(context_, *entity<MergeFileChangeModel>()); }
    // The row must exist, as it is dereferenced unchecked. The lookup by id turns the row's plain
    // pointer into the shared one that setters such as setResourceDetail and setOutputPort are
    // given.
    QSharedPointer<KeyAssignmentResource> resource(int gatewayIndex, int type) const {
        const KeyAssignmentResource* found = row(gatewayIndex, type)->keyAssignmentResource();
        return context_.byId<KeyAssignmentResource>(found->id());
    }
    // Takes the desktop's number, counted from 1, and not the gateway's index:
    // listModel<IfbModel>(1) is the IFB of a record with index 0. Null when the context holds no
    // such model.
    template <class TModel>
    TModel* listModel(int resourceIndex) const {
        return context_.find<TModel>([=](TModel* m) { return m->resourceIndex() == resourceIndex; });
    }

    QSharedPointer<Port> loaded_;
};

// Shared by four tests, which rely on its exact counts: port indexes 0 and 5, the latter in two
// records, two setup pages, five resource records of which index 99 is out of range, and one
// special list. A record added here changes the completion text and the count expectations below.
const char* const kMerge = R"({"messageType": 111, "result": 3,
    "portChanges": [
        {"portIndex": 0, "keyLabels": {"isEnabled": true, "isSet": true}},
        {"portIndex": 5, "toneEnabled": {"isEnabled": true, "isSet": true}, "keyPanelInfo": [{"keypanelIndex": 1}]},
        {"portIndex": 5, "portIsTif": {"isEnabled": false, "isSet": true}}],
    "pageChanges": [
        {"portIndex": 5, "setupPageIndex": 0, "key": [
            {"keyIndex": 3, "label": "NEW", "rxAssignments": [{"levelIndex": 0}, {"levelIndex": 1}]},
            {"keyIndex": 4}]},
        {"portIndex": 5, "setupPageIndex": 1, "key": []}],
    "resourceChanges": [
        {"resourceIndex": 1, "matrixIndex": 0, "resourceType": 0, "alphas": {"alpha4": "NEW2"}},
        {"resourceIndex": 0, "matrixIndex": 0, "resourceType": 4, "alphas": {"alpha4": "RLY"}},
        {"resourceIndex": 0, "matrixIndex": 0, "resourceType": 1, "alphas": {"alpha4": "LINE"}},
        {"resourceIndex": 0, "matrixIndex": 0, "resourceType": 3, "alphas": {"alpha4": "LIST"}},
        {"resourceIndex": 99, "matrixIndex": 0, "resourceType": 0, "alphas": {"alpha4": "FAR"}}],
    "slChanges": [{"index": 0, "portMembers": [{"index": 1, "member": true}],
                   "relays": [{"index": 0}, {"index": 4}, {"index": 3}]}],
    "changeStatistics": {"pendingChangeCount": 9, "nameEditorChangeCount": 3,
        "resourceTypeChanges": [{"resourceType": 0, "pendingChangeCount": 2}, {"resourceType": 12, "pendingChangeCount": 1},
                                {"resourceType": 7, "pendingChangeCount": 1}],
        "resourceChanges": [
            {"resourceAddress": {"matrixIndex": 0, "resourceType": 0, "resourceIndex": 0}, "pendingChangeCount": 5},
            {"resourceAddress": {"matrixIndex": 0, "resourceType": 1, "resourceIndex": 0}, "pendingChangeCount": 2}]}})";

TEST_F(MergeResponseTest, LoadedPortsAreMarkedAndUnloadedOnesKeepAPreview) {
    answer<Client::MergeFileResponseAction>(kMerge);

    // The record for port 1 names keyLabels alone, so that mark is set and the tones mark stays
    // clear. Its 5 pending changes come from the statistics entry for type 0, index 0, and not
    // from counting the marks.
    EXPECT_TRUE(loaded_->keyLabelsEnabled_changed());
    EXPECT_FALSE(loaded_->forceTonesEnabled_changed());
    EXPECT_EQ(loaded_->pendingChangesCount(), 5);
    // A loaded port carries its marks itself, so the preview must hold no second account of it.
    EXPECT_EQ(preview().portEntry(1), nullptr);

    // Two records of one unloaded port: one entry, the union of their marks.
    const MergePortChangeModel* port = preview().portEntry(6);
    ASSERT_NE(port, nullptr);
    EXPECT_EQ(count<MergePortChangeModel>(), 1);
    // The first record names toneEnabled and the second portIsTif. The second has isEnabled false
    // and is marked all the same: the mark says the merge touched the option, not that it is on.
    EXPECT_TRUE(port->forceTonesEnabled_changed() && port->portIsTifEnabled_changed());
    EXPECT_FALSE(port->keyLabelsEnabled_changed());
    EXPECT_EQ(port->mergePortKeypanelChangeModels()->getSourceList().size(), 1);

    const MergeSetupPageChangeModel* page = preview().setupPageEntry(6, 0);
    ASSERT_NE(page, nullptr);
    // Page 1 came with an empty key array and still gets its entry, so a page is recorded by being
    // named, not by having keys.
    EXPECT_NE(preview().setupPageEntry(6, 1), nullptr);
    const MergeKeyPanelKeyChangeModel* key = MergeChangeRecorder::keyEntry(*page, 3);
    ASSERT_NE(key, nullptr);
    // The record has a label and rxAssignments but no txAssignments, hence listen is marked and
    // talk is not. The two rx levels become two temporary listen keys.
    EXPECT_TRUE(key->label_changed() && key->listenAssignments_changed());
    EXPECT_FALSE(key->talkAssignments_changed());
    EXPECT_EQ(key->tempListenKeys()->getSourceList().size(), 2);
    // Key 4 is named by its index alone. It gets an entry with no marks and no assignments, which
    // shows that a missing field is not taken for a change.
    const MergeKeyPanelKeyChangeModel* bare = MergeChangeRecorder::keyEntry(*page, 4);
    ASSERT_NE(bare, nullptr);
    EXPECT_FALSE(bare->label_changed() || bare->listenAssignments_changed() || bare->talkAssignments_changed());
    EXPECT_TRUE(bare->tempListenKeys()->getSourceList().isEmpty() && bare->tempTalkKeys()->getSourceList().isEmpty());
}

// A port an editor shows takes the merged values themselves, not only the
// marks: its options, its keypanel's page and its keys' labels and levels.
TEST_F(MergeResponseTest, ALoadedPortTakesTheMergedValuesOfItsOptionsAndKeys) {
    // The editor has to be registered before the port is answered: its widget id 7 is the
    // responseId of both answers below. The port is number 2, a different one from loaded_.
    const auto editor = context_.createAndAttach<PortEditorViewModel>();
    editor->setWidgetId(7);
    entity<ApplicationState>()->portEditorViewModels()->add(editor);
    answer<Client::PortResponseAction>(R"({"messageType": 3, "responseId": 7, "port": {"portIndex": 1, "pageCount": 2,
        "keyLabels": {"isEnabled": true, "isSet": false}, "priorityCallVolumeGain": 3,
        "keyPanelInfo": [{"keypanelIndex": 0, "setupPageIndex": 0, "configuredKeypanelType": 200}]}})");
    answer<Client::SetupPageResponseAction>(R"({"messageType": 7, "portIndex": 1, "setupPageIndex": 0,
        "responseId": 7, "key": [{"keyIndex": 0, "label": "OLD", "txAssignments": [{"levelIndex": 0,
        "matrixIndex": 0, "resourceType": 0, "resourceIndex": 0}]}]})");
    Port* port = context_.find<Port>([](Port* p) { return p->portIndex() == 2; });
    ASSERT_NE(port, nullptr);
    // This pointer is kept across the merge on purpose. The expectations at the end read the same
    // key object, so they hold only if the merge changes the key in place and does not put a new
    // one in the list.
    KeyPanelKey* key = port->setupPages()->getSource(0)->keyPanelKeys()->getSource(0);
    ASSERT_NE(key, nullptr);
    ASSERT_EQ(key->label(), "OLD");

    // Every value differs from what was answered above: gain 3 to 9, keypanel page 0 to 1, label
    // OLD to NEW, and the talk key from port index 0 to party line index 0. An expectation cannot
    // pass on an old value.
    answer<Client::MergeFileResponseAction>(R"({"messageType": 111, "result": 3,
        "portChanges": [{"portIndex": 1, "keyLabels": {"isEnabled": true, "isSet": true},
                         "priorityCallVolumeGain": 9, "keyPanelInfo": [{"keypanelIndex": 0, "setupPageIndex": 1}]}],
        "pageChanges": [{"portIndex": 1, "setupPageIndex": 0, "key": [{"keyIndex": 0, "label": "NEW",
            "txAssignments": [{"levelIndex": 0, "matrixIndex": 0, "resourceType": 1, "resourceIndex": 0}]}]}],
        "changeStatistics": {"pendingChangeCount": 2, "resourceChanges": [
            {"resourceAddress": {"matrixIndex": 0, "resourceType": 0, "resourceIndex": 1}, "pendingChangeCount": 2}]}})");

    EXPECT_TRUE(port->keyLabelsEnabled() && port->keyLabelsEnabled_changed());
    EXPECT_EQ(port->priorityCallVolumeLevel(), 9);
    EXPECT_TRUE(port->priorityCallVolumeLevel_changed());
    EXPECT_EQ(port->pendingChangesCount(), 2);
    const KeyPanel* panel = port->keyPanels()->getSource(0);
    ASSERT_NE(panel->setupPage(), nullptr);
    // Page 1 had no setup page answer of its own, but the port was announced with a pageCount of
    // 2, so the keypanel has a page to move to.
    EXPECT_EQ(panel->setupPage()->setupPageIndex(), 1);
    EXPECT_TRUE(panel->changedSetupPage());

    EXPECT_EQ(key->label(), "NEW");
    EXPECT_TRUE(key->label_changed() && key->talkAssignments_changed());
    // Level 0 held P1 before the merge. The role has to be read as well as the mark, because a
    // mark alone would not show that the assignment now points to the party line.
    const KeyAssignment* talk = key->talkAssignments()->getSource(0);
    ASSERT_NE(talk, nullptr);
    ASSERT_NE(talk->keyAssignmentResource(), nullptr);
    EXPECT_EQ(talk->keyAssignmentResource()->role(), ResourceType::PARTY_LINE);
    EXPECT_TRUE(talk->assignmentChanged());
    // Nothing of port 2 may be left in the preview, neither a port entry nor a setup entry for the
    // page record, since the loaded models took both.
    EXPECT_EQ(preview().portEntry(2), nullptr);
    EXPECT_EQ(count<MergePortSetupChangeModel>(), 0);
}

TEST_F(MergeResponseTest, ResourcesListsAndCountsFollowTheStatistics) {
    // Has to exist before the answer is played, because the lines looked for are logged while it
    // is handled.
    LogCapture log;
    answer<Client::MergeFileResponseAction>(kMerge);

    // The message gives the gateway's index as received, 99, and not the desktop's number.
    EXPECT_TRUE(log.contains("MergeFileResponse: ResourceChange Failed Invalid index = 99"));
    ASSERT_NE(row(1, ResourceType::POINT_TO_POINT), nullptr);
    // P2 has a resource record but no entry in the statistics, and a record without an entry
    // counts as 1.
    EXPECT_EQ(row(1, ResourceType::POINT_TO_POINT)->changeCount(), 1);
    EXPECT_EQ(row(1, ResourceType::POINT_TO_POINT)->keyAssignmentResource()->alpha_4(), "NEW2");
    EXPECT_EQ(row(0, ResourceType::RELAY)->changeCount(), 1);          // no statistics entry: 1
    EXPECT_EQ(row(0, ResourceType::PARTY_LINE)->changeCount(), 2);     // the statistics count
    EXPECT_EQ(row(0, ResourceType::POINT_TO_POINT)->changeCount(), 5); // named only by the statistics

    // A party line the desktop did not know yet, with fresh tallies.
    const PartyLineModel* line =
        context_.find<PartyLineModel>([](PartyLineModel* m) { return m->resourceIndex() == 1; });
    // The context held no party line model before this answer. Its resource record with index 0 is
    // enough to make number 1, and the count of 2 is the one its row shows.
    ASSERT_NE(line, nullptr);
    EXPECT_NE(line->tallies(), nullptr);
    EXPECT_EQ(line->pendingChangesCount(), 2);

    // Relay index 4 is refused; the relays around it are still marked.
    const SpecialListModel* list =
        context_.find<SpecialListModel>([](SpecialListModel* m) { return m->resourceIndex() == 1; });
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(log.contains("Invalid relay index of 4 received in MergeResponse"));
    // The marks count from 1: relay indexes 0 and 3 set marks 1 and 4. Index 3 comes after the
    // refused index 4 in the record, so mark 4 shows that the loop goes on past a bad relay.
    EXPECT_TRUE(list->isRelayIndex1_changed() && list->isRelayIndex4_changed());
    EXPECT_FALSE(list->isRelayIndex2_changed());
    EXPECT_TRUE(list->isMemberList_changed());
    ASSERT_NE(list->resourceDetail(), nullptr);
    // The list record has no name in it. LIST comes from the resource record of type 3, index 0,
    // so both records must have ended at the same resource.
    EXPECT_EQ(list->resourceDetail()->alpha_4(), "LIST");

    auto* app = entity<ApplicationModel>();
    // Three different numbers of the statistics: 9 is the overall pendingChangeCount, 3 the
    // nameEditorChangeCount and 2 the count given for resource type 0. None of them is summed from
    // the records.
    EXPECT_EQ(app->pendingChangesCount(), 9);
    EXPECT_EQ(app->resourcePendingChangesCount(), 3);
    EXPECT_EQ(app->ppNamePendingChangeCount(), 2);
    EXPECT_TRUE(log.contains("MergeFileResponse: NameEditorChange Unrecognized Resource Type"));
}

// Lists the desktop held nothing of yet are made from the merged records, as
// their own answers would make them, with their members marked.
TEST_F(MergeResponseTest, ListsNotLoadedYetAreMadeFromTheMergedRecords) {
    answer<Client::MergeFileResponseAction>(R"({"messageType": 111, "result": 3,
        "partyLineChanges": [{"index": 0, "memberList": [{"index": 1, "pll": true, "plt": true, "member": true}]}],
        "ifbslChanges": [{"index": 0, "ifbml": [{"index": 1, "member": true}], "listenSourceIndex": 1}],
        "slChanges": [{"index": 1, "portMembers": [{"index": 0, "member": true}], "relays": []}],
        "agChanges": [{"index": 0, "memberList": [{"matrixIndex": 0, "resourceType": 0, "resourceIndex": 1}]}],
        "changeStatistics": {"pendingChangeCount": 4}})");

    const PartyLineModel* line =
        context_.find<PartyLineModel>([](PartyLineModel* m) { return m->resourceIndex() == 1; });
    ASSERT_NE(line, nullptr);
    const auto lineMembers = line->permanentMemberLists()->getSourceList();
    ASSERT_EQ(lineMembers.size(), 1);
    // The list hands out its members by their base type. The cast is unchecked and holds because
    // this is a party line's member list; the size asserted above keeps front() from reading an
    // empty one.
    const auto* talker = static_cast<PartyLineMember*>(lineMembers.front().data());
    // pll and plt are both true in the record, so the one member both listens and talks.
    EXPECT_TRUE(talker->isTalker() && talker->isListener());
    EXPECT_TRUE(talker->hasChanged()) << "a merged member is a pending change";

    const IFBSpecialListModel* ifbList =
        context_.find<IFBSpecialListModel>([](IFBSpecialListModel* m) { return m->resourceIndex() == 1; });
    ASSERT_NE(ifbList, nullptr); // its member names an IFB this intercom lacks, so only the source
    ASSERT_NE(ifbList->listenSource(), nullptr);
    // listenSourceIndex 1 is the second port, P2, by the same step from 0 to 1 as the other
    // indexes.
    EXPECT_EQ(ifbList->listenSource()->alpha_4(), "P2");
    EXPECT_TRUE(ifbList->isListenSource_changed());

    const SpecialListModel* list =
        context_.find<SpecialListModel>([](SpecialListModel* m) { return m->resourceIndex() == 2; });
    // Index 1 gives list number 2, for which no resource was loaded, SL1 being number 1. The list
    // is made nonetheless and takes its member.
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->memberLists()->getSourceList().size(), 1);
    EXPECT_TRUE(list->isMemberList_changed());

    const AssignmentGroupModel* group =
        context_.find<AssignmentGroupModel>([](AssignmentGroupModel* m) { return m->resourceIndex() == 1; });
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->memberLists()->getSourceList().size(), 1);
    EXPECT_TRUE(group->isMemberList_changed());
}

// Two records of one number in one merge: the list the first makes is the
// one the second changes, of each kind.
TEST_F(MergeResponseTest, ARecordFindsTheListAnEarlierRecordOfItsNumberMade) {
    // Each pair names different things: members 0 and 1, a dim level and then a gain, a member and
    // then a listen source. If the second record made a new list or cleared the first one's
    // values, one half of the pair would be missing.
    answer<Client::MergeFileResponseAction>(R"({"messageType": 111, "result": 3,
        "partyLineChanges": [{"index": 0, "memberList": [{"index": 0, "pll": true, "member": true}]},
                             {"index": 0, "memberList": [{"index": 1, "plt": true, "member": true}]}],
        "ifbChanges": [{"index": 0, "dimLevel": 3}, {"index": 0, "outputGain": 5}],
        "slChanges": [{"index": 0, "portMembers": [{"index": 0, "member": true}]},
                      {"index": 0, "portMembers": [{"index": 1, "member": true}]}],
        "ifbslChanges": [{"index": 0, "ifbml": [{"index": 0, "member": true}]}, {"index": 0, "listenSourceIndex": 1}],
        "agChanges": [{"index": 0, "memberList": [{"matrixIndex": 0, "resourceType": 0, "resourceIndex": 0}]},
                      {"index": 0, "memberList": [{"matrixIndex": 0, "resourceType": 0, "resourceIndex": 1}]}],
        "changeStatistics": {"pendingChangeCount": 5}})");

    // The count is asserted first, since listModel() alone would find one of two models with the
    // same number and not notice the other.
    ASSERT_EQ(count<PartyLineModel>(), 1);
    EXPECT_EQ(listModel<PartyLineModel>(1)->permanentMemberLists()->getSourceList().size(), 2);
    ASSERT_EQ(count<IfbModel>(), 1);
    // The second IFB record has no dimLevel. The 3 from the first one has to survive it: a field
    // that is not named keeps its value.
    EXPECT_EQ(listModel<IfbModel>(1)->dimLevel(), 3);
    EXPECT_EQ(listModel<IfbModel>(1)->outputGain(), 5);
    ASSERT_EQ(count<SpecialListModel>(), 1);
    EXPECT_EQ(listModel<SpecialListModel>(1)->memberLists()->getSourceList().size(), 2);
    ASSERT_EQ(count<IFBSpecialListModel>(), 1);
    // IFB index 0 is IFB1, which is loaded, so here the member is really added. The second record
    // names no ifbml and must leave it there.
    EXPECT_EQ(listModel<IFBSpecialListModel>(1)->memberLists()->getSourceList().size(), 1);
    EXPECT_EQ(listModel<IFBSpecialListModel>(1)->listenSource()->alpha_4(), "P2");
    ASSERT_EQ(count<AssignmentGroupModel>(), 1);
    EXPECT_EQ(listModel<AssignmentGroupModel>(1)->memberLists()->getSourceList().size(), 2);
}

// Resource records by kind: a port's input name counts on its port, a list
// the desktop already has is found by its resource (never a second one),
// missing ones are made, and statistics of another matrix still count here.
TEST_F(MergeResponseTest, ResourceRecordsCountByTheirKind) {
    // A party line number 1 that is attached before the merge. The record of type 1, index 0 has
    // to end at this object, which the count of one model and the 4 pending changes on known check
    // together.
    const auto known = context_.createAndAttach<PartyLineModel>();
    known->setResourceIndex(1);
    known->setResourceDetail(resource(0, ResourceType::PARTY_LINE));
    LogCapture log;
    answer<Client::MergeFileResponseAction>(R"({"messageType": 111, "result": 3, "resourceChanges": [
            {"resourceIndex": 0, "matrixIndex": 0, "resourceType": 10, "alphas": {"alpha4": "IN1"}},
            {"resourceIndex": 0, "matrixIndex": 0, "resourceType": 12, "alphas": {"alpha4": "DIAL"}},
            {"resourceIndex": 0, "matrixIndex": 0, "resourceType": 6, "alphas": {"alpha4": "GONE"}},
            {"resourceIndex": 0, "matrixIndex": 0, "resourceType": 1, "alphas": {"alpha4": "LINE"}},
            {"resourceIndex": 0, "matrixIndex": 0, "resourceType": 2, "alphas": {"alpha4": "FEED"}},
            {"resourceIndex": 0, "matrixIndex": 0, "resourceType": 14, "alphas": {"alpha4": "ISL"}},
            {"resourceIndex": 0, "matrixIndex": 0, "resourceType": 13, "alphas": {"alpha4": "GRP"}}],
        "changeStatistics": {"pendingChangeCount": 9, "resourceChanges": [
            {"resourceAddress": {"matrixIndex": 2, "resourceType": 0, "resourceIndex": 0}, "pendingChangeCount": 6},
            {"resourceAddress": {"matrixIndex": 3, "resourceType": 1, "resourceIndex": 0}, "pendingChangeCount": 4},
            {"resourceAddress": {"matrixIndex": 3, "resourceType": 2, "resourceIndex": 0}, "pendingChangeCount": 2},
            {"resourceAddress": {"matrixIndex": 0, "resourceType": 13, "resourceIndex": 0}, "pendingChangeCount": 3}]}})");

    // The input name: its port's count from the port's entry, its row 1.
    EXPECT_EQ(loaded_->pendingChangesCount(), 6);
    EXPECT_EQ(row(0, ResourceType::POINT_TO_POINT)->changeCount(), 1);
    // An auto dial is applied and counts nothing; a special function is
    // refused by the range check before it is applied.
    EXPECT_EQ(row(0, ResourceType::AUTO_DIAL)->keyAssignmentResource()->alpha_4(), "DIAL");
    EXPECT_EQ(row(0, ResourceType::AUTO_DIAL)->changeCount(), 0);
    // The record asked for GONE, so the name still being NULL shows that it was dropped whole.
    // Index 0 is refused here although the other kinds accept it.
    EXPECT_EQ(row(0, ResourceType::SPCL)->keyAssignmentResource()->alpha_4(), "NULL");
    EXPECT_TRUE(log.contains("MergeFileResponse: ResourceChange Failed Invalid index = 0"));

    EXPECT_EQ(count<PartyLineModel>(), 1);
    EXPECT_EQ(known->pendingChangesCount(), 4);
    EXPECT_EQ(row(0, ResourceType::PARTY_LINE)->changeCount(), 4);
    const IfbModel* ifb = listModel<IfbModel>(1);
    ASSERT_NE(ifb, nullptr);
    EXPECT_NE(ifb->remoteTally(), nullptr);
    // The entry is from matrix 3 and the record from matrix 0. Entries are matched by type and
    // index, so IFB 1 still counts 2 on its model and its row.
    EXPECT_EQ(ifb->pendingChangesCount(), 2);
    EXPECT_EQ(row(0, ResourceType::IFB)->changeCount(), 2);
    // No entry: the list made keeps 0 and its row is not written.
    const IFBSpecialListModel* special = listModel<IFBSpecialListModel>(1);
    ASSERT_NE(special, nullptr);
    EXPECT_NE(special->tallies(), nullptr);
    EXPECT_EQ(special->pendingChangesCount(), 0);
    EXPECT_EQ(row(0, ResourceType::IFB_SPECIAL_LIST)->changeCount(), 0);

    const AssignmentGroupModel* group = listModel<AssignmentGroupModel>(1);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->pendingChangesCount(), 3);
    const AssignmentGroupResource* groupResource =
        context_.find<AssignmentGroupResource>([](AssignmentGroupResource* r) { return r->keyAssignmentIndex() == 1; });
    ASSERT_NE(groupResource, nullptr);
    // A group's count is kept in three places, the model, its group resource and the row of the
    // key assignment resource. All three must read 3 or the editors would disagree with the list.
    EXPECT_EQ(groupResource->changeCount(), 3);
    EXPECT_EQ(row(0, ResourceType::ASSIGNMENT_GROUP)->changeCount(), 3);
}

// The IFB step: ports by number, an unknown one as the null assignment, the
// gain's marks and counts only without a new output port, the tally.
TEST_F(MergeResponseTest, IfbRecordsTakeTheirPortsLevelsTalliesAndCounts) {
    // This ties loaded_ to P1, the port that feeding sends its output to. Without the link the
    // gain's count could not be followed from the IFB to the port at the end of the test.
    loaded_->setPortDetail(resource(0, ResourceType::POINT_TO_POINT));
    const auto feeding = context_.createAndAttach<IfbModel>();
    feeding->setResourceIndex(2);
    feeding->setOutputPort(resource(0, ResourceType::POINT_TO_POINT));
    // The two records part on outputPort. IFB 1 gets a new one along with its gain, so the gain is
    // not marked; IFB 2 gets a gain alone, which is marked and counted.
    answer<Client::MergeFileResponseAction>(R"({"messageType": 111, "result": 3, "ifbChanges": [
            {"index": 0, "inputPort": 1, "outputPort": 7, "listenPort": 0, "dimLevel": 3, "outputGain": 5,
             "remoteTally": {"isEnabled": true, "isSet": true}},
            {"index": 1, "outputGain": 6}],
        "changeStatistics": {"pendingChangeCount": 4, "resourceChanges": [
            {"resourceAddress": {"matrixIndex": 0, "resourceType": 2, "resourceIndex": 1}, "pendingChangeCount": 4}]}})");

    const IfbModel* made = listModel<IfbModel>(1);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->resourceDetail()->alpha_4(), "IFB1");
    // inputPort 1 is P2 and listenPort 0 is P1. An index of 0 is a real port here and must not be
    // read as a field that was left out.
    EXPECT_EQ(made->inputPort()->alpha_4(), "P2");
    EXPECT_EQ(made->outputPort()->role(), ResourceType::SPCL); // port 8 has no resource
    EXPECT_EQ(made->listenPort()->alpha_4(), "P1");
    EXPECT_TRUE(made->isInputPort_changed() && made->isOutputPort_changed() && made->isListenPort_changed());
    EXPECT_EQ(made->dimLevel(), 3);
    EXPECT_TRUE(made->isDimLevel_changed());
    EXPECT_EQ(made->outputGain(), 5);
    EXPECT_FALSE(made->isOutputGain_changed()) << "the new output port carries the gain";
    ASSERT_NE(made->remoteTally(), nullptr);
    EXPECT_TRUE(made->remoteTally()->isRemoteTallyEnabled() && made->remoteTally()->isRemoteTallySet());
    EXPECT_TRUE(made->remoteTally()->isRemoteTally_changed());
    // The statistics name IFB index 1 only, which is number 2, so the IFB made from index 0 has
    // nothing pending to its count in spite of its marks.
    EXPECT_EQ(made->pendingChangesCount(), 0);

    EXPECT_EQ(feeding->outputGain(), 6);
    EXPECT_TRUE(feeding->isOutputGain_changed());
    EXPECT_EQ(feeding->pendingChangesCount(), 4);
    // The 4 of IFB 2 is passed on to its output port: to the row of P1 and, through the port
    // detail set above, to the loaded port.
    EXPECT_EQ(row(0, ResourceType::POINT_TO_POINT)->changeCount(), 4);
    EXPECT_EQ(loaded_->pendingChangesCount(), 4);
}

// Lists the desktop already holds: merged members are marked, a special list
// without an entry keeps its count while the others fall to 0, and a group
// whose resource is unknown gives its placeholder no count.
TEST_F(MergeResponseTest, ListsAlreadyLoadedMarkTheirMergedPartsAndTakeTheirCounts) {
    // The stale counts 5 and 7 are there to be told apart from 0: they show which list the merge
    // resets and which it leaves alone.
    const auto line = context_.createAndAttach<PartyLineModel>();
    line->setResourceIndex(1);
    line->setPendingChangesCount(5);
    const auto list = context_.createAndAttach<SpecialListModel>();
    list->setResourceIndex(1);
    list->setPendingChangesCount(7);
    // Number 2 with the detail of P2 is what the record's portMembers index 1 means, so the merge
    // has a member to meet that the list already holds.
    const auto member = context_.createAndAttach<ResourceListMember>();
    member->setResourceIndex(2);
    member->setMemberDetail(resource(1, ResourceType::POINT_TO_POINT));
    list->memberLists()->add(member);
    LogCapture log;
    answer<Client::MergeFileResponseAction>(R"({"messageType": 111, "result": 3,
        "partyLineChanges": [{"index": 0}, {"index": 2}],
        "ifbslChanges": [{"index": 0, "ifbml": [], "remoteTally": {"isEnabled": true, "isSet": false}}],
        "slChanges": [{"index": 0, "portMembers": [{"index": 1, "member": true}], "relays": []}],
        "agChanges": [{"index": 0, "memberList": [], "memberOnlyScrollEnabled": true}, {"index": 1, "memberList": []}],
        "changeStatistics": {"pendingChangeCount": 6, "resourceChanges": [
            {"resourceAddress": {"matrixIndex": 0, "resourceType": 13, "resourceIndex": 0}, "pendingChangeCount": 2},
            {"resourceAddress": {"matrixIndex": 0, "resourceType": 13, "resourceIndex": 1}, "pendingChangeCount": 4}]}})");

    // The line was attached without a resource; the merge looks PL1 up by its number. Party line
    // index 2 has none to find, which is logged and does not stop the records after it.
    EXPECT_EQ(line->resourceDetail()->alpha_4(), "PL1");
    EXPECT_EQ(line->pendingChangesCount(), 0);
    EXPECT_TRUE(log.contains("Unable to find Party Line Key Assignment resource during File Merge"));

    // The object the list held before the merge takes the mark itself.
    EXPECT_TRUE(member->hasChanged());
    EXPECT_TRUE(list->isMemberList_changed());
    EXPECT_EQ(list->pendingChangesCount(), 7);
    EXPECT_EQ(list->resourceDetail()->alpha_4(), "SL1");

    const IFBSpecialListModel* special = listModel<IFBSpecialListModel>(1);
    ASSERT_NE(special, nullptr);
    EXPECT_EQ(special->resourceDetail()->alpha_4(), "ISL1");
    // An ifbml that is present but empty marks nothing. The remote tally of the same record is
    // marked though its isSet is false, as a change to off is a change too.
    EXPECT_FALSE(special->isMemberList_changed());
    EXPECT_TRUE(special->tallies()->isRemoteTallyEnabled() && special->tallies()->isRemoteTally_changed());
    EXPECT_FALSE(special->tallies()->isRemoteTallySet());

    const AssignmentGroupModel* group = listModel<AssignmentGroupModel>(1);
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->resourceDetail()->alpha_4(), "AG1");
    // memberOnlyScrollEnabled is marked on the group's resource and not on the group, whose empty
    // memberList leaves the member mark clear.
    EXPECT_TRUE(group->resourceDetail()->isScrollMembersOnlySet_changed());
    EXPECT_FALSE(group->isMemberList_changed());
    EXPECT_EQ(group->pendingChangesCount(), 2);
    EXPECT_EQ(group->resourceDetail()->changeCount(), 2);
    const AssignmentGroupModel* unknown = listModel<AssignmentGroupModel>(2);
    ASSERT_NE(unknown, nullptr);
    // AG1 is the only group resource loaded, so group 2 has none. The model itself still takes its
    // 4; the resource detail standing in for the missing one must keep 0, because the count is not
    // its own.
    EXPECT_EQ(unknown->pendingChangesCount(), 4);
    EXPECT_EQ(unknown->resourceDetail()->changeCount(), 0);
}

TEST_F(MergeResponseTest, ANewMergeReplacesTheWholePreview) {
    answer<Client::MergeFileResponseAction>(kMerge);
    // Makes sure the first merge left something behind, for otherwise the zeros below would prove
    // nothing.
    ASSERT_GT(count<MergeKeyPanelKeyChangeModel>(), 0);
    // No statistics come with this answer, and the overall counts must fall to 0 with the preview
    // instead of keeping the 9 and 3 of the first merge.
    answer<Client::MergeFileResponseAction>(R"({"messageType": 111, "result": 3})");
    EXPECT_EQ(count<MergePortChangeModel>(), 0);
    EXPECT_EQ(count<MergePortSetupChangeModel>(), 0);
    EXPECT_EQ(count<MergeSetupPageChangeModel>(), 0);
    EXPECT_EQ(count<MergeKeyPanelKeyChangeModel>(), 0);
    EXPECT_EQ(count<MergeKeyAssignmentChangeModel>(), 0);
    EXPECT_EQ(count<MergePortKeypanelChangeModel>(), 0);
    EXPECT_EQ(entity<ApplicationModel>()->pendingChangesCount(), 0);
    EXPECT_EQ(entity<ApplicationModel>()->resourcePendingChangesCount(), 0);
    // A loaded port without a statistics entry keeps what it had: no port record named it.
    EXPECT_EQ(loaded_->pendingChangesCount(), 5);
}

// A completed merge says what it made pending, each entity once and by its
// kind, or that nothing changed; a record the merge skips is not counted.
TEST_F(MergeResponseTest, ACompletedMergeSaysWhatItMadePending) {
    struct Case {
        const char* what;
        // Owns its text, so that the shared kMerge and the literals can both be given here.
        std::string answer;
        const char* text;
    };
    // The cases run one after another in one context, so the fourth meets the models the third has
    // made. Its text still names its own two records' kinds only: what is told is counted per
    // merge. The 4 resources of kMerge are its five records less index 99, and its 2 ports are
    // three records less the repeated port.
    const Case cases[] = {
        {"a file like the configuration", R"({"messageType": 111, "result": 3})", "Merge completed.  Nothing changed."},
        {"only a resource out of range",
         R"({"messageType": 111, "result": 3, "resourceChanges": [
             {"resourceIndex": 99, "matrixIndex": 0, "resourceType": 0, "alphas": {"alpha4": "FAR"}}]})",
         "Merge completed.  Nothing changed."},
        {"ports, pages, resources and a list", kMerge,
         "Merge completed.  Changes now pending: 2 ports, 2 setup pages, 4 resources and 1 special list."},
        {"one party line twice and an assignment group",
         R"({"messageType": 111, "result": 3, "partyLineChanges": [{"index": 0}, {"index": 0}],
             "agChanges": [{"index": 1}]})",
         "Merge completed.  Changes now pending: 1 party line and 1 assignment group."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both are cleared before each answer, or a dialog and text left by the case before could
        // satisfy the expectations.
        entity<VisualStateModel>()->setIsFileModeResultDialogVisible(false);
        entity<FileModeModel>()->setFileResultText({});
        answer<Client::MergeFileResponseAction>(c.answer);
        EXPECT_TRUE(entity<VisualStateModel>()->isFileModeResultDialogVisible());
        EXPECT_EQ(entity<FileModeModel>()->fileResultTitle(), "Merge File");
        EXPECT_EQ(entity<FileModeModel>()->fileResultText().toStdString(), c.text);
    }
    // A merge that did not complete tells no changes: its own dialog says why.
    entity<VisualStateModel>()->setIsFileModeResultDialogVisible(false);
    // The flag was lowered just above, so it can be true afterwards only if this answer raised it.
    answer<Client::MergeFileResponseAction>(R"({"messageType": 111, "result": 8})");
    EXPECT_FALSE(entity<VisualStateModel>()->isFileModeResultDialogVisible());
}

} // namespace
} // namespace tavro_desktopclient::testing
