// The dialogs of connecting to an intercom and logging in, driven by keys and
// clicks against recording stand-ins for the action objects.
#include "desktop/app/tests/qt_printers.h"
#include "desktop/models/intercom_device.h"
#include "desktop/qml/tests/shell/dialog_fixture.h"

#include <tuple>

#include <QAccessible>
#include <QTest>

namespace tavro_desktopclient::testing {
namespace {

// The tests build a dialog from a short piece of QML, put values into the models it reads, press
// keys or click controls found by object name, and compare calls() with the exact list of calls
// expected, order included. Calls pile up until clearCalls(), so it runs before the action under
// test to leave out what opening and typing recorded. settle() stands between a change and a check
// that depends on bindings or events having caught up. The models belong to the fixture and can be
// set before a dialog opens or while it is up, which is how the tests show that texts and
// visibility follow them.
class ConnectionDialogs : public DialogFixture {
protected:
};

// The connection dialogs' own controls tell assistive technology their role and name.
TEST_F(ConnectionDialogs, EveryOwnControlHasAnAccessibleRoleAndName) {
    for (const char* dialog : {"IntercomLoginDialog", "ConnectToIntercomDialog", "AvailableIntercoms"}) {
        ASSERT_TRUE(open(QByteArray(dialog) + " { objectName: \"dialog\" }")) << dialog;
        // Comparing with an empty list, instead of asking whether it is empty, makes a failure
        // print the entries that lack a role or name.
        EXPECT_EQ(unnamedOwnControls(window->contentItem()), QStringList()) << dialog;
        // The dialog is destroyed here so that the next pass starts without it; all three carry
        // the same object name.
        root.reset();
        settle();
    }
}

TEST_F(ConnectionDialogs, LoginSendsBothFieldsAndEmptiesThem) {
    QObject* dialog = open("IntercomLoginDialog { objectName: \"dialog\" }");
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(find(dialog, "usernameField")->property("activeFocus").toBool()) << "the username has the focus";
    type("operator");
    // Tab has to lead from the username straight to the password, or the second text would land in
    // the wrong field and the call below would differ.
    key(Qt::Key_Tab);
    type("s3cret");
    // Typing may have recorded calls of its own; from here on the list holds only what Return
    // causes.
    clearCalls();
    key(Qt::Key_Return);
    EXPECT_EQ(calls(), QStringList{"intercomLogin(operator,s3cret)"});
    EXPECT_EQ(text(dialog, "usernameField"), "");
    EXPECT_EQ(text(dialog, "passwordField"), "");
    // Neither field keeps the focus after a login, so further typing does not start filling the
    // emptied dialog.
    EXPECT_FALSE(find(dialog, "usernameField")->property("activeFocus").toBool());
    EXPECT_FALSE(find(dialog, "passwordField")->property("activeFocus").toBool());

    // This time the name is set as a property and the password stays empty from the login above,
    // so the argument after the comma in the expected call is empty.
    find(dialog, "usernameField")->setProperty("text", "admin");
    settle();
    clearCalls();
    click(find(dialog, "connectButton"));
    EXPECT_EQ(calls(), QStringList{"intercomLogin(admin,)"}) << "the password is not checked";
}

TEST_F(ConnectionDialogs, ReturnFollowsTheConnectButtonsEnabledState) {
    QObject* dialog = open("IntercomLoginDialog { objectName: \"dialog\" }");
    ASSERT_TRUE(dialog);
    // A blank at either end makes the name invalid, as does an empty name, while a blank inside,
    // as in "o p", is accepted. Only the first entry spells out std::pair: the compiler takes the
    // list's type from it and converts the others.
    for (const auto& [name, valid] : {std::pair{"", false}, {" op", false}, {"op ", false}, {"o p", true}}) {
        find(dialog, "usernameField")->setProperty("text", QString::fromUtf8(name));
        find(dialog, "passwordField")->setProperty("text", "pw");
        settle();
        EXPECT_EQ(find(dialog, "connectButton")->property("enabled").toBool(), valid) << '"' << name << '"';
        // Return goes to whatever holds the focus, so each pass hands it to the username field
        // first.
        find(dialog, "usernameField")->setProperty("focus", true);
        clearCalls();
        key(Qt::Key_Return);
        // Return must not get round a disabled button: the first three names give no call at all,
        // "o p" exactly one.
        EXPECT_EQ(calls().size(), valid ? 1 : 0) << '"' << name << '"';
    }
}

TEST_F(ConnectionDialogs, LoginCancelDisconnectsAndErrorFollowsTheFlag) {
    // The name looks like markup on purpose, to show that a device's name cannot style the title.
    activeIntercom->setDeviceName("<b>Studio</b>");
    QObject* dialog = open("IntercomLoginDialog { objectName: \"dialog\" }");
    ASSERT_TRUE(dialog);
    // The title goes on with the intercom's name, as text; the fields' hints are in the labels' size.
    EXPECT_EQ(text(dialog, "dialogTitle") + text(dialog, "dialogTitleDetail"), "LOG IN TO INTERCOM: <b>Studio</b>");
    ASSERT_TRUE(find(dialog, "dialogTitleDetail"));
    // The text property gives back the raw string even where its tags would be rendered, so the
    // comparison above would pass for rich text too; the format has to be checked separately.
    EXPECT_EQ(find(dialog, "dialogTitleDetail")->property("textFormat").toInt(), 0); // Text.PlainText
    auto* labels = qobject_cast<QQuickItem*>(find(dialog, "fieldLabels"));
    // The null check comes first, so childItems() is not reached without an item; the loop below
    // relies on there being a first label.
    ASSERT_TRUE(labels && !labels->childItems().isEmpty());
    for (const char* field : {"usernameField", "passwordField"})
        EXPECT_EQ(find(dialog, field)->property("font").value<QFont>().pixelSize(),
                  labels->childItems().first()->property("font").value<QFont>().pixelSize())
            << field;
    EXPECT_FALSE(find(dialog, "errorFlag")->property("visible").toBool());
    // The flag changes while the dialog is open, so the error has to appear through a binding and
    // not just on creation.
    visualState->setIsIntercomAuthenticationErrorVisible(true);
    settle();
    EXPECT_TRUE(find(dialog, "errorFlag")->property("visible").toBool());

    QObject* password = find(dialog, "passwordField");
    EXPECT_EQ(password->property("echoMode").toInt(), 2); // TextInput.Password
    // A screen reader takes the field through this interface: it must be announced as an editable
    // text called "Password", not by its content.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(password);
    ASSERT_TRUE(accessible);
    EXPECT_EQ(accessible->role(), QAccessible::EditableText);
    EXPECT_EQ(accessible->text(QAccessible::Name), "Password");
    // The eye is a toggle: one click shows the password as plain text (0 is TextInput.Normal), the
    // next hides it again.
    click(find(dialog, "eyeIcon"));
    EXPECT_EQ(password->property("echoMode").toInt(), 0);
    click(find(dialog, "eyeIcon"));
    EXPECT_EQ(password->property("echoMode").toInt(), 2);

    find(dialog, "usernameField")->setProperty("text", "op");
    settle();
    clearCalls();
    find(dialog, "usernameField")->setProperty("focus", true);
    key(Qt::Key_Escape);
    // Cancelling ends the connection first and hides the window second. The extra parentheses keep
    // the macro from splitting the braced list at its comma.
    EXPECT_EQ(calls(), (QStringList{"intercomDisconnect()", "showIntercomLoginWindow(false)"}));
    EXPECT_EQ(text(dialog, "usernameField"), "");
}

TEST_F(ConnectionDialogs, FailureNamesTheReasonAndEveryCloseEndsTheAttempt) {
    activeIntercom->setConnectionString("10.0.0.9");
    QObject* dialog = open("ConnectionNotSuccessfulDialog { objectName: \"dialog\" }");
    ASSERT_TRUE(dialog);
    // The address comes from the connection string that was set before the dialog opened.
    EXPECT_EQ(text(dialog, "address"), "10.0.0.9");
    // The numbers are cast to the error enumeration below, so renumbering it without changing this
    // table makes the wrong reasons be expected.
    for (const auto& [error, reason] : {std::pair{0, "No Response from device"},
                                        {1, "Intercom does not have any sessions available"},
                                        {2, "Intercom is in standby mode"},
                                        {3, "Intercom type is not supported by this application"},
                                        {4, "The gateway has no room for another intercom session now (its memory "
                                            "budget is full). The intercom was not asked. Try again later."},
                                        {5, "Unknown Error"}}) {
        // One open dialog goes through all the codes, so both the reason and the retry button have
        // to follow the model; after code 4 the button must vanish again for 5.
        appModel->setIntercomConnectionError(static_cast<IntercomConnectionErrorType::Type>(error));
        settle();
        EXPECT_EQ(text(dialog, "reason"), reason) << error;
        // Only a gateway without room may take the same intercom a moment later.
        EXPECT_EQ(find(dialog, "retryButton")->property("visible").toBool(), error == 4) << error;
    }

    // The two calls that end an attempt, in their order: hide this window, then disconnect. The
    // buttons below put one call of their own in front of them.
    const QStringList closing{"showIntercomConnectNotSuccessfulWindow(false)", "intercomDisconnect()"};
    for (int k : {Qt::Key_Return, Qt::Key_Escape}) {
        clearCalls();
        key(k);
        EXPECT_EQ(calls(), closing) << k;
    }
    clearCalls();
    click(find(dialog, "backButton"));
    // The next window is asked for before this one closes, so the expected list is
    // showIntercomConnectWindow(true) followed by the two closing calls.
    EXPECT_EQ(calls(), QStringList{"showIntercomConnectWindow(true)"} + closing);
    // By keys as by the pointer: a Tab stop that Space and Return press.
    auto* back = qobject_cast<QQuickItem*>(find(dialog, "backButton"));
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->activeFocusOnTab());
    for (int k : {Qt::Key_Space, Qt::Key_Return}) {
        // The focus is given anew in each pass, with the reason a real Tab press would carry, so
        // the second key does not depend on what the first left behind.
        back->forceActiveFocus(Qt::TabFocusReason);
        clearCalls();
        key(k);
        EXPECT_EQ(calls(), QStringList{"showIntercomConnectWindow(true)"} + closing) << k;
    }
    clearCalls();
    click(find(dialog, "searchButton"));
    EXPECT_EQ(calls(), QStringList{"showAvailableIntercomWindow(true)"} + closing);
}

TEST_F(ConnectionDialogs, AGatewayWithoutRoomOffersToAskTheSameIntercomAgain) {
    activeIntercom->setConnectionString("10.0.0.9");
    // The error is set before the dialog is made, so the retry button has to be there from the
    // start.
    appModel->setIntercomConnectionError(IntercomConnectionErrorType::NO_ROOM);
    QObject* dialog = open("ConnectionNotSuccessfulDialog { objectName: \"dialog\" }");
    ASSERT_TRUE(dialog);
    clearCalls();
    click(find(dialog, "retryButton"));
    // Unlike the other ways out, a retry does not disconnect: it hides this window and connects to
    // the address already in the connection string.
    EXPECT_EQ(calls(), (QStringList{"showIntercomConnectNotSuccessfulWindow(false)", "intercomConnect(10.0.0.9)"}));
}

TEST_F(ConnectionDialogs, ConnectingShowsTheAddressOrTheFileBeingOpened) {
    activeIntercom->setConnectionString("<i>10.0.0.9</i>");
    QObject* dialog = open("ConnectingDialog { objectName: \"dialog\" }");
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->property("title").toString(), "Connecting...");
    EXPECT_EQ(text(dialog, "address"), "<i>10.0.0.9</i>");
    // 0 is Text.PlainText again: the address is shown with its tags as characters.
    EXPECT_EQ(find(dialog, "address")->property("textFormat").toInt(), 0);
    EXPECT_FALSE(find(dialog, "loading")->property("visible").toBool());
    // Switching to file mode under the open dialog must swap the title, hide the address part and
    // show the loading part.
    fileMode->setIsInFileMode(true);
    settle();
    EXPECT_EQ(dialog->property("title").toString(), "Opening file...");
    EXPECT_FALSE(find(dialog, "connectingTo")->property("visible").toBool());
    EXPECT_TRUE(find(dialog, "loading")->property("visible").toBool());
    clearCalls();
    // The handler is called by its name. Were it renamed, nothing would run and the empty call
    // list would fail the check below.
    QMetaObject::invokeMethod(dialog, "onClose");
    EXPECT_EQ(calls(), (QStringList{"showIntercomConnectingWindow(false)", "intercomDisconnect()"}));
}

