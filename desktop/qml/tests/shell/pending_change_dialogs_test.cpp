// The pending change, information and intercom name dialogs, driven by keys
// and clicks against recording stand-ins for the action objects.
#include "desktop/app/tests/qt_printers.h"
#include "desktop/models/matrix_resource.h"
#include "desktop/qml/tests/shell/dialog_fixture.h"

#include <QSignalSpy>
#include <QTest>

namespace tavro_desktopclient::testing {
namespace {

// Opens one dialog at a time from a line of QML, puts the shared models into a chosen state, sends
// a key or a click, and compares the recorded action calls with an expected list. The lists are
// compared in order, so a reordered or extra call fails as surely as an absent one. clearCalls
// runs before the input under test, which keeps calls made by opening the dialog or setting state
// out of the comparison. The models outlive each dialog within a test, so a looping test must set
// or keep the state that every turn depends on.
class PendingChangeDialogs : public DialogFixture {
protected:
    // Items a Repeater made have no QObject parent: they are reached through
    // the dialog's item tree.
    static QObject* item(QObject* dialog, const char* name) {
        // The item tree goes first because Repeater delegates are found only there; the second
        // search covers objects that hang below the dialog as QObject children.
        if (QObject* found = find(dialog->property("contentItem").value<QQuickItem*>(), name)) return found;
        return find(dialog, name);
    }
    QString text(QObject* dialog, const char* name) {
        // The class name is needed here: the local variable is also called item and hides the
        // static method from its own declaration on.
        QObject* item = PendingChangeDialogs::item(dialog, name);
        // A name that is not found gives a marker such as "<no count>", so the comparison fails
        // with the name in its message instead of the test reading through a null pointer.
        return item ? item->property("text").toString() : QStringLiteral("<no %1>").arg(name);
    }
};

TEST_F(PendingChangeDialogs, ClearAllShowsItsCountAndCancelsOnEscape) {
    appModel->setPendingChangesCount(7);
    QObject* dialog = open("ClearPendingChangesDialog { objectName: \"dialog\" }");
    ASSERT_TRUE(dialog);
    EXPECT_EQ(text(dialog, "count"), "7");
    clearCalls();
    key(Qt::Key_Escape);
    // Escape may only close the window. A dialog that cleared while closing would add
    // clearChanges() to the list and fail here.
    EXPECT_EQ(calls(), QStringList{"showClearPendingChangesWindow(false)"});
}

// Return presses the focused button once, in every dialog: the Cancel a
// clear dialog opens on cancels, and the warning's Discard discards.
TEST_F(PendingChangeDialogs, ReturnActsOnceFromTheFocusedButton) {
    // A null button means no Tab is pressed and Return goes to whatever the dialog focuses on
    // opening. A button that acted twice on one Return would record its calls twice and fail the
    // comparison.
    const struct {
        const char* dialog;
        const char* button; // focused by Tab before Return, or the one focused on opening
        QStringList calls;
    } cases[] = {
        {"ClearPendingChangesDialog", nullptr, {"showClearPendingChangesWindow(false)"}},
        {"ClearPendingChangesDialog", "clearButton", {"clearChanges()", "showClearPendingChangesWindow(false)"}},
        {"IntercomInfoDialog", nullptr, {"showIntercomInformationWindow(false)"}},
        {"PendingChangesWarningDialog", "sendButton", {"previewChanges()", "showPendingChangesWarningWindow(false)"}},
        {"PendingChangesWarningDialog",
         "discardButton",
         {"clearChanges()", "showPendingChangesWarningWindow(false)", "intercomDisconnect()"}},
    };
    appModel->setPendingChangesCount(2);
    for (const auto& c : cases) {
        QObject* dialog = open(QByteArray(c.dialog) + " { objectName: \"dialog\" }");
        ASSERT_TRUE(dialog) << c.dialog;
        if (c.button) {
            // Tabs until the wanted button has focus, with no key sent if it already has it. The
            // limit of eight ends the loop when focus never arrives, and the assertion below then
            // names the dialog.
            for (int tabs = 0; tabs < 8 && focused() != c.button; ++tabs) key(Qt::Key_Tab);
            ASSERT_EQ(focused(), c.button) << c.dialog;
        }
        clearCalls();
        key(Qt::Key_Return);
        EXPECT_EQ(calls(), c.calls) << c.dialog << " " << (c.button ? c.button : "on opening");
    }
}

TEST_F(PendingChangeDialogs, WarningStayDiscardAndSendFollowWhatTheUserWasDoing) {
    // The name serves only as the failure message. The application's quit is not a recorded
    // action, so it is checked apart from the calls list.
    struct Case {
        const char* name;
        bool closing;
        bool merging;
        bool saving;
        bool newIntercom;
        const char* button;
        QStringList calls;
    };
    // Every discard case starts with these two calls in this order, and each row appends what
    // follows. The closing row appends nothing, since it ends in the engine's quit signal.
    const QStringList discard{"clearChanges()", "showPendingChangesWarningWindow(false)"};
    // For example, the switching row expects five calls: the two of discard, then
    // intercomDisconnect(), the connect to studio.example and the update of the connection string.
    // Its send counterpart expects previewChanges() alone, with no call that closes the window.
    const Case cases[] = {
        {"closing quits without disconnecting", true, false, false, false, "discardButton", discard},
        {"merging merges and stays connected", false, true, false, false, "discardButton",
         discard + QStringList{"mergeFile()"}},
        {"switching connects to the picked one", false, false, false, true, "discardButton",
         discard + QStringList{"intercomDisconnect()", "intercomConnect(studio.example)",
                               "updateConnectionString(studio.example,true)"}},
        {"saving saves after disconnecting", false, false, true, false, "discardButton",
         discard + QStringList{"intercomDisconnect()", "saveFileAs()"}},
        {"send while saving",
         false,
         false,
         true,
         false,
         "sendButton",
         {"previewChanges()", "saveFileAs()", "showPendingChangesWarningWindow(false)"}},
        {"send while switching stays open", false, false, false, true, "sendButton", {"previewChanges()"}},
    };
    for (const Case& c : cases) {
        // All of these are set on each turn, false values included, because the turns share the
        // models: the first row's closing flag would otherwise still hold in the second.
        appModel->setPendingChangesCount(2);
        appModel->setIsClosing(c.closing);
        fileMode->setMergingFile(c.merging);
        fileMode->setSavingFile(c.saving);
        QObject* dialog = open("PendingChangesWarningDialog { objectName: \"dialog\" }");
        ASSERT_TRUE(dialog);
        dialog->setProperty("connectToNewIntercom", c.newIntercom);
        // The address is set in every case, so the rows without newIntercom also show that an
        // address alone starts no connection.
        dialog->setProperty("newConnectionString", "studio.example");
        // A spy sees only signals raised after it is made, so it must exist before the click. A
        // new one each turn starts again from 0.
        QSignalSpy quit(&engine, &QQmlEngine::quit);
        clearCalls();
        click(find(dialog, c.button));
        EXPECT_EQ(calls(), c.calls) << c.name;
        EXPECT_EQ(quit.count(), c.closing ? 1 : 0) << c.name;
    }
}

// The count may reach 0 without the changes being applied (a failed apply, a
// clear): only the session's end, which the handler brings about on the
// successful apply, lets the warning switch.
TEST_F(PendingChangeDialogs, WarningSwitchesOnlyOnceTheSentChangesEndedTheSession) {
    appModel->setPendingChangesCount(2);
    appModel->setIntercomConnectionStatus(IntercomConnectionState::CONNECTED);
    QObject* dialog = open("PendingChangesWarningDialog { objectName: \"dialog\" }");
    ASSERT_TRUE(dialog);
    dialog->setProperty("connectToNewIntercom", true);
    dialog->setProperty("newConnectionString", "10.0.0.9");
    clearCalls();
    click(find(dialog, "sendButton"));
    // Sending only previews and announces the disconnect. There is no connect and no closing of
    // the window yet, so the dialog stays open and waits.
    EXPECT_EQ(calls(), (QStringList{"previewChanges()", "intercomDisconnecting()"}));
    // The call above was only recorded, so the test moves the status itself, first to
    // DISCONNECTING and later to DISCONNECTED.
    appModel->setIntercomConnectionStatus(IntercomConnectionState::DISCONNECTING);
    clearCalls();
    appModel->setPendingChangesCount(0);
    // Lets the dialog react to the new count first; without this, an empty list would prove
    // nothing.
    settle();
    EXPECT_TRUE(calls().isEmpty()) << calls().join(", ").toStdString();
    appModel->setIntercomConnectionStatus(IntercomConnectionState::DISCONNECTED);
    settle();
    // The status change alone sets off the switch: connect, store the address, then close the
    // window. The last argument of updateConnectionString is false on this path, but true after a
    // discard.
    EXPECT_EQ(calls(), (QStringList{"intercomConnect(10.0.0.9)", "updateConnectionString(10.0.0.9,false)",
                                    "showPendingChangesWarningWindow(false)"}));
}

// Escape, and Return on the Stay Connected it opens on, stay connected.
TEST_F(PendingChangeDialogs, WarningEscapeStaysConnectedAndResetsTheFileFlags) {
    appModel->setPendingChangesCount(2);
    appModel->setIntercomConnectionStatus(IntercomConnectionState::DISCONNECTING);
    for (const Qt::Key pressed : {Qt::Key_Escape, Qt::Key_Return}) {
        QObject* dialog = open("PendingChangesWarningDialog { objectName: \"dialog\" }");
        ASSERT_TRUE(dialog);
        clearCalls();
        key(pressed);
        // Both keys must give the same five calls. The opening and merging flags are reset, while
        // a call touching the saving flag would fail the comparison.
        EXPECT_EQ(calls(),
                  (QStringList{"showPendingChangesWarningWindow(false)", "isApplicationClosing(false)",
                               "intercomDisconnecting()", "setOpeningFileValue(false)", "setMergingFileValue(false)"}))
            << std::hex << pressed;
    }
}

TEST_F(PendingChangeDialogs, ConfigurationChangedReconnectsToTheSameAddress) {
    activeIntercom->setConnectionString("10.0.0.9");
    activeIntercom->setHasConfigStructureChanged(true);
    QObject* dialog = open("ConfigurationChangedDialog { objectName: \"dialog\" }");
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->property("title").toString(), "Intercom Configuration Changed");
    // The flag changes while the dialog is open, so its title and text must follow the model and
    // not keep what they read on opening.
    activeIntercom->setHasConfigStructureChanged(false);
    settle();
    EXPECT_EQ(dialog->property("title").toString(), "Intercom Capabilities Changed");
    EXPECT_EQ(text(dialog, "whatChanged"), "The intercom's capabilities have changed.");
    clearCalls();
    key(Qt::Key_Escape);
    // Escape is ignored here, so the dialog is left through one of its two buttons. This also
    // proves the list empty before the next click.
    EXPECT_TRUE(calls().isEmpty());
    click(find(dialog, "reconnectButton"));
    EXPECT_EQ(calls(), (QStringList{"intercomDisconnect()", "intercomConnect(10.0.0.9)",
                                    "showConfigurationChangedWindow(false)"}));
    clearCalls();
    // The same dialog serves both buttons: showConfigurationChangedWindow(false) was only
    // recorded, so it is still there for the second click.
    click(find(dialog, "closeSessionButton"));
    EXPECT_EQ(calls(), (QStringList{"intercomDisconnect()", "showConfigurationChangedWindow(false)"}));
}

TEST_F(PendingChangeDialogs, InfoShowsPlaceholdersUntilTheIntercomIsKnown) {
    activeIntercom->setConnectionString("10.1.2.3");
    activeIntercom->setIntercomType(static_cast<IntercomDeviceType::Type>(3));
    activeIntercom->setIpPartner("0.0.0.0");
    QObject* dialog = open("IntercomInfoDialog { objectName: \"dialog\" }");
    ASSERT_TRUE(dialog);
    EXPECT_EQ(text(dialog, "deviceName"), "Unavailable");
    EXPECT_EQ(text(dialog, "addressPart0"), "- - -");
    EXPECT_EQ(text(dialog, "addressPart3"), "3");
    EXPECT_EQ(text(dialog, "partner"), "not available");
    activeIntercom->setDeviceName("Main Hall");
    activeIntercom->setIpPartner("10.1.2.4");
    settle();
    EXPECT_EQ(text(dialog, "addressPart0"), "10");
    EXPECT_EQ(text(dialog, "partner"), "10 . 1 . 2 . 4");
    // A host name cannot be split into four numbers, so the row of parts gives way to one field
    // with the whole text.
    activeIntercom->setConnectionString("studio.example");
    settle();
    EXPECT_FALSE(item(dialog, "addressParts")->property("visible").toBool());
    EXPECT_EQ(text(dialog, "address"), "studio.example");

    EXPECT_FALSE(find(dialog, "disconnectButton")->property("enabled").toBool());
    appModel->setIntercomConnectionStatus(IntercomConnectionState::CONNECTED);
    // With one change pending, Disconnect hands over to the warning and records no
    // intercomDisconnect(). With the count back at 0, it disconnects directly.
    appModel->setPendingChangesCount(1);
    settle();
    clearCalls();
    click(find(dialog, "disconnectButton"));
    EXPECT_EQ(calls(), (QStringList{"showIntercomInformationWindow(false)", "showPendingChangesWarningWindow(true)",
                                    "intercomDisconnecting()"}));
    appModel->setPendingChangesCount(0);
    settle();
    clearCalls();
    click(find(dialog, "disconnectButton"));
    EXPECT_EQ(calls(), (QStringList{"showIntercomInformationWindow(false)", "intercomDisconnect()"}));
}

TEST_F(PendingChangeDialogs, NameFieldSendsItsTextBeforeTheApply) {
    const auto name = context.createAndAttach<MatrixResource>();
    name->setAlpha_4("OLD");
    name->setAlpha_8U_changed(true);
    activeIntercom->setIsIntercomNameChangeSupported(true);
    activeIntercom->setIsUnicodeSupported(true);
    QObject* dialog = open("ChangeIntercomNameDialog { objectName: \"dialog\" }");
    ASSERT_TRUE(dialog);
    // The property takes a plain QObject pointer, so the shared pointer is unwrapped and cast
    // first. The local name keeps the resource alive while the dialog uses it.
    dialog->setProperty("matrixResource", QVariant::fromValue(static_cast<QObject*>(name.get())));
    settle();
    QObject* four = item(dialog, "name_alpha_4");
    EXPECT_EQ(four->property("text").toString(), "OLD");
    EXPECT_TRUE(item(dialog, "name_alpha_8U")->property("changed").toBool());
    EXPECT_TRUE(item(dialog, "name_alpha_8U")->property("visible").toBool());
    four->setProperty("focus", true);
    settle();
    // End puts the cursor behind the existing text, so the typed S turns OLD into OLDS wherever
    // the cursor stood on focus.
    QTest::keyClick(window, Qt::Key_End);
    QTest::keyClick(window, 'S');
    settle();
    clearCalls();
    click(find(dialog, "applyButton"));
    // The field's text must go out before the apply, or the names would be applied without the
    // latest edit.
    EXPECT_EQ(calls(), (QStringList{"intercomNameAlpha4Changed(OLDS)", "changeIntercomNames()"}));

    item(dialog, "name_alpha_6")->setProperty("focus", true);
    settle();
    QTest::keyClick(window, Qt::Key_E);
    settle();
    clearCalls();
    key(Qt::Key_Return);
    EXPECT_TRUE(calls().isEmpty()) << "Return in a field does nothing";
    key(Qt::Key_Escape);
    // Only the last two calls are compared, so anything recorded before them, such as the field
    // sending its text, does not matter.
    EXPECT_EQ(calls().mid(calls().size() - 2),
              (QStringList{"clearIntercomNameChanges()", "showChangeIntercomNameWindow(false)"}));
}

} // namespace
} // namespace tavro_desktopclient::testing
