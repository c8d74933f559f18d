// The dialogs about the state of the bridge and intercom links, driven by
// keys and clicks against recording stand-ins for the action objects.
#include "desktop/app/tests/qt_printers.h"
#include "desktop/qml/tests/shell/dialog_fixture.h"

#include <QSignalSpy>
#include <QTest>

namespace tavro_desktopclient::testing {
namespace {

class StatusDialogs : public DialogFixture {
protected:
    // A dialog of the named type with nothing set.
    QObject* open(const char* type) { return DialogFixture::open(QByteArray(type) + " { objectName: \"dialog\" }"); }
};

// Return presses the button each opens on; Escape closes only where the
// dialog allows it (a notice that asks for a decision waits for a button).
TEST_F(StatusDialogs, KeysCloseOnlyWhereTheDialogAllowsIt) {
    struct Case {
        const char* dialog;
        QStringList onEscape;
        QStringList onReturn;
    };
    const QStringList none;
    // An empty list means the key must call nothing, as for Return in VizedoConnectionFailedDialog
    // and Escape in IntercomConnectionLostDialog. Order counts too: the conflict and time-out
    // dialogs hide before they disconnect, the lost connection dialog the other way round.
    const Case cases[] = {
        {"VizedoConnectionFailedDialog", {"showVizedoConnectionFailureWindow(false)"}, none},
        {"VizedoConnectionInvalidDialog",
         {"showVizedoConnectionInvalidWindow(false)"},
         {"showVizedoConnectionInvalidWindow(false)"}},
        {"CapabilityConflictDialog",
         {"showIntercomCapabilityConflictWindow(false)", "intercomDisconnect()"},
         {"showIntercomCapabilityConflictWindow(false)", "intercomDisconnect()"}},
        // Left only once the disconnect has been asked (with nothing pending, at once).
        {"IntercomConnectionLostDialog", none, {"intercomDisconnect()", "showIntercomConnctionLostWindow(false)"}},
        {"IntercomReconnectedDialog",
         {"showIntercomReconnectedWindow(false)"},
         {"showIntercomReconnectedWindow(false)"}},
        {"TimeoutDialog",
         {"showTimeoutDialog(false)", "intercomDisconnect()"},
         {"showTimeoutDialog(false)", "intercomDisconnect()"}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(open(c.dialog)) << c.dialog;
        clearCalls();
        // Return and Escape go to the same open dialog, because the close call that Return causes
        // is only logged. The log is emptied in between to keep the two apart.
        key(Qt::Key_Return);
        EXPECT_EQ(calls(), c.onReturn) << c.dialog;
        clearCalls();
        key(Qt::Key_Escape);
        EXPECT_EQ(calls(), c.onEscape) << c.dialog;
    }
}

TEST_F(StatusDialogs, BridgeFailureShowsTheLinkStateAndClosesTheProgram) {
    settings->setVizedoConnectionString("wss://127.0.0.1:7443");
    QObject* dialog = open("VizedoConnectionFailedDialog");
    ASSERT_TRUE(dialog);
    EXPECT_EQ(text(dialog, "connectionString"), "wss://127.0.0.1:7443");
    // The first pair is spelled out so that the braced ones after it take its type. The dialog
    // stays open, so its status text has to follow each change.
    for (const auto& [status, shown] : {std::pair{0, "DISCONNECTED"}, {1, "CONNECTED"}, {2, "UNKNOWN"}}) {
        appModel->setVizedoConnectionStatus(static_cast<VizedoConnectionState::Type>(status));
        settle();
        EXPECT_EQ(text(dialog, "status"), shown) << status;
    }
    // A refused certificate is explained in the dialog, as it came.
    const QString generic = text(dialog, "problemText");
    // The message contains markup and must come back unaltered. The text read just before is kept,
    // as clearing the problem has to restore it.
    appModel->setVizedoConnectionProblem("Refused the gateway at <b>10.0.0.9:7882</b>; connect again");
    settle();
    EXPECT_EQ(text(dialog, "problemText"), "Refused the gateway at <b>10.0.0.9:7882</b>; connect again");
    appModel->setVizedoConnectionProblem("");
    settle();
    EXPECT_EQ(text(dialog, "problemText"), generic);
    clearCalls();
    click(find(dialog, "closeApplicationButton"));
    // The log holds the member's name without the object it was called on, so the window's call
    // reads just "close()".
    EXPECT_EQ(calls(), QStringList{"close()"});
}

TEST_F(StatusDialogs, InvalidBridgeAddressShowsTheRefusedAndTheUsedOne) {
    visualState->setVizedoConnectionInvalidString("<b>nonsense</b>");
    settings->setVizedoConnectionString("wss://127.0.0.1:7443");
    QObject* dialog = open("VizedoConnectionInvalidDialog");
    ASSERT_TRUE(dialog);
    EXPECT_EQ(text(dialog, "invalidString"), "<b>nonsense</b>");
    // Zero is Qt's plain text format, so the tags appear as typed. The text property returns the
    // same string in any format, so comparing the text alone would not show this.
    EXPECT_EQ(find(dialog, "invalidString")->property("textFormat").toInt(), 0);
    EXPECT_EQ(text(dialog, "connectionString"), "wss://127.0.0.1:7443");
}

TEST_F(StatusDialogs, ConnectionLostWarnsOfPendingChangesOnlyWhenThereAreAny) {
    activeIntercom->setDeviceName("Main Hall");
    QObject* dialog = open("IntercomConnectionLostDialog");
    ASSERT_TRUE(dialog);
    EXPECT_EQ(text(dialog, "deviceName"), "Main Hall");
    // The time differs from run to run, so the test asks only that there is one.
    EXPECT_FALSE(text(dialog, "time").isEmpty());
    EXPECT_FALSE(find(dialog, "discardText")->property("visible").toBool());
    EXPECT_EQ(find(dialog, "closeConnectionButton")->property("contentText").toString(), "Close connection");
    appModel->setPendingChangesCount(3);
    settle();
    EXPECT_TRUE(find(dialog, "discardText")->property("visible").toBool());
    // The count is looked for between angle brackets, that is, as the whole content of an element
    // in the marked-up text. A 3 elsewhere in the sentence would not match.
    EXPECT_TRUE(text(dialog, "discardText").contains(">3<"));
    EXPECT_EQ(find(dialog, "closeConnectionButton")->property("contentText").toString(),
              "Discard changes & Close connection");
}

TEST_F(StatusDialogs, TimeoutRetriesTheSameAddressWithoutDisconnecting) {
    activeIntercom->setConnectionString("10.0.0.9");
    QObject* dialog = open("TimeoutDialog");
    ASSERT_TRUE(dialog);
    clearCalls();
    click(find(dialog, "retryButton"));
    // The address is the active intercom's own, passed on as the argument. The exact list also
    // shows that retrying makes no intercomDisconnect() call.
    EXPECT_EQ(calls(), (QStringList{"intercomConnect(10.0.0.9)", "showTimeoutDialog(false)"}));
}

// Every way out of a dialog that leaves the intercom: at once while no
// change is pending; with changes pending, the pending-changes warning first
// and no disconnect, the dialog staying under it (but the time-out's, which
// holds nothing of the session) and opening nothing else.
TEST_F(StatusDialogs, EveryWayOutThatLeavesTheIntercomWarnsFirstWhileChangesArePending) {
    // These two calls are expected together where the intercom is connected. The rows with a lost
    // connection expect the warning window alone, without intercomDisconnecting().
    const QStringList warned{"showPendingChangesWarningWindow(true)", "intercomDisconnecting()"};
    const QStringList timedOut{"showTimeoutDialog(false)", "intercomDisconnect()"};
    struct Case {
        const char* dialog;
        const char* button; // none: the key
        // Used only when button is null; rows with a button leave it 0.
        int key;
        // Connected, or lost (and come back changed): not connected then.
        IntercomConnectionState::Type state;
        QStringList withoutChanges;
        QStringList withChanges;
    };
    const auto connected = IntercomConnectionState::CONNECTED;
    const auto lost = IntercomConnectionState::DISCONNECTED;
    // The search button shows the rule: with nothing pending it hides the dialog, disconnects and
    // opens the list of intercoms. With 2 changes pending it hides the dialog and makes the two
    // warning calls, and the list window must not be opened.
    const Case cases[] = {
        {"TimeoutDialog", "closeButton", 0, connected, timedOut, QStringList{"showTimeoutDialog(false)"} + warned},
        {"TimeoutDialog", nullptr, Qt::Key_Escape, connected, timedOut,
         QStringList{"showTimeoutDialog(false)"} + warned},
        {"TimeoutDialog", nullptr, Qt::Key_Return, connected, timedOut,
         QStringList{"showTimeoutDialog(false)"} + warned},
        {"TimeoutDialog", "backButton", 0, connected, timedOut + QStringList{"showIntercomConnectWindow(true)"},
         QStringList{"showTimeoutDialog(false)"} + warned},
        {"TimeoutDialog", "searchButton", 0, connected, timedOut + QStringList{"showAvailableIntercomWindow(true)"},
         QStringList{"showTimeoutDialog(false)"} + warned},
        {"IntercomConnectionLostDialog",
         "closeConnectionButton",
         0,
         lost,
         {"intercomDisconnect()", "showIntercomConnctionLostWindow(false)"},
         {"showPendingChangesWarningWindow(true)"}},
        {"ConfigurationChangedDialog",
         "closeSessionButton",
         0,
         lost,
         {"intercomDisconnect()", "showConfigurationChangedWindow(false)"},
         {"showPendingChangesWarningWindow(true)"}},
        {"ConfigurationChangedDialog",
         "reconnectButton",
         0,
         lost,
         {"intercomDisconnect()", "intercomConnect(10.0.0.9)", "showConfigurationChangedWindow(false)"},
         {"showPendingChangesWarningWindow(true)"}},
        {"IntercomInfoDialog",
         "disconnectButton",
         0,
         connected,
         {"showIntercomInformationWindow(false)", "intercomDisconnect()"},
         QStringList{"showIntercomInformationWindow(false)"} + warned},
    };
    // Set once for all rows: the reconnect button passes this address to intercomConnect().
    activeIntercom->setConnectionString("10.0.0.9");
    for (const Case& c : cases) {
        for (const int pending : {0, 2}) {
            // Names the row and the pass in a failure message, since the same assertions run twice
            // for each row.
            const std::string what = std::string(c.dialog) + " " + (c.button ? c.button : "key") + " " +
                                     std::to_string(c.key) + (pending ? " with changes" : "");
            // State and pending count are set before the dialog is created, so it opens with them
            // already in place. Both are written on each pass, so nothing carries over from the
            // row before.
            appModel->setIntercomConnectionStatus(c.state);
            appModel->setPendingChangesCount(pending);
            QObject* dialog = open(c.dialog);
            ASSERT_TRUE(dialog) << what;
            clearCalls();
            if (c.button)
                click(find(dialog, c.button));
            else
                key(c.key);
            EXPECT_EQ(calls(), pending ? c.withChanges : c.withoutChanges) << what;
        }
    }
}

TEST_F(StatusDialogs, DisconnectWarningEndsDisconnectingOnEveryWayOut) {
    QObject* dialog = open("IntercomDisconnectWarningDialog");
    ASSERT_TRUE(dialog);
    dialog->setProperty("connectionString", "10.0.0.9");
    // This dialog really closes when it is left, so it must be opened again before the next way
    // out is tried. Its connectionString stays set, as it is the same object.
    const auto reopen = [&] {
        QMetaObject::invokeMethod(dialog, "open");
        settle();
    };
    reopen();
    EXPECT_EQ(text(dialog, "question"), "Disconnect and connect to 10.0.0.9 ?");
    for (int k : {Qt::Key_Return, Qt::Key_Escape}) {
        clearCalls();
        key(k);
        EXPECT_EQ(calls(), QStringList{"intercomDisconnecting()"}) << k;
        // Closing is checked on the dialog itself, because no window call for it appears in the
        // log.
        EXPECT_FALSE(dialog->property("visible").toBool()) << k;
        reopen();
    }
    clearCalls();
    click(find(dialog, "cancelButton"));
    EXPECT_EQ(calls(), QStringList{"intercomDisconnecting()"});
    reopen();
    // The signal is given by its text signature, as the dialog is known here only as a QObject and
    // offers no C++ member to point to.
    QSignalSpy proceed(dialog, SIGNAL(proceed(QString)));
    clearCalls();
    click(find(dialog, "proceedButton"));
    // Proceed makes no connect call of its own. It ends the disconnecting state like the other
    // ways out and hands the address on through its signal.
    EXPECT_EQ(calls(), QStringList{"intercomDisconnecting()"});
    // An assertion that stops the test, because the next line reads the first recorded emission.
    ASSERT_EQ(proceed.count(), 1);
    EXPECT_EQ(proceed.at(0).at(0).toString(), "10.0.0.9");
}

} // namespace
} // namespace tavro_desktopclient::testing
