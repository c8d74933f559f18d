// Floating windows on their screen and beside the main window's popups.
#include "desktop/docking/tests/docking_fixture.h"

#include "desktop/docking/screen_fit.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QScreen>
#include <QTest>

namespace ardo::docking {
namespace {

class FloatingWindowTest : public DockingSceneTest {
protected:
    // A popup of the scene window, at a place in its window, shown.
    std::unique_ptr<QObject> popup(const char* type, const QRect& place) {
        QQmlComponent component(engine_.get());
        component.setData(QByteArray("import QtQuick\nimport QtQuick.Controls.Basic\n") + type +
                              " { closePolicy: Popup.NoAutoClose; padding: 0 }",
                          QUrl());
        std::unique_ptr<QObject> made(component.beginCreate(engine_->rootContext()));
        EXPECT_TRUE(made) << component.errorString().toStdString();
        if (!made) return made;
        made->setProperty("parent", QVariant::fromValue(window_->contentItem()));
        for (const auto& [name, value] : {std::pair{"x", place.x()}, std::pair{"y", place.y()},
                                          std::pair{"width", place.width()}, std::pair{"height", place.height()}})
            made->setProperty(name, value);
        component.completeCreate();
        QMetaObject::invokeMethod(made.get(), "open");
        settle();
        return made;
    }
};

// Opened with guests larger than the screen, it takes its share of the room,
// over the main window, and scrolls the rest.
TEST_F(FloatingWindowTest, AWindowLargerThanItsScreenKeepsInsideItAndLeavesItsContentTheLeastSize) {
    dock("Wide")->guest()->setProperty(DockWidget::minimumSizeProperty, QSize(1200, 900));
    dock("Wide")->open();
    settle();
    FloatingWindow* floating = dock("Wide")->floatingWindow();
    ASSERT_NE(floating, nullptr);
    const QRect room = floating->window()->screen()->availableGeometry();
    const QRect frame = floating->window()->frameGeometry();
    EXPECT_TRUE(room.contains(frame));
    EXPECT_LE(frame.width(), room.width() * floatingShare);
    EXPECT_LE(frame.height(), room.height() * floatingShare);
    EXPECT_TRUE(window_->frameGeometry().contains(frame.center()));
    // The view scrolls what the window cannot show.
    EXPECT_GE(floating->contentMinimumSize().width(), 1200);
    EXPECT_GE(floating->contentMinimumSize().height(), 900);
    // Its own title bar gives way to a frame the platform draws.
    EXPECT_EQ(floating->systemFramed(), !floating->window()->frameMargins().isNull());
}

// A popup of the main window under it: it goes beside the popup where its
// screen has the room, else it stays where it is with the popup's area cut
// out of it; shown either way, it comes back whole where it was, which is
// where it is kept.
TEST_F(FloatingWindowTest, StepsAsideForAMainWindowPopupOverItAndComesBackWhereItWas) {
    dock("Floaty")->setFloating(true);
    settle();
    FloatingWindow* controller = dock("Floaty")->floatingWindow();
    QQuickWindow* floating = controller->window();
    const QRect before = floating->geometry();
    const QPoint inMain = window_->mapFromGlobal(before.center());
    // Beside it, and a tooltip over it: it stays.
    auto beside = popup("Popup", QRect(window_->mapFromGlobal(before.topRight()) + QPoint(40, 0), QSize(30, 30)));
    auto tip = popup("ToolTip", QRect(inMain, QSize(40, 20)));
    EXPECT_TRUE(floating->isVisible());
    EXPECT_EQ(floating->geometry(), before);
    const QRect screen = floating->screen()->availableGeometry();
    for (const QSize size : {QSize(60, 40), screen.size()}) {
        SCOPED_TRACE(size.width());
        const bool roomBeside = size.width() < screen.width();
        auto over = popup("Popup", QRect(inMain, size));
        const QRect covered(window_->mapToGlobal(inMain), size);
        EXPECT_TRUE(floating->isVisible());
        if (roomBeside) {
            EXPECT_FALSE(floating->frameGeometry().intersects(covered));
            EXPECT_TRUE(screen.contains(floating->frameGeometry()));
            EXPECT_TRUE(floating->mask().isEmpty());
        } else {
            EXPECT_EQ(floating->geometry(), before);
            EXPECT_TRUE(floating->mask().contains(QPoint(0, 0)));
            EXPECT_FALSE(floating->mask().contains(covered.topLeft() - before.topLeft()));
        }
        EXPECT_EQ(controller->normalGeometry(), before);
        EXPECT_TRUE(dock("Floaty")->isOpen());
        QMetaObject::invokeMethod(over.get(), "close");
        settle();
        EXPECT_TRUE(floating->isVisible());
        EXPECT_EQ(floating->geometry(), before);
        EXPECT_TRUE(floating->mask().isEmpty());
    }
}

TEST_F(FloatingWindowTest, ItsOwnPopupBringsItInFrontOfTheOthers) {
    dock("Floaty")->setFloating(true);
    dock("Wide")->open();
    settle();
    FloatingWindow* behind = dock("Floaty")->floatingWindow();
    ASSERT_NE(DockRegistry::instance().frontFloatingWindow(), behind);
    QQmlComponent component(engine_.get());
    component.setData("import QtQuick.Controls.Basic\nMenu { closePolicy: Popup.NoAutoClose }", QUrl());
    std::unique_ptr<QObject> menu(component.create());
    ASSERT_TRUE(menu);
    menu->setProperty("parent", QVariant::fromValue(behind->window()->contentItem()));
    QMetaObject::invokeMethod(menu.get(), "open");
    settle();
    EXPECT_EQ(DockRegistry::instance().frontFloatingWindow(), behind);
}

// Floated, a dock's window comes up with the keyboard on the dock's control.
TEST_F(FloatingWindowTest, AFloatedDockTakesTheKeyboardInItsWindow) {
    auto* control = new QQuickItem(dock("Floaty")->guest());
    control->setActiveFocusOnTab(true);
    control->setSize({20, 20});
    dock("Floaty")->setFloating(true);
    QQuickWindow* window = dock("Floaty")->floatingWindow()->window();
    window->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->activeFocusItem() == control; }));
}

} // namespace
} // namespace ardo::docking
