/*
 * Opens the settings, firmware, port allocation, about and clear-changes dialogs one at a time and
 * checks their texts, keyboard behaviour and recorded calls. Model values are set before a dialog
 * opens to fix its first state, or while it is open to show that its bindings follow. A test
 * clears the calls after opening, so the comparison covers just the key or click under test. The
 * clear-changes dialog reports through signals instead, which are counted with signal spies.
 */
#include "desktop/app/tests/qt_printers.h"
#include "desktop/qml/tests/shell/dialog_fixture.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QTest>

namespace tavro_desktopclient::testing {
namespace {

class Dialogs : public DialogFixture {
protected:
    // Reads the dialog's `lengths` list in order, taking each entry's `text`. A missing property
    // gives an empty list, so a comparison fails with a readable difference.
    QStringList lengthTexts(QObject* dialog) {
        QStringList texts;
        for (const QVariant& item : dialog->property("lengths").toList())
            texts << item.toMap().value("text").toString();
        return texts;
    }
};

// The stored preference is the Unicode length, but the connected intercom does not support it, so
// the list has three entries and the box falls back to 8 characters.
TEST_F(Dialogs, SettingsOfferTheUnicodeLengthOnlyWhereTheIntercomStoresIt) {
    settings->setPreferredAlphaLength(AlphaFormat::ALPHA_8U);
    activeIntercom->setIntercomStatus(IntercomStatusState::CONNECTED);
    activeIntercom->setIsUnicodeSupported(false);
    QObject* dialog = open("ApplicationSettingsDialog { objectName: \"dialog\" }");
    ASSERT_TRUE(dialog);
    EXPECT_EQ(lengthTexts(dialog), (QStringList{"4 Characters", "6 Characters", "8 Characters"}));
    EXPECT_EQ(find(dialog, "lengthBox")->property("displayText").toString(), "8 Characters");
    clearCalls();
    QMetaObject::invokeMethod(dialog, "save");
    EXPECT_EQ(calls(),
              (QStringList{"saveApplicationSettings(2,false,true,true,true)", "showAppSettingsWindow(false)"}));

    // The support flag is still false here. The fourth length comes back because the flag counts
    // while connected, and an unknown status does not limit the choice.
    activeIntercom->setIntercomStatus(IntercomStatusState::UNKNOWN);
    settle();
    EXPECT_EQ(lengthTexts(dialog).size(), 4);
}

// A read the intercom did not send in time is said in the dialog that asked,
// with Ask Again reached by Tab and named for a screen reader; it asks once
// more and leaves the keyboard on the footer's safe button, its mark shown.
TEST_F(Dialogs, AReadNotSentInTimeIsSaidInItsDialogAndAskedAgainFromIt) {
    // Each row pairs a dialog with the model setter that marks its own read as failed, so the same
    // steps serve both dialogs.
    struct Case {
        const char* dialog;
        void (ApplicationModel::*fail)(bool);
        const char* askedAgain;
        const char* focusedAfter;
    };
    const Case cases[] = {
        {"DeviceFirmwareDialog", &ApplicationModel::setFirmwareReadFailed, "requestKeypanelFirmware()", "closeButton"},
        {"PortAllocationDialog", &ApplicationModel::setPortAllocationReadFailed, "requestPortAllocationTable()",
         "cancelButton"},
    };
    activeIntercom->setIntercomStatus(IntercomStatusState::CONNECTED);
    for (const Case& c : cases) {
        // The window is larger than the default because clicks go to real coordinates: a button
        // laid out beyond the window's edge would not receive them.
        QObject* dialog = open(QByteArray(c.dialog) + " { objectName: \"dialog\" }", 1300, 1000);
        ASSERT_TRUE(dialog) << c.dialog;
        QObject* note = find(dialog, "dataTimeoutNote");
        ASSERT_TRUE(note) << c.dialog;
        // The note must be hidden first, or the check after the failure would also pass for a note
        // that always shows.
        EXPECT_FALSE(note->property("visible").toBool()) << c.dialog;
        (appModel.get()->*c.fail)(true);
        settle();
        EXPECT_TRUE(note->property("visible").toBool()) << c.dialog;
        // Searched inside the note, so the button found is the one that belongs to it.
        auto* button = qobject_cast<QQuickItem*>(find(note, "askAgainButton"));
        ASSERT_TRUE(button) << c.dialog;
        EXPECT_TRUE(button->activeFocusOnTab()) << c.dialog;
        EXPECT_TRUE(
            QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name).startsWith("Ask Again for the"))
            << c.dialog;
        clearCalls();
        click(button);
        EXPECT_EQ(calls(), QStringList{c.askedAgain}) << c.dialog;
        EXPECT_EQ(focused(), c.focusedAfter) << c.dialog;
        EXPECT_TRUE(frameShown()) << c.dialog;
        (appModel.get()->*c.fail)(false);
    }
}

// The calls are not cleared between the two keys, so the single entry after Escape also shows that
// neither key saved the settings.
TEST_F(Dialogs, SettingsEscapeClosesWithoutSavingAndReturnDoesNothing) {
    QObject* dialog = open("ApplicationSettingsDialog { objectName: \"dialog\" }");
    ASSERT_TRUE(dialog);
    clearCalls();
    key(Qt::Key_Return);
    EXPECT_TRUE(calls().isEmpty());
    key(Qt::Key_Escape);
    EXPECT_EQ(calls(), QStringList{"showAppSettingsWindow(false)"});
}

TEST_F(Dialogs, AboutShowsBothVersionsAsPlainText) {
    appModel->setTavroVersionString("1.3.0");
    appModel->setVizedoVersionString("n/a");
    QObject* dialog = open("AboutTavroDialog { objectName: \"dialog\" }");
    ASSERT_TRUE(dialog);
    EXPECT_EQ(find(dialog, "tavroVersion")->property("text").toString(), "1.3.0");
    EXPECT_EQ(find(dialog, "vizedoVersion")->property("text").toString(), "n/a");
    // Plain format shows markup characters in a version string as they are and does not interpret
    // them.
    EXPECT_EQ(find(dialog, "vizedoVersion")->property("textFormat").toInt(), 0); // Text.PlainText
    clearCalls();
    key(Qt::Key_Escape);
    EXPECT_EQ(calls(), QStringList{"showAppAboutWindow(false)"});
}

TEST_F(Dialogs, ClearChangesTextsFollowTheEditorAndReturnOnClearClears) {
    QObject* dialog = open("ClearPendingPortChangesDialog { objectName: \"dialog\"; visible: true }");
    ASSERT_TRUE(dialog);
    // The first element is written as std::pair to fix the list's type; the braces after it
    // convert to that. Widgets 0, 1 and 104 share the port title, while 9 and 2 have their own.
    for (const auto& [widget, title] : {std::pair{0, "Clear pending port changes"},
                                        {1, "Clear pending port changes"},
                                        {104, "Clear pending port changes"},
                                        {9, "Clear pending AGRP changes"},
                                        {2, "Clear pending party line changes"}}) {
        dialog->setProperty("widgetId", widget);
        EXPECT_EQ(dialog->property("title").toString(), title) << widget;
    }
    // The loop ends on widget 2, so the port widget is set again before its body text is compared.
    dialog->setProperty("widgetId", 104);
    EXPECT_EQ(find(dialog, "clearBody")->property("text").toString(),
              "This action will reset the port to\nthe current state of the intercom.");
    // The signals are declared in QML and have no C++ member to point at, so the spies take them
    // by signature.
    QSignalSpy cleared(dialog, SIGNAL(clearChanges()));
    QSignalSpy closed(dialog, SIGNAL(closeWindow()));
    // It opens on Cancel, which Return never passes by to clear.
    ASSERT_EQ(focused(), "cancelButton");
    // Stops at the clear button wherever it sits in the Tab order, and after four presses at the
    // latest, so a broken order fails the next check and does not loop forever.
    for (int tabs = 0; tabs < 4 && focused() != "clearButton"; ++tabs) key(Qt::Key_Tab);
    ASSERT_EQ(focused(), "clearButton");
    key(Qt::Key_Enter);
    EXPECT_EQ(cleared.count(), 1);
    EXPECT_EQ(closed.count(), 1);
    // Escape asks its host to close it, as Cancel does, so it opens again.
    key(Qt::Key_Escape);
    // The spies keep counting: one close came from clearing and the second from Escape. No host
    // acts on closeWindow here, so the dialog is still there to take the key.
    EXPECT_EQ(closed.count(), 2);
    EXPECT_EQ(cleared.count(), 1);
}

} // namespace
} // namespace tavro_desktopclient::testing
