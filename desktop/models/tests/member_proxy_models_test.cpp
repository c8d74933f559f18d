// The member searches and sorts of the list editors, the key search and the
// assignment group selector, over real entity list models.

#include "desktop/models/assignment_group_resource.h"
#include "desktop/models/key_assignment.h"
#include "desktop/models/key_assignment_resource.h"
#include "desktop/models/member_search_proxy_models.h"
#include "desktop/models/member_sort_proxy_models.h"
#include "desktop/models/page_search_view_model.h"
#include "desktop/models/party_line_member.h"
#include "desktop/models/proxy_rules.h"
#include "desktop/models/resource_list_member.h"
#include "desktop/models/setup_page.h"
#include "desktop/models/tests/row_signal_log.h"

#include <QAbstractItemModelTester>
#include <QItemSelectionModel>

#include <gtest/gtest.h>

#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

namespace tavro_desktopclient {
namespace {

// Keeps the Unicode alpha in lower case and the four character alpha as given, so a test can tell
// which of the two a model compares. "CAM.1" is stored as "CAM.1" and "cam.1".
QSharedPointer<KeyAssignmentResource> resourceOf(int role, int number, const QString& alpha) {
    auto resource = KeyAssignmentResource::create();
    resource->setRole(role);
    resource->setKeyAssignmentIndex(number);
    resource->setAlpha_4(alpha);
    resource->setAlpha_8U(alpha.toLower());
    return resource;
}

// Reads the rows as a view would, through the proxy's data role, and turns each into text by its
// kind. A row that is none of the four kinds adds nothing, so a wrong object shows up as a list
// that is too short. Key search rows carry their page as well: resource CAM on page 2 reads
// "CAM/2".
template <class Proxy>
QStringList shown(const Proxy& proxy) {
    QStringList alphas;
    for (int row = 0; row < proxy.rowCount(); ++row) {
        const QObject* object = proxy.index(row, 0).data(proxy_rules::modelDataRole).template value<QObject*>();
        if (const auto* m = qobject_cast<const ResourceListMember*>(object)) alphas << m->memberDetail()->alpha_4();
        if (const auto* m = qobject_cast<const PartyLineMember*>(object)) alphas << m->memberDetail()->alpha_4();
        if (const auto* g = qobject_cast<const AssignmentGroupResource*>(object)) alphas << g->alpha_4();
        if (const auto* k = qobject_cast<const PageSearchViewModel*>(object))
            alphas << k->keyAssignment()->keyAssignmentResource()->alpha_4() + "/" +
                          QString::number(k->setupPage()->setupPageIndex());
    }
    return alphas;
}

class MemberListTest : public ::testing::Test {
protected:
    // Flushes after each add, so a test can attach a proxy or edit the rows straight away without
    // a flush of its own.
    void add(int role, int number, const QString& alpha) {
        auto member = ResourceListMember::create();
        member->setMemberDetail(resourceOf(role, number, alpha));
        members.add(member);
        members.flushUpdate();
    }
    ResourceListMemberProxyListModel members;
};

TEST_F(MemberListTest, SearchMatchesTheQueryAsLiteralTextIgnoringCase) {
    add(0, 1, "CAM.1");
    add(0, 2, "CAMX1");
    add(0, 3, "desk");
    MemberListSearchProxyModel search;
    search.setSourceModel(&members);
    search.sort(0);
    EXPECT_EQ(shown(search), (QStringList{"CAM.1", "CAMX1", "desk"}));
    // Taken as a pattern, "m." would also match the "MX" in CAMX1. Only CAM.1 holds the two
    // characters as typed, and it holds them in upper case, which shows that case is ignored too.
    search.setSearchQuery(QStringLiteral("m.")); // a dot is a dot
    EXPECT_EQ(shown(search), QStringList{"CAM.1"});
    search.setSearchQuery(QStringLiteral("D"));
    EXPECT_EQ(shown(search), QStringList{"desk"});
    // The query "D" is still set and has one character, fewer than the two now required. A query
    // that is too short hides all rows; it does not lift the filter.
    search.setMinSearchLength(2);
    EXPECT_TRUE(shown(search).isEmpty());
    search.setMinSearchLength(0);
    search.setSearchQuery(QString());
    // With this format the query is compared with "cam.1", "camx1" and "desk". The expected texts
    // are upper case all the same, because shown() reads alpha_4 whatever format the search uses.
    search.setAlphaFormat(3); // the Unicode alphas are lower case here
    search.setSearchQuery(QStringLiteral("CAM"));
    EXPECT_EQ(shown(search), (QStringList{"CAM.1", "CAMX1"}));
}

TEST_F(MemberListTest, SortPutsTypesInListOrderThenAlphaOrNumber) {
    add(3, 1, "SL");
    add(14, 2, "IFBSL");
    add(2, 9, "b10");
    add(2, 3, "b9");
    add(2, 4, "B9");
    MemberListSortProxyModel sorted;
    sorted.setSourceModel(&members);
    // The type order is not the numeric order of the roles: role 14 comes before role 3. Within
    // role 2 the numbers 3, 4 and 9 decide, which gives b9, B9, b10.
    sorted.sortList();
    EXPECT_EQ(shown(sorted), (QStringList{"b9", "B9", "b10", "IFBSL", "SL"}));
    // Types stay grouped and only the order inside role 2 changes. The comparison goes by
    // character code: "B" sorts before "b", and "b10" before "b9" because "1" is less than "9", so
    // digits are not read as numbers.
    sorted.setSortByAlpha(true);
    EXPECT_EQ(shown(sorted), (QStringList{"B9", "b10", "b9", "IFBSL", "SL"}));
}

// Many members renamed at once are told as one resort of their list, which
// no view over a member list answers itself: the member order and search
// re-sort on it, and a proxy over another list is not touched.
TEST_F(MemberListTest, TheMemberViewsReSortOnTheirListsResort) {
    add(0, 1, "A");
    add(0, 2, "B");
    add(0, 3, "C");
    MemberListSortProxyModel sorted;
    sorted.setSourceModel(&members);
    sorted.setSortByAlpha(true);
    sorted.sortList();
    MemberListSearchProxyModel search;
    search.setSourceModel(&members);
    search.sortList();
    ResourceListMemberProxyListModel other;
    MemberListSortProxyModel elsewhere;
    elsewhere.setSourceModel(&other);
    QStringList untouched;
    // This proxy has an empty list of its own, and recording starts once it is attached, so an
    // entry in the log could only come from the resort of the other list.
    recordRowSignals(elsewhere, untouched);
    for (const auto& row : members.getSourceList())
        static_cast<ResourceListMember*>(row.data())
            ->memberDetail()
            ->setAlpha_4(QStringLiteral("Z") + static_cast<ResourceListMember*>(row.data())->memberDetail()->alpha_4());
    // The prefix alone would turn A, B, C into ZA, ZB, ZC and leave the order as it was. Making
    // the first member ZZ forces it to the end, so a view that did not re-sort would fail.
    static_cast<ResourceListMember*>(members.getSourceList().at(0).data())->memberDetail()->setAlpha_4("ZZ");
    emit members.resort();
    EXPECT_EQ(shown(sorted), (QStringList{"ZB", "ZC", "ZZ"}));
    EXPECT_EQ(shown(search), (QStringList{"ZB", "ZC", "ZZ"}));
    EXPECT_TRUE(untouched.isEmpty());
}

TEST(PartyLineSortTest, GroupingOptionsPutTheirGroupFirstThenNameOrIndex) {
    PartyLineMemberProxyListModel members;
    // Alphas mostly fall as the numbers rise, so number order and alpha order cannot be confused.
    // The two members named A differ in their flags, 5 being both listener and talker and 6
    // neither, which puts them in different groups below.
    const struct {
        int number;
        const char* alpha;
        bool listens, talks;
    } rows[] = {{1, "E", false, true}, {2, "D", true, false}, {3, "C", false, false},
                {4, "B", false, true}, {5, "A", true, true},  {6, "A", false, false}};
    for (const auto& row : rows) {
        auto member = PartyLineMember::create();
        member->setMemberDetail(resourceOf(0, row.number, QString::fromLatin1(row.alpha)));
        member->setIsListener(row.listens);
        member->setIsTalker(row.talks);
        members.add(member);
    }
    members.flushUpdate();
    PartyLineSortProxyModel sorted;
    sorted.setSourceModel(&members);
    sorted.sortList();
    EXPECT_EQ(shown(sorted), (QStringList{"E", "D", "C", "B", "A", "A"}));
    sorted.setSortByAlpha(true); // equal alphas by number
    EXPECT_EQ(shown(sorted), (QStringList{"A", "A", "B", "C", "D", "E"}));
    // Listeners are 2 (D) and 5 (A), so A, D lead. The others follow by alpha: A (6), B, C, E. The
    // sort by alpha stays on and orders both parts.
    sorted.setSortByListener(true);
    EXPECT_EQ(shown(sorted), (QStringList{"A", "D", "A", "B", "C", "E"}));
    // Each option is switched off before the next is set, so every expectation has a single group
    // in front. Talkers are 1, 4 and 5, giving A, B, E; members that are neither are 3 and 6,
    // giving A, C.
    sorted.setSortByListener(false);
    sorted.setSortByTalker(true);
    EXPECT_EQ(shown(sorted), (QStringList{"A", "B", "E", "A", "C", "D"}));
    sorted.setSortByTalker(false);
    sorted.setSortByNotLT(true);
    EXPECT_EQ(shown(sorted), (QStringList{"A", "C", "A", "B", "D", "E"}));
}

TEST(KeySearchTest, OneRowPerResourceAndSetupPageInPageOrder) {
    PageSearchViewModelProxyListModel entries;
    auto pageOne = SetupPage::create();
    pageOne->setSetupPageIndex(1);
    auto pageTwo = SetupPage::create();
    pageTwo->setSetupPageIndex(2);
    const auto camera = resourceOf(0, 1, "CAM");
    const auto other = resourceOf(0, 2, "DESK");
    // Builds a new assignment and a new row object on every call. Entries that repeat a resource
    // and page therefore share only those two, and the search has to recognise duplicates by them
    // and not by the identity of the row.
    const auto entry = [&](const QSharedPointer<KeyAssignmentResource>& resource,
                           const QSharedPointer<SetupPage>& page) {
        auto assignment = KeyAssignment::create();
        assignment->setKeyAssignmentResource(resource);
        auto search = PageSearchViewModel::create();
        search->setKeyAssignment(assignment);
        search->setSetupPage(page);
        entries.add(search);
    };
    // Five entries make three distinct pairs, since CAM on page 1 is added three times. Page 2
    // goes in first, so CAM/1 ahead of CAM/2 has to come from the sort. CAM/2 ahead of DESK/1
    // shows that the resource ranks before the page.
    entry(camera, pageTwo);
    entry(camera, pageOne);
    entry(camera, pageOne);
    entry(other, pageOne);
    entry(camera, pageOne);
    entries.flushUpdate();
    KeySearchProxyModel search;
    search.setSourceModel(&entries);
    search.sort(0);
    EXPECT_EQ(shown(search), (QStringList{"CAM/1", "CAM/2", "DESK/1"}));
    search.setAlphaFormat(0);
    EXPECT_EQ(search.rowCount(), 3);
    search.setSearchQuery(QStringLiteral("cam"));
    EXPECT_EQ(shown(search), (QStringList{"CAM/1", "CAM/2"}));
    // A null source is ignored, and the search stays attached to the entries it had.
    search.setSourceModel(nullptr);
    EXPECT_EQ(search.sourceModel(), &entries);
}

TEST(AssignmentGroupSearchTest, NumberAlphaDescriptionInvertedAndOrder) {
    AssignmentGroupResourceProxyListModel groups;
    const struct {
        int number;
        const char* alpha;
        const char* description;
    } rows[] = {{12, "ZED", "studio"}, {3, "ALPHA", ""}, {21, "Mid", "news desk"}};
    for (const auto& row : rows) {
        auto group = AssignmentGroupResource::create();
        group->setKeyAssignmentIndex(row.number);
        group->setAlpha_4(QString::fromLatin1(row.alpha));
        group->setDescription(QString::fromLatin1(row.description));
        groups.add(group);
    }
    groups.flushUpdate();
    AssignmentGroupSearchProxyModel search;
    search.setSourceModel(&groups);
    search.setSearchByPortNumber(true);
    search.setIsDescriptionSearchEnabled(true);
    search.sortList();
    EXPECT_EQ(shown(search), (QStringList{"ALPHA", "ZED", "Mid"}));
    // The numbers 12 and 21 contain the digit 2, while no alpha or description does. The match is
    // found anywhere in the number, not just at its start.
    search.setSearchQuery(QStringLiteral("2"));
    EXPECT_EQ(shown(search), (QStringList{"ZED", "Mid"}));
    search.setIsInvertedMatch(true);
    EXPECT_EQ(shown(search), QStringList{"ALPHA"});
    search.setIsInvertedMatch(false);
    // Only the description "news desk" holds this text, so the row is found through the
    // description search enabled above.
    search.setSearchQuery(QStringLiteral("desk"));
    EXPECT_EQ(shown(search), QStringList{"Mid"});
    search.setSearchQuery(QString());
    search.setSortByAlpha(true);
    EXPECT_EQ(shown(search), (QStringList{"ALPHA", "Mid", "ZED"}));
    search.setSortByAlpha(false);
    search.setKeyIndexSortOrder(Qt::DescendingOrder);
    EXPECT_EQ(shown(search), (QStringList{"Mid", "ZED", "ALPHA"}));
    // The result is the position in the source list, not the row in the view: Mid was added last,
    // at 2, but the descending order shows it at row 0. An id that the list does not hold gives
    // -1.
    EXPECT_EQ(search.getIndexByUuid(groups.getSourceList()[2]->getId()), 2);
    EXPECT_EQ(search.getIndexByUuid(QUuid::createUuid()), -1);
}

// A renamed group or member told to its list (updateEntity) moves alone in
// the searches sorted by alpha: one removal and one insertion at its place,
// then its data; a rename that keeps its place signals its data only; other
// rows keep their selection; a row the new name no longer matches leaves.
template <class List, class Search, class MakeRow>
void checkRenamedRowsMoveAlone(const MakeRow& makeRow) {
    List list;
    std::vector<std::function<void(const QString&)>> renames;
    for (const char* alpha : {"B", "D", "F", "H"}) {
        // makeRow returns the row together with a function that renames it. The names B, D, F, H
        // leave gaps, so a new name can land between two rows.
        auto [row, rename] = makeRow(QString::fromLatin1(alpha));
        renames.push_back(rename);
        list.add(row);
    }
    list.flushUpdate();
    Search search;
    // Attached before the source is set, so the filling of the model is checked along with the
    // later moves. In fatal mode an inconsistent signal or index ends the run at once.
    QAbstractItemModelTester tester(&search, QAbstractItemModelTester::FailureReportingMode::Fatal);
    search.setSourceModel(&list);
    // Search types without this setter still compile and keep their own order, which has to be by
    // alpha for the expectations below to hold.
    if constexpr (requires { search.setSortByAlpha(true); }) search.setSortByAlpha(true);
    search.sortList();
    QItemSelectionModel selection(&search);
    selection.select(search.index(1, 0), QItemSelectionModel::Select); // D
    QStringList log;
    recordRowSignals(search, log);
    // The first argument is the position in the source list, which stays the same while the row
    // moves in the view. Changing the name is not enough; updateEntity is what tells the list.
    const auto rename = [&](int which, const char* alpha) {
        log.clear();
        renames[static_cast<std::size_t>(which)](QString::fromLatin1(alpha));
        list.updateEntity(list.getSource(which));
        return log;
    };
    // H sits at row 3 and becomes A, so it leaves the end and enters at 0. In the next rename the
    // same entry leaves row 0, and C is placed among the remaining B, D, F, which is why its
    // insertion is at 1.
    EXPECT_EQ(rename(3, "A"), (QStringList{"remove 3", "insert 0", "data 0"}));
    EXPECT_EQ(shown(search), (QStringList{"A", "B", "D", "F"}));
    EXPECT_EQ(rename(3, "C"), (QStringList{"remove 0", "insert 1", "data 1"}));
    EXPECT_EQ(rename(0, "BB"), QStringList{"data 0"});
    EXPECT_EQ(shown(search), (QStringList{"BB", "C", "D", "F"}));
    // D was selected at row 1 and has moved to row 2 by now. The selection has to follow the row
    // and not its number.
    ASSERT_EQ(selection.selectedIndexes().size(), 1);
    EXPECT_EQ(shown(search).at(selection.selectedIndexes().at(0).row()), "D");
    if constexpr (std::is_same_v<Search, AssignmentGroupSearchProxyModel>) {
        search.setSearchQuery(QStringLiteral("D"));
        // The query leaves only D, so the source position 1 is view row 0. The new name E no
        // longer matches, and the row goes without an insertion or a data signal.
        EXPECT_EQ(rename(1, "E"), QStringList{"remove 0"});
        EXPECT_TRUE(shown(search).isEmpty());
    }
}

TEST(RowPlacingSearchTest, AToldRenameMovesItsRowAloneInTheGroupAndMemberLists) {
    using Rename = std::function<void(const QString&)>;
    checkRenamedRowsMoveAlone<AssignmentGroupResourceProxyListModel, AssignmentGroupSearchProxyModel>(
        [](const QString& alpha) {
            auto group = AssignmentGroupResource::create();
            group->setAlpha_4(alpha);
            // The rename function holds a raw pointer and owns nothing, so it may be called only
            // while the group is kept alive by the list it was added to.
            return std::pair{group, Rename([group = group.data()](const QString& to) { group->setAlpha_4(to); })};
        });
    const auto member = [](const QString& alpha) {
        auto row = ResourceListMember::create();
        // All members get the same role and number, so the alpha alone can decide their order.
        auto resource = resourceOf(0, 1, alpha);
        row->setMemberDetail(resource);
        return std::pair{row, Rename([resource = resource.data()](const QString& to) { resource->setAlpha_4(to); })};
    };
    checkRenamedRowsMoveAlone<ResourceListMemberProxyListModel, MemberListSearchProxyModel>(member);
    checkRenamedRowsMoveAlone<ResourceListMemberProxyListModel, MemberListSortProxyModel>(member);
}

} // namespace
} // namespace tavro_desktopclient
