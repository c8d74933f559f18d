// A rename of a resource that is a member of a list an editor shows, as the
// gateway answers it: the sorted and searched views over that member list
// re-place the member's row alone and keep their selection.

#include "desktop/handlers/tests/resource_list_fixture.h"
#include "desktop/models/assignment_group_editor_view_model.h"
#include "desktop/models/assignment_group_model.h"
#include "desktop/models/ifb_special_list_editor_view_model.h"
#include "desktop/models/ifb_special_list_model.h"
#include "desktop/models/member_search_proxy_models.h"
#include "desktop/models/member_sort_proxy_models.h"
#include "desktop/models/party_line_editor_view_model.h"
#include "desktop/models/party_line_model.h"
#include "desktop/models/special_list_editor_view_model.h"
#include "desktop/models/special_list_model.h"
#include "desktop/models/tests/row_signal_log.h"

#include <QAbstractItemModelTester>
#include <QItemSelectionModel>

#include <functional>
#include <memory>

namespace tavro_desktopclient::testing {
namespace {

using Client = QuenbyApiClient;

// The using declarations put answer and entity in the public section because the lambdas in
// memberLists() are not members of this class and reach the fixture through a MemberRenamesTest
// reference. rename() can stay protected, since the test body itself calls it.
class MemberRenamesTest : public ResourceListFixture {
public:
    using HandlerFixture::answer;
    using HandlerFixture::entity;

protected:
    void SetUp() override { connect(); }

    // index counts from 0 while members are named from 1, so rename(0, 5, "A1") gives port 6 the
    // name A1. alpha is pasted into the JSON unescaped and must hold no quote or backslash.
    void rename(int type, int index, const std::string& alpha) {
        answer<Client::ResourceChangeResponseAction>(
            R"({"messageType": 49, "result": 0, "resourceChange": [{"resource": {"resourceIndex": )" +
            std::to_string(index) + R"(, "matrixIndex": 0, "resourceType": )" + std::to_string(type) +
            R"(, "alphas": {"alpha4": ")" + alpha + R"("}}, "pendingChangeCount": 1}],
                "changeStatistics": {"pendingChangeCount": 1}})");
    }
};

// One member list an editor shows, with members 4, 6 and 8 of one type in
// it (ports P4, P6, P8 or IFBs L2-4, L2-6, L2-8).
struct MemberList {
    const char* name;
    // Sent as resourceType in rename(): 0 for the lists of ports, 2 for the list of IFBs. It has
    // to match what show puts in the list, or the rename would reach a resource that is no member.
    int memberType;
    std::string memberPrefix;
    // Has to run before members: the gateway's answer it plays is what gives the editor the active
    // list that members then reads.
    std::function<void(MemberRenamesTest&)> show;
    std::function<EntityListModelBase*(MemberRenamesTest&)> members;
    // The list editor's order and search over the members.
    std::function<std::unique_ptr<MemberOrderProxyModel>()> order;
    // Both are factories, so every kind gets fresh views of its own proxy classes, and nothing
    // sorted or selected for one kind carries over to the next.
    std::function<std::unique_ptr<MemberSearchProxyModelBase>()> search;
};

std::vector<MemberList> memberLists() {
    // The lambdas below copy this text, because they are called after memberLists() has returned.
    // Indexes 3, 5 and 7 are members 4, 6 and 8; the IFB list reads the same numbers as IFBs.
    const std::string ports = R"([{"index": 3, "member": true}, {"index": 5, "member": true},
                                  {"index": 7, "member": true}])";
    const auto listOrder = [] { return std::make_unique<MemberListSortProxyModel>(); };
    const auto listSearch = [] { return std::make_unique<MemberListSearchProxyModel>(); };
    return {
        {"party line", 0, "P",
         [ports](MemberRenamesTest& t) {
             t.answer<Client::PartyLineResponseAction>(R"({"messageType": 53, "responseId": 2, "pls": [{"index": 1,
                 "memberList": )" + ports + "}]}");
         },
         [](MemberRenamesTest& t) { return t.entity<PartyLineEditorViewModel>()->activePL()->permanentMemberLists(); },
         [] { return std::make_unique<PartyLineSortProxyModel>(); },
         [] { return std::make_unique<PartyLineSearchProxyModel>(); }},
        {"party line's transient members", 0, "P",
         [ports](MemberRenamesTest& t) {
             t.answer<Client::PartyLineResponseAction>(R"({"messageType": 53, "responseId": 2, "pls": [{"index": 1,
                 "transientMemberList": )" + ports + "}]}");
         },
         [](MemberRenamesTest& t) { return t.entity<PartyLineEditorViewModel>()->activePL()->transientMemberLists(); },
         [] { return std::make_unique<PartyLineSortProxyModel>(); },
         [] { return std::make_unique<PartyLineSearchProxyModel>(); }},
        {"special list", 0, "P",
         [ports](MemberRenamesTest& t) {
             t.answer<Client::SpecialListResponseAction>(
                 R"({"messageType": 59, "responseId": 5, "slml": [{"index": 1, "portMembers": )" + ports + "}]}");
         },
         [](MemberRenamesTest& t) { return t.entity<SpecialListEditorViewModel>()->activeSL()->memberLists(); },
         listOrder, listSearch},
        {"IFB special list", 2, "L2-",
         [ports](MemberRenamesTest& t) {
             t.answer<Client::IfbSpecialListResponseAction>(
                 R"({"messageType": 57, "responseId": 4, "specialMember": [{"index": 1, "ifbml": )" + ports + "}]}");
         },
         [](MemberRenamesTest& t) { return t.entity<IFBSpecialListEditorViewModel>()->activeIfbSl()->memberLists(); },
         listOrder, listSearch},
        {"assignment group", 0, "P",
         [](MemberRenamesTest& t) {
             t.answer<Client::AssignmentGroupResponseAction>(R"({"messageType": 82, "requestId": 9,
                 "assignmentGroup": [{"index": 1, "memberList": [
                     {"matrixIndex": 0, "resourceType": 0, "resourceIndex": 3},
                     {"matrixIndex": 0, "resourceType": 0, "resourceIndex": 5},
                     {"matrixIndex": 0, "resourceType": 0, "resourceIndex": 7}]}]})");
         },
         [](MemberRenamesTest& t) { return t.entity<AssignmentGroupEditorViewModel>()->activeAGRP()->memberLists(); },
         listOrder, listSearch},
    };
}

