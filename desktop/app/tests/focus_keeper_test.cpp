// The focus keeper in a small window of buttons and a popup, driven by keys.
#include "desktop/app/focus_keeper.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace tavro_desktopclient::testing {
namespace {

// The three buttons stack in the top left corner, so the bottom right corner of the 300 by 200
// window stays empty for a click that hits no control. The Repeater names its buttons field0 to
// field11, and field0 takes the focus when the dialog opens.
constexpr const char* scene = R"(
import QtQuick
import QtQuick.Controls.Basic
Window {
    width: 300; height: 200; visible: true
    Column {
        Button { objectName: "a"; text: "a" }
        Button { objectName: "b"; text: "b" }
        Button { objectName: "c"; text: "c" }
    }
    Popup {
        objectName: "popup"
        focus: true
        Button { objectName: "inPopup"; text: "in"; focus: true }
    }
    // A menu whose entry opens a dialog of more controls than the keeper
    // remembers stops, as the program's menus open theirs.
    Menu {
        objectName: "menu"
        MenuItem { objectName: "entry"; text: "entry"; onTriggered: dialog.open() }
    }
    Popup {
        id: dialog
        objectName: "dialog"
        modal: true
        focus: true
        Column {
            Repeater {
                model: 12
                Button { objectName: "field" + index; text: index; focus: index === 0 }
            }
        }
    }
}
)";

class FocusKeeperTest : public ::testing::Test {
protected:
    // A failed assertion here ends the set-up, and the test body does not run.
    void SetUp() override {
        installFocusKeeper();
        QQmlComponent component(&engine_);
        component.setData(scene, QUrl());
        window_.reset(qobject_cast<QQuickWindow*>(component.create()));
        ASSERT_TRUE(window_) << component.errorString().toStdString();
        window_->requestActivate();
        // Typed keys and activeFocusItem depend on the window being active, so no test starts
        // before it is.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    }
    // The window goes first, so its controls are destroyed while the keeper is still installed.
    void TearDown() override {
        window_.reset();
        removeFocusKeeper();
    }

    // Gives null for an unknown name, and the callers use the result unchecked.
    QQuickItem* item(const char* name) const { return window_->findChild<QQuickItem*>(name); }
    QObject* popup() const { return window_->findChild<QObject*>("popup"); }
    QQuickItem* focused() const { return window_->activeFocusItem(); }
    std::string focusedName() const { return focused() ? focused()->objectName().toStdString() : "nothing"; }
    // Reaches `name` as Tab does, a key having been pressed.
    void tabTo(const char* name) {
        // Shift alone moves no focus and presses no button; it only makes a key the latest input.
        QTest::keyClick(window_.get(), Qt::Key_Shift);
        item(name)->forceActiveFocus(Qt::TabFocusReason);
    }
    void openPopup() {
        QMetaObject::invokeMethod(popup(), "open");
        // A failure here returns from this helper only, and the calling test goes on.
        ASSERT_TRUE(QTest::qWaitFor([this] { return focused() == item("inPopup"); }));
    }

    // Declared before the window so that it is destroyed after it, as QML objects must not outlive
    // their engine.
    QQmlEngine engine_;
    std::unique_ptr<QQuickWindow> window_;
};

// Each case starts from one button, takes the focus away in its own way and names the button that
// must have it afterwards.
TEST_F(FocusKeeperTest, AControlThatGoesAwayHandsTheFocusOnToTheNextWithItsMark) {
    struct Case {
        const char* what;
        const char* from;
        std::function<void()> act;
        const char* then;
    };
    // Hiding c, the last in the order, wraps round to a. In the popup case b is already hidden
    // when Escape closes the popup, so the focus goes on to c rather than back. In the last case b
    // is still usable and gets the focus again itself.
    const Case cases[] = {
        {"disabled", "b", [this] { item("b")->setEnabled(false); }, "c"},
        {"hidden", "b", [this] { item("b")->setVisible(false); }, "c"},
        {"the last one hidden", "c", [this] { item("c")->setVisible(false); }, "a"},
        {"hidden while a popup it opened was up", "b",
         [this] {
             openPopup();
             item("b")->setVisible(false);
             QTest::keyClick(window_.get(), Qt::Key_Escape);
         },
         "c"},
        {"the window's focus cleared", "b", [this] { window_->contentItem()->forceActiveFocus(); }, "b"},
    };
    // The cases share one window, so what an earlier one hid or disabled is first put back.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* name : {"a", "b", "c"}) {
            item(name)->setVisible(true);
            item(name)->setEnabled(true);
        }
        tabTo(c.from);
        c.act();
        // Events run while this waits, so the hand-over may come later than the act itself.
        EXPECT_TRUE(QTest::qWaitFor([&] { return focused() == item(c.then); }))
            << (focused() ? focused()->objectName().toStdString() : "nothing");
        // A control has visualFocus only when the focus came for a key-like reason such as Tab, so
        // this checks the reason passed on as well as the place.
        EXPECT_TRUE(item(c.then)->property("visualFocus").toBool());
    }
}