TEST_F(ConnectionDialogs, SuccessShowsThePartnerOfADualControllerAndClosesByItself) {
    activeIntercom->setDeviceName("Main Hall");
    activeIntercom->setConnectionString("10.0.0.9");
    activeIntercom->setIpPartner("0.0.0.0");
    activeIntercom->setIntercomType(static_cast<IntercomDeviceType::Type>(3));
    QObject* dialog = open("ConnectionSuccessfulDialog { objectName: \"dialog\" }");
    ASSERT_TRUE(dialog);
    EXPECT_EQ(text(dialog, "deviceName"), "Main Hall");
    activeIntercom->setDeviceName(""); // a simulated intercom has no name
    settle();
    EXPECT_EQ(text(dialog, "deviceName"), "Unavailable");
    EXPECT_EQ(text(dialog, "controllerLabel"), "Main (Active Master Controller)");
    EXPECT_TRUE(find(dialog, "partner")->property("visible").toBool());
    EXPECT_EQ(text(dialog, "partner"), "not available");
    // The partner now has a usable address, so when its line disappears below the cause can only
    // be the type, which no longer is a dual controller.
    activeIntercom->setIpPartner("10.0.0.10");
    activeIntercom->setIntercomType(static_cast<IntercomDeviceType::Type>(0));
    settle();
    EXPECT_EQ(text(dialog, "controllerLabel"), "Controller");
    EXPECT_FALSE(find(dialog, "partner")->property("visible").toBool());

    QObject* timer = find(dialog, "closeTimer");
    ASSERT_TRUE(timer);
    EXPECT_TRUE(timer->property("running").toBool());
    EXPECT_EQ(timer->property("interval").toInt(), 2000);
    clearCalls();
    // Emitting the signal runs the handler at once and saves the two-second wait. The interval has
    // not passed by itself, so a timer that is no longer running was stopped by what the handler
    // set off.
    QMetaObject::invokeMethod(timer, "triggered");
    settle();
    EXPECT_EQ(calls(), (QStringList{"showIntercomConnectSuccessWindow(false)", "focusOpenKeypanel()"}));
    EXPECT_FALSE(timer->property("running").toBool());
    clearCalls();
    // Return takes the same way out as the timer, so nobody has to wait for it.
    key(Qt::Key_Return);
    EXPECT_EQ(calls(), (QStringList{"showIntercomConnectSuccessWindow(false)", "focusOpenKeypanel()"}));
}

