// The name editor's view over a names table of a few resources: the chain
// of proxies it builds, its column widths, and the calls its header and
// toolbar make.

#include "desktop/app/accessible_focus_names.h"
#include "desktop/app/accessible_item_states.h"
#include "desktop/models/edit_name_change_view_model.h"
#include "desktop/models/intercom_manager_item_view_model.h"
#include "desktop/models/key_assignment_resource.h"
#include "desktop/models/name_editor_view_model.h"
#include "desktop/models/name_model.h"
#include "desktop/models/resource_change_result_entry.h"
#include "desktop/qml/tests/shell/dialog_fixture.h"

#include <QAbstractItemModel>
#include <QAccessible>
#include <QClipboard>
#include <QColor>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QRegularExpression>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>
#include <utility>
#include <vector>

namespace tavro_desktopclient::testing {
namespace {

// Opens a NameEditor in a window over three names and checks it from outside: it changes a flag,
// count or row on the models, or sends a key or click, lets the view settle, then reads QML
// properties found by object name or the calls the view made. Those calls are recorded rather than
// carried out, so a step that depends on their effect sets the model state itself. Table positions
// are given as row and column, while the recorded calls name rows by id, and rows_ links the two.
class NameEditorView : public DialogFixture {
protected:
    // The rows are added and published before the editor opens, so it starts with two rows of role
    // 0 and one of role 1. rows_ then holds ALFA at 0, BETA at 1 and CONF at 2, and the tests
    // below rely on those positions.
    void SetUp() override {
        DialogFixture::SetUp();
        // As the program does before its first window: the items' accessible
        // interfaces are made as they are.
        installAccessibleItemStates();
        installAccessibleFocusNames();
        viewModel = context.createAndAttachWithAlias<NameEditorViewModel>("nameEditorViewModel");
        // The explicit std::tuple on the first entry fixes the element type of the list; the plain
        // braces after it convert to that type.
        for (const auto& [role, number, name] : {std::tuple{0, 1, "ALFA"}, {0, 2, "BETA"}, {1, 1, "CONF"}})
            addRow(role, number, name);
        appState->nameModels()->updateNow();
        editor = open("NameEditor { objectName: \"dialog\"; width: 1000; height: 500 }");
        ASSERT_TRUE(editor);
    }
    // Builds the row from the inside out: the resource holds the role, number and name, the item
    // holds the resource, and the row holds the item. The row joins the list only once that chain
    // is complete. It does not publish the change, so the caller follows its last addRow with
    // updateNow.
    void addRow(int role, int number, const QString& name) {
        auto resource = context.createAndAttach<KeyAssignmentResource>();
        resource->setRole(role);
        resource->setKeyAssignmentIndex(number);
        resource->setAlpha_4(name);
        auto item = context.createAndAttach<IntercomManagerItemViewModel>();
        item->setKeyAssignmentResource(resource);
        auto row = context.createAndAttach<NameModel>();
        row->setIntercomManagerItemViewModel(item);
        appState->nameModels()->add(row);
        // Ids are kept in the order of adding, across all roles. They match the table's row
        // numbers only while no row of another role was added in between.
        rows_.push_back(row->id());
    }
    // Counts what is left after the role and search filters. A missing model gives -1, so it can't
    // pass for an empty table.
    int rows() const {
        const auto* model = qobject_cast<QAbstractItemModel*>(find(root.get(), "nameSearchModel"));
        return model ? model->rowCount() : -1;
    }
    // Asks the QML function columnWidth directly, so the answer does not wait for a new layout. A
    // hidden column answers 0, and a call that returns nothing reads as 0 too.
    int width(int column) const {
        QVariant result;
        QMetaObject::invokeMethod(editor, "columnWidth", Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, column));
        return result.toInt();
    }
    // A button the narrow test window may not show, clicked while it is enabled.
    void press(const char* name) {
        // The ASSERT lines end this helper only; the calling test runs on after a failure.
        QObject* button = find(editor, name);
        ASSERT_TRUE(button);
        // Emitting the signal directly would get past a disabled button, which a real click would
        // not, so the state is checked first.
        ASSERT_TRUE(button->property("enabled").toBool());
        QMetaObject::invokeMethod(button, "clicked");
        settle();
    }
    QObject* table() const { return find(editor, "nameTable"); }
    // The delegate of one cell of a table (the editor's unless told).
    QQuickItem* cell(int row, int column, QObject* of = nullptr) const {
        // Stays null when the table has no delegate loaded for the cell, for instance for a row
        // scrolled far out of view, so callers check the result or use only cells known to be
        // shown.
        QQuickItem* item = nullptr;
        // The point is x then y, so the column comes before the row, the reverse of this helper's
        // own arguments.
        QMetaObject::invokeMethod(of ? of : table(), "itemAtCell", Q_RETURN_ARG(QQuickItem*, item),
                                  Q_ARG(QPoint, QPoint(column, row)));
        return item;
    }
    // Clicks through the window at a point inside the delegate, so the event takes the same path
    // as a user's. With rows of 24 px, 12 is the middle of the row; 10 keeps near the cell's left
    // edge.
    void clickCell(int row, int column, Qt::MouseButton button = Qt::LeftButton,
                   Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QQuickItem* item = cell(row, column);
        ASSERT_TRUE(item) << row << "," << column;
        QTest::mouseClick(window, button, modifiers, item->mapToScene(QPointF(10, 12)).toPoint());
        settle();
    }
    void keyWith(Qt::Key key, Qt::KeyboardModifiers modifiers) {
        QTest::keyClick(window, key, modifiers);
        settle();
    }
    // The index is a position in rows_, not in the table. For role 0 the two agree for rows 0 and
    // 1.
    QString id(int row) const { return rows_[static_cast<size_t>(row)].toString(); }
    // Follows the chain addRow built back to the resource, so a test can change a name behind the
    // view's back.
    KeyAssignmentResource* resourceOf(int row) const {
        return context.byId<NameModel>(rows_[static_cast<size_t>(row)])
            ->intercomManagerItemViewModel()
            ->keyAssignmentResource();
    }
    // Searches from the newest call back, so earlier calls with the same prefix don't need
    // clearing first.
    QString lastCall(const QString& prefix) const {
        const QStringList made = calls();
        for (auto it = made.crbegin(); it != made.crend(); ++it)
            if (it->startsWith(prefix)) return *it;
        // The fallback can't equal an expected call and carries the whole record, so a failed
        // comparison shows what was called instead.
        return QStringLiteral("<no %1 in %2>").arg(prefix, made.join(' '));
    }
    // Settles first because the dialog appears in its host's item property only after the flag
    // that shows it has been followed. Gives null when the host is missing or holds no dialog.
    QObject* dialogOf(const char* host) {
        settle();
        QObject* found = find(editor, host);
        return found ? found->property("item").value<QObject*>() : nullptr;
    }