TEST_F(FocusKeeperTest, FocusGivenBackWhileThePersonTypesShowsTheMarkAndAfterAClickItDoesNot) {
    tabTo("b");
    openPopup();
    QTest::keyClick(window_.get(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([this] { return focused() == item("b"); }));
    EXPECT_TRUE(item("b")->property("visualFocus").toBool()) << "back from a popup closed by a key";

    openPopup();
    // The point lies outside the popup and the buttons: the press closes the popup and makes the
    // mouse the latest input.
    QTest::mouseClick(window_.get(), Qt::LeftButton, {}, QPoint(290, 190));
    ASSERT_TRUE(QTest::qWaitFor([this] { return focused() == item("b"); }));
    EXPECT_FALSE(item("b")->property("visualFocus").toBool()) << "back from a popup closed by a click";
}

// A dialog opened from a menu's entry, however many of its controls the
// person walked, gives the focus back to the control that opened the menu
// when it closes or goes: the entry lies in a menu that has closed.
TEST_F(FocusKeeperTest, ADialogAMenuEntryOpenedGivesTheFocusBackToTheMenusOpener) {
    // The destroying pass has to come last, since the dialog does not exist after it.
    for (const bool destroyed : {false, true}) {
        SCOPED_TRACE(destroyed ? "the dialog destroyed" : "the dialog closed");
        tabTo("b");
        QObject* menu = window_->findChild<QObject*>("menu");
        QMetaObject::invokeMethod(menu, "open");
        // Turns true only once the menu has finished opening, so the Down key that follows goes to
        // the menu.
        ASSERT_TRUE(QTest::qWaitFor([&] { return menu->property("opened").toBool(); }));
        QTest::keyClick(window_.get(), Qt::Key_Down);
        ASSERT_TRUE(QTest::qWaitFor([&] { return focusedName() == "entry"; })) << focusedName();
        QTest::keyClick(window_.get(), Qt::Key_Return);
        // A prefix test: rfind from position 0 matches only names that begin with "field".
        ASSERT_TRUE(QTest::qWaitFor([&] { return focusedName().rfind("field", 0) == 0; })) << focusedName();
        // Every control of the dialog walked, more than the stops kept.
        for (int tab = 0; tab < 12 && focusedName() != "field11"; ++tab) QTest::keyClick(window_.get(), Qt::Key_Tab);
        // From field0 eleven Tabs reach field11; the loop's bound of 12 ends the walk even if the
        // focus gets stuck.
        ASSERT_EQ(focusedName(), "field11");
        QObject* dialog = window_->findChild<QObject*>("dialog");
        if (destroyed) {
            // As a dialog's host drops it, open and focused.
            dialog->deleteLater();
        } else {
            QTest::keyClick(window_.get(), Qt::Key_Escape);
        }
        // The wait also carries out the deleteLater of the destroying pass.
        EXPECT_TRUE(QTest::qWaitFor([&] { return focused() == item("b"); })) << focusedName();
        EXPECT_TRUE(item("b")->property("visualFocus").toBool());
    }
}

} // namespace
} // namespace tavro_desktopclient::testing
