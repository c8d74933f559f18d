/*
 * Drives the table selection adapter with clicks, arrows, Tab and select-all, and compares the
 * selected and current cells with the expected ones. The adapter acts on a selection model that
 * knows which columns are visible, and hidden columns must not end up selected. The current cell
 * doubles as the anchor from which Shift selections grow, so many tests check it next to the
 * selection.
 */
#include "desktop/app/adapters/qml_name_table_view_item_selection_model.h"
#include "desktop/app/adapters/qml_selection_adapter.h"
#include "desktop/app/adapters/qml_table_view_selection_adapter.h"

#include <QStandardItemModel>
#include <QUuid>

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

// Has to match the role under which the adapter reads a row's id, or the selection text would come
// out without ids.
constexpr int idRole = 260;

// A names table of `rows` rows and the table's 21 columns, every column
// hidden but the two that always show.
class TableSelection : public testing::Test {
protected:
    explicit TableSelection(int rows = 4) : model_(rows, QmlNameTableViewItemSelectionModel::columnCount) {
        for (int row = 0; row < rows; ++row) {
            ids_.append(QUuid::createUuid());
            for (int column = 0; column < model_.columnCount(); ++column) {
                auto* item = new QStandardItem;
                // Every cell of a row carries the same id, so the row can be told from whichever
                // cell is selected.
                item->setData(ids_[row], idRole);
                model_.setItem(row, column, item);
            }
        }
        selection_.setModel(&model_);
    }

    // A set, so the order in which the model lists its cells does not matter.
    std::set<std::pair<int, int>> selected() const {
        std::set<std::pair<int, int>> cells;
        for (const QModelIndex& index : selection_.selectedIndexes()) cells.emplace(index.row(), index.column());
        return cells;
    }
    std::pair<int, int> current() const {
        return {selection_.currentIndex().row(), selection_.currentIndex().column()};
    }

    // Declared before the selection model that points to it, and so destroyed after it.
    QStandardItemModel model_;
    QmlNameTableViewItemSelectionModel selection_;
    QmlTableViewSelectionAdapter adapter_;
    QList<QUuid> ids_;
};

TEST_F(TableSelection, ClickOnAHiddenColumnSelectsNothingYetAnchorsTheNextShiftClick) {
    selection_.setIsName6Visible(true); // column 4
    adapter_.normalClick(1, 2, &selection_);
    adapter_.normalClick(2, 3, &selection_); // hidden
    EXPECT_EQ(selected(), (std::set<std::pair<int, int>>{{1, 2}}));
    EXPECT_EQ(current(), std::make_pair(2, 3));

    // The anchor is the hidden cell (2,3), so the rectangle covers rows 2 to 3 and columns 3 to 5.
    // Of those columns only 4 is visible, which leaves two cells.
    adapter_.shiftClick(3, 5, &selection_);
    EXPECT_EQ(selected(), (std::set<std::pair<int, int>>{{2, 4}, {3, 4}}));
    EXPECT_EQ(current(), std::make_pair(2, 3));
}

TEST_F(TableSelection, SelectAllWithEveryOptionalColumnHiddenSelectsColumnsZeroAndTwo) {
    adapter_.selectAll(&selection_);
    std::set<std::pair<int, int>> expected;
    for (int row = 0; row < 4; ++row) expected.insert({{row, 0}, {row, 2}});
    EXPECT_EQ(selected(), expected);
}

TEST_F(TableSelection, TabAndBacktabWrapAcrossRowsAndStayOnTheEdgeRows) {
    selection_.setIsTrunked8UVisible(true); // column 20, the last
    // Tab stops are columns 0, 2 and 20. Going on from (0,20) leads to (1,0), but the last row has
    // no next one, so (3,20) returns to (3,0); backwards, (0,0) likewise stays in its row and goes
    // to (0,20).
    const struct {
        std::pair<int, int> from;
        int direction;
        std::pair<int, int> to;
    } cases[] = {
        {{0, 0}, 1, {0, 2}},   {{0, 2}, 1, {0, 20}},  {{0, 20}, 1, {1, 0}},  {{3, 20}, 1, {3, 0}},
        {{0, 0}, -1, {0, 20}}, {{1, 0}, -1, {0, 20}}, {{1, 20}, -1, {1, 2}},
    };
    for (const auto& c : cases) {
        // Moves only the current cell and leaves the selection of the previous case standing, so
        // the check below also shows that Tab replaces it.
        selection_.setCurrentIndex(model_.index(c.from.first, c.from.second), QItemSelectionModel::Current);
        adapter_.tabNavigate(c.direction, &selection_);
        EXPECT_EQ(current(), c.to) << c.from.first << "," << c.from.second << " by " << c.direction;
        EXPECT_EQ(selected(), (std::set<std::pair<int, int>>{c.to}));
    }
}

