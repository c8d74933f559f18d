// The program's dock views: titles, focus, buttons, tabs, separators and
// what they report as changes of the arrangement.
#include "desktop/qml/tests/views_fixture.h"

#include "desktop/docking/dock_bars.h"
#include "desktop/docking/dock_group.h"
#include "desktop/docking/dock_layout_saver.h"
#include "desktop/docking/docking_area.h"
#include "desktop/docking/floating_window.h"

#include <QTest>

namespace tavro_desktopclient::testing {
namespace {

using ardo::docking::DockingArea;
using ardo::docking::DockWidget;

// A fatal assertion in SetUp keeps the test body from running, so the tests use area_ without
// checking it again.
class DockViewsTest : public QmlFixture {
protected:
    void SetUp() override {
        QmlFixture::SetUp();
        load("views_scene.qml");
        area_ = window_->findChild<DockingArea*>("area");
        ASSERT_NE(area_, nullptr);
    }
    // Looks the bar up anew from the dock's present placeholder, so call it again after the dock
    // has moved. It returns null when the view holds no title bar, as value(0) of an empty list of
    // pointers does.
    QQuickItem* titleBarOf(const QString& name) const {
        const QList<QQuickItem*> bars = itemsOf(dock(name)->placeholder()->viewItem(), "CustomTitleBar");
        return bars.value(0);
    }
    // Takes a view item instead of a dock name, so it can search a docked group as well as a
    // floating window's content.
    QQuickItem* tabBarOf(QQuickItem* groupView) const { return itemsOf(groupView, "CustomTabBar").value(0); }

