// The proxies over the intercom manager's rows: the text search and its
// order, the resource kind and matrix filters, and the filters of what one
// key may hold, over a real entity list model.

#include "desktop/models/assignable_resource_proxy_models.h"
#include "desktop/models/input_alpha_resource.h"
#include "desktop/models/intercom_manager_item_view_model.h"
#include "desktop/models/key_assignment_filter_proxy_models.h"
#include "desktop/models/key_assignment_resource.h"
#include "desktop/models/key_assignment_rules.h"
#include "desktop/models/literal_search_expression.h"
#include "desktop/models/matrix_resource.h"
#include "desktop/models/proxy_rules.h"
#include "desktop/models/tests/row_signal_log.h"

#include <QAbstractItemModelTester>
#include <QItemSelectionModel>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>

namespace tavro_desktopclient {
namespace {

using RoleOf = ResourceType;
using Spcl = SpecialFunctionType;

// One row as a test spells it. The defaults give an assignable port, number 1, on matrix 0, which
// these tests treat as the local matrix, so a case names just the fields it varies.
struct ResourceRow {
    int role = RoleOf::POINT_TO_POINT;
    int number = 1;
    QString alpha = {};
    int matrix = 0;
    QString inputAlpha = {};
    int changeCount = 0;
    QString description = {};
    QString descriptionEx = {};
    bool assignable = true;
};

// The rows of a list, named by their alpha; the matrices are shared.
class ResourceItemList {
public:
    // Builds the resource and its item completely before the item enters the list, then flushes,
    // so each call leaves the list model current. The returned pointer is what lets a test change
    // the row later and report it through items.updateEntity.
    QSharedPointer<IntercomManagerItemViewModel> add(const ResourceRow& row) {
        auto resource = KeyAssignmentResource::create();
        resource->setRole(row.role);
        resource->setKeyAssignmentIndex(row.number);
        resource->setAlpha_4(row.alpha);
        // The lower-case copy differs from alpha_4 in case alone, so a query that ignores case
        // finds the same rows whichever of the two texts is searched.
        resource->setAlpha_8U(row.alpha.toLower());
        resource->setDescription(row.description);
        resource->setDescriptionEx(row.descriptionEx);
        resource->setIsAssignable(row.assignable);
        resource->setMatrixResource(matrix(row.matrix));
        auto item = IntercomManagerItemViewModel::create();
        item->setKeyAssignmentResource(resource);
        item->setChangeCount(row.changeCount);
        // An empty input alpha leaves the item with no InputAlphaResource at all, rather than with
        // one holding an empty name.
        if (!row.inputAlpha.isEmpty()) {
            auto input = InputAlphaResource::create();
            input->setAlpha_4(row.inputAlpha);
            item->setInputAlphaResource(input);
        }
        items.add(item);
        items.flushUpdate();
        return item;
    }
    // Creates a matrix the first time its index is asked for and hands out that same object
    // afterwards, so two rows with .matrix = 1 point at one MatrixResource.
    QSharedPointer<MatrixResource> matrix(int index) {
        if (!m_matrices.contains(index)) {
            auto matrix = MatrixResource::create();
            matrix->setMatrixIndex(index);
            m_matrices.insert(index, matrix);
        }
        return m_matrices.value(index);
    }
    IntercomManagerItemViewModelProxyListModel items;

private:
    QHash<int, QSharedPointer<MatrixResource>> m_matrices;
};

// Reads the alphas through the proxy from the top row down, so comparing the result with a list
// checks the order as well as which rows pass. Each row must have a resource, since it is
// dereferenced without a check.
QStringList shownResources(const QAbstractItemModel& proxy) {
    QStringList alphas;
    for (int row = 0; row < proxy.rowCount(); ++row)
        alphas << proxy_rules::rowObject<IntercomManagerItemViewModel>(proxy.index(row, 0))
                      ->keyAssignmentResource()
                      ->alpha_4();
    return alphas;
}

// ---- search ---------------------------------------------------------------

TEST(AssignableResourceSearchTest, QueriesAndOptions) {
    // The numbers 12, 112 and 120 contain "12" while their alphas do not, and D12 has it in the
    // alpha but is numbered 21, so the two searched fields can be told apart. CAM.1 and CAMX1
    // separate a literal dot from a wildcard; for whole words, the dot and the space end "cam",
    // the X and the S do not.
    ResourceItemList list;
    for (const ResourceRow& row :
         {ResourceRow{.number = 12, .alpha = "AA"}, ResourceRow{.number = 112, .alpha = "BB"},
          ResourceRow{.number = 120, .alpha = "CC"}, ResourceRow{.number = 21, .alpha = "D12"},
          ResourceRow{.number = 3, .alpha = "CAM.1", .description = "studio left"},
          ResourceRow{.number = 4, .alpha = "CAMX1", .descriptionEx = "gallery"},
          ResourceRow{.number = 5, .alpha = "cam 2"}, ResourceRow{.number = 6, .alpha = "CAMS"},
          ResourceRow{.number = 7, .alpha = "[C]*"}})
        list.add(row);
    using Setup = std::function<void(AssignableResourceSearchProxyModel&)>;
    // Each case sets its switches first and types the query last. The expected alphas stand in the
    // order the rows were added, because no case calls sortList.
    const struct {
        const char* name;
        Setup setup;
        const char* query;
        QStringList expected;
    } cases[] = {
        {"number first, unanchored", [](auto& s) { s.setSearchByPortNumber(true); }, "12", {"AA", "BB", "CC", "D12"}},
        {"number is not searched when off", [](auto&) {}, "12", {"D12"}},
        {"inverted hides the matches",
         [](auto& s) {
             // Number search has to be on here too: "12" then matches AA, BB, CC and D12, and the
             // inversion leaves the other five rows.
             s.setSearchByPortNumber(true);
             s.setIsInvertedMatch(true);
         },
         "12",
         {"CAM.1", "CAMX1", "cam 2", "CAMS", "[C]*"}},
        {"a dot is a dot", [](auto&) {}, "m.", {"CAM.1"}},
        {"brackets and star are literal", [](auto&) {}, "[c]*", {"[C]*"}},
        {"case ignored by default", [](auto&) {}, "cam", {"CAM.1", "CAMX1", "cam 2", "CAMS"}},
        {"match case", [](auto& s) { s.setIsCaseSensitive(true); }, "cam", {"cam 2"}},
        {"whole word", [](auto& s) { s.setIsMatchWholeWord(true); }, "cam", {"CAM.1", "cam 2"}},
        {"descriptions", [](auto& s) { s.setIsDescriptionSearchEnabled(true); }, "LEFT", {"CAM.1"}},
        {"second descriptions", [](auto& s) { s.setIsDescriptionExSearchEnabled(true); }, "gall", {"CAMX1"}},
        {"descriptions off", [](auto&) {}, "gall", {}},
        {"under the minimum length every row passes, also inverted",
         [](auto& s) {
             // "ca" has two characters, below the minimum of three, so it is not applied. Were the
             // inversion still applied, the four rows containing "ca" would vanish.
             s.setMinSearchLength(3);
             s.setIsInvertedMatch(true);
         },
         "ca",
         {"AA", "BB", "CC", "D12", "CAM.1", "CAMX1", "cam 2", "CAMS", "[C]*"}},
        {"unknown alpha format: empty query matches all",
         [](auto& s) { s.setAlphaFormat(4); },
         "",
         {"AA", "BB", "CC", "D12", "CAM.1", "CAMX1", "cam 2", "CAMS", "[C]*"}},
        {"unknown alpha format: nothing else matches", [](auto& s) { s.setAlphaFormat(4); }, "A", {}},
        {"Unicode alphas", [](auto& s) { s.setAlphaFormat(3); }, "CAMS", {"CAMS"}},
    };
    // A new proxy for each case keeps the switches of one case from leaking into the next; the
    // source list is shared because no case changes it.
    for (const auto& c : cases) {
        AssignableResourceSearchProxyModel search;
        search.setSourceModel(&list.items);
        c.setup(search);
        search.setSearchQuery(QString::fromUtf8(c.query));
        EXPECT_EQ(shownResources(search), c.expected) << c.name;
    }
}

TEST(AssignableResourceSearchTest, InputAlphaStandsForALocalPortByKeyKind) {
    ResourceItemList list;
    list.add({.number = 1, .alpha = "CAM", .inputAlpha = "MIC"});
    list.add({.number = 2, .alpha = "CAMR", .matrix = 1, .inputAlpha = "MICR"}); // remote: own alpha only
    // On a listen key without showAll, the local port is searched as MIC alone, so "CAM" finds
    // just CAMR, the remote one. On a talk key the own alpha counts instead. With showAll either
    // name finds the local port, on both kinds of key. With inputsShown off the input name finds
    // nothing. MICR never brings up the remote row.
    const struct {
        bool talkKey, showAll, inputsShown;
        const char* query;
        QStringList expected;
    } cases[] = {
        {false, false, true, "MIC", {"CAM"}},
        {false, false, true, "CAM", {"CAMR"}},
        {false, true, true, "MIC", {"CAM"}},
        {false, true, true, "CAM", {"CAM", "CAMR"}},
        {true, false, true, "MIC", {}},
        {true, false, true, "CAM", {"CAM", "CAMR"}},
        {true, true, true, "MIC", {"CAM"}},
        {false, false, false, "MIC", {}},
        {false, false, false, "CAM", {"CAM", "CAMR"}},
    };
    for (const auto& c : cases) {
        AssignableResourceSearchProxyModel search;
        search.setSourceModel(&list.items);
        search.setIsInputAlphasEnabled(true);
        search.setShowInputAlphas(c.inputsShown);
        search.setShowAllAlphas(c.showAll);
        search.setIsTalkKey(c.talkKey);
        search.setSearchQuery(QString::fromUtf8(c.query));
        EXPECT_EQ(shownResources(search), c.expected)
            << "talk " << c.talkKey << " all " << c.showAll << " inputs " << c.inputsShown << " " << c.query;
    }
    // Input names switched off for the intercom: the own alpha counts.
    AssignableResourceSearchProxyModel search;
    search.setSourceModel(&list.items);
    search.setSearchQuery(QStringLiteral("MIC"));
    EXPECT_TRUE(shownResources(search).isEmpty());
}

// Checks the sort keys in turn: matrix, then role, then number or alpha. The rows go in out of
// order, so a proxy that merely kept the source order would fail.
TEST(AssignableResourceSearchTest, OrderByChangeMatrixRoleThenAlphaOrNumber) {
    ResourceItemList list;
    list.add({.role = RoleOf::SPCL, .number = 1, .alpha = "SP"});
    list.add({.role = RoleOf::RELAY, .number = 1, .alpha = "RY"});
    list.add({.role = RoleOf::SPECIAL_LIST, .number = 1, .alpha = "SL"});
    list.add({.role = RoleOf::IFB_SPECIAL_LIST, .number = 1, .alpha = "ISL"});
    list.add({.role = RoleOf::IFB, .number = 1, .alpha = "IFB"});
    list.add({.role = RoleOf::PARTY_LINE, .number = 1, .alpha = "PL"});
    list.add({.role = RoleOf::ISO, .number = 1, .alpha = "ISO"});
    list.add({.role = RoleOf::UPL_RESOURCE, .number = 1, .alpha = "UR"});
    // Three ports of one role, numbered 9, 3 and 5: by number they come out as P2, P2, P10, ahead
    // of the party line, whose role ranks after ports.
    list.add({.number = 9, .alpha = "P10"});
    list.add({.number = 3, .alpha = "P2"});
    list.add({.number = 5, .alpha = "P2"});
    list.add({.number = 1, .alpha = "REM", .matrix = 1});
    AssignableResourceSearchProxyModel search;
    search.setSourceModel(&list.items);
    search.sortList();
    EXPECT_EQ(shownResources(search),
              (QStringList{"P2", "P2", "P10", "PL", "IFB", "ISL", "SL", "RY", "ISO", "SP", "UR", "REM"}));

    // These setters come after sortList and must re-order the rows by themselves. Digits in an
    // alpha compare as a number, so P2 stays ahead of P10, where a plain character comparison
    // would reverse them. The descending matrix order brings REM, on matrix 1, to the top.
    search.setSortByAlpha(true);
    search.setKeyIndexSortOrder(Qt::DescendingOrder); // equal alphas by number, descending
    search.setMatrixSortOrder(Qt::DescendingOrder);
    EXPECT_EQ(shownResources(search).mid(0, 4), (QStringList{"REM", "P2", "P2", "P10"}));
    // Both P2 rows look alike by alpha, so the number tells them apart: row 1, right after REM,
    // must be the one numbered 5, not 3.
    EXPECT_EQ(proxy_rules::rowObject<IntercomManagerItemViewModel>(search.index(1, 0))
                  ->keyAssignmentResource()
                  ->keyAssignmentIndex(),
              5);

    // Changed rows first, in the same order among themselves.
    AssignableResourceSearchProxyModel changed;
    // A is the one unchanged row and drops to the end although it is port number 1. Among the
    // changed rows, C and B are on matrix 0 and precede D on matrix 1, and C, a port, precedes B,
    // a party line.
    ResourceItemList few;
    few.add({.number = 1, .alpha = "A"});
    few.add({.role = RoleOf::PARTY_LINE, .number = 1, .alpha = "B", .changeCount = 1});
    few.add({.number = 2, .alpha = "C", .changeCount = 2});
    few.add({.number = 1, .alpha = "D", .matrix = 1, .changeCount = 1});
    changed.setSourceModel(&few.items);
    changed.sortList();
    QSignalSpy signalled(&changed, &AssignableResourceSearchProxyModel::sortByChangedChanged);
    changed.setSortByChanged(true);
    changed.setSortByChanged(true); // an equal value is not signalled again
    EXPECT_EQ(signalled.count(), 1);
    EXPECT_EQ(shownResources(changed), (QStringList{"C", "B", "D", "A"}));
}

// Rows renamed one at a time and told to the list, between keystrokes that
// narrow and widen the query: each rename re-tests and re-places only its
// row, and the search shows what a fresh search of the same query shows, in
// the same order, without ever relaying the list out.
TEST(AssignableResourceSearchTest, RenamedRowsToldAloneMatchAFreshSearch) {
    ResourceItemList list;
    QList<QSharedPointer<IntercomManagerItemViewModel>> items;
    for (int number = 1; number <= 8; ++number)
        items << list.add(
            {.number = number,
             .alpha = number % 2 ? QStringLiteral("MIC%1").arg(number) : QStringLiteral("OUT%1").arg(number)});
    AssignableResourceSearchProxyModel search;
    // Checks the model's signals and indexes at each change and aborts the run on the first
    // inconsistency, so a wrong row number in a move fails here even if the final rows look right.
    QAbstractItemModelTester tester(&search, QAbstractItemModelTester::FailureReportingMode::Fatal);
    search.setSortByAlpha(true);
    search.setSourceModel(&list.items);
    search.sortList();
    // Created after the first sortList, so that initial ordering is not counted; from here on
    // neither a rename nor a query may lay the list out again.
    QSignalSpy relayouts(&search, &QAbstractItemModel::layoutChanged);
    // The steps cover a row entering the matches (OUT2 to MIX under "M"), staying hidden (OUT4 to
    // AAA), moving while it still matches (MIC1 to ZMI under "MI") and leaving (MIC5 to OUT under
    // "MIC"). The last query is empty and brings every row back.
    const struct {
        int item; // renamed before the query is typed; -1: none
        const char* alpha;
        const char* query;
    } steps[] = {
        {-1, "", "M"},      {1, "MIX", "MI"}, {3, "AAA", "MI"}, {0, "ZMI", "MIC"},
        {2, "MIC0", "MIC"}, {4, "OUT", "MI"}, {6, "MIA", "M"},  {5, "MIC", ""},
    };
    for (const auto& step : steps) {
        // The rename is reported while the query of the previous step is still in force, so the
        // single-row update is exercised before the new query re-tests the rows. The alpha is set
        // on the resource, and updateEntity then tells the list which item it belongs to.
        if (step.item >= 0) {
            items.at(step.item)->keyAssignmentResource()->setAlpha_4(QString::fromLatin1(step.alpha));
            list.items.updateEntity(items.at(step.item).data());
        }
        search.setSearchQuery(QString::fromLatin1(step.query));
        // The reference proxy meets the renamed rows for the first time and sorts them in one go,
        // so it does not depend on the incremental path under test.
        AssignableResourceSearchProxyModel fresh;
        fresh.setSortByAlpha(true);
        fresh.setSourceModel(&list.items);
        fresh.setSearchQuery(QString::fromLatin1(step.query));
        fresh.sortList();
        EXPECT_EQ(shownResources(search), shownResources(fresh)) << step.query << " after " << step.alpha;
    }
    EXPECT_EQ(relayouts.count(), 0);
}

// A search that counts the rows its filter is asked about.
class CountingSearch : public AssignableResourceSearchProxyModel {
public:
    // Mutable because acceptsRow is const. A test sets it back to 0 before the step it wants to
    // measure.
    mutable int asked = 0;

protected:
    // Passes the base class's answer on unchanged, so counting does not alter which rows are
    // shown.
    bool acceptsRow(int sourceRow, const QModelIndex& sourceParent) const override {
        ++asked;
        return AssignableResourceSearchProxyModel::acceptsRow(sourceRow, sourceParent);
    }
};

// A pending count told to the list moves its row alone in the finder ordered
// by changes, behind the kind filter as the finder chains it: a view sees one
// removal and one insertion, then the row's data, never a relayout; the row
// is told placed where it went; another row keeps its selection; and the
// filter is asked about the moved row only.
TEST(AssignableResourceSearchTest, AToldPendingCountMovesItsRowAloneBehindTheKindFilter) {
    ResourceItemList list;
    QList<QSharedPointer<IntercomManagerItemViewModel>> items;
    for (int number = 1; number <= 6; ++number)
        items << list.add({.number = number, .alpha = QStringLiteral("P%1").arg(number)});
    // No switch is set on this filter, so it passes all six ports and serves purely as the link
    // that updates must travel through to reach the search.
    AssignableResourceFilterProxyModel kinds;
    kinds.setSourceModel(&list.items);
    CountingSearch search;
    QAbstractItemModelTester tester(&search, QAbstractItemModelTester::FailureReportingMode::Fatal);
    search.setSortByChanged(true);
    search.setSourceModel(&kinds);
    search.sortList();
    QItemSelectionModel selection(&search);
    // Selected before any row moves. P2 itself is never changed, but its row number shifts as
    // others move past it, so the selection has to follow the row and not the number.
    selection.select(search.index(1, 0), QItemSelectionModel::Select); // P2
    QStringList log;
    // Connected after the initial sort, so the log holds nothing but what the steps cause.
    recordRowSignals(search, log);
    QSignalSpy placed(&search, &RowPlacingProxyModel::rowPlaced);
    // Insert positions are counted after the removal: when P4 returns to 0 pending, it leaves row
    // 0, P6, P1, P2 and P3 move up to rows 0 to 3, and P4 goes in at row 4. The size of the count
    // does not rank rows: P6 with 2 stands behind P4 with 1, since both are merely pending and
    // then follow their numbers.
    const struct {
        int item;
        int changeCount;
        QStringList signalled;
        QStringList shown;
    } steps[] = {
        {3, 1, {"remove 3", "insert 0", "data 0"}, {"P4", "P1", "P2", "P3", "P5", "P6"}},
        {5, 2, {"remove 5", "insert 1", "data 1"}, {"P4", "P6", "P1", "P2", "P3", "P5"}},
        {3, 3, {"data 0"}, {"P4", "P6", "P1", "P2", "P3", "P5"}}, // still pending: keeps its place
        {3, 0, {"remove 0", "insert 4", "data 4"}, {"P6", "P1", "P2", "P3", "P4", "P5"}},
    };
    QList<QList<QVariant>> placements;
    for (const auto& step : steps) {
        log.clear();
        // Reset just before the change, so the bound below covers one step. Filtering all six rows
        // again would exceed it.
        search.asked = 0;
        items.at(step.item)->setChangeCount(step.changeCount);
        list.items.updateEntity(items.at(step.item).data());
        EXPECT_EQ(log, step.signalled) << step.item << " to " << step.changeCount;
        EXPECT_EQ(shownResources(search), step.shown) << step.item << " to " << step.changeCount;
        // The changed row alone, once to place it and once by the base class.
        EXPECT_LE(search.asked, 2) << step.item << " to " << step.changeCount;
        // An ASSERT, not an EXPECT, because the next line takes element 0 of the selection and
        // must not run when it is empty.
        ASSERT_EQ(selection.selectedIndexes().size(), 1);
        EXPECT_EQ(shownResources(search).at(selection.selectedIndexes().at(0).row()), "P2");
    }
    // Each entry holds the old row and the new one. Four steps give three entries: the third step,
    // P4 from 1 to 3, kept its place and so reports no placement.
    EXPECT_EQ(placed, (QList<QList<QVariant>>{{3, 0}, {5, 1}, {0, 4}}));
}

// LOC is row 1 of the underlying list but row 0 of localOnly, the direct source of the search, so
// the expected 0 shows that rows are counted in the direct source. An unknown id and a search
// without a source model both give -1.
TEST(AssignableResourceSearchTest, IndexByIdIsTheRowOfTheSourceEvenWhenItIsAProxy) {
    ResourceItemList list;
    list.add({.alpha = "REM", .matrix = 1});
    const auto local = list.add({.alpha = "LOC"});
    MatrixFilterProxyModel localOnly;
    localOnly.setSourceModel(&list.items);
    localOnly.setIsFilterActive(true);
    localOnly.setMatrixIndexList({0});
    AssignableResourceSearchProxyModel search;
    search.setSourceModel(&localOnly);
    EXPECT_EQ(search.getIndexByUuid(local->keyAssignmentResource()->id()), 0);
    EXPECT_EQ(search.getIndexByUuid(QUuid::createUuid()), -1);
    AssignableResourceSearchProxyModel empty;
    EXPECT_EQ(empty.getIndexByUuid(local->keyAssignmentResource()->id()), -1);
}

// The string search that stands in for the expression of a plain query
// finds exactly what the expression finds.
TEST(LiteralSearchExpressionTest, FindsWhatTheExpressionOfThePatternFinds) {
    // Some queries contain characters with a meaning in expressions, such as the dot, the brackets
    // and the backslash, and must be taken literally. Others have case partners outside ASCII:
    // U+212A, the Kelvin sign, folds to k, and U+017F, the long s in the texts, folds to s.
    const QStringList queries = {"", "k", "S", "cam", "CAM 1", "a.b", "[x]*", "\\d", "i", "\u00e9", "\u212a"};
    const QStringList texts = {"",    "CAM 1",       "cam12",     "a.b",           "axb",       "[x]*",
                               "\\d", "\u212aelvin", "mi\u017fs", "\u0130stanbul", "caf\u00c9", "K"};
    // Runs 11 queries on 12 texts for both word modes and three option sets, 792 comparisons. A
    // shortcut that folds case differently from the expression under one option set shows up here.
    for (const bool wholeWord : {false, true})
        for (const QRegularExpression::PatternOptions options :
             {QRegularExpression::PatternOptions(QRegularExpression::CaseInsensitiveOption),
              QRegularExpression::PatternOptions(QRegularExpression::NoPatternOption),
              QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption})
            for (const QString& query : queries) {
                // The expected answer comes from the expression itself, built from the same query,
                // word mode and options, so no result is written by hand. When buildSearchPattern
                // changes, the literal search has to change with it.
                const LiteralSearchExpression literal(query, wholeWord, options);
                const QRegularExpression expression(proxy_rules::buildSearchPattern(query, wholeWord), options);
                for (const QString& text : texts)
                    EXPECT_EQ(literal.matches(text), expression.match(text).hasMatch())
                        << query.toStdString() << " in " << text.toStdString() << " whole word " << wholeWord
                        << " options " << int(options);
            }
}

// ---- kinds and matrices ---------------------------------------------------

TEST(AssignableResourceFilterTest, KindSwitchesAndTheNullFunction) {
    ResourceItemList list;
    list.add({.role = RoleOf::POINT_TO_POINT, .alpha = "P2P"});
    list.add({.role = RoleOf::PARTY_LINE, .alpha = "PL"});
    list.add({.role = RoleOf::IFB, .alpha = "IFB"});
    list.add({.role = RoleOf::SPECIAL_LIST, .alpha = "SL"});
    list.add({.role = RoleOf::IFB_SPECIAL_LIST, .alpha = "ISL"});
    list.add({.role = RoleOf::ISO, .alpha = "ISO"});
    list.add({.role = RoleOf::RELAY, .alpha = "RY"});
    list.add({.role = RoleOf::UPL_RESOURCE, .alpha = "UR"});
    // The null function has the same role as other special functions and is told apart by its
    // number alone.
    list.add({.role = RoleOf::SPCL, .number = Spcl::SPCL_NULL, .alpha = "NULL"});
    list.add({.role = RoleOf::SPCL, .number = Spcl::SPCL_AC, .alpha = "AC"});
    list.add({.role = RoleOf::ASSIGNMENT_GROUP, .alpha = "AG"});
    list.add({.role = RoleOf::MATRIX_NAME, .alpha = "MX"});
    // An ordinary port apart from being not assignable. It appears in no expected list, neither
    // with the filters off nor with ports enabled.
    list.add({.role = RoleOf::POINT_TO_POINT, .alpha = "LOCKED", .assignable = false});
    using Setup = std::function<void(AssignableResourceFilterProxyModel&)>;
    // Turns on the eight kind switches through member pointers. Specials and the null function are
    // left out, so the case that uses this sets them itself.
    const auto allKinds = [](AssignableResourceFilterProxyModel& f) {
        for (auto setter :
             {&AssignableResourceFilterProxyModel::setIsP2P, &AssignableResourceFilterProxyModel::setIsPL,
              &AssignableResourceFilterProxyModel::setIsIFB, &AssignableResourceFilterProxyModel::setIsSL,
              &AssignableResourceFilterProxyModel::setIsIFB_SL, &AssignableResourceFilterProxyModel::setIsISO,
              &AssignableResourceFilterProxyModel::setIsRY, &AssignableResourceFilterProxyModel::setIsUR})
            (f.*setter)(true);
    };
    // The special switch means different things in the two modes. With the filters off, setIsSPCL
    // adds both NULL and AC; with them on, it adds AC alone and NULL needs setShowNull.
    const struct {
        const char* name;
        Setup setup;
        QStringList expected;
    } cases[] = {
        {"off: every assignable but the specials",
         [](auto&) {},
         {"P2P", "PL", "IFB", "SL", "ISL", "ISO", "RY", "UR", "AG", "MX"}},
        {"off with null",
         [](auto& f) { f.setShowNull(true); },
         {"P2P", "PL", "IFB", "SL", "ISL", "ISO", "RY", "UR", "NULL", "AG", "MX"}},
        {"off with specials",
         [](auto& f) { f.setIsSPCL(true); },
         {"P2P", "PL", "IFB", "SL", "ISL", "ISO", "RY", "UR", "NULL", "AC", "AG", "MX"}},
        {"on, nothing enabled", [](auto& f) { f.setAreFiltersActive(true); }, {}},
        {"on, ports only",
         [](auto& f) {
             f.setAreFiltersActive(true);
             f.setIsP2P(true);
         },
         {"P2P"}},
        {"on, ports and null",
         [](auto& f) {
             f.setAreFiltersActive(true);
             f.setIsP2P(true);
             f.setShowNull(true);
         },
         {"P2P", "NULL"}},
        {"on, specials without null",
         [](auto& f) {
             f.setAreFiltersActive(true);
             f.setIsSPCL(true);
         },
         {"AC"}},
        {"on, every kind and special: groups and names stay out",
         [&](auto& f) {
             // AG and MX pass while the filters are off, but none of the switches set here admits
             // them, so turning the filters on removes them even with all of these enabled.
             f.setAreFiltersActive(true);
             allKinds(f);
             f.setIsSPCL(true);
             f.setShowNull(true);
         },
         {"P2P", "PL", "IFB", "SL", "ISL", "ISO", "RY", "UR", "NULL", "AC"}},
    };
    for (const auto& c : cases) {
        AssignableResourceFilterProxyModel filter;
        filter.setSourceModel(&list.items);
        c.setup(filter);
        EXPECT_EQ(shownResources(filter), c.expected) << c.name;
    }
    // Each kind switch lets its own kind through.
    const struct {
        void (AssignableResourceFilterProxyModel::*setter)(bool);
        const char* alpha;
    } kinds[] = {{&AssignableResourceFilterProxyModel::setIsPL, "PL"},
                 {&AssignableResourceFilterProxyModel::setIsIFB, "IFB"},
                 {&AssignableResourceFilterProxyModel::setIsSL, "SL"},
                 {&AssignableResourceFilterProxyModel::setIsIFB_SL, "ISL"},
                 {&AssignableResourceFilterProxyModel::setIsISO, "ISO"},
                 {&AssignableResourceFilterProxyModel::setIsRY, "RY"},
                 {&AssignableResourceFilterProxyModel::setIsUR, "UR"}};
    // With a single switch on, exactly one row may remain. This catches a setter wired to a
    // neighbouring kind, for example setIsIFB also letting ISL through.
    for (const auto& kind : kinds) {
        AssignableResourceFilterProxyModel filter;
        filter.setSourceModel(&list.items);
        filter.setAreFiltersActive(true);
        (filter.*kind.setter)(true);
        EXPECT_EQ(shownResources(filter), QStringList{kind.alpha});
    }
}

TEST(MatrixFilterTest, ListedMatricesAndTheMenuOfMatrices) {
    ResourceItemList list;
    list.add({.alpha = "L"});
    list.add({.alpha = "R1", .matrix = 1});
    list.add({.alpha = "R2", .matrix = 2});
    MatrixFilterProxyModel filter;
    filter.setSourceModel(&list.items);
    // The list is stored while the filter is still inactive and takes effect once the filter is
    // switched on, without being set again.
    filter.setMatrixIndexList({1});
    EXPECT_EQ(shownResources(filter), (QStringList{"L", "R1", "R2"})); // off: every row
    filter.setIsFilterActive(true);
    EXPECT_EQ(shownResources(filter), QStringList{"R1"});
    QSignalSpy changed(&filter, &MatrixFilterProxyModel::matrixListChanged);
    // Setting an equal list is silent. The two later changes, to {0, 2} and to the empty list,
    // make up the final count of 2.
    filter.setMatrixIndexList({1});
    EXPECT_EQ(changed.count(), 0);
    filter.setMatrixIndexList({0, 2});
    EXPECT_EQ(shownResources(filter), (QStringList{"L", "R2"}));
    // While the filter is active, an empty list means that no matrix is allowed, not that there is
    // no restriction.
    filter.setMatrixIndexList({});
    EXPECT_TRUE(shownResources(filter).isEmpty());
    EXPECT_EQ(changed.count(), 2);

    MatrixResourceProxyListModel matrices;
    // Matrix 0 is offered although its trunk master is not defined, matrix 1 because it is
    // defined, and matrix 2, undefined as well, is left out.
    for (const auto& [index, defined] : {std::pair{0, false}, std::pair{1, true}, std::pair{2, false}}) {
        auto matrix = MatrixResource::create();
        matrix->setMatrixIndex(index);
        matrix->setIsTrunkMasterDefined(defined);
        matrices.add(matrix);
    }
    matrices.flushUpdate();
    MatrixResourceTrunkMasterDefinedFilterProxyModel menu;
    menu.setSourceModel(&matrices);
    QList<int> offered;
    for (int row = 0; row < menu.rowCount(); ++row)
        offered << proxy_rules::rowObject<MatrixResource>(menu.index(row, 0))->matrixIndex();
    EXPECT_EQ(offered, (QList<int>{0, 1}));
}

// ---- what one key may hold ------------------------------------------------

TEST(KeyAssignmentRulesTest, SpecialFunctionsByKeyKindIndexLevelAndParent) {
    // Read the special function cases in groups. AC is accepted on a talk key with key index 3 at
    // level 0 or -1, but not with index 0, at level 1 or on a listen key. DM needs a talk key at
    // level 1 and a fitting parent: a port will do, a special list will do just with
    // leaveListenActive, and a party line is refused even then.
    const struct {
        int role, function;
        bool talk;
        int keyIndex, keyLevel, parentRole;
        bool leaveListenActive, expected;
    } cases[] = {
        {RoleOf::POINT_TO_POINT, 7, true, 0, 0, RoleOf::PARTY_LINE, false, true}, // not a special: index 7 is no DIM
        {RoleOf::SPCL, Spcl::SPCL_NULL, true, 0, 0, 0, false, true},
        {RoleOf::SPCL, Spcl::SPCL_NULL, false, 0, 0, 0, false, true},
        {RoleOf::SPCL, Spcl::SPCL_AC, true, 0, 0, 0, false, false},
        {RoleOf::SPCL, Spcl::SPCL_AC, true, 3, 0, 0, false, true},
        {RoleOf::SPCL, Spcl::SPCL_AC, true, 3, 1, 0, false, false},
        {RoleOf::SPCL, Spcl::SPCL_AC, true, 3, -1, 0, false, true},
        {RoleOf::SPCL, Spcl::SPCL_AC, false, 3, 0, 0, false, false},
        {RoleOf::SPCL, Spcl::SPCL_AF, true, 1, 0, 0, false, false},
        {RoleOf::SPCL, Spcl::SPCL_AF, false, 1, 0, 0, false, true},
        {RoleOf::SPCL, Spcl::SPCL_AM, false, 1, 0, 0, false, true},
        {RoleOf::SPCL, Spcl::SPCL_AT, false, 1, 0, 0, false, true},
        {RoleOf::SPCL, Spcl::SPCL_AT, true, 1, 0, 0, false, false},
        {RoleOf::SPCL, Spcl::SPCL_DM, true, 1, 1, RoleOf::POINT_TO_POINT, false, true},
        {RoleOf::SPCL, Spcl::SPCL_DM, true, 1, 1, RoleOf::SPECIAL_LIST, false, false},
        {RoleOf::SPCL, Spcl::SPCL_DM, true, 1, 1, RoleOf::SPECIAL_LIST, true, true},
        {RoleOf::SPCL, Spcl::SPCL_DM, true, 1, 1, RoleOf::PARTY_LINE, true, false},
        {RoleOf::SPCL, Spcl::SPCL_DM, true, 1, 0, RoleOf::POINT_TO_POINT, false, false},
        {RoleOf::SPCL, Spcl::SPCL_DM, false, 1, 1, RoleOf::POINT_TO_POINT, false, false},
        {RoleOf::SPCL, Spcl::SPCL_CALL, true, 1, 0, 0, false, true},
        {RoleOf::SPCL, Spcl::SPCL_SA, true, 1, 2, 0, false, false},
        {RoleOf::SPCL, Spcl::SPCL_PPLI, false, 1, 0, 0, false, false},
        {RoleOf::SPCL, 13, true, 1, 0, 0, false, false},
        {RoleOf::SPCL, 13, false, 1, 0, 0, false, false},
    };
    // All cases share one list, and each row carries its case number as alpha. Several cases use
    // the same role and function, so the alpha is what identifies a row.
    ResourceItemList list;
    int row = 0;
    for (const auto& c : cases) list.add({.role = c.role, .number = c.function, .alpha = QString::number(row++)});
    // Counts again from 0 so that the second loop looks up each case under the alpha the first
    // loop gave it.
    row = 0;
    for (const auto& c : cases) {
        KeyAssignmentFilterProxyModel filter;
        filter.setSourceModel(&list.items);
        filter.setIsTalkKey(c.talk);
        filter.setKeyIndex(c.keyIndex);
        filter.setKeyLevel(c.keyLevel);
        filter.setParentRole(c.parentRole);
        filter.setIsLeaveListenActiveSupported(c.leaveListenActive);
        // Rows of other cases may pass this filter too, so the check asks whether this case's row
        // is among those shown and does not compare the whole list.
        EXPECT_EQ(shownResources(filter).contains(QString::number(row)), c.expected) << "case " << row;
        ++row;
    }
}

TEST(KeyAssignmentRulesTest, RestrictedKeypanelTypesAndTheListenQuickSearch) {
    // The same resource gets different answers by keypanel type: a port on a talk key is refused
    // for 272 and accepted for 276 and 280. The key kind matters as well: AT passes on a listen
    // key of type 290, where AF and a party line do not.
    const struct {
        int role, function, keypanelType;
        bool talk, expected;
    } cases[] = {
        {RoleOf::POINT_TO_POINT, 1, 272, true, false},    {RoleOf::POINT_TO_POINT, 1, 276, true, true},
        {RoleOf::POINT_TO_POINT, 1, 280, true, true},     {RoleOf::POINT_TO_POINT, 1, 271, false, true},
        {RoleOf::PARTY_LINE, 1, 275, true, true},         {RoleOf::RELAY, 1, 281, true, true},
        {RoleOf::UPL_RESOURCE, 1, 292, true, true},       {RoleOf::IFB, 1, 284, true, false},
        {RoleOf::SPCL, Spcl::SPCL_NULL, 289, true, true}, {RoleOf::SPCL, Spcl::SPCL_AC, 289, true, true},
        {RoleOf::SPCL, Spcl::SPCL_CALL, 289, true, true}, {RoleOf::SPCL, Spcl::SPCL_SA, 289, true, true},
        {RoleOf::SPCL, Spcl::SPCL_DM, 289, true, false},  {RoleOf::SPCL, Spcl::SPCL_AT, 290, false, true},
        {RoleOf::SPCL, Spcl::SPCL_AF, 290, false, false}, {RoleOf::PARTY_LINE, 1, 290, false, false},
        {RoleOf::SPCL, Spcl::SPCL_AT, 293, true, true},
    };
    ResourceItemList list;
    int row = 0;
    for (const auto& c : cases) list.add({.role = c.role, .number = c.function, .alpha = QString::number(row++)});
    row = 0;
    for (const auto& c : cases) {
        DeviceTypeKeyAssignmentFilterProxyModel filter;
        filter.setSourceModel(&list.items);
        // Only the device type and the key kind are set. No key index or level is given, yet AC
        // passes for type 289, where the key rules tested above refuse it at key index 0.
        filter.setKeypanelEffectiveDeviceType(c.keypanelType);
        filter.setIsTalkKey(c.talk);
        EXPECT_EQ(shownResources(filter).contains(QString::number(row)), c.expected) << "case " << row;
        ++row;
    }

    // Each special function uses its own number as alpha, so the strings expected below are enum
    // values and change with the enum.
    ResourceItemList listen;
    for (const int function : {int(Spcl::SPCL_NULL), int(Spcl::SPCL_AF), int(Spcl::SPCL_AL), int(Spcl::SPCL_AR),
                               int(Spcl::SPCL_AM), int(Spcl::SPCL_DM), int(Spcl::SPCL_AT)})
        listen.add({.role = RoleOf::SPCL, .number = function, .alpha = QString::number(function)});
    // Carries the number of SPCL_AF but the role of a port, so it tells whether the filter looks
    // at the role or at the number alone.
    listen.add({.role = RoleOf::POINT_TO_POINT, .number = Spcl::SPCL_AF, .alpha = "P"});
    ListenKeyAssignmentFilterProxyModel quick;
    quick.setSourceModel(&listen.items);
    // Until it is made active the filter passes all eight rows, the port included. Active, it
    // keeps five of the seven special functions in source order and drops the port.
    EXPECT_EQ(shownResources(quick).size(), 8);
    quick.setActive(true);
    EXPECT_EQ(shownResources(quick), (QStringList{"3", "4", "5", "6", "8"}));
}

} // namespace
} // namespace tavro_desktopclient