    QSharedPointer<NameEditorViewModel> viewModel;
    // The ids of the added rows in order of adding; id() and resourceOf() index into it.
    std::vector<QUuid> rows_;
    QObject* editor = nullptr;
};

// Role 0 holds ALFA and BETA, role 1 only CONF. The lower-case searches match the upper-case
// names: "a" is in both names of role 0, "al" only in ALFA.
TEST_F(NameEditorView, ShowsTheRowsOfTheActiveTypeAndTheirSearch) {
    EXPECT_EQ(rows(), 2);
    viewModel->setActiveRole(1);
    settle();
    EXPECT_EQ(rows(), 1);
    viewModel->setActiveRole(0);
    viewModel->setSearchText("a");
    settle();
    EXPECT_EQ(rows(), 2);
    viewModel->setSearchText("al");
    settle();
    EXPECT_EQ(rows(), 1);
}

// A width of 0 is how a column is hidden. Secondary descriptions and input names are enabled first
// so that columns 12 and 7 have a width to lose: column 7 goes with its toggle, column 12 with the
// change to role 13, where column 13 keeps its 60.
TEST_F(NameEditorView, ColumnWidthsFollowTheToggleAndTypeRules) {
    activeIntercom->setUsesSecondaryDescriptions(true);
    activeIntercom->setIsInputAlphaEnabled(true);
    settle();
    EXPECT_EQ(width(12), 266);
    EXPECT_EQ(width(7), 60);
    viewModel->setAreInputNamesShown(false);
    EXPECT_EQ(width(7), 0);
    viewModel->setActiveRole(13);
    settle();
    EXPECT_EQ(width(12), 0);
    EXPECT_EQ(width(14), 0);
    EXPECT_EQ(width(13), 60);
    EXPECT_EQ(width(1), 0);
}

// The table's own bars show once its rows or columns outgrow it, beside
// them; the arrows, Home and a sideways wheel scroll across, the titles along.
TEST_F(NameEditorView, TheTableScrollsWithItsOwnBarsOnceItsRowsOrColumnsOutgrowIt) {
    auto* names = qobject_cast<QQuickItem*>(table());
    auto* across = qobject_cast<QQuickItem*>(find(editor, "nameTableHorizontalBar"));
    auto* down = qobject_cast<QQuickItem*>(find(editor, "nameTableVerticalBar"));
    ASSERT_TRUE(names && across && down);
    // The parent's width is read afresh at each use, since the height and column changes below may
    // alter the layout.
    const auto tableWidth = [&] { return names->parentItem()->width(); };
    EXPECT_FALSE(across->isVisible()) << "the columns fit";
    EXPECT_FALSE(down->isVisible()) << "the rows fit";
    EXPECT_EQ(names->width(), tableWidth());

    // Low enough that two rows of 24 px, 48 px in all, no longer fit under the header and toolbar.
    editor->setProperty("height", 180);
    settle();
    EXPECT_TRUE(down->isVisible());
    EXPECT_FALSE(across->isVisible()) << "the columns fit beside the bar";
    // The bar takes its width from the table instead of lying over the cells, so the two together
    // fill the parent exactly.
    EXPECT_EQ(names->width() + down->width(), tableWidth());
    // Filling the width, the last column stops at the bar.
    names->parentItem()->setProperty("lastColumnFills", true);
    settle();
    EXPECT_EQ(names->property("contentWidth").toReal(), names->width());
    EXPECT_FALSE(across->isVisible());
    // Gives the columns back their own widths, so that the ones turned on next can make the
    // content wider than the view.
    names->parentItem()->setProperty("lastColumnFills", false);

    // These four settings bring in enough further columns to overflow the width. The ASSERT below
    // confirms it, as the scrolling steps would mean nothing if everything fitted.
    activeIntercom->setUsesSecondaryDescriptions(true);
    activeIntercom->setIsInputAlphaEnabled(true);
    viewModel->setIsDescription2Shown(true);
    viewModel->setAreInputNamesShown(true);
    settle();
    ASSERT_GT(names->property("contentWidth").toReal(), names->width());
    EXPECT_TRUE(across->isVisible());
    EXPECT_TRUE(down->isVisible());
    EXPECT_EQ(across->y(), names->y() + names->height());

    // Column numbers end at 20, so from column 3 at most 17 presses reach the last one. The
    // surplus presses must leave the current cell there.
    clickCell(0, 3);
    for (int step = 0; step < 20; ++step) key(Qt::Key_Right);
    // The view scrolls there.
    const auto contentX = [&] { return names->property("contentX").toReal(); };
    // The furthest the content can scroll: its width less the visible width. The position is
    // compared within 1 px and waited for, because it need not arrive with the key press.
    const qreal end = names->property("contentWidth").toReal() - names->width();
    EXPECT_TRUE(QTest::qWaitFor([&] { return qAbs(contentX() - end) < 1; }, 2000)) << contentX() << " of " << end;
    // The titles are a separate view, so they line up with the cells only if both have the same
    // offset.
    EXPECT_EQ(find(editor, "nameTitlesView")->property("contentX").toReal(), contentX());
    // Down and Home: the second row's first cell, which comes into view.
    key(Qt::Key_Down);
    key(Qt::Key_Home);
    const auto contentY = [&] { return names->property("contentY").toReal(); };
    // The offset at which the second row's bottom edge meets the bottom of the view. With a view
    // 30 px high it would be 48 - 30 = 18.
    const qreal secondRow = 2 * 24 - names->height();
    EXPECT_TRUE(QTest::qWaitFor([&] { return contentX() == 0 && contentY() == secondRow; }, 2000))
        << contentX() << "," << contentY();

    // One notch of an ordinary vertical wheel, 120 units in the angle delta, with Shift held.
    // Shift is what turns it sideways, and the notch is expected to move the content 20 px from
    // the left edge reached by Home.
    QWheelEvent wheel(QPointF(names->mapToScene(QPointF(100, 20))), QPointF(), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::ShiftModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(window, &wheel);
    settle();
    EXPECT_EQ(contentX(), 20);
    EXPECT_EQ(contentY(), secondRow) << "a sideways notch scrolls across only";
}

// Clicking PL only records viewResourceType; the active role stays 0. That is why P-P is still the
// button that looks On further down, and why the toggle, which is on, asks for false.
TEST_F(NameEditorView, TypeButtonsAndTogglesCallTheirActions) {
    clearCalls();
    click(find(editor, "typeButton_PL"));
    click(find(editor, "toggle_6"));
    EXPECT_FALSE(find(editor, "sendButton")->property("enabled").toBool()); // nothing is pending
    const QStringList made = calls();
    EXPECT_TRUE(made.contains("viewResourceType(1,10)")) << made.join(" ").toStdString();
    EXPECT_TRUE(made.contains("show6CharNames(false)")) << made.join(" ").toStdString();
    // The pending count is what enables Send; press would fail on the button as it was a moment
    // ago.
    appModel->setResourcePendingChangesCount(2);
    settle();
    press("sendButton");
    EXPECT_TRUE(calls().contains("applyNameEditorChanges()"));

    // The type buttons: On for the active type, a change mark while names of the type are pending, Return presses.
    QObject* partyLines = find(editor, "typeButton_PL");
    EXPECT_EQ(find(editor, "typeButton_P-P")->property("look").toString(), "On");
    EXPECT_EQ(partyLines->property("look").toString(), "Default");
    EXPECT_FALSE(find(partyLines, "changeMark")->property("visible").toBool());
    appModel->setPlNamePendingChangeCount(1);
    settle();
    EXPECT_TRUE(find(partyLines, "changeMark")->property("visible").toBool());
    clearCalls();
    QMetaObject::invokeMethod(partyLines, "forceActiveFocus");
    key(Qt::Key_Return);
    // The whole record is compared, so Return must press the button exactly once and set off
    // nothing else.
    EXPECT_EQ(calls(), QStringList({"viewResourceType(1,10)"}));
}

// Follows one edit from start to end: openPopup for row 0, column 3 fills the popup and starts in
// name_0, a key press sends the new text, and Return closes the popup, which saves.
TEST_F(NameEditorView, ThePopupSendsItsKeystrokesAndSavesWhenItCloses) {
    viewModel->setEditNameVm(EditNameChangeViewModel::create());
    viewModel->editNameVm()->setNameModel(context.byId<NameModel>(rows_.front()));
    // Gives the field a text before the popup opens. The typed letter then lands behind it, so AB
    // and b arrive as ABb, with the case as typed.
    viewModel->editNameVm()->setAlpha_4("AB");
    settle();
    clearCalls();
    QMetaObject::invokeMethod(editor, "openPopup", Q_ARG(QVariant, 0), Q_ARG(QVariant, 3));
    settle();
    QObject* popup = find(editor, "editNamePopup");
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->property("opened").toBool() || popup->property("visible").toBool());
    EXPECT_EQ(popup->property("initialField").toString(), "name_0");
    // Joining the calls allows a match on the start of a call whose arguments don't matter here.
    // contains on the list itself, as used for updatePopupModelName, needs the whole call to
    // match.
    EXPECT_TRUE(calls().join(" ").contains("fillNameChangeViewModel(")) << calls().join(" ").toStdString();
    QTest::keyClick(window, Qt::Key_B);
    settle();
    EXPECT_TRUE(calls().contains("updatePopupModelName(ABb,0,0)")) << calls().join(" ").toStdString();
    QTest::keyClick(window, Qt::Key_Return);
    settle();
    EXPECT_FALSE(popup->property("visible").toBool());
    EXPECT_TRUE(calls().join(" ").contains("applyResourceNameChange(")) << calls().join(" ").toStdString();
}

// The popup's tool bar: NEXT saves, moves to the next row and goes on in
// the field being edited; Return on a focused PREVIOUS moves back; Clear
// Changes reverts the popup.
TEST_F(NameEditorView, ThePopupsToolBarSavesAndStepsThroughTheRowsInTheSameField) {
    viewModel->setEditNameVm(EditNameChangeViewModel::create());
    viewModel->editNameVm()->setNameModel(context.byId<NameModel>(rows_.front()));
    settle();
    // Column 4 belongs to the second name field, as column 3 does to name_0. Starting in name_1
    // shows that stepping keeps the field and does not fall back to the first.
    QMetaObject::invokeMethod(editor, "openPopup", Q_ARG(QVariant, 0), Q_ARG(QVariant, 4));
    settle();
    QObject* popup = find(editor, "editNamePopup");
    ASSERT_TRUE(popup);
    EXPECT_EQ(focused(), "name_1");
    const QString first = rows_.at(0).toString();
    const QString second = rows_.at(1).toString();
    // Keeps just the saving, filling and reverting calls, in order, so any other call the popup
    // makes doesn't disturb the comparison.
    const auto steps = [this] { return calls().filter(QRegularExpression("^(apply|fill|revert)")); };

    clearCalls();
    click(find(popup, "nextButton"));
    // The order is part of the check: the edit is saved before the popup is filled with another
    // row, or the new row's names would replace it.
    EXPECT_EQ(steps(),
              (QStringList{"applyResourceNameChange(" + first + ",false)", "fillNameChangeViewModel(" + second + ")"}));
    EXPECT_EQ(focused(), "name_1");
    clearCalls();
    QMetaObject::invokeMethod(find(popup, "previousButton"), "forceActiveFocus");
    key(Qt::Key_Return);
    // The popup steps back from the second row to the first, yet the save names the first row
    // again. fillNameChangeViewModel is only recorded, so the edit view model still holds the row
    // it was given at the start.
    EXPECT_EQ(steps(),
              (QStringList{"applyResourceNameChange(" + first + ",false)", "fillNameChangeViewModel(" + first + ")"}));
    // The focus was on the PREVIOUS button, so it must have been handed back to the field.
    EXPECT_EQ(focused(), "name_1");
    clearCalls();
    click(find(popup, "clearChangesButton"));
    EXPECT_EQ(steps(), QStringList{"revertChanges()"});
    EXPECT_TRUE(popup->property("opened").toBool());
}

// Covers two dialogs, each loaded by its host when its flag is set: the wait for the duplicate
// check, which marks itself timed out, and the list of results, whose heading and copied text come
// from the entries.
TEST_F(NameEditorView, DialogsFollowTheirFlagsAndTheDuplicateCheckGivesUpAfterItsTime) {
    visualState->setIsDuplicatesLoadingDialogVisible(true);
    settle();
    QObject* host = find(editor, "duplicatesLoadingHost");
    ASSERT_TRUE(host);
    QObject* dialog = host->property("item").value<QObject*>();
    ASSERT_TRUE(dialog);
    // Shortens the time to 20 ms; the wait of 60 ms leaves room for the timer to run late.
    dialog->setProperty("timeoutMs", 20);
    dialog->setProperty("timedOut", false);
    QTest::qWait(60);
    settle();
    EXPECT_TRUE(dialog->property("timedOut").toBool());
    clearCalls();
    QMetaObject::invokeMethod(find(dialog, "cancelButton"), "clicked");
    EXPECT_TRUE(calls().contains("showDuplicatesLoadingDialog(false)")) << calls().join(" ").toStdString();

    // A report names its field; one that names none (0) shows no field at all.
    for (const int field : {4, 0}) {
        auto entry = context.createAndAttach<ResourceChangeResultEntry>();
        // Index 7 is written with three digits as 007, and role 1 as PL. Field 4 adds "Name 4",
        // while field 0 adds nothing, which gives the two lines compared below.
        entry->setResourceIndex(7);
        entry->setRole(1);
        entry->setField(field);
        entry->setErrorCode(ResourceChangeResultWarningCode::Warning_Trimmed);
        viewModel->changeResultLists()->add(entry);
    }
    // Published before the dialog is shown, so that its heading already counts both entries.
    viewModel->changeResultLists()->updateNow();
    visualState->setIsResourceChangeResultDialogVisible(true);
    settle();
    QObject* results = find(editor, "changeResultsHost")->property("item").value<QObject*>();
    ASSERT_TRUE(results);
    EXPECT_EQ(text(results, "heading"), "Import completed.  There are 2 warnings and/or errors.");
    QVariant copied;
    QMetaObject::invokeMethod(results, "copyText", Q_RETURN_ARG(QVariant, copied));
    EXPECT_EQ(copied.toString(), "PL 007 Name 4     Name was trimmed to maximum character count\n"
                                 "PL 007     Name was trimmed to maximum character count\n");
}

// Keys on the table act on the cells the selection holds, in the handler's
// "row id=column" form.
TEST_F(NameEditorView, TableKeysActOnTheSelectedCells) {
    clickCell(0, 3);
    const QString first = id(0) + "=3";
    const QString second = id(1) + "=3";
    // An empty call means the step only moves or extends the selection and has nothing to compare.
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* call;
        QString expected;
    };
    // Each step starts from the selection the last one left, so their order matters. The click
    // selects row 0; Shift+Down adds row 1, so Copy names both cells in row order; a plain Down
    // then drops back to the single cell in the last row, and Space acts on that one alone.
    for (const Case& step :
         {Case{Qt::Key_Space, Qt::NoModifier, "toggleCheckBoxes(", "toggleCheckBoxes(" + first + ")"},
          Case{Qt::Key_C, Qt::ControlModifier, "copyNames(", "copyNames(" + first + ")"},
          Case{Qt::Key_Down, Qt::ShiftModifier, "", ""},
          Case{Qt::Key_C, Qt::ControlModifier, "copyNames(", "copyNames(" + first + "," + second + ")"},
          Case{Qt::Key_Down, Qt::NoModifier, "", ""},
          Case{Qt::Key_Space, Qt::NoModifier, "toggleCheckBoxes(", "toggleCheckBoxes(" + second + ")"}}) {
        keyWith(step.key, step.modifiers);
        if (step.call[0]) {
            EXPECT_EQ(lastCall(step.call), step.expected) << step.key;
        }
    }
    auto* selection = qobject_cast<QItemSelectionModel*>(find(editor, "nameSelection"));
    ASSERT_TRUE(selection);
    keyWith(Qt::Key_A, Qt::ControlModifier);
    // Every shown column of both rows, never a hidden one (1 and 6 to 10 here).
    EXPECT_EQ(selection->selectedIndexes().size(), 2 * 10);
    keyWith(Qt::Key_Escape, Qt::NoModifier);
    EXPECT_FALSE(selection->hasSelection());