    DockingArea* area_ = nullptr;
};

TEST_F(DockViewsTest, TitlesSplitAtTheLastSemicolonAndShowFocusByWidgetId) {
    struct Row {
        const char* dock;
        const char* shown;
        int widgetId;
    };
    // The title expected for Port still holds a semicolon, so a split at the first one would fail
    // here. Plain stands for a dock without an id, reported as -1.
    for (const Row& row : {Row{"Port", "Studio;A", 7}, Row{"Properties", "Properties", 1}, Row{"Plain", "Plain", -1}}) {
        SCOPED_TRACE(row.dock);
        QQuickItem* bar = titleBarOf(row.dock);
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->property("finalTitleString").toString(), row.shown);
        EXPECT_EQ(bar->property("widgetId").toInt(), row.widgetId);
    }
    // 7 is the widget id of Port and 1 that of Properties, so just the first may light up.
    EntityState::instance().set("activeFocusWidgetId", 7);
    EXPECT_TRUE(titleBarOf("Port")->property("focused").toBool());
    EXPECT_FALSE(titleBarOf("Properties")->property("focused").toBool());
    // A dock without an id never shows focus, not even for id -1.
    EntityState::instance().set("activeFocusWidgetId", -1);
    EXPECT_FALSE(titleBarOf("Plain")->property("focused").toBool());
}

TEST_F(DockViewsTest, PropertyEditorHasNoMaximiseButtonAndButtonsMarkTheWorkspaceChanged) {
    // An item under a hidden parent also reports itself invisible, so the Port check that follows
    // guards against a scene in which no title bar shows at all.
    EXPECT_FALSE(child(titleBarOf("Properties"), "middleButton")->isVisible());
    EXPECT_TRUE(child(titleBarOf("Port"), "middleButton")->isVisible());

    // Maximise from docked: float first, then maximise.
    QMetaObject::invokeMethod(child(titleBarOf("Port"), "middleButton"), "clicked");
    // Fatal, because the next line goes through the floating window.
    ASSERT_TRUE(dock("Port")->isFloating());
    EXPECT_TRUE(dock("Port")->floatingWindow()->isMaximized());
    EXPECT_TRUE(workspaceCalls_.contains("setWorkspaceChanged(true)"));

    // Minimise: restore the floating size, then dock.
    QQuickItem* floatingBar =
        itemsOf(dock("Port")->floatingWindow()->window()->contentItem(), "CustomTitleBar").value(0);
    ASSERT_NE(floatingBar, nullptr);
    EXPECT_TRUE(floatingBar->property("maximized").toBool());
    // Invoking clicked by name runs its handlers without a mouse event, so the button's place on
    // screen does not matter. One click has to lead from maximised straight back to docked.
    QMetaObject::invokeMethod(child(floatingBar, "leftButton"), "clicked");
    settle();
    EXPECT_TRUE(dock("Port")->isDocked());
}

TEST_F(DockViewsTest, AddTabButtonOnlyInTheMainWindow) {
    dock("Port")->addDockWidgetAsTab(dock("Plain"));
    QQuickItem* tabs = tabBarOf(dock("Port")->placeholder()->viewItem());
    ASSERT_NE(tabs, nullptr);
    ASSERT_TRUE(tabs->isVisible());
    ASSERT_NE(child(tabs, "addButton"), nullptr);
    EXPECT_TRUE(child(tabs, "addButton")->isVisible());
    // Short titles give tabs of 130.
    ASSERT_NE(child(tabs, "tab0"), nullptr);
    EXPECT_EQ(child(tabs, "tab0")->width(), 130);

    // Cleared so that the exact comparison below covers the adding alone: one mark and no other
    // call.
    workspaceCalls_.clear();
    QMetaObject::invokeMethod(tabs, "addNewKPEditorAsTab");
    ASSERT_NE(dock("Keypanel Editor 101"), nullptr);
    EXPECT_EQ(dock("Keypanel Editor 101")->placeholder(), dock("Port")->placeholder());
    EXPECT_EQ(workspaceCalls_, QStringList{"setWorkspaceChanged(true)"});

    // Floated by the group's title bar, so that the floating window has a tab bar to look at. Its
    // add button must exist there but stay hidden.
    dock("Port")->placeholder()->titleBar()->makeFloating();
    ASSERT_TRUE(dock("Port")->isFloating());
    QQuickItem* floatingTabs = tabBarOf(dock("Port")->floatingWindow()->window()->contentItem());
    ASSERT_NE(floatingTabs, nullptr);
    EXPECT_FALSE(child(floatingTabs, "addButton")->isVisible());
}

// By keys: the "+" after the tabs is a Tab stop of its own, with its mark,
// pressed by Space; the editor it adds comes to the front with the keyboard.
// Delete on the focused tab closes it as its close button does.
TEST_F(DockViewsTest, TheAddButtonIsATabStopAndDeleteClosesTheFocusedTab) {
    dock("Port")->addDockWidgetAsTab(dock("Plain"));
    QQuickItem* tabs = tabBarOf(dock("Port")->placeholder()->viewItem());
    ASSERT_NE(tabs, nullptr);
    // Items get active focus through a window that has focus itself, so the window is activated
    // before any focus is checked.
    window_->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    // Starting from the tabs' own stop, a single Tab must land on the add button, with no other
    // stop between them.
    child(tabs, "tabStop")->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(window_.get(), Qt::Key_Tab);
    QQuickItem* add = child(tabs, "addButton");
    ASSERT_NE(add, nullptr);
    EXPECT_TRUE(add->hasActiveFocus());
    EXPECT_TRUE(child(add, "focusMark")->isVisible());
    QTest::keyClick(window_.get(), Qt::Key_Space);
    settle();
    ardo::docking::DockWidget* added = dock("Keypanel Editor 101");
    ASSERT_NE(added, nullptr);
    EXPECT_TRUE(added->isInFront());
    ASSERT_NE(window_->activeFocusItem(), nullptr);
    // isAncestorOf is false for the item itself, so focus on the dock and focus on something
    // inside it need separate checks.
    EXPECT_TRUE(added->isAncestorOf(window_->activeFocusItem()) || window_->activeFocusItem() == added);

    // The added editor is still the current tab, so Delete must close it and leave the other two
    // open. The pointer is used after the close, so this relies on a closed dock not being deleted
    // at once.
    child(tabs, "tabStop")->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(window_.get(), Qt::Key_Delete);
    settle();
    EXPECT_FALSE(added->isOpen());
    EXPECT_TRUE(dock("Port")->isOpen());
    EXPECT_TRUE(dock("Plain")->isOpen());
}

// Tabs wider than their bar: the current one, made so by the arrows or by
// a dock brought to the front, is scrolled into sight, at either end.
TEST_F(DockViewsTest, TheCurrentTabIsScrolledIntoSight) {
    dock("Port")->addDockWidgetAsTab(dock("Plain"));
    QQuickItem* tabs = tabBarOf(dock("Port")->placeholder()->viewItem());
    ASSERT_NE(tabs, nullptr);
    while (!child(tabs, "tab7")) QMetaObject::invokeMethod(tabs, "addNewKPEditorAsTab");
    const auto current = [&] { return dock("Port")->placeholder()->currentIndex(); };
    // Maps the tab into the bar's coordinates, so scrolling counts, and wants both edges inside.
    // In a bar 300 wide, a tab of 130 at 260 ends at 390 and is not in sight.
    const auto inSight = [tabs](int index) {
        const QQuickItem* tab = child(tabs, ("tab" + std::to_string(index)).c_str());
        const QRectF at = tab->mapRectToItem(tabs, QRectF(0, 0, tab->width(), tab->height()));
        return at.left() >= 0 && at.right() <= tabs->width();
    };
    settle();
    // If all the tabs fitted, the checks below would pass without any scrolling.
    ASSERT_GT(child(tabs, "tab7")->x() + child(tabs, "tab7")->width(), tabs->width()) << "the tabs fit their bar";
    // Each added editor becomes the current tab, so the last one added is current and the bar must
    // have scrolled to its far end.
    ASSERT_EQ(current(), 7);
    EXPECT_TRUE(inSight(7));
    window_->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    child(tabs, "tabStop")->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(window_.get(), Qt::Key_Home);
    settle();
    ASSERT_EQ(current(), 0);
    EXPECT_TRUE(inSight(0));
    // Port and Plain hold tabs 0 and 1 and the editors follow from 101 at tab 2, which puts 105 at
    // tab 6. This time the dock is brought forward directly, not by a key on the tab bar.
    dock("Keypanel Editor 105")->takeFocus();
    settle();
    ASSERT_EQ(current(), 6);
    EXPECT_TRUE(inSight(6));
    // The "+" after them, reached by Tab.
    child(tabs, "tabStop")->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(window_.get(), Qt::Key_Tab);
    QQuickItem* add = child(tabs, "addButton");
    ASSERT_TRUE(add->hasActiveFocus());
    EXPECT_LE(add->mapRectToItem(tabs, QRectF(0, 0, add->width(), add->height())).right(), tabs->width());
}

TEST_F(DockViewsTest, TabNavigationWrapsAndFindsTheFocusedTab) {
    dock("Port")->addDockWidgetAsTab(dock("Plain"));
    QQuickItem* tabs = tabBarOf(dock("Port")->placeholder()->viewItem());
    ASSERT_NE(tabs, nullptr);
    const auto current = [&] { return dock("Port")->placeholder()->currentIndex(); };
    // Calls a QML function by name. Untyped QML functions take and return QVariant, so the
    // argument and result must be passed as such for the call to match. A default QVariant is
    // invalid and here means "no argument".
    const auto call = [&](const char* function, const QVariant& argument = {}) {
        QVariant result;
        if (argument.isValid()) {
            QMetaObject::invokeMethod(tabs, function, Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, argument));
        } else {
            QMetaObject::invokeMethod(tabs, function, Q_RETURN_ARG(QVariant, result));
        }
        return result;
    };
    // Plain was added last and is current, so the next step forward has to wrap round to 0.
    ASSERT_EQ(current(), 1);
    call("focusNextTab");
    EXPECT_EQ(current(), 0); // past the last tab
    call("focusNextTab");
    EXPECT_EQ(current(), 1);
    // Called while tab 1 is current, so that falling back to 0 is a visible change.
    call("focusTabIndex", 5);
    EXPECT_EQ(current(), 0); // no such tab
    call("focusTabIndex", 1);
    EXPECT_EQ(current(), 1);