TEST_F(ConnectionDialogs, AvailableIntercomsSearchSelectAndConnect) {
    // The two devices share no part of name or address that the searches below use, and only the
    // second one is inactive.
    for (auto [name, address, active] : {std::tuple{"Studio A", "10.1.2.3", true}, {"Truck", "192.168.0.7", false}}) {
        auto device = IntercomDevice::create();
        device->setDeviceName(name);
        device->setConnectionString(address);
        device->setIpAddress(address);
        device->setIsActive(active);
        device->setIpPartner("0.0.0.0");
        device->setAvailableSessions(2);
        device->setMaxSessions(4);
        appState->availableIntercoms()->add(device);
    }
    // Called after both devices are added and before the dialog opens, so that the list already
    // has its two rows when it is counted.
    appState->availableIntercoms()->updateNow();
    QObject* dialog = open("AvailableIntercoms { objectName: \"dialog\" }");
    ASSERT_TRUE(dialog);
    QObject* list = find(dialog, "intercomList");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->property("count").toInt(), 2);
    QObject* connect = find(dialog, "connectButton");
    EXPECT_TRUE(connect->property("enabled").toBool());
    // The view drops its rows when the window is next polished.
    const auto connectEnabled = [&](bool enabled) {
        // Polls for up to a second and returns false if the state never comes, so the caller's
        // check fails instead of hanging.
        return QTest::qWaitFor([&] { return connect->property("enabled").toBool() == enabled; }, 1000);
    };
    find(dialog, "searchField")->setProperty("text", "nowhere");
    EXPECT_TRUE(connectEnabled(false)) << "nothing left to connect to";
    find(dialog, "searchField")->setProperty("text", "0.7");
    settle();
    EXPECT_EQ(list->property("count").toInt(), 1);
    EXPECT_TRUE(connectEnabled(true));
    auto* contentItem = dialog->property("contentItem").value<QQuickItem*>();
    // The view places its rows when the window is next polished.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // The item may not exist yet in the first rounds, hence the null check before its text
            // is read.
            QObject* name = find(contentItem, "infoName");
            return name && name->property("text").toString() == "Truck";
        },
        1000))
        << "the current row is selected";
    EXPECT_EQ(find(contentItem, "infoName")->property("text").toString(), "Truck") << "the current row is selected";
    EXPECT_EQ(find(contentItem, "infoStatus")->property("text").toString(), "Inactive");
    EXPECT_EQ(find(contentItem, "infoPartner")->property("text").toString(), "not available");
    // Two available sessions of at most four, as set on the device above.
    EXPECT_EQ(find(contentItem, "infoConnections")->property("text").toString(), "2/4 Available");
    // The search field gives up the focus first, so that Return is handled by the dialog and not
    // by the field.
    find(dialog, "searchField")->setProperty("focus", false);
    settle();
    clearCalls();
    key(Qt::Key_Return);
    // The address sent is that of the one row left by the search, and the window is hidden only
    // after the connection was asked for.
    EXPECT_EQ(calls(), (QStringList{"intercomConnect(192.168.0.7)", "showAvailableIntercomWindow(false)"}));
    clearCalls();
    click(find(dialog, "manualButton"));
    EXPECT_EQ(calls(), (QStringList{"showAvailableIntercomWindow(false)", "showIntercomConnectWindow(true)"}));
    clearCalls();
    key(Qt::Key_Escape);
    EXPECT_EQ(calls(), QStringList{"showAvailableIntercomWindow(false)"});
}