    clearCalls();
    clickCell(1, 4);
    // Return opens the popup for the current cell: row 1 gives the id to fill, and column 4 the
    // field name_1.
    key(Qt::Key_Return);
    EXPECT_EQ(lastCall("fillNameChangeViewModel("), "fillNameChangeViewModel(" + id(1) + ")");
    EXPECT_EQ(find(editor, "editNamePopup")->property("initialField").toString(), "name_1");
}

// Home and End go to the row's first and last cell, with Ctrl to the first
// and last row; Page Up and Page Down a page of rows; the cell comes into view.
TEST_F(NameEditorView, HomeEndAndPageKeysMoveTheCurrentCellWithinTheTable) {
    // Adds 58 rows to the two of role 0, making 60. CONF sits at position 2 of rows_, so from row
    // 2 on a table row's id is one place further along, and this test goes by row numbers alone.
    for (int number = 3; number <= 60; ++number) addRow(0, number, QStringLiteral("P%1").arg(number));
    appState->nameModels()->updateNow();
    settle();
    ASSERT_EQ(rows(), 60);
    auto* names = qobject_cast<QQuickItem*>(table());
    auto* selection = qobject_cast<QItemSelectionModel*>(find(editor, "nameSelection"));
    ASSERT_TRUE(names && selection);
    // Walks left from the highest column past the hidden ones, whose width is 0, to find where End
    // should stop.
    int lastColumn = 20;
    while (width(lastColumn) == 0) --lastColumn;
    // A page is one row less than fits whole, so a row of the old page stays in view. A view 400
    // px high holds 16 rows of 24 px, which makes a page of 15.
    const int page = static_cast<int>(names->height()) / 24 - 1;
    ASSERT_GT(page, 1);
    clickCell(0, 3);
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int row, column;
    };
    // The steps run on from one another. Page Down from the last row stays at 59 and Page Up from
    // the first stays at 0, neither changing the column; Home and End without Ctrl keep the row.
    for (const Case& step :
         {Case{Qt::Key_End, {}, 0, lastColumn}, Case{Qt::Key_Home, {}, 0, 0}, Case{Qt::Key_PageDown, {}, page, 0},
          Case{Qt::Key_PageDown, {}, 2 * page, 0}, Case{Qt::Key_End, Qt::ControlModifier, 59, lastColumn},
          Case{Qt::Key_PageDown, {}, 59, lastColumn}, Case{Qt::Key_PageUp, {}, 59 - page, lastColumn},
          Case{Qt::Key_Home, Qt::ControlModifier, 0, 0}, Case{Qt::Key_PageUp, {}, 0, 0}}) {
        SCOPED_TRACE(step.key);
        keyWith(step.key, step.modifiers);
        EXPECT_EQ(selection->currentIndex().row(), step.row);
        EXPECT_EQ(selection->currentIndex().column(), step.column);
        EXPECT_EQ(selection->selectedIndexes(), QModelIndexList{selection->currentIndex()}) << "the cell alone";
        // True when the whole row is inside the view, not just a part of it. Row 59 starts at 59 *
        // 24 = 1416 and ends at 1440, so the content offset must be at most 1416 and at least 1440
        // less the view's height.
        const auto rowInView = [&] {
            const qreal top = step.row * 24 - names->property("contentY").toReal();
            return top >= 0 && top + 24 <= names->height();
        };
        EXPECT_TRUE(QTest::qWaitFor(rowInView, 2000)) << names->property("contentY").toReal();
    }
}

