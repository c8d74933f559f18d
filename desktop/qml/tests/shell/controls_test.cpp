/*
 * Small pieces of QML are loaded into a real window and the controls in them are driven with mouse
 * and key events. Checks read properties, signal counts, accessibility data or the pixels of a
 * grabbed picture. show() does the loading for nearly all tests: it replaces root and window, so
 * items from an earlier call must not be used after the next one. Input is followed by settle()
 * before results are read, and the pointer is parked in a corner so that hovering does not leak
 * into a fresh control.
 */
#include "desktop/app/accessible_item_states.h"
#include "desktop/app/tests/qt_printers.h"
#include "desktop/qml/tests/shell/screen_reading.h"
#include "desktop/qml/tests/shell/shell_fixture.h"
#include "testing/qt-test-main/log_capture.h"

#include <QAccessible>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <tuple>
#include <utility>

namespace tavro_desktopclient::testing {
namespace {

// Adds a window of 400 by 300 to the shell fixture, along with the means to fill and click it.
// Tests that loop over cases call show() once per pass and get a new window each time.
class Controls : public ShellFixture {
protected:
    // Puts the control text into a shown window; the control is "control".
    QQuickItem* show(const QByteArray& control) {
        // The text is pasted inside the Window's braces, so it may hold several items and also
        // properties of the window itself, such as its colour.
        create("Window { width: 400; height: 300; visible: true\n" + control + "\n}");
        window = qobject_cast<QQuickWindow*>(root.get());
        // ASSERT_TRUE cannot be used here, as it returns without a value and this method has to
        // return a pointer; the plain check records the failure and the next line leaves.
        EXPECT_TRUE(window);
        if (!window) return nullptr;
        // Mouse events and grabbed pictures need a window that is really on screen, so nothing
        // goes on before it is exposed.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        // Away from the control, wherever an earlier test left the pointer.
        QTest::mouseMove(window, QPoint(390, 290));
        settle();
        // Null when no item is named "control". Callers that use the result assert it first; those
        // that leave the name out work through window instead.
        return qobject_cast<QQuickItem*>(find(root.get(), "control"));
    }
    // Clicks an item at a point given in its own coordinates. The default, with its negative x,
    // means the middle: an item of 120 by 20 is clicked at (60, 10). The point is then mapped to
    // the scene, which is what the window's mouse events use.
    void click(QQuickItem* item, QPointF at = {-1, -1}, Qt::MouseButton button = Qt::LeftButton) {
        const QPointF local = at.x() < 0 ? QPointF(item->width() / 2, item->height() / 2) : at;
        QTest::mouseClick(window, button, {}, item->mapToScene(local).toPoint());
        settle();
    }
    // Set by show() and owned through root, so it goes stale when root is replaced or reset.
    QQuickWindow* window = nullptr;
};

TEST_F(Controls, EveryControlAndDialogViewLoads) {
    // A type that needs a property to be created at all, like the tab button with its isSelected,
    // is written with its braces; the plain names get empty ones below.
    for (const char* type : {"ActionButton",
                             "ToolbarButton",
                             "ToolbarButtonEditor",
                             "ComboButton",
                             "ConnectButton",
                             "ConnectSetupButton",
                             "UpdateAllButton",
                             "CloseDialogButton",
                             "ResetFilterButton",
                             "ListViewEntryDeleteButton",
                             "ListViewHeaderButton",
                             "KPEShowHideButton",
                             "SearchOptionButton",
                             "SearchIcon",
                             "ResourceSelectorUpDownControl",
                             "ChangeIndicator",
                             "PendingChangeIndicator",
                             "StatusText",
                             "SeparatorBar",
                             "TavroIndeterminateProgressBar",
                             "TavroCheckBox",
                             "TavroRadioButton",
                             "ToggleSwitchSmall",
                             "TavroComboBox",
                             "TavroTabButton { isSelected: false }",
                             "InputField",
                             "ListViewCell",
                             "MenuPopup",
                             "ContextMenuItem",
                             "TavroToolTip",
                             "TavroToolTipValueHeadline",
                             "DialogTitleBar",
                             "DialogLine",
                             "DialogCheckBox",
                             "DebugWindow",
                             "TavroDialog",
                             "AboutTavroDialog",
                             "ApplicationSettingsDialog",
                             "ClearPendingPortChangesDialog",
                             "HamburgerButton",
                             "MenuButton",
                             "BreadcrumbFooter",
                             "LatchDisabledButton",
                             "KeyRestrictButton",
                             "KeyStateContextMenuItem",
                             "ListenKeyBlock"}) {
        // "StatusText" becomes "StatusText {}", while an entry that already has a brace is used as
        // it stands.
        const QByteArray text = QByteArray(type).contains('{') ? QByteArray(type) : QByteArray(type) + " {}";
        QQmlComponent component(&engine);
        // The address given here names no file to be read: it is the base from which the component
        // resolves type names, as if the text lay beside the other QML files.
        component.setData("import QtQuick\nItem {\n" + text + "\n}", QUrl("qrc:/qml/load_probe.qml"));
        std::unique_ptr<QObject> made(component.create());
        // A failed load gives null and the component's error text. The check does not stop the
        // loop, so one run names every type that fails.
        EXPECT_TRUE(made) << type << ": " << component.errorString().toStdString();
    }
}

// A menu opened by keys takes the keyboard on itself, before any entry: a
// reader hears its title, or without one the control it opens from.
TEST_F(Controls, AMenuTakingTheKeyboardIsHeardByItsTitleOrItsOpener) {
    // The untitled menu sits inside an item that has an accessible name, the titled one does not:
    // each has exactly one source for what a reader should hear.
    ASSERT_TRUE(show(R"(
Item {
    objectName: "control"
    anchors.fill: parent
    Item {
        width: 40; height: 20
        Accessible.role: Accessible.Button
        Accessible.name: "Application menu"
        MenuPopup { objectName: "untitled"; ContextMenuItem { text: "Open" } }
    }
    MenuPopup { objectName: "titled"; title: "Import/Export"; ContextMenuItem { text: "Export" } }
})"));
    for (const auto& [menuName, heard] : {std::pair{"untitled", "Application menu"}, {"titled", "Import/Export"}}) {
        QObject* menu = find(root.get(), menuName);
        ASSERT_TRUE(menu) << menuName;
        // Opened through its method and not with a click, so the pointer plays no part in where
        // the focus goes.
        QMetaObject::invokeMethod(menu, "open");
        settle();
        ASSERT_TRUE(window->activeFocusItem()) << menuName;
        QAccessibleInterface* focused = QAccessible::queryAccessibleInterface(window->activeFocusItem());
        ASSERT_TRUE(focused) << menuName;
        // The role shows that the menu itself holds the focus; an entry would have a role of its
        // own.
        EXPECT_EQ(focused->role(), QAccessible::PopupMenu) << menuName;
        EXPECT_EQ(focused->text(QAccessible::Name), heard) << menuName;
        // Closed before the next one opens, or the focus found in the second pass might still
        // belong to the first menu.
        QMetaObject::invokeMethod(menu, "close");
        settle();
    }
    // The pointer moved since the menus closed, so that the next window's
    // first move reaches it.
    QTest::mouseMove(window, QPoint(200, 150));
    settle();
}

TEST_F(Controls, DisabledDangerButtonIsBlockedAndSilent) {
    QQuickItem* button =
        show("ToolbarButton { objectName: \"control\"; type: ToolbarButton.Type.Danger; contentText: \"Clear\" }");
    ASSERT_TRUE(button);
    // The state before disabling is checked too, so "Blocked" below is known to replace the danger
    // look and not to have been there all along.
    EXPECT_EQ(button->state(), "DefaultDanger");
    button->setEnabled(false);
    EXPECT_EQ(button->state(), "Blocked");
    // The signal is declared in QML and has no C++ member to point at, hence the string form of
    // SIGNAL.
    QSignalSpy clicks(button, SIGNAL(clicked()));
    click(button);
    EXPECT_EQ(clicks.count(), 0);
}

// A footer draws its buttons, whatever order they are named in, as Qt's own
// button box draws buttons of their roles beside it; a destructive one looks
// dangerous, and Tab travels them as drawn.
TEST_F(Controls, AFooterDrawsItsButtonsAsQtsOwnButtonBoxDoes) {
    // The first two footers hold the same buttons in the same mixed order, once written out and
    // once made by a Repeater; Qt's button box beside them gives the expected order. The suffixes
    // Made and InBox keep the object names apart.
    ASSERT_TRUE(show(R"(
Column {
    DialogFooter {
        objectName: "control"
        width: 400
        ToolbarButton { objectName: "cancel"; contentText: "Cancel"; dialogRole: DialogFooter.Reject }
        ToolbarButton { objectName: "test"; contentText: "Test"; dialogRole: DialogFooter.Action }
        ToolbarButton { objectName: "discard"; contentText: "Discard"; dialogRole: DialogFooter.Destructive }
        ToolbarButton { objectName: "ok"; contentText: "OK"; dialogRole: DialogFooter.Accept }
        ToolbarButton { objectName: "back"; contentText: "Back"; dialogRole: DialogFooter.Reset }
    }
    // The same buttons, made by a repeater.
    DialogFooter {
        objectName: "made"
        width: 400
        Repeater {
            model: [["cancelMade", DialogFooter.Reject], ["testMade", DialogFooter.Action],
                    ["discardMade", DialogFooter.Destructive], ["okMade", DialogFooter.Accept],
                    ["backMade", DialogFooter.Reset]]
            ToolbarButton {
                required property var modelData
                objectName: modelData[0]
                contentText: modelData[0]
                dialogRole: modelData[1]
            }
        }
    }
    DialogButtonBox {
        width: 400
        Button { objectName: "cancelInBox"; text: "Cancel"; DialogButtonBox.buttonRole: DialogButtonBox.RejectRole }
        Button { objectName: "testInBox"; text: "Test"; DialogButtonBox.buttonRole: DialogButtonBox.ActionRole }
        Button { objectName: "discardInBox"; text: "Discard"; DialogButtonBox.buttonRole: DialogButtonBox.DestructiveRole }
        Button { objectName: "okInBox"; text: "OK"; DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole }
        Button { objectName: "backInBox"; text: "Back"; DialogButtonBox.buttonRole: DialogButtonBox.ResetRole }
    }
})"));
    // Returns the names sorted by where their items stand on screen, with the suffixes removed:
    // "okInBox" and "okMade" both become "ok", so the three boxes can be compared directly.
    const auto leftToRight = [this](const QStringList& names) {
        std::vector<std::pair<qreal, QString>> placed;
        for (const QString& name : names) {
            auto* item = qobject_cast<QQuickItem*>(find(root.get(), name.toLatin1().constData()));
            // An item that is not found is left out, which makes the list shorter and the
            // comparison fail.
            if (item) placed.emplace_back(item->mapToScene({0, 0}).x(), QString(name).remove("InBox").remove("Made"));
        }
        // Pairs compare by their first part, so this sorts by x; the name would only decide
        // between two items at the same x.
        std::sort(placed.begin(), placed.end());
        QStringList order;
        for (const auto& [x, name] : placed) order << name;
        return order;
    };
    const QStringList drawn = leftToRight({"cancel", "test", "discard", "ok", "back"});
    // The expected order is not written down but taken from Qt's box in the same run, so the test
    // holds whichever order the platform's layout prefers.
    EXPECT_EQ(drawn, leftToRight({"cancelInBox", "testInBox", "discardInBox", "okInBox", "backInBox"}));
    EXPECT_EQ(leftToRight({"cancelMade", "testMade", "discardMade", "okMade", "backMade"}), drawn);
    // Once drawn a footer rests: its buttons are set once.
    QSignalSpy rearranged(find(root.get(), "control"), SIGNAL(orderedChanged()));
    // Gives a footer that keeps reacting to its own changes time to show it; the spy was attached
    // after the layout had settled, so any signal now is one too many.
    QTest::qWait(100);
    EXPECT_EQ(rearranged.count(), 0) << "the footer arranges its buttons over and over";
    EXPECT_EQ(find(root.get(), "discard")->property("type").toInt(), 1) << "the danger look";
    EXPECT_EQ(find(root.get(), "ok")->property("type").toInt(), 0);

    // Starts on the leftmost button as drawn, whichever that is, and notes the first stop before
    // any Tab is pressed.
    QMetaObject::invokeMethod(find(root.get(), drawn.front().toLatin1().constData()), "forceActiveFocus");
    QStringList travelled{window->activeFocusItem()->objectName()};
    // Five buttons need four steps, since the first is already in the list.
    for (int step = 1; step < drawn.size(); ++step) {
        QTest::keyClick(window, Qt::Key_Tab);
        travelled << window->activeFocusItem()->objectName();
    }
    EXPECT_EQ(travelled, drawn);
}

TEST_F(Controls, ComboButtonRightPartDisabledLeavesTheLeftWorking) {
    QQuickItem* combo = show("ComboButton { objectName: \"control\"; text: \"KEYPANEL\"; rightDisabled: true }");
    ASSERT_TRUE(combo);
    QSignalSpy left(combo, SIGNAL(leftClicked()));
    QSignalSpy right(combo, SIGNAL(rightClicked()));
    auto* rightPart = qobject_cast<QQuickItem*>(find(combo, "rightPart"));
    // The disabled half is clicked first. The single left click counted below therefore also
    // proves that this click did not fall through to the other half.
    click(rightPart);
    click(qobject_cast<QQuickItem*>(find(combo, "leftPart")));
    EXPECT_EQ(right.count(), 0);
    EXPECT_EQ(left.count(), 1);
    EXPECT_EQ(rightPart->property("color").value<QColor>(), QColor("#1c2022"));
}

TEST_F(Controls, ConnectButtonReadsConnectInFileModeAndOnlineOutside) {
    // With connected at 2 the button reads "Online" outside file mode.
    QQuickItem* button = show("ConnectButton { objectName: \"control\"; connected: 2 }");
    ASSERT_TRUE(button);
    QObject* label = find(button, "connectLabel");
    EXPECT_EQ(label->property("text").toString(), "Online");
    EXPECT_EQ(button->state(), "Online");
    // The connected value stays at 2, so the change of label and state comes from file mode alone,
    // which takes precedence.
    fileMode->setIsInFileMode(true);
    settle();
    EXPECT_EQ(label->property("text").toString(), "Connect");
    EXPECT_EQ(button->state(), "Connect");
}

TEST_F(Controls, UpdateAllButtonNamesWhyItIsDisabledAndKeepsItsMinimumWidth) {
    QQuickItem* button = show("UpdateAllButton { objectName: \"control\"; enabled: false }");
    ASSERT_TRUE(button);
    QObject* label = find(button, "updateAllLabel");
    EXPECT_EQ(label->property("text").toString(), "NO CHANGES");
    // Still disabled, but for another reason: the label must name file mode now and no longer the
    // lack of changes.
    fileMode->setIsInFileMode(true);
    settle();
    EXPECT_EQ(label->property("text").toString(), "OFFLINE");
    button->setProperty("baseText", "GO");
    button->setEnabled(true);
    settle();
    // The width follows the text: the label's own width plus 24, so a label 20 wide gives a button
    // of 44. The comparison allows for floating-point rounding.
    EXPECT_DOUBLE_EQ(button->width(), label->property("implicitWidth").toReal() + 24);
}

// The menu buttons' states follow the pointer and their menu.
TEST_F(Controls, MenuButtonsFollowPointerAndMenu) {
    QQuickItem* hamburger =
        show("Row { HamburgerButton { objectName: \"control\" } MenuButton { objectName: \"menu\"; text: \"Show\" } }");
    ASSERT_TRUE(hamburger);
    auto* menu = qobject_cast<QQuickItem*>(find(root.get(), "menu"));
    ASSERT_TRUE(menu);
    // A point just inside the corner is enough to hover; no button is pressed yet.
    QTest::mouseMove(window, hamburger->mapToScene(QPointF(5, 5)).toPoint());
    settle();
    EXPECT_EQ(hamburger->property("state").toString(), "Mouseover");
    EXPECT_TRUE(find(hamburger, "hamburgerImage")->property("source").toString().endsWith("_Mouseover.png"));
    // This local spy hides the fixture's method of the same name, which is why the calls below are
    // written with this->.
    QSignalSpy click(hamburger, SIGNAL(click()));
    QSignalSpy clicked(menu, SIGNAL(clicked()));
    this->click(hamburger);
    this->click(menu);
    EXPECT_EQ(click.size(), 1);
    EXPECT_EQ(clicked.size(), 1);
    hamburger->setProperty("isOn", true);
    menu->setProperty("isOn", true);
    // The pointer has to leave first, so that "On" is seen to come from isOn and not to be mixed
    // up with hovering.
    QTest::mouseMove(window, QPoint(390, 290));
    settle();
    EXPECT_EQ(hamburger->property("state").toString(), "On");
    EXPECT_EQ(menu->property("state").toString(), "On");
    // With the pointer still away there is nothing to hover, so switching off leads back to
    // "Default".
    hamburger->setProperty("isOn", false);
    EXPECT_EQ(hamburger->property("state").toString(), "Default");
}

TEST_F(Controls, ToggleSwitchClickOnlyReportsItself) {
    QQuickItem* toggle = show("ToggleSwitchSmall { objectName: \"control\" }");
    ASSERT_TRUE(toggle);
    QSignalSpy clicks(toggle, SIGNAL(clicked()));
    click(toggle);
    EXPECT_EQ(clicks.count(), 1);
    // The switch reports the click but does not flip itself. Whoever uses it must set toggleState
    // in answer, or it keeps showing the old position.
    EXPECT_FALSE(toggle->property("toggleState").toBool());
}

TEST_F(Controls, UnsortableHeaderIgnoresClicksAndShowsNoIcon) {
    QQuickItem* header =
        show("ListViewHeaderButton { objectName: \"control\"; width: 120; text: \"NAME\"; sortAble: false }");
    ASSERT_TRUE(header);
    QSignalSpy clicks(header, SIGNAL(clicked()));
    click(header);
    EXPECT_EQ(clicks.count(), 0);
    // The swallowed click must not have changed the sort direction behind the scenes either.
    EXPECT_FALSE(header->property("sortState").toBool());
    // The same header is made sortable, and the count of one below is this second click alone.
    header->setProperty("sortAble", true);
    click(header);
    EXPECT_EQ(clicks.count(), 1);
    // The pointer still rests on the header after the click, so its state combines hovering with
    // the new sort direction.
    EXPECT_EQ(header->state(), "MouseOver_OnSortAscending");
}

// Escape during an edit undoes it (or empties a field that Escape clears)
// and keeps the focus; with nothing to undo it passes on to what holds the
// field, the dialog that closes on it: the focus never drops to nothing.
TEST_F(Controls, EscapeInAnInputFieldUndoesItsEditThenPassesOn) {
    // With escapeClears false the first Escape brings back "CAM 1"; with true it leaves the field
    // empty.
    const struct {
        const char* clears;
        const char* afterEscape;
    } cases[] = {{"false", "CAM 1"}, {"true", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clears);
        // The holder counts the Escapes that reach it, standing in for a dialog that would close
        // on the key.
        QQuickItem* holder = show(QByteArray("Item { objectName: \"control\"; anchors.fill: parent\n"
                                             "property int escapes: 0\nKeys.onEscapePressed: escapes++\n"
                                             "InputField { objectName: \"field\"; width: 200; text: \"CAM 1\"; "
                                             "escapeClears: ") +
                                  c.clears + " } }");
        ASSERT_TRUE(holder);
        auto* field = qobject_cast<QQuickItem*>(find(holder, "field"));
        QSignalSpy cancelled(field, SIGNAL(cancelled()));
        field->forceActiveFocus();
        // Taking the focus has stored the text as it was, which is what an undo goes back to.
        EXPECT_EQ(field->property("oldText").toString(), "CAM 1");
        // Without this letter there would be no edit, and the first Escape would have nothing to
        // undo.
        QTest::keyClick(window, Qt::Key_X);
        QTest::keyClick(window, Qt::Key_Escape);
        settle();
        EXPECT_EQ(field->property("text").toString(), c.afterEscape);
        EXPECT_TRUE(field->property("cancelling").toBool());
        EXPECT_EQ(cancelled.count(), 1);
        EXPECT_TRUE(field->hasActiveFocus());
        // The first Escape was used up by the field; had it reached the holder as well, a dialog
        // would close while the user only meant to undo.
        EXPECT_EQ(holder->property("escapes").toInt(), 0);
        QTest::keyClick(window, Qt::Key_Escape);
        settle();
        EXPECT_EQ(holder->property("escapes").toInt(), 1) << "nothing left to undo";
        EXPECT_TRUE(field->hasActiveFocus());
        // The second Escape is passed on and not treated as another cancel, so the signal count
        // stays at one.
        EXPECT_EQ(cancelled.count(), 1);
    }
}

TEST_F(Controls, KeyLabelTakesAccentedLettersOnlyWhenUnicodeIsAllowed) {
    // The same four characters are typed in both cases; without Unicode the accented letter is
    // dropped while the blank and the plain letters stay.
    const struct {
        const char* allowUnicode;
        const char* kept;
    } cases[] = {{"true", "A\u00e9 b"}, {"false", "A b"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.allowUnicode);
        // Created before the label, so that it also catches what is logged while the QML loads;
        // each pass gets a fresh capture.
        const LogCapture log;
        QQuickItem* label =
            show(QByteArray("KPEditorLabel { objectName: \"control\"; allowUnicode: ") + c.allowUnicode + " }");
        ASSERT_TRUE(label);
        QMetaObject::invokeMethod(label, "startEditing");
        // Each character is sent as the text of a key event with no particular key code, since a
        // letter like the accented one need not have a key.
        for (const QChar typed : QStringLiteral("A\u00e9 b"))
            QTest::sendKeyEvent(QTest::Click, window, Qt::Key_unknown, QString(typed), Qt::NoModifier);
        settle();
        QObject* input = nullptr;
        // Qt's text input class is private, so it is recognised by name. The comparison is by
        // prefix because QML may append a suffix to the class name of an extended type.
        for (QObject* child : label->findChildren<QObject*>())
            if (QByteArray(child->metaObject()->className()).startsWith("QQuickTextInput")) input = child;
        ASSERT_TRUE(input);
        EXPECT_EQ(input->property("text").toString(), QString::fromUtf8(c.kept));
        // Qt logs a warning naming QRegularExpression when a broken pattern is used. Such a
        // pattern could still let text through, so the log is checked beside the text.
        EXPECT_FALSE(log.contains("QRegularExpression")) << log.lines().join('\n').toStdString();
    }
}

TEST_F(Controls, ComboBoxListScrollsOnlyWhenHigherThanItsPopup) {
    // A number as the model means that many rows: 5 fit into the popup, 12 do not.
    for (const auto& [count, scrolls] : {std::pair{5, false}, std::pair{12, true}}) {
        QQuickItem* combo = show("TavroComboBox { objectName: \"control\"; model: " + QByteArray::number(count) + " }");
        ASSERT_TRUE(combo);
        QObject* popup = combo->property("popup").value<QObject*>();
        // The popup is opened before the check, so the list has been laid out in it.
        popup->setProperty("visible", true);
        settle();
        EXPECT_EQ(combo->property("listScrolls").toBool(), scrolls) << count;
    }
}

TEST_F(Controls, ComboBoxFramesKeyboardFocusOnly) {
    // The text input comes after the combo box in the scene, which makes the combo box the stop
    // that Shift+Tab reaches from it.
    QQuickItem* combo = show("TavroComboBox { objectName: \"control\"; model: 3 }\n"
                             "TextInput { objectName: \"before\"; y: 100; width: 80; height: 20 }");
    ASSERT_TRUE(combo);
    QQuickItem* background = combo->property("background").value<QQuickItem*>();
    ASSERT_TRUE(background);
    click(combo);
    // The click opened the list; Escape closes it again and leaves the combo box with a focus that
    // came from the mouse.
    QTest::keyClick(window, Qt::Key_Escape);
    settle();
    ASSERT_TRUE(combo->hasActiveFocus());
    // The border is a grouped property, an object of its own whose width is read. A width of 0
    // means that no frame is drawn.
    EXPECT_EQ(background->property("border").value<QObject*>()->property("width").toInt(), 0) << "mouse focus";
    qobject_cast<QQuickItem*>(find(root.get(), "before"))->forceActiveFocus();
    // The same control gets the focus again, this time from the keyboard, and now a frame of width
    // 1 must appear.
    QTest::keyClick(window, Qt::Key_Backtab, Qt::ShiftModifier);
    settle();
    ASSERT_TRUE(combo->hasActiveFocus());
    EXPECT_EQ(background->property("border").value<QObject*>()->property("width").toInt(), 1) << "keyboard focus";
}

TEST_F(Controls, TitleBarDoubleTapTogglesMaximisedAndButtonsReachTheWindow) {
    QQuickItem* bar = show("WindowsMenu { objectName: \"control\"; width: 400; parentWindow: window }");
    ASSERT_TRUE(bar);
    clearCalls();
    auto* drag = qobject_cast<QQuickItem*>(find(bar, "titleDragArea"));
    // The double click lands on the drag area itself and away from the three buttons.
    QTest::mouseDClick(window, Qt::LeftButton, {}, drag->mapToScene(QPointF(20, 10)).toPoint());
    settle();
    click(qobject_cast<QQuickItem*>(find(bar, "maximiseButton")));
    click(qobject_cast<QQuickItem*>(find(bar, "minimiseButton")));
    click(qobject_cast<QQuickItem*>(find(bar, "closeButton")));
    // toggleMaximized() stands twice because the double click and the maximise button both ask for
    // it.
    EXPECT_EQ(calls(), (QStringList{"toggleMaximized()", "toggleMaximized()", "showMinimized()", "close()"}));
    EXPECT_EQ(find(bar, "maximisePicture")->property("source").toUrl().fileName(), "max-2x.png");
}

// A checked box reads at a glance beside an unchecked one: what fills it
// stands 3:1 apart, and its tick 3:1 from the fill.
TEST_F(Controls, CheckedBoxStandsApartFromAnUncheckedOne) {
    // Both boxes are drawn in one scene on the same background, so their colours come from one
    // picture and can be compared directly.
    QQuickItem* scene = show("Rectangle { objectName: \"control\"; anchors.fill: parent; color: \"#36393c\"\n"
                             "  TavroCheckBox { objectName: \"on\"; x: 20; y: 20; checked: true; text: \"Latch\" }\n"
                             "  TavroCheckBox { objectName: \"off\"; x: 20; y: 60; text: \"Latch\" } }");
    ASSERT_TRUE(scene);
    const QImage image = window->grabWindow();
    // A grabbed picture is measured in device pixels: on a screen with ratio 2 it is 800 wide for
    // the window's 400, and item positions have to be doubled.
    const qreal scale = qreal(image.width()) / window->width();
    // Gives the area of a part in picture pixels, one unit in from each edge to keep the rim out.
    // A part of 14 by 14 at (20, 20) becomes 12 by 12 at (21, 21), and at scale 2 it is read as 24
    // by 24 from (42, 42).
    auto inside = [&](const char* box, const char* part) {
        auto* item = qobject_cast<QQuickItem*>(find(find(scene, box), part));
        const QRectF area = item->mapRectToScene(item->boundingRect()).adjusted(1, 1, -1, -1);
        return QRectF(area.topLeft() * scale, area.size() * scale).toAlignedRect();
    };
    const QColor checkedFill = screen_reading::dominant(image, inside("on", "checkBox"));
    const QColor uncheckedFill = screen_reading::dominant(image, inside("off", "checkBox"));
    EXPECT_GE(screen_reading::contrast(checkedFill, uncheckedFill), 3.0)
        << checkedFill.name().toStdString() << " against " << uncheckedFill.name().toStdString();
    // The tick is measured against the fill of its own box, since that is the colour it is seen
    // on.
    const QColor tick = screen_reading::strongest(image, inside("on", "tick"), checkedFill);
    EXPECT_GE(screen_reading::contrast(tick, checkedFill), 3.0)
        << tick.name().toStdString() << " on " << checkedFill.name().toStdString();
}

// A combo box whose value its list lacks shows the value, never a blank box;
// a listed value shows as its entry.
TEST_F(Controls, ComboShowsAValueItsListLacks) {
    QQuickItem* combo =
        show("TavroComboBox { objectName: \"control\"; model: [\"64\", \"96\", \"128\"]; currentIndex: -1; "
             "unlistedText: \"32\" }");
    ASSERT_TRUE(combo);
    // An index of -1 selects no entry, and the box falls back to unlistedText.
    EXPECT_EQ(combo->property("displayText").toString(), "32");
    // unlistedText is still "32", but a valid index wins: entry 1 is the second one, "96".
    combo->setProperty("currentIndex", 1);
    EXPECT_EQ(combo->property("displayText").toString(), "96");
}

// The property editor's header names a resource by kind and number only when
// it has a number: one without names nothing, not "P-P 000"; a number of four
// digits is not cut to three.
TEST_F(Controls, ResourceHeaderNamesOnlyANumberedResource) {
    QQuickItem* header = show("PEResourceHeader { objectName: \"control\"; width: 300 }");
    ASSERT_TRUE(header);
    // Held in a local for the whole test, because the header only receives a pointer to it.
    const auto resource = context.createAndAttach<KeyAssignmentResource>();
    // The cast to QObject* makes the variant hold the pointer type that a QML property takes.
    header->setProperty("resourceModel", QVariant::fromValue(static_cast<QObject*>(resource.get())));
    // 0 counts as having no number and leaves both labels empty, 7 is padded to three digits, and
    // 2400 is shown whole.
    for (const auto& [number, kind, shown] : {std::tuple{0, "", ""}, {7, "P-P", "007"}, {2400, "P-P", "2400"}}) {
        resource->setKeyAssignmentIndex(number);
        settle();
        EXPECT_EQ(find(header, "peKindLabel")->property("text").toString(), kind) << number;
        EXPECT_EQ(find(header, "peNumber")->property("text").toString(), shown) << number;
    }
}

// A tooltip stands centred under its control, beside it where under it would
// cover the field being typed into, and goes when its control is hidden.
TEST_F(Controls, ToolTipKeepsClearOfTheFieldBeingTypedAndGoesWithItsControl) {
    // The field starts 4 below the button (20 + 24 = 44 against 48), so a tooltip under the button
    // has to cover it. Only the focus in the field differs between the passes.
    for (const bool typing : {false, true}) {
        QQuickItem* scene =
            show("Item { objectName: \"control\"; anchors.fill: parent\n"
                 "  Rectangle { objectName: \"button\"; x: 20; y: 20; width: 80; height: 24\n"
                 "    TavroToolTip { objectName: \"tip\"; delay: 0; contentText: \"Enter the password\" } }\n"
                 "  TextField { objectName: \"field\"; x: 20; y: 48; width: 200; height: 26 } }");
        ASSERT_TRUE(scene);
        auto* field = qobject_cast<QQuickItem*>(find(scene, "field"));
        if (typing) field->forceActiveFocus();
        auto* button = qobject_cast<QQuickItem*>(find(scene, "button"));
        QObject* tip = root->findChild<QObject*>("tip");
        ASSERT_TRUE(tip);
        tip->setProperty("visible", true);
        QTest::qWait(50);
        settle();
        // The content item lies inside the popup's padding; its parent is the whole popup as
        // drawn, which is the area that could cover the field.
        auto* face = tip->property("contentItem").value<QQuickItem*>()->parentItem();
        ASSERT_TRUE(tip->property("opened").toBool()) << "typing " << typing;
        const QRectF shown = face->mapRectToScene(face->boundingRect());
        const QRectF control = button->mapRectToScene(button->boundingRect());
        // Without typing the tooltip stands under the button and does overlap the field; while
        // typing it must not.
        EXPECT_EQ(shown.intersects(field->mapRectToScene(field->boundingRect())), !typing) << "typing " << typing;
        // While typing it starts at or beyond the button's right edge, x = 100.
        EXPECT_EQ(shown.left() >= control.right(), typing) << "typing " << typing;
        // Only the button is hidden. The tooltip has to notice by itself, as nothing here closes
        // it.
        button->setVisible(false);
        QTest::qWait(50);
        settle();
        EXPECT_FALSE(tip->property("visible").toBool()) << "typing " << typing;
    }
}

// Every tooltip is the program's own: the Basic style's, another font on
// white, is asked for only where the program's own is made.
TEST_F(Controls, NoViewAsksForTheBasicStylesToolTip) {
    // Finds the bare name followed by an attached use such as "ToolTip.text:" or "ToolTip.show(",
    // or by an opening brace. The character before it must be neither a word character nor a dot,
    // so "TavroToolTip {" does not match; the multiline option lets a match begin at the start of
    // any line.
    const QRegularExpression basic(R"((^|[^\w.])ToolTip(\.\w+\s*[:(]|\s*\{))", QRegularExpression::MultilineOption);
    QStringList users;
    // Walks the QML files in the program's resources, so a view added there later is covered
    // without touching this test.
    for (QDirIterator it(":/qml", {"*.qml"}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        QFile file(it.next());
        if (file.fileName().endsWith("/TavroToolTip.qml")) continue;
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        // Offending files are collected instead of failing at the first, so one run names them
        // all.
        if (basic.match(QString::fromUtf8(file.readAll())).hasMatch()) users << file.fileName();
    }
    EXPECT_TRUE(users.isEmpty()) << users.join(", ").toStdString();
}

// Each kind of control, reached with Tab on the program's window colour,
// shows a mark its unfocused look lacks: at least a ring of pixels around it
// that stand 3:1 against what was there before the focus came.
TEST_F(Controls, TheKeyboardFocusIsMarkedOnEveryKindOfControl) {
    // Entries need no object name, since the test works with whatever item Tab reaches. Where one
    // holds several controls, the mark is measured on the first Tab stop.
    const char* const kinds[] = {
        "ActionButton { objectName: \"control\"; text: \"PL\" }",
        "ToolbarButton { objectName: \"control\"; contentText: \"Cancel\" }",
        "ComboButton { state: \"Add\"; text: \"KEYPANEL\" }",
        "ConnectButton { objectName: \"control\"; connected: 0 }",
        "ConnectSetupButton { objectName: \"control\" }",
        "SearchIcon { objectName: \"control\" }",
        "UpdateAllButton { objectName: \"control\" }",
        "TavroButton { objectName: \"control\"; text: \"Close\" }",
        "TavroCheckBox { objectName: \"control\"; text: \"Scroll\" }",
        "TavroRadioButton { objectName: \"control\"; text: \"DNS\" }",
        "ListViewHeaderButton { objectName: \"control\"; text: \"Name\"; width: 80; height: 20 }",
        "TavroComboBox { objectName: \"control\"; model: 3 }",
        "InputField { objectName: \"control\"; width: 120; height: 24 }",
        // Headers sit edge to edge in a clipping row: a ring outside would be cut away.
        "Row { clip: true; width: 160; height: 20\n"
        "  ListViewHeaderButton { text: \"Name\"; width: 80; height: 20 }\n"
        "  ListViewHeaderButton { text: \"Type\"; width: 80; height: 20 } }",
        "Row { spacing: 4\n FilterButton { text: \"PL\"; width: 56 }\n FilterButton { text: \"IFB\"; width: 56 } }",
        "SearchOptionButton { objectName: \"control\" }",
        "MatrixMenuButton { objectName: \"control\"; text: \"All\" }",
        "ResetFilterButton { objectName: \"control\" }",
        "NetworkSearchButton { objectName: \"control\" }",
        "KPEShowHideButton { objectName: \"control\"; status: true }",
        "DeviceViewModeButton { objectName: \"control\"; available: true }",
        "OverviewButton { objectName: \"control\" }",
        "PortSelectorButton { objectName: \"control\"; portIndex: 3; alphaText: \"DESK\" }",
        "SetupPageSelectorButton { objectName: \"control\" }",
        "TalliesButton { objectName: \"control\" }",
        "KeyBlock { objectName: \"control\"; keyText: \"CAM 1\"; activeFocusOnTab: true }",
    };
    for (const char* kind : kinds) {
        SCOPED_TRACE(kind);
        // The first line sets the window's own colour. The item around the control leaves a margin
        // of 40, so that a ring drawn outside the control is neither cut off by the window's edge
        // nor missed.
        show(QByteArray("color: \"#36393c\"\nItem { x: 40; y: 40; width: 300; height: 200\n") + kind + "\n}");
        ASSERT_TRUE(window);
        // Taken before Tab is pressed, so the two pictures differ only by what the focus brings.
        const QImage unfocused = window->grabWindow();
        QTest::keyClick(window, Qt::Key_Tab);
        settle();
        QQuickItem* focused = window->activeFocusItem();
        // The content item holding the focus would mean that Tab found no control at all, and
        // there would be nothing to measure.
        ASSERT_TRUE(focused && focused != window->contentItem()) << "Tab reaches it";
        const QImage marked = window->grabWindow();
        const QRect area = focused->mapRectToScene(focused->boundingRect()).toAlignedRect();
        // The whole picture is compared and not just the control's area, because the mark may be
        // drawn around it.
        int standingOut = 0;
        for (int y = 0; y < marked.height(); ++y)
            for (int x = 0; x < marked.width(); ++x)
                if (screen_reading::contrast(marked.pixelColor(x, y), unfocused.pixelColor(x, y)) >= 3.0) ++standingOut;
        // The threshold is the outline at one pixel thick: a focused item of 120 by 24 needs at
        // least 288 changed pixels.
        EXPECT_GE(standingOut, 2 * (area.width() + area.height())) << "pixels of the mark";
    }
}

// A key or row a scrolling view has clipped away reads as off screen (not
// SHOWING), one still partly in view or in an unclipped parent as shown.
TEST_F(Controls, WhatAClippingViewCutsAwayIsOffScreenForAReader) {
    // Has to be in place before the interfaces are asked for their state below.
    installAccessibleItemStates();
    // A named button of 40 x 20 at (x, y) of its parent.
    const auto button = [](const char* name, int x, int y) {
        // Builds the text of one button, with its object name also as its accessible name; the
        // scene below is put together from these.
        return QByteArray("Rectangle { objectName: \"") + name + "\"; x: " + QByteArray::number(x) +
               "; y: " + QByteArray::number(y) + "; width: 40; height: 20\n" +
               "  Accessible.role: Accessible.Button; Accessible.name: \"" + name + "\" }\n";
    };
    // The view shows 100 by 60 of its content. "partly" at (80, 50) keeps its upper left 20 by 10
    // in sight, "below" starts far under the edge, and "right" starts exactly on it, so nothing of
    // it shows. "unclipped" lies outside the view's area, but in a parent that cuts nothing away.
    show("Flickable { objectName: \"view\"; x: 10; y: 10; width: 100; height: 60; clip: true\n"
         "  contentWidth: 300; contentHeight: 300\n" +
         button("inView", 10, 10) + button("partly", 80, 50) + button("below", 10, 200) + button("right", 100, 10) +
         "}\n" + button("unclipped", 200, 200));
    ASSERT_TRUE(window);
    const auto offscreen = [&](const char* name) {
        QAccessibleInterface* item = QAccessible::queryAccessibleInterface(find(root.get(), name));
        EXPECT_TRUE(item) << name;
        // A missing interface has already been recorded as a failure; returning false only avoids
        // following a null pointer.
        return item ? item->state().offscreen : false;
    };
    const struct {
        const char* name;
        bool offscreen;
    } cases[] = {{"inView", false}, {"partly", false}, {"below", true}, {"right", true}, {"unclipped", false}};
    for (const auto& c : cases) EXPECT_EQ(offscreen(c.name), c.offscreen) << c.name;
    // Scrolled down to it, the key below comes into view and the first goes.
    find(root.get(), "view")->setProperty("contentY", 190);
    settle();
    EXPECT_FALSE(offscreen("below"));
    EXPECT_TRUE(offscreen("inView"));
}

} // namespace
} // namespace tavro_desktopclient::testing