// The found intercoms are one Tab stop whose current row, the one Connect
// takes, the arrows move; the row holds the list's focus and is read by its
// intercom.
TEST_F(ConnectionDialogs, AvailableIntercomsAreOneStopWhoseArrowsPickTheIntercom) {
    // No active flag is set on these devices, and their rows are therefore read as "Inactive"
    // below.
    for (auto [name, address] : {std::pair{"Studio A", "10.1.2.3"}, {"Truck", "192.168.0.7"}}) {
        auto device = IntercomDevice::create();
        device->setDeviceName(name);
        device->setConnectionString(address);
        appState->availableIntercoms()->add(device);
    }
    appState->availableIntercoms()->updateNow();
    QObject* dialog = open("AvailableIntercoms { objectName: \"dialog\" }");
    ASSERT_TRUE(dialog);
    auto* list = qobject_cast<QQuickItem*>(find(dialog, "intercomList"));
    ASSERT_TRUE(list && list->activeFocusOnTab());
    list->forceActiveFocus(Qt::TabFocusReason);
    settle();
    const auto focusedRow = [this] {
        QQuickItem* item = window->activeFocusItem();
        QAccessibleInterface* accessible = item ? QAccessible::queryAccessibleInterface(item) : nullptr;
        // A missing focus, a missing interface and an item of another role all give "<no row>", so
        // a failure shows as a readable mismatch and not as a crash.
        return accessible && accessible->role() == QAccessible::ListItem ? accessible->text(QAccessible::Name)
                                                                         : QStringLiteral("<no row>");
    };
    // The list starts on its first row, so one step down reaches Truck; Home then goes back to
    // Studio A.
    key(Qt::Key_Down);
    EXPECT_EQ(focusedRow(), "Truck, Inactive, 192.168.0.7");
    key(Qt::Key_Home);
    EXPECT_EQ(focusedRow(), "Studio A, Inactive, 10.1.2.3");
    clearCalls();
    key(Qt::Key_Return);
    // Return connects to the row the keys left current, which is Studio A after Home.
    EXPECT_EQ(calls(), (QStringList{"intercomConnect(10.1.2.3)", "showAvailableIntercomWindow(false)"}));
}