// The same selection serves the context menu and the toolbar, so both must send the same cell.
// With nothing selected the toolbar's three buttons are disabled.
TEST_F(NameEditorView, ContextMenuAndToolbarActOnTheSelection) {
    for (const char* button : {"copyButton", "pasteButton", "resetButton"})
        EXPECT_FALSE(find(editor, button)->property("enabled").toBool()) << button;
    // The right click has to select the cell as well as open the menu: the menu's title and all
    // the calls below refer to it.
    clickCell(1, 4, Qt::RightButton);
    QObject* menu = find(editor, "nameContextMenu");
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->property("visible").toBool());
    // The tab separates the item's text from its shortcut; #002 is the row's number in three
    // digits.
    EXPECT_EQ(text(menu, "editItem"), "Edit Names for #002\tReturn");
    clearCalls();
    QMetaObject::invokeMethod(find(menu, "resetItem"), "triggered");
    EXPECT_EQ(lastCall("resetResourceToDefault("), "resetResourceToDefault(" + id(1) + "=4)");
    press("copyButton");
    EXPECT_EQ(lastCall("copyNames("), "copyNames(" + id(1) + "=4)");
    press("resetButton");
    // One call came from the menu item and one from the toolbar button, both since the last
    // clearing.
    EXPECT_EQ(calls().count("resetResourceToDefault(" + id(1) + "=4)"), 2);

    // "Show All" turns on only the shown toggles that are off.
    viewModel->setAre6CharNamesShown(false);
    viewModel->setIsDescription1Shown(false);
    viewModel->setAreUnicodeNamesShown(false); // Unicode names are not available
    settle();
    clearCalls();
    QMetaObject::invokeMethod(find(editor, "showAllItem"), "triggered");
    QStringList made = calls();
    // The order in which the toggles are turned on is not part of the rule, so the calls are
    // sorted before comparing.
    made.sort();
    EXPECT_EQ(made, QStringList({"show6CharNames(true)", "showDescription1(true)"}));
}