    EntityState::instance().set("activeFocusWidgetId", 7); // the port's tab
    // Tab 1 is current before this call, so the switch to Port at 0 has to happen for the next
    // check to hold.
    EXPECT_TRUE(call("switchToFocusedTab").toBool());
    EXPECT_EQ(current(), 0);
    EXPECT_TRUE(tabs->property("focused").toBool());
    // No tab of this group has the id 42: the call reports false and leaves the current tab alone.
    EntityState::instance().set("activeFocusWidgetId", 42);
    EXPECT_FALSE(call("switchToFocusedTab").toBool());
    EXPECT_EQ(current(), 0);
    EXPECT_FALSE(tabs->property("focused").toBool());
}

TEST_F(DockViewsTest, SeparatorMarksChangesOnMovesOnly) {
    QQuickItem* separator = nullptr;
    // Picks a separator that is dragged sideways; if several match, the last one is kept.
    for (auto* controller : area_->separators()) {
        if (!controller->isVertical()) separator = controller->viewItem();
    }
    ASSERT_NE(separator, nullptr);
    // QTest wants window coordinates, which are those of the scene.
    const QPoint middle = separator->mapToScene({separator->width() / 2, separator->height() / 2}).toPoint();
    workspaceCalls_.clear();
    // A press and release on one spot is a click, not a move, and must not mark the workspace.
    QTest::mousePress(window_.get(), Qt::LeftButton, {}, middle);
    QTest::mouseRelease(window_.get(), Qt::LeftButton, {}, middle);
    EXPECT_TRUE(workspaceCalls_.isEmpty());

    const qreal before = area_->groupGeometry(dock("Port")).width();
    QTest::mousePress(window_.get(), Qt::LeftButton, {}, middle);
    QTest::mouseMove(window_.get(), middle + QPoint(-60, 0));
    QTest::mouseRelease(window_.get(), Qt::LeftButton, {}, middle + QPoint(-60, 0));
    // value(0) yields an empty string if nothing was recorded, so a missing mark fails the check
    // without reading past the list. Further marks from the same drag are allowed.
    EXPECT_EQ(workspaceCalls_.value(0), "setWorkspaceChanged(true)");
    // Dragging left narrows Port. Just the direction is checked, not a loss of exactly 60.
    EXPECT_LT(area_->groupGeometry(dock("Port")).width(), before);
}

TEST_F(DockViewsTest, RestoringMovesFloatingWindowsWithoutMarksOutsideTheRestore) {
    dock("Plain")->setFloating(true);
    dock("Plain")->floatingWindow()->window()->setGeometry(200, 200, 300, 200);
    settle();
    const QByteArray saved = ardo::docking::DockLayoutSaver().serializeLayout();
    // Docked again after saving, so that the restore really has to float the dock; otherwise the
    // floating check below would prove nothing.
    dock("Plain")->setFloating(false);
    settle();
    // Reset after the floating and docking done by hand, so that the count covers the restore and
    // the settling after it.
    workspaceActions_.marksOutsideRestore = 0;
    ASSERT_TRUE(ardo::docking::DockLayoutSaver().restoreLayout(saved));
    settle();
    ASSERT_TRUE(dock("Plain")->isFloating());
    EXPECT_TRUE(workspaceCalls_.contains("setWorkspaceChanged(true)"));
    EXPECT_EQ(workspaceActions_.marksOutsideRestore, 0);
}

} // namespace
} // namespace tavro_desktopclient::testing