// The gateway's list of found intercoms, dropped unread, is said where the
// list's rows would be, in place of "none found yet"; another dropped
// answer is not.
TEST_F(ConnectionDialogs, AvailableIntercomsSayWhenTheirListWasDropped) {
    // No device was added, so the dialog opens with its note in place of rows.
    QObject* dialog = open("AvailableIntercoms { objectName: \"dialog\" }");
    ASSERT_TRUE(dialog);
    auto* said = qobject_cast<QQuickItem*>(find(dialog, "emptyListNote"));
    ASSERT_TRUE(said);
    const QString noneYet = "No intercoms found on the network yet. Frames that answer appear here.";
    EXPECT_EQ(said->property("text").toString(), noneYet);
    // Nothing to connect to: Connect is disabled and Return connects nothing.
    EXPECT_FALSE(find(dialog, "connectButton")->property("enabled").toBool());
    clearCalls();
    key(Qt::Key_Return);
    EXPECT_TRUE(calls().isEmpty()) << calls().join(' ').toStdString();
    appModel->setDroppedAnswerText(
        "The gateway's list of the intercoms it found was dropped: it was too large to read.");
    // The text is already set, but type 2 belongs to another answer: the note must go by the type,
    // not by a text being there.
    appModel->setDroppedAnswerType(2);
    EXPECT_EQ(said->property("text").toString(), noneYet);
    appModel->setDroppedAnswerType(12);
    EXPECT_TRUE(said->isVisible());
    // The expected value is read from the model, so the wording stands in one place of the test.
    EXPECT_EQ(said->property("text").toString(), appModel->droppedAnswerText());
}

} // namespace
} // namespace tavro_desktopclient::testing