// The editor exists before the intercom's names come: its titles follow them.
TEST_F(NameEditorView, ColumnTitlesComeWithTheNamesAfterAnEmptyStart) {
    appState->nameModels()->clear();
    appState->nameModels()->updateNow();
    settle();
    auto resource = context.createAndAttach<KeyAssignmentResource>();
    auto item = context.createAndAttach<IntercomManagerItemViewModel>();
    item->setKeyAssignmentResource(resource);
    auto row = context.createAndAttach<NameModel>();
    row->setIntercomManagerItemViewModel(item);
    appState->nameModels()->add(row);
    appState->nameModels()->updateNow();
    settle();
    const auto title = [this](const char* name) { return find(editor, name)->property("title").toString(); };
    for (const auto& [column, expected] : {std::pair{"columnTitle_4", "6"},
                                           {"columnTitle_11", "Description 1"},
                                           {"columnTitle_13", "LOCAL"},
                                           {"columnTitle_16", "TRAMSEL"}})
        EXPECT_EQ(title(column), expected) << column;
}

TEST_F(NameEditorView, TitlesMarkThePreferredLengthAndTheAssignmentGroupHidesItsColumns) {
    // The preferred length is shown by an asterisk on each 8-character title checked here, columns
    // 5, 9 and 19, while the 4-character title stays plain. The three settings after it make the
    // input, trunked and second description columns available.
    settings->setPreferredAlphaLength(static_cast<AlphaFormat::Type>(2));
    activeIntercom->setIsInputAlphaEnabled(true);
    activeIntercom->setIsTrunkingActive(true);
    activeIntercom->setUsesSecondaryDescriptions(true);
    settle();
    const auto title = [this](const char* name) { return find(editor, name)->property("title").toString(); };
    EXPECT_EQ(title("columnTitle_5"), "8*");
    EXPECT_EQ(title("columnTitle_9"), "8*");
    EXPECT_EQ(title("columnTitle_19"), "8*");
    EXPECT_EQ(title("columnTitle_3"), "4");
    EXPECT_EQ(title("groupTitle_0"), "P-P");
    EXPECT_TRUE(find(editor, "toggle_Trunked")->property("visible").toBool());

    // Scrolls the table across first. Role 13 hides many columns, and an offset kept from the
    // wider table could leave the view past its content, so it must return to 0.
    table()->setProperty("contentX", 200);
    viewModel->setActiveRole(13);
    settle();
    EXPECT_EQ(title("groupTitle_0"), "AGRP");
    EXPECT_FALSE(find(editor, "toggle_Desc 2")->property("visible").toBool());
    EXPECT_FALSE(find(editor, "toggle_Trunked")->property("visible").toBool());
    for (int column : {12, 14, 15, 16, 17, 18, 19, 20}) EXPECT_EQ(width(column), 0) << column;
    EXPECT_EQ(table()->property("contentX").toDouble(), 0.0);
}