// Renaming member 6 first in the order moves its row alone in both views:
// one removal and one insertion at its new place, then its data; renaming
// member 4 to a name that keeps its place signals its data only. Neither
// relayouts, and each view keeps its selected and current row on member 8.
TEST_F(MemberRenamesTest, ARenamedMemberMovesItsRowAloneInTheEditorsViews) {
    for (const MemberList& kind : memberLists()) {
        SCOPED_TRACE(kind.name);
        kind.show(*this);
        EntityListModelBase* const members = kind.members(*this);
        // Flushed before the count is read, so that the three rows do not depend on an update the
        // list may still be holding back.
        members->flushUpdate();
        ASSERT_EQ(members->rowCount(), 3);
        const std::unique_ptr<MemberOrderProxyModel> order = kind.order();
        order->setSourceModel(members);
        // The order has to be by name here: sorted by number, member 6 would stay between 4 and 8
        // whatever it is called, and no row would move.
        order->setSortByAlpha(true);
        order->sortList();
        const std::unique_ptr<MemberSearchProxyModelBase> search = kind.search();
        search->setSourceModel(members);
        search->sortList();
        for (RowPlacingProxyModel* view : std::initializer_list<RowPlacingProxyModel*>{order.get(), search.get()}) {
            // In Fatal mode the tester aborts the run as soon as the view breaks the item model
            // contract, for instance with a row signal that does not fit its row count.
            QAbstractItemModelTester tester(view, QAbstractItemModelTester::FailureReportingMode::Fatal);
            QItemSelectionModel selection(view);
            // Row 2 is member 8, the last by name. It is never renamed and stays last throughout,
            // so its row number and its data must both be unchanged at the end.
            selection.setCurrentIndex(view->index(2, 0), QItemSelectionModel::Select);
            const QModelIndex last = view->index(2, 0);
            const QVariant eighth = view->data(last, EntityListModelBase::modelDataRole);
            QStringList signalled;
            recordRowSignals(*view, signalled);

            // With P4, P6, P8 in rows 0 to 2, A1 sorts before them all: row 1 is removed, inserted
            // at 0 and its data signalled there. An A also precedes the L of the IFB names, so one
            // expectation serves each kind.
            rename(kind.memberType, 5, "A" + std::string(view == order.get() ? "1" : "2"));
            EXPECT_EQ(signalled, (QStringList{"remove 1", "insert 0", "data 0"}));
            // The rows are now A1, P4, P8. P5 still falls between its neighbours, so the list of
            // signals grows by "data 1" alone.
            rename(kind.memberType, 3, kind.memberPrefix + "5");
            EXPECT_EQ(signalled, (QStringList{"remove 1", "insert 0", "data 0", "data 1"}));
            ASSERT_EQ(selection.selectedIndexes().size(), 1);
            EXPECT_EQ(selection.currentIndex().row(), 2);
            EXPECT_EQ(view->data(selection.currentIndex(), EntityListModelBase::modelDataRole), eighth);
            // Back as they were for the next view.
            rename(kind.memberType, 5, kind.memberPrefix + "6");
            rename(kind.memberType, 3, kind.memberPrefix + "4");
            // The recording still writes to signalled, which ends with this pass, while the view
            // lives on and follows the renames of the next one. Cutting the view's outgoing
            // signals keeps them from reaching a dead list; its own link to the source model is
            // not touched.
            QObject::disconnect(view, nullptr, nullptr, nullptr);
        }
    }
}

} // namespace
} // namespace tavro_desktopclient::testing
