// Docking, tabbing, floating, closing and reopening in a small real scene.
#include "desktop/docking/tests/docking_fixture.h"

#include "desktop/docking/dock_bars.h"
#include "desktop/docking/dock_group.h"

#include <QTest>

#include <memory>
#include <string>

namespace ardo::docking {
namespace {

using SceneTest = DockingSceneTest;

TEST_F(SceneTest, DocksLeftAndRightWithTheirSharesAndKeepsHiddenDocksInPlace) {
    EXPECT_NEAR(place("Left").width(), (1000 - DockingArea::separatorThickness) * 0.3, 1);
    EXPECT_NEAR(place("Right").width(), (1000 - DockingArea::separatorThickness) * 0.7, 1);
    EXPECT_TRUE(place("Hidden").isEmpty());
    EXPECT_FALSE(dock("Hidden")->isOpen());
    EXPECT_EQ(area_->separators().size(), 1);

    // Opened, the hidden dock comes between its neighbours with its share.
    dock("Hidden")->open();
    EXPECT_TRUE(dock("Hidden")->isDocked());
    EXPECT_GT(place("Hidden").left(), place("Left").right());
    EXPECT_LT(place("Hidden").right(), place("Right").left());
    EXPECT_NEAR(place("Hidden").width(), (1000 - 2 * DockingArea::separatorThickness) * 0.3, 1);
    EXPECT_EQ(area_->separators().size(), 2);
}

TEST_F(SceneTest, TabsFloatAndFloatBackToTheRememberedPlace) {
    dock("Right")->addDockWidgetAsTab(dock("Tabbed"));
    EXPECT_EQ(place("Tabbed"), place("Right"));
    EXPECT_TRUE(dock("Tabbed")->isCurrentTab());
    EXPECT_FALSE(dock("Right")->isCurrentTab());
    DockGroup* group = dock("Right")->placeholder();
    EXPECT_EQ(group->tabBar()->count(), 2);
    EXPECT_TRUE(group->tabBar()->shown());
    group->tabBar()->setCurrentIndex(0);
    EXPECT_TRUE(dock("Right")->isCurrentTab());

    dock("Tabbed")->setFloating(true);
    ASSERT_TRUE(dock("Tabbed")->isFloating());
    FloatingWindow* floating = dock("Tabbed")->floatingWindow();
    ASSERT_NE(floating, nullptr);
    EXPECT_TRUE(floating->window()->isVisible());
    // A window of its own with a plain one's buttons, kept in front of the main window.
    EXPECT_EQ(floating->window()->flags() & Qt::WindowType_Mask, Qt::Dialog);
    EXPECT_TRUE(floating->window()->flags().testFlag(Qt::WindowMinMaxButtonsHint));
    EXPECT_EQ(floating->window()->transientParent(), window_.get());
    EXPECT_EQ(group->tabBar()->count(), 1);
    EXPECT_TRUE(floating->titleBar()->isFloating());

    floating->titleBar()->floatButtonClicked();
    settle();
    EXPECT_TRUE(dock("Tabbed")->isDocked());
    EXPECT_EQ(dock("Tabbed")->placeholder(), group);
    EXPECT_EQ(group->tabBar()->count(), 2);
    EXPECT_TRUE(DockRegistry::instance().floatingWindows().isEmpty());
}

TEST_F(SceneTest, ClosingGivesTheSpaceAwayAndReopeningFloatsWhatFloated) {
    dock("Left")->close();
    EXPECT_FALSE(dock("Left")->isOpen());
    EXPECT_NEAR(place("Right").width(), 1000, 1);

    dock("Right")->setCloseAllowed(false);
    dock("Right")->close();
    EXPECT_TRUE(dock("Right")->isOpen());
    dock("Right")->forceClose();
    EXPECT_FALSE(dock("Right")->isOpen());

    dock("Floaty")->setFloating(true);
    dock("Floaty")->close();
    settle();
    EXPECT_TRUE(DockRegistry::instance().floatingWindows().isEmpty());
    dock("Floaty")->open();
    EXPECT_TRUE(dock("Floaty")->isFloating());

    dock("Left")->show();
    EXPECT_TRUE(dock("Left")->isDocked());
    EXPECT_NEAR(place("Left").width(), 1000, 1);
}

TEST_F(SceneTest, MaximisingFromTheGroupTitleBarFloatsFirst) {
    TitleBarController* bar = dock("Right")->placeholder()->titleBar();
    EXPECT_EQ(bar->title(), "Right;1");
    bar->makeFloating();
    bar->toggleMaximized();
    ASSERT_TRUE(dock("Right")->isFloating());
    EXPECT_TRUE(dock("Right")->floatingWindow()->isMaximized());
    dock("Right")->floatingWindow()->titleBar()->maximizeButtonClicked();
    EXPECT_FALSE(dock("Right")->floatingWindow()->isMaximized());

    // The same from the dock itself (a keyboard shortcut of its guest).
    dock("Left")->toggleMaximized();
    ASSERT_TRUE(dock("Left")->isFloating());
    EXPECT_TRUE(dock("Left")->floatingWindow()->isMaximized());
}

// A floating window is titled after its dock and the main window, and is
// never smaller than its guest asks for, whatever size it first had.
TEST_F(SceneTest, FloatingWindowCarriesItsDocksTitleAndMinimumSize) {
    dock("Wide")->open();
    settle();
    ASSERT_TRUE(dock("Wide")->isFloating());
    QQuickWindow* floating = dock("Wide")->floatingWindow()->window();
    EXPECT_EQ(floating->title(), "Wide;5 - Docking scene");
    const QQuickItem* guest = dock("Wide")->guest();
    EXPECT_GE(guest->width(), 560);
    EXPECT_GE(guest->height(), 400);
    EXPECT_GT(floating->minimumWidth(), 560);
    EXPECT_GT(floating->minimumHeight(), 400);
    // It opens at the height its guest prefers, yet keeps only its least.
    EXPECT_GE(floating->height(), 520);
    EXPECT_LT(floating->minimumHeight(), 520);

    window_->setTitle("Renamed");
    EXPECT_EQ(floating->title(), "Wide;5 - Renamed");
    dock("Wide")->setTitle("Wider;5");
    EXPECT_EQ(floating->title(), "Wider;5 - Renamed");
}

TEST_F(SceneTest, DockMadeAtRunTimeRegistersItselfAndDocks) {
    QVariant made;
    ASSERT_TRUE(QMetaObject::invokeMethod(window_.get(), "makeDock", Q_RETURN_ARG(QVariant, made),
                                          Q_ARG(QVariant, QString("Runtime 7"))));
    auto* runtime = qobject_cast<DockWidget*>(made.value<QObject*>());
    ASSERT_NE(runtime, nullptr);
    EXPECT_EQ(dock("Runtime 7"), runtime);
    EXPECT_EQ(runtime->title(), "Runtime 7;7");

    area_->addDockWidget(runtime, DockingArea::Bottom, nullptr, 0.25);
    EXPECT_NEAR(place("Runtime 7").height(), (600 - DockingArea::separatorThickness) * 0.25, 1);
    EXPECT_NEAR(place("Runtime 7").width(), 1000, 1);

    delete runtime;
    EXPECT_EQ(dock("Runtime 7"), nullptr);
    EXPECT_NEAR(place("Left").height(), 600, 1);
}

TEST_F(SceneTest, SeparatorMovesWithinTheGuestsMinimumAndMarksNothingElse) {
    SeparatorController* separator = area_->separators().value(0);
    ASSERT_NE(separator, nullptr);
    EXPECT_FALSE(separator->isVertical());
    separator->onMousePressed();
    separator->onMouseMoved(area_->mapToScene({500, 10}));
    EXPECT_NEAR(place("Left").width(), 500, 1);
    separator->onMouseMoved(area_->mapToScene({10, 10}));
    EXPECT_NEAR(place("Left").width(), 100, 1); // the guest asks for 100 at least
    separator->onMouseReleased();
    separator->onMouseDoubleClicked();
    EXPECT_NEAR(place("Left").width(), place("Right").width(), 1);
}

// The window around the area keeps at least this: what the open docks'
// guests ask for, and the separators between them.
TEST_F(SceneTest, OpenDocksKeepTheirMinimumAndTheAreaCountsItWithTheSeparators) {
    EXPECT_EQ(area_->minimumSize(), QSizeF(100 + DockingArea::separatorThickness, 0));
    // Narrower than its share allows, a dock keeps its minimum; the others give way.
    window_->resize(150, 600);
    settle();
    EXPECT_NEAR(place("Left").width(), 100, 1);
    EXPECT_NEAR(place("Right").width(), 150 - 100 - DockingArea::separatorThickness, 1);
    dock("Hidden")->show();
    EXPECT_EQ(area_->minimumSize(), QSizeF(100 + 2 * DockingArea::separatorThickness, 0));
    dock("Left")->close();
    EXPECT_EQ(area_->minimumSize(), QSizeF(DockingArea::separatorThickness, 0));
}

// With less room than the open docks' minimums need side by side, the
// neighbours that give back the most room tab together, the dock just opened
// in front, until they fit; separators still keep to the minimums. Where no
// two docks are left side by side, the area asks for more than the room.
TEST_F(SceneTest, DocksThatDoNotFitTheRoomTabTogetherWithTheirNeighbour) {
    dock("Right")->guest()->setProperty(DockWidget::minimumSizeProperty, QSize(300, -1));
    dock("Hidden")->guest()->setProperty(DockWidget::minimumSizeProperty, QSize(200, -1));
    const qreal separator = DockingArea::separatorThickness;
    area_->setRoom(QSizeF(620, 600));
    dock("Hidden")->show();
    EXPECT_EQ(area_->minimumSize().width(), 100 + 200 + 300 + 2 * separator) << "fits: side by side";
    EXPECT_NE(dock("Hidden")->showingGroup(), dock("Right")->showingGroup());

    // The area fills the room it is given, as a scrolling view's content does.
    window_->resize(500, 600);
    settle();
    area_->setRoom(QSizeF(500, 600));
    EXPECT_EQ(dock("Hidden")->showingGroup(), dock("Right")->showingGroup()) << "the larger gain: 200";
    EXPECT_TRUE(dock("Hidden")->isCurrentTab());
    EXPECT_TRUE(dock("Left")->isCurrentTab());
    EXPECT_EQ(area_->minimumSize().width(), 100 + 300 + separator);
    EXPECT_EQ(area_->separators().size(), 1);
    EXPECT_EQ(place("Hidden"), place("Right"));
    EXPECT_LE(place("Right").right(), 500 + 1);
    SeparatorController* const between = area_->separators().value(0);
    ASSERT_NE(between, nullptr);
    between->onMousePressed();
    between->onMouseMoved(area_->mapToScene({480, 10}));
    EXPECT_NEAR(place("Right").width(), 300, 1);
    between->onMouseMoved(area_->mapToScene({150, 10}));
    EXPECT_NEAR(place("Left").width(), 150, 1);
    between->onMouseReleased();

    area_->setRoom(QSizeF(200, 600));
    EXPECT_EQ(dock("Left")->showingGroup(), dock("Right")->showingGroup());
    EXPECT_EQ(area_->minimumSize().width(), 300) << "one group left: more than the room, it scrolls";
    EXPECT_TRUE(area_->separators().isEmpty());
}

// A dock beside a stack of docks that does not fit beside it joins the
// stack's nearest dock; the stack's other dock stays where it was.
TEST_F(SceneTest, ADockBesideAStackTabsWithTheStacksNearestDock) {
    QVariant made;
    ASSERT_TRUE(QMetaObject::invokeMethod(window_.get(), "makeDock", Q_RETURN_ARG(QVariant, made),
                                          Q_ARG(QVariant, QString("Below 8"))));
    auto* below = qobject_cast<DockWidget*>(made.value<QObject*>());
    ASSERT_NE(below, nullptr);
    area_->addDockWidget(below, DockingArea::Bottom, dock("Right"));
    dock("Right")->guest()->setProperty(DockWidget::minimumSizeProperty, QSize(300, -1));
    below->guest()->setProperty(DockWidget::minimumSizeProperty, QSize(200, -1));
    window_->resize(350, 600);
    settle();
    area_->setRoom(QSizeF(350, 600));
    EXPECT_EQ(dock("Left")->showingGroup(), dock("Right")->showingGroup());
    EXPECT_NE(below->showingGroup(), dock("Right")->showingGroup());
    EXPECT_TRUE(below->isDocked());
    EXPECT_EQ(area_->minimumSize().width(), 300);
    delete below;
}

// The arrangement as a layout saves it, one line.
std::string arranged(const LayoutNode& node) {
    const QString share = QString::number(node.share, 'f', 3);
    if (node.kind == LayoutNode::Kind::Group)
        return QStringLiteral("[%1 @%2 %3]")
            .arg(node.dockWidgets.join(','))
            .arg(node.currentIndex)
            .arg(share)
            .toStdString();
    std::string children;
    for (const LayoutNode& child : node.children) children += " " + arranged(child);
    return (node.orientation == Qt::Horizontal ? "(across " : "(down ") + share.toStdString() + children + ")";
}

// Where docks land follows the room alone, not the rooms before it: a dock
// opened, one made and one added as another's tab while the window is still
// small (a window manager that maximises it late) are tabbed in only as long
// as the room lacks, and once the room is there everything lies as if it had
// been there from the start. A layout saved meanwhile holds the arrangement,
// not the tabs.
TEST_F(SceneTest, DocksOpenedWhileTheRoomIsSmallLieAsIfItHadBeenLargeOnceItIs) {
    dock("Right")->guest()->setProperty(DockWidget::minimumSizeProperty, QSize(300, -1));
    dock("Hidden")->guest()->setProperty(DockWidget::minimumSizeProperty, QSize(200, -1));
    const auto setRoom = [&](int width) {
        window_->resize(width, 600);
        settle();
        area_->setRoom(QSizeF(width, 600));
    };
    // As the shell makes editors at run time: a dock of its own beside
    // another, and one as a tab of the editor in use.
    const auto openAll = [&] {
        dock("Hidden")->show();
        QVariant made;
        ASSERT_TRUE(QMetaObject::invokeMethod(window_.get(), "makeDock", Q_RETURN_ARG(QVariant, made),
                                              Q_ARG(QVariant, QString("Made 7"))));
        auto* editor = qobject_cast<DockWidget*>(made.value<QObject*>());
        ASSERT_NE(editor, nullptr);
        editor->guest()->setProperty(DockWidget::minimumSizeProperty, QSize(250, -1));
        area_->addDockWidget(editor, DockingArea::Right, dock("Right"), 0.25);
        dock("Hidden")->addDockWidgetAsTab(dock("Tabbed"));
    };
    const auto seen = [&] {
        QStringList lines;
        for (const QString name : {"Left", "Right", "Hidden", "Tabbed", "Made 7"}) {
            const QRectF at = place(name);
            lines.append(QStringLiteral("%1 at %2,%3 %4x%5 front=%6")
                             .arg(name)
                             .arg(at.x())
                             .arg(at.y())
                             .arg(at.width())
                             .arg(at.height())
                             .arg(dock(name)->isCurrentTab()));
        }
        lines.append(
            QStringLiteral("separators=%1 least=%2").arg(area_->separators().size()).arg(area_->minimumSize().width()));
        return lines.join('\n').toStdString();
    };

    setRoom(1000);
    openAll();
    const std::string straight = seen();
    const std::string arrangement = arranged(area_->saveLayout());
    dock("Hidden")->close();
    dock("Tabbed")->close();
    delete dock("Made 7");
    settle();

    setRoom(600);
    openAll();
    EXPECT_EQ(dock("Hidden")->showingGroup(), dock("Right")->showingGroup()) << "no room: tabbed together";
    EXPECT_EQ(dock("Tabbed")->placeholder(), dock("Hidden")->placeholder()) << "a tab of the dock, wherever it shows";
    EXPECT_TRUE(dock("Tabbed")->isCurrentTab()) << "the dock opened last in front";
    EXPECT_EQ(arranged(area_->saveLayout()), arrangement);
    setRoom(1000);
    EXPECT_EQ(seen(), straight);
    EXPECT_EQ(arranged(area_->saveLayout()), arrangement);
    // Smaller and larger again: the same each time.
    setRoom(500);
    setRoom(1000);
    EXPECT_EQ(seen(), straight);
    delete dock("Made 7");
}

// Focus that comes to a dock goes on to a control of it: the one that last
// had it, else its first; a tab behind another is not in front until it
// comes forward, and then takes the focus.
TEST_F(SceneTest, ADockTakesTheFocusOnToItsControlAndATabBehindComesForward) {
    window_->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    auto control = [](QQuickItem* guest, qreal x) {
        auto* made = new QQuickItem(guest);
        made->setActiveFocusOnTab(true);
        made->setPosition({x, 0});
        made->setSize({20, 20});
        return made;
    };
    QQuickItem* first = control(dock("Left")->guest(), 0);
    QQuickItem* second = control(dock("Left")->guest(), 30);
    dock("Left")->takeFocus();
    EXPECT_EQ(window_->activeFocusItem(), first);
    second->forceActiveFocus();
    dock("Right")->takeFocus();
    EXPECT_TRUE(dock("Right")->isFocused());
    dock("Left")->guest()->forceActiveFocus();
    settle();
    EXPECT_EQ(window_->activeFocusItem(), second) << "the guest passes it on to the control that had it";
    second->setVisible(false);
    dock("Left")->takeFocus();
    EXPECT_EQ(window_->activeFocusItem(), first);

    dock("Right")->addDockWidgetAsTab(dock("Tabbed"));
    EXPECT_TRUE(dock("Tabbed")->isInFront());
    EXPECT_FALSE(dock("Right")->isInFront()) << "behind the tab";
    QQuickItem* behind = control(dock("Right")->guest(), 0);
    dock("Right")->takeFocus();
    EXPECT_TRUE(dock("Right")->isInFront());
    EXPECT_EQ(window_->activeFocusItem(), behind);
}

// A guest made by a loader as its dock first opens is the loader; the view
// it made stands for it, so focus resting on that view goes on to a control.
TEST_F(SceneTest, FocusOnTheViewALoaderGuestMadeGoesOnToItsControl) {
    window_->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    QQmlComponent component(engine_.get());
    component.setData("import QtQuick\n"
                      "Loader { sourceComponent: Component { Item {"
                      " Item { objectName: \"control\"; activeFocusOnTab: true; width: 20; height: 20 } } } }",
                      QUrl());
    const std::unique_ptr<QQuickItem> loader(qobject_cast<QQuickItem*>(component.create()));
    ASSERT_TRUE(loader) << component.errorString().toStdString();
    dock("Right")->setGuest(loader.get());
    auto* const view = qvariant_cast<QQuickItem*>(loader->property("item"));
    ASSERT_TRUE(view);
    view->forceActiveFocus();
    settle();
    EXPECT_EQ(window_->activeFocusItem(), view->findChild<QQuickItem*>("control"));
}

TEST_F(SceneTest, TitleBarPressFocusesItsDock) {
    window_->requestActivate();
    dock("Right")->placeholder()->titleBar()->clicked();
    EXPECT_TRUE(dock("Right")->isFocused());
    EXPECT_FALSE(dock("Left")->isFocused());
    EXPECT_TRUE(dock("Right")->placeholder()->titleBar()->isFocused());
}

} // namespace
} // namespace ardo::docking