// The colour of the name and the dot in column 0 have separate sources: the changed flag of the
// one name, and the item's change count. Both are set on row 0, and row 1 serves as the contrast.
TEST_F(NameEditorView, CellsShowPendingNamesAndTheirScrollBoxesCallThePropertyEditor) {
    resourceOf(0)->setAlpha_4_changed(true);
    context.byId<NameModel>(rows_[0])->intercomManagerItemViewModel()->setChangeCount(1);
    settle();
    const auto colour = [this](int row) { return find(cell(row, 3), "cellText")->property("color").value<QColor>(); };
    EXPECT_EQ(colour(0), QColor("#CBB43F"));
    EXPECT_EQ(colour(1), QColor("#ffffff"));
    EXPECT_TRUE(find(cell(0, 0), "changeDot")->property("visible").toBool());
    EXPECT_FALSE(find(cell(1, 0), "changeDot")->property("visible").toBool());
    // Names follow their resource without a model reset.
    resourceOf(1)->setAlpha_4("GAMA");
    settle();
    EXPECT_EQ(text(cell(1, 3), "cellText"), "GAMA");

    clearCalls();
    // The click sends the id of the resource, not that of the row. As the call is only recorded
    // the resource does not change, and the box must stay unchecked instead of flipping on its
    // own.
    click(find(cell(0, 13), "scrollCheckBox"));
    EXPECT_EQ(lastCall("toggleLocalKeypanels("), "toggleLocalKeypanels(" + resourceOf(0)->id().toString() + ")");
    EXPECT_FALSE(find(cell(0, 13), "scrollCheckBox")->property("checked").toBool()) << "the resource decides";
}