TEST_F(TableSelection, ArrowsKeepTheEdgesAndShiftArrowsGrowFromTheAnchor) {
    selection_.setIsName4Visible(true);           // column 3
    adapter_.arrowKey(Qt::Key_Down, &selection_); // no current cell yet
    EXPECT_EQ(current(), std::make_pair(0, 2));
    adapter_.arrowKey(Qt::Key_Up, &selection_);
    EXPECT_EQ(current(), std::make_pair(0, 2));
    // Steps from column 2 to 0, past the hidden column 1.
    adapter_.arrowKey(Qt::Key_Left, &selection_);
    EXPECT_EQ(current(), std::make_pair(0, 0));
    adapter_.arrowKey(Qt::Key_Left, &selection_);
    EXPECT_EQ(current(), std::make_pair(0, 0));

    adapter_.normalClick(1, 3, &selection_);
    adapter_.shiftArrow(Qt::Key_Down, &selection_);
    // Goes on to row 3 although the current cell is still the anchor (1,3): the moving end of the
    // range is not the current cell.
    adapter_.shiftArrow(Qt::Key_Down, &selection_);
    EXPECT_EQ(selected(), (std::set<std::pair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));
    EXPECT_EQ(current(), std::make_pair(1, 3));
}

TEST_F(TableSelection, RightClickInsideASelectionKeepsIt) {
    selection_.setIsName4Visible(true);
    adapter_.normalClick(0, 0, &selection_);
    adapter_.shiftClick(1, 3, &selection_);
    const auto before = selected();
    // Cell (1,2) lies in the selected block of rows 0 to 1 and columns 0, 2 and 3; (3,0) below
    // lies outside it and replaces the selection.
    adapter_.rightClick(1, 2, &selection_);
    EXPECT_EQ(selected(), before);
    adapter_.rightClick(3, 0, &selection_);
    EXPECT_EQ(selected(), (std::set<std::pair<int, int>>{{3, 0}}));
}

TEST_F(TableSelection, SelectionTextNamesEachCellByRowIdAndColumn) {
    // With nothing selected the text is an empty id and column -1; a null selection model gives an
    // empty text instead.
    EXPECT_EQ(adapter_.convertItemSelectionModelToString(&selection_), "=-1");
    EXPECT_EQ(adapter_.convertItemSelectionModelToString(nullptr), "");
    selection_.setIsName4Visible(true);
    selection_.setIsName8Visible(true);
    adapter_.normalClick(1, 3, &selection_);
    // Select without Clear adds the cell, so two cells of one row are listed, each with the row's
    // id.
    selection_.select(model_.index(1, 5), QItemSelectionModel::Select);
    const QString id = ids_[1].toString(QUuid::WithBraces);
    EXPECT_EQ(adapter_.convertItemSelectionModelToString(&selection_), id + "=3," + id + "=5");
}

TEST(TableSelectionWithoutColumns, TabReturnsAtOnce) {
    // Three rows but no column to land on: a search for the next visible column has to end instead
    // of going round forever.
    QStandardItemModel empty(3, 0);
    QmlNameTableViewItemSelectionModel selection;
    selection.setModel(&empty);
    QmlTableViewSelectionAdapter adapter;
    adapter.tabNavigate(-1, &selection);
    adapter.tabNavigate(1, &selection);
    EXPECT_FALSE(selection.hasSelection());
    // Has no model at all. This call and the null one after it only have to return.
    QmlNameTableViewItemSelectionModel unbound;
    adapter.selectAll(&unbound);
    adapter.tabNavigate(1, nullptr);
}

TEST(ColumnFlags, WriteAnnouncesOnlyChanges) {
    QmlNameTableViewItemSelectionModel selection;
    int changes = 0;
    QObject::connect(&selection, &QmlNameTableViewItemSelectionModel::isDescription2VisibleChanged,
                     [&changes] { ++changes; });
    selection.setIsDescription2Visible(true);
    // Writing the value it already has must not emit the signal again.
    selection.setIsDescription2Visible(true);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(selection.isColumnSelectable(12));
    // With 21 columns the valid ones are 0 to 20; an index outside that range is answered with
    // false.
    EXPECT_FALSE(selection.isColumnSelectable(21));
    EXPECT_FALSE(selection.isColumnSelectable(-1));
    EXPECT_EQ(selection.nextSelectableColumn(2), 12);
    // Nothing selectable lies before column 0, so the column asked about comes back.
    EXPECT_EQ(selection.previousSelectableColumn(0), 0);
}

} // namespace