// A paste of several lines runs down the rows, and while a search is active some of them may be
// out of sight. Only the two conditions together bring up the warning.
TEST_F(NameEditorView, PasteAsksFirstOnlyWhenTheSearchHidesRowsAndTheTextHasSeveralLines) {
    clickCell(0, 3);
    QObject* warning = find(editor, "pasteWarning");
    ASSERT_TRUE(warning);
    struct Case {
        const char* search;
        const char* clipboard;
        bool asks;
    };
    // The first case has two lines but no search. The second has a search, but the line after its
    // first holds only a space and does not count, so it is one line. The third has both a search
    // and two lines, so it alone asks.
    for (const Case& paste :
         {Case{"", "A\tB\nC\tD", false}, Case{"al", "A\r\n \r\n", false}, Case{"al", "A\nB", true}}) {
        viewModel->setSearchText(paste.search);
        QGuiApplication::clipboard()->setText(paste.clipboard);
        settle();
        // The search has just changed the rows, so the cell is clicked again to give the paste a
        // place to start.
        clickCell(0, 3);
        clearCalls();
        keyWith(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(warning->property("visible").toBool(), paste.asks) << paste.clipboard;
        // Either the paste goes out at once, exactly one time, or it is held back until the
        // question is answered.
        EXPECT_EQ(calls().filter("pasteNames(").size(), paste.asks ? 0 : 1) << paste.clipboard;
    }
    QMetaObject::invokeMethod(find(warning, "proceedButton"), "clicked");
    settle();
    // Proceed sends the paste that was held back, for the cell chosen before the warning came up.
    EXPECT_EQ(lastCall("pasteNames("), "pasteNames(" + id(0) + ",0,3)");
    EXPECT_FALSE(warning->property("visible").toBool());
}

// The exporting dialog stays its minimum time; an answer that came first
// shows the result as the time ends, a later one leaves the dialog up.
TEST_F(NameEditorView, ExportingStaysItsMinimumTimeThenShowsTheResult) {
    for (const bool answered : {true, false}) {
        // Answered means that the operation is no longer pending by the time the minimum time
        // ends.
        viewModel->setIsExportedFileOperationPending(!answered);
        visualState->setIsExportingToFileDialogVisible(true);
        QObject* exporting = dialogOf("exportingHost");
        ASSERT_TRUE(exporting);
        // Cleared before the time is shortened, so that the calls made when it runs out are all in
        // the record.
        clearCalls();
        exporting->setProperty("minimumMs", 10);
        QTest::qWait(40);
        settle();
        EXPECT_TRUE(calls().contains("setExportedMinTimerExpired(true)")) << answered;
        EXPECT_EQ(calls().contains("showExportResultDialog(true)"), answered) << calls().join(' ').toStdString();
        // The calls that would switch the dialogs are only recorded, so the flag is taken back by
        // hand; the next round then shows the dialog afresh.
        visualState->setIsExportingToFileDialogVisible(false);
        settle();
    }
    viewModel->setExportedNamesFilePath("/tmp/names.xlsx");
    // Both outcomes show the same path on a line of its own; only the sentence before it differs.
    for (const bool written : {true, false}) {
        viewModel->setExportedFileResult(written);
        visualState->setIsExportResultDialogVisible(true);
        QObject* result = dialogOf("exportResultHost");
        ASSERT_TRUE(result);
        EXPECT_EQ(text(result, "message"),
                  QString(written ? "Successfully exported file to: " : "Failed to export file to: ") +
                      "\n/tmp/names.xlsx.");
        clearCalls();
        QMetaObject::invokeMethod(find(result, "closeButton"), "clicked");
        EXPECT_TRUE(calls().contains("showExportResultDialog(false)"));
        visualState->setIsExportResultDialogVisible(false);
        settle();
    }
}

TEST_F(NameEditorView, ImportAsksAboutPendingNamesBeforeItsFileDialog) {
    QObject* chooser = find(editor, "importFileDialog");
    ASSERT_TRUE(chooser);
    // Any pending change makes the import ask first, so the file dialog must stay closed until the
    // question is answered.
    appModel->setResourcePendingChangesCount(2);
    settle();
    clearCalls();
    QMetaObject::invokeMethod(find(editor, "importItem"), "triggered");
    EXPECT_TRUE(calls().contains("showResourceImportPendingChangesWarningDialog(true)"));
    EXPECT_FALSE(chooser->property("visible").toBool());

    // Cancel has to come first: Discard opens the file dialog and nothing closes it again, so a
    // Cancel after it would find the dialog visible.
    for (const char* answer : {"cancelButton", "discardButton"}) {
        visualState->setIsResourceImportPendingChangesWarningDialogVisible(true);
        QObject* warning = dialogOf("importWarningHost");
        ASSERT_TRUE(warning);
        clearCalls();
        QMetaObject::invokeMethod(find(warning, answer), "clicked");
        settle();
        EXPECT_TRUE(calls().contains("showResourceImportPendingChangesWarningDialog(false)")) << answer;
        const bool discarded = QByteArray(answer) == "discardButton";
        // Both answers close the warning, but only Discard clears the pending names and goes on to
        // the file dialog.
        EXPECT_EQ(calls().contains("clearAllNameEditorChanges()"), discarded);
        EXPECT_EQ(chooser->property("visible").toBool(), discarded) << answer;
        visualState->setIsResourceImportPendingChangesWarningDialogVisible(false);
        settle();
    }
}

TEST_F(NameEditorView, TheDuplicatesDialogListsFlaggedRowsOfEveryTypeAndCopiesThem) {
    // The flagged row is CONF of role 1 while the editor shows role 0, so it can get into the
    // dialog only if the dialog ignores the active type.
    context.byId<NameModel>(rows_[2])->setAlpha4_isDuplicate(true);
    visualState->setIsDuplicatesDialogVisible(true);
    QObject* dialog = dialogOf("duplicatesHost");
    ASSERT_TRUE(dialog);
    settle();
    const auto* duplicates = qobject_cast<QAbstractItemModel*>(find(dialog, "duplicateSearchModel"));
    ASSERT_TRUE(duplicates);
    EXPECT_EQ(duplicates->rowCount(), 1);
    // The dialog's table has the same object name as the editor's, so the search starts at the
    // dialog to get the right one.
    QObject* duplicateTable = find(dialog, "nameTable");
    ASSERT_TRUE(duplicateTable);
    ASSERT_TRUE(cell(0, 3, duplicateTable));
    // The mark belongs to the one flagged name, the 4-character one in column 3; the cell beside
    // it has none.
    EXPECT_TRUE(find(cell(0, 3, duplicateTable), "duplicateMark")->property("visible").toBool());
    EXPECT_FALSE(find(cell(0, 4, duplicateTable), "duplicateMark")->property("visible").toBool());
    EXPECT_FALSE(find(cell(0, 3), "duplicateMark")->property("visible").toBool()) << "only in duplicate mode";
    // Rows of every type: no one type's name over the type and number.
    EXPECT_EQ(find(duplicateTable->parent(), "groupTitle_0")->property("title").toString(), "");
    EXPECT_EQ(find(editor, "groupTitle_0")->property("title").toString(), "P-P");

    clearCalls();
    QMetaObject::invokeMethod(find(dialog, "copyListButton"), "clicked");
    const QString copied = lastCall("copyNames(");
    EXPECT_TRUE(copied.contains(id(2) + "=1")) << copied.toStdString();
    EXPECT_FALSE(copied.contains("=13")) << "no scroll columns in duplicate mode";
    QMetaObject::invokeMethod(find(dialog, "closeButton"), "clicked");
    EXPECT_TRUE(calls().contains("showDuplicatesDialog(false)"));
}

// Alt+M is tried from the search field and from a table cell, and both must give the same two
// calls.
TEST_F(NameEditorView, EditorKeysFindAndMaximize) {
    QJSValue dock = recorder("dock");
    // The dock starts out docked, so maximizing has to float it first; the order of the two calls
    // is part of the check.
    dock.property("values").setProperty("isFloating", false);
    editor->setProperty("dockWidget", QVariant::fromValue(dock));
    clickCell(0, 3);
    keyWith(Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(find(editor, "nameSearchField")->property("activeFocus").toBool());
    // From the search field too, which would otherwise take it as text.
    clearCalls();
    keyWith(Qt::Key_M, Qt::AltModifier);
    EXPECT_EQ(calls(), QStringList({"setFloating(true)", "toggleMaximized()"}));
    clickCell(0, 3);
    clearCalls();
    keyWith(Qt::Key_M, Qt::AltModifier);
    EXPECT_EQ(calls(), QStringList({"setFloating(true)", "toggleMaximized()"}));
}

// While the dock floats a dialog sits on the editor's centre, at least 32 px
// inside its top and left edges; docked, it keeps the window's centre.
TEST_F(NameEditorView, DialogsOfAFloatingEditorAreCentredOnIt) {
    QJSValue dock = recorder("dock");
    editor->setProperty("dockWidget", QVariant::fromValue(dock));
    editor->setProperty("x", 40);
    editor->setProperty("y", 20);
    editor->setProperty("width", 600);
    struct Case {
        bool floating;
        int editorHeight;
    };
    // The dock state and height are set before the dialog is shown, and it is hidden after each
    // round, so every round places it anew. A dialog of 300 by 180 px would sit at x = 40 + 150 =
    // 190. At editor height 400 its y would be 20 + 110 = 130; at 200 the centred offset is only
    // 10, so the minimum of 32 applies and y is 52.
    for (const Case& step : {Case{true, 400}, Case{true, 200}, Case{false, 400}}) {
        dock.property("values").setProperty("isFloating", step.floating);
        editor->setProperty("height", step.editorHeight);
        visualState->setIsDuplicatesLoadingDialogVisible(true);
        QObject* dialog = dialogOf("duplicatesLoadingHost");
        ASSERT_TRUE(dialog);
        const double width = dialog->property("width").toDouble();
        const double height = dialog->property("height").toDouble();
        const QPointF at(dialog->property("x").toDouble(), dialog->property("y").toDouble());
        if (step.floating) {
            EXPECT_EQ(at, QPointF(40 + (600 - width) / 2, 20 + std::max(32.0, (step.editorHeight - height) / 2)))
                << step.editorHeight;
        } else {
            // Docked, the editor's own position and size play no part.
            EXPECT_EQ(at, QPointF((window->width() - width) / 2, (window->height() - height) / 2));
        }
        visualState->setIsDuplicatesLoadingDialogVisible(false);
        settle();
    }
}

// Tab walks the search bar, the type buttons left to right, the toolbar and
// then the table; Shift+Tab from the table's start goes back to the toolbar.
TEST_F(NameEditorView, TabGoesThroughTheHeaderTheToolbarAndThenTheTable) {
    // Climbs from the focused item through its parents to the first name it knows, since the focus
    // may sit on an inner item. The parts are numbered in the order Tab should meet them; -1 means
    // the focus has left the editor's known parts.
    const auto focusedPart = [this]() -> std::pair<int, QString> {
        for (QQuickItem* item = window->activeFocusItem(); item; item = item->parentItem()) {
            const QString name = item->objectName();
            if (name == "nameSearchField" || name.startsWith("searchOption_")) return {0, name};
            if (name.startsWith("typeButton_")) return {1, name};
            if (name == "clearButton" || name == "sendButton") return {2, name};
            if (name == "nameEditorToolBar") return {3, name};
            if (name == "nameTable") return {4, name};
        }
        return {-1, QStringLiteral("<outside>")};
    };
    // With a selection the toolbar's Copy, Paste and Reset are stops too.
    clickCell(0, 3);
    QMetaObject::invokeMethod(find(editor, "nameSearchField"), "forceActiveFocus");
    settle();
    ASSERT_EQ(focusedPart().second, "nameSearchField");
    QStringList typeButtons;
    QStringList toolbarStops;
    int part = 0;
    // The limit of 40 ends the loop if the focus never reaches the table; the check after it then
    // fails.
    for (int step = 0; step < 40 && focusedPart().first != 4; ++step) {
        key(Qt::Key_Tab);
        const auto [next, name] = focusedPart();
        // The part may stay the same or go up, but not back, which also rejects -1.
        ASSERT_GE(next, part) << name.toStdString() << " after part " << part;
        part = next;
        if (next == 1) typeButtons << name.mid(QStringLiteral("typeButton_").size());
        if (next == 3) toolbarStops << window->activeFocusItem()->objectName();
    }
    EXPECT_EQ(focusedPart().first, 4);
    EXPECT_EQ(typeButtons, QStringList({"P-P", "PL", "IFB", "IFB SL", "SL", "RY", "ISO", "UR", "AGRP"}));
    for (const char* button : {"copyButton", "pasteButton", "resetButton"})
        EXPECT_TRUE(toolbarStops.contains(button)) << button << " not among " << toolbarStops.join(", ").toStdString();
    // Shift+Tab is sent as Backtab with Shift held, the form in which Qt delivers it.
    keyWith(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(focusedPart().first, 3) << focusedPart().second.toStdString();
}

// Return presses a focused button as Space does, once either way.
TEST_F(NameEditorView, ReturnAndSpacePressAFocusedButtonAlike) {
    // Send is disabled while nothing is pending, so a count is needed before it can be pressed at
    // all.
    appModel->setResourcePendingChangesCount(2);
    settle();
    struct Case {
        const char* button;
        const char* call;
    };
    for (const Case& press :
         {Case{"sendButton", "applyNameEditorChanges()"}, Case{"clearButton", "clearAllNameEditorChanges()"},
          Case{"duplicatesButton", "globalDuplicateAlphaRequest()"}}) {
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
            SCOPED_TRACE(std::string(press.button) + " " + std::to_string(key));
            // The focus is set again for each key, so no round depends on where the last press
            // left it.
            QMetaObject::invokeMethod(find(editor, press.button), "forceActiveFocus");
            settle();
            clearCalls();
            // Enter is the key on the number pad, so it carries the keypad modifier as a real
            // press would; Return is the main key.
            keyWith(key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
            // Exactly one call: a button that answered both the key press and its release would
            // show up here as two.
            EXPECT_EQ(calls().filter(press.call).size(), 1) << calls().join(' ').toStdString();
        }
    }
}

// The table is one Tab stop walked by the arrows; a screen reader hears the
// cell the keyboard is on, by its column and text with its row, as the focus
// (the events themselves are heard through the real stack in the screen
// reader walk).
TEST_F(NameEditorView, TheTableIsOneTabStopAndAReaderHearsItsCurrentCell) {
    // Brings the check boxes into the cells, which are the items that could otherwise become extra
    // Tab stops inside the table.
    viewModel->setAreScrollEnablesShown(true);
    settle();
    // The focus may be on a cell or something inside it, so the parents are searched for the
    // table.
    const auto inTable = [this] {
        for (QQuickItem* item = window->activeFocusItem(); item; item = item->parentItem())
            if (item->objectName() == "nameTable") return true;
        return false;
    };
    clickCell(0, 3);
    ASSERT_TRUE(inTable());
    keyWith(Qt::Key_Down, Qt::NoModifier);
    EXPECT_EQ(announcedFocusItem(), cell(1, 3));
    const QAccessibleInterface* current = QAccessible::queryAccessibleInterface(cell(1, 3));
    const QAccessibleInterface* names = QAccessible::queryAccessibleInterface(table());
    ASSERT_TRUE(current && names);
    // The name is made up of the column's group, its title and the cell's text; the description
    // gives the row by type and number.
    EXPECT_EQ(current->text(QAccessible::Name), "Names 4: BETA");
    EXPECT_EQ(current->text(QAccessible::Description), "P-P 2");
    EXPECT_TRUE(current->state().focused);
    EXPECT_FALSE(names->state().focused) << "the cell holds the focus in the table's place";

    // The scroll enables' boxes are toggled by Space on their cells, not Tab stops of their own.
    keyWith(Qt::Key_Tab, Qt::NoModifier);
    EXPECT_FALSE(inTable()) << "one Tab leaves the table";
    // Outside the table no cell is announced, and the interface held from before must report the
    // loss of focus as well.
    EXPECT_EQ(announcedFocusItem(), nullptr);
    EXPECT_FALSE(current->state().focused);
    keyWith(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_TRUE(inTable());
    // The current cell outlives the loss of focus, so coming back does not start again at the
    // first cell.
    EXPECT_EQ(announcedFocusItem(), cell(1, 3)) << "back in the table, on the same cell";
    keyWith(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_FALSE(inTable()) << "one Shift+Tab leaves it the other way";
}

} // namespace
} // namespace tavro_desktopclient::testing
