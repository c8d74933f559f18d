/*
 * Builds the QML MainHeader in a window of its own and checks what it shows, enables and asks for
 * as the models behind it change. A test sets a value on appModel, activeIntercom, fileMode or
 * visualState, lets the bindings run with settle(), then reads item properties or the log of
 * action calls. That log holds strings such as "showFrameSetupWindow(false)" in the order they
 * were made, so clearCalls() has to come before the step under test. The dialogs sit in hosts
 * found by object name, and a host's "item" is null while its dialog is closed. The table near the
 * end drives one test over the hosted dialogs, opening and closing them twice.
 */
#include "desktop/app/accessible_item_states.h"
#include "desktop/app/focus_keeper.h"
#include "desktop/app/tests/qt_printers.h"
#include "desktop/models/intercom_connection_history_entry.h"
#include "desktop/models/matrix_resource.h"
#include "desktop/qml/tests/shell/header_dialogs.h"
#include "desktop/qml/tests/shell/shell_fixture.h"

#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace tavro_desktopclient::testing {
namespace {

class MainHeaderTest : public ShellFixture {
protected:
    void SetUp() override {
        // The base goes first: create() and the models used by the tests belong to it.
        ShellFixture::SetUp();
        // As the program reads its items to assistive technology.
        installAccessibleItemStates();
        // The object name given here is what find() looks the header up by; the header takes its
        // width from the window, so its controls are laid out over 1200 pixels.
        create("ApplicationWindow { width: 1200; height: 400; visible: true\n"
               "MainHeader { objectName: \"header\"; width: parent.width; parentWindow: window } }");
        header = find(root.get(), "header");
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so the tests use
        // header without checking it again.
        ASSERT_TRUE(header);
    }
    // Reads the string a status field was given, not what is painted. The field has to exist in
    // the header, as the result of find() is used at once.
    QString value(const char* field) { return find(header, field)->property("contentText").toString(); }
    // Qt reports an item as not visible also when a parent of it is hidden, so true means that the
    // whole chain above it is shown.
    bool shown(const char* name) { return find(header, name)->property("visible").toBool(); }
    // Belongs to the object tree under root and goes with it; nothing here deletes it.
    QObject* header = nullptr;
};

TEST_F(MainHeaderTest, StatusFieldsShowDashesUntilAnIntercomIsThere) {
    // With nothing connected the four fields show the same dashes; the tool tip is what tells "no
    // intercom" from "no name".
    for (const char* field : {"intercomStatusText", "typeStatusText", "portsStatusText", "framesStatusText"})
        EXPECT_EQ(value(field), "---") << field;
    EXPECT_EQ(find(header, "intercomStatusText")->property("toolTipText").toString(),
              "No intercom connected, name not available");
    // The connection alone brings no data: the name stays at dashes and just the tool tip changes
    // its reason.
    appModel->setIntercomConnectionStatus(IntercomConnectionState::CONNECTED);
    settle();
    EXPECT_EQ(value("intercomStatusText"), "---");
    EXPECT_EQ(find(header, "intercomStatusText")->property("toolTipText").toString(),
              "The connected intercom has no name");
    // A name with markup in it, to see that the field passes the characters on as they are and
    // neither strips nor escapes the tags.
    activeIntercom->setDeviceName("<b>Studio</b>");
    activeIntercom->setIntercomType(IntercomDeviceType::FENWRAY3);
    activeIntercom->setPortCount(64);
    settle();
    EXPECT_EQ(value("intercomStatusText"), "<b>Studio</b>");
    // The comparison is exact, so the space at the end belongs to the expected text.
    EXPECT_EQ(value("typeStatusText"), "FENWRAY-III ");
    EXPECT_EQ(value("portsStatusText"), "64");
    // No frame count was set, so this field keeps its dashes although its neighbours are filled:
    // the fields fall back one by one, not together.
    EXPECT_EQ(value("framesStatusText"), "---");
}

// The header's information is read as text: no Tab stop, so none says it is one.
TEST_F(MainHeaderTest, InformationPillsAreReadAsTextThatTabPassesBy) {
    // A count of one also brings out the singular wording checked at the end, "1 pending change".
    appModel->setPendingChangesCount(1);
    settle();
    for (const char* pill : {"pendingChangeIndicator", "intercomStatusText", "typeStatusText", "portsStatusText",
                             "framesStatusText", "vizedoStatusText"}) {
        SCOPED_TRACE(pill);
        auto* item = qobject_cast<QQuickItem*>(find(header, pill));
        // These assertions end the whole test at the first pill that is missing; the trace above
        // names it.
        ASSERT_TRUE(item);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(item);
        ASSERT_TRUE(accessible);
        EXPECT_EQ(accessible->role(), QAccessible::StaticText);
        // Two separate facts: what assistive technology is told about the focus, and whether Tab
        // really stops at the item. They have to agree, or a reader would announce a stop that Tab
        // passes by.
        EXPECT_FALSE(accessible->state().focusable);
        EXPECT_FALSE(item->activeFocusOnTab());
    }
    EXPECT_EQ(QAccessible::queryAccessibleInterface(find(header, "pendingChangeIndicator"))->text(QAccessible::Name),
              "1 pending change");
}

TEST_F(MainHeaderTest, IfbListAndGroupButtonsLeaveForTarnelAndComeBack) {
    activeIntercom->setIntercomType(IntercomDeviceType::TARNEL);
    settle();
    EXPECT_FALSE(shown("ifbSlButton"));
    EXPECT_FALSE(shown("agrpButton"));
    // Going on to a second type in the same header shows that the buttons follow the type as it
    // changes, and aren't settled once when the header is made.
    activeIntercom->setIntercomType(IntercomDeviceType::BRASK);
    settle();
    EXPECT_TRUE(shown("ifbSlButton"));
    EXPECT_TRUE(shown("agrpButton"));
}

TEST_F(MainHeaderTest, IntercomBarControlsLieApartOnlineAndInFileMode) {
    appModel->setIntercomConnectionStatus(IntercomConnectionState::CONNECTED);
    // Both modes run on the same header, online first, so the second pass also checks the layout
    // after a change of mode.
    for (const bool inFileMode : {false, true}) {
        fileMode->setIsInFileMode(inFileMode);
        // A frame, so that the bar lays its controls out again.
        QTest::qWait(50);
        settle();
        QList<QRectF> boxes;
        for (const char* name : {"hamburgerButton", "connectButton", "connectSetupButton"}) {
            auto* control = qobject_cast<QQuickItem*>(find(header, name));
            ASSERT_TRUE(control) << name;
            // Each box is taken to scene coordinates before comparing. In its own coordinates a
            // control's box starts at 0,0, and two of them would overlap wherever the controls
            // really lie.
            boxes << control->mapRectToScene(control->boundingRect());
        }
        // Boxes that merely touch at an edge do not intersect for QRectF, so controls may lie side
        // by side without a gap.
        EXPECT_FALSE(boxes[0].intersects(boxes[1])) << "menu and connect buttons, file mode " << inFileMode;
        EXPECT_FALSE(boxes[1].intersects(boxes[2])) << "connect and settings buttons, file mode " << inFileMode;
    }
}

TEST_F(MainHeaderTest, ConnectButtonWhileConnectedOpensTheInformationAndClearsTheString) {
    appModel->setIntercomConnectionStatus(IntercomConnectionState::CONNECTED);
    settle();
    // Drops what the start and the change of connection logged, so the comparison below sees the
    // click alone.
    clearCalls();
    // Takes the place of a mouse event; "button" is the one property it is given.
    QJSValue leftClick = engine.newObject();
    leftClick.setProperty("button", static_cast<int>(Qt::LeftButton));
    // An untyped parameter of a QML function is a QVariant to the meta-object system, so the
    // script value is wrapped before the call.
    QMetaObject::invokeMethod(header, "connectButtonClicked", Q_ARG(QVariant, QVariant::fromValue(leftClick)));
    // The lists are compared in order and length: the window is asked for first, the string
    // cleared second, and one more call would fail.
    EXPECT_EQ(calls(), (QStringList{"showIntercomInformationWindow(true)", "clearConnectionString()"}));
}

TEST_F(MainHeaderTest, RecentIntercomWhileDisconnectedConnectsAtOnceNamingDnsNames) {
    for (const auto& [target, dns] :
         {std::pair{"10.0.007.1", "false"}, {"224.1.1.1", "true"}, {"studio.local", "true"}}) {
        // Emptied on each pass, or the second target would be compared with the calls of the first
        // as well.
        clearCalls();
        QJSValue entry = engine.newObject();
        entry.setProperty("connectionString", target);
        QMetaObject::invokeMethod(header, "recentIntercomSelected", Q_ARG(QVariant, QVariant::fromValue(entry)));
        // The connection is asked for before the string is updated. No status was set in this
        // test, so no disconnect question comes between.
        EXPECT_EQ(calls(), (QStringList{QString("intercomConnect(%1)").arg(target),
                                        QString("updateConnectionString(%1,%2)").arg(target, dns)}));
    }
}

TEST_F(MainHeaderTest, DialogFlagsCreateAFreshDialogEachTime) {
    QObject* host = find(header, "AboutTavroDialogLoader");
    ASSERT_TRUE(host);
    // Before its flag is raised the host holds no dialog at all, not a hidden one.
    EXPECT_FALSE(host->property("item").value<QObject*>());
    visualState->setIsAppAboutWindowVisible(true);
    settle();
    QObject* first = host->property("item").value<QObject*>();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->property("visible").toBool());
    // Leaves a mark on the first dialog. Were it kept and shown again, the title would still read
    // "changed" at the end.
    first->setProperty("title", "changed");
    visualState->setIsAppAboutWindowVisible(false);
    settle();
    EXPECT_FALSE(host->property("item").value<QObject*>());
    visualState->setIsAppAboutWindowVisible(true);
    settle();
    QObject* second = host->property("item").value<QObject*>();
    ASSERT_TRUE(second);
    // The title tells a new dialog from an old one; comparing the two pointers would not, since a
    // new object may get the address of one that was destroyed.
    EXPECT_EQ(second->property("title").toString(), "ABOUT ARDO PELL INTERCOM MANAGEMENT SUITE");
}

// Two failures in a row: the first one's dialog, then, once it is
// answered, the second's; the same failure again is the dialog shown; a
// notice that comes while a person's dialog is open waits for it too.
TEST_F(MainHeaderTest, ADialogAtATimeTheSecondFailureWaitsForTheFirst) {
    // Looks the item up on each call, because the host's item changes as dialogs come and go.
    const auto dialogOf = [this](const char* host) { return find(header, host)->property("item").value<QObject*>(); };
    // Both flags go up before settle(), so the header has two dialogs to show at the same moment
    // and has to hold one back.
    visualState->setIsIntercomConnectFailureWindowVisible(true);
    visualState->setIsFileIncompatibilityErrorDialogVisible(true);
    settle();
    QObject* first = dialogOf("ConnectionNotSuccessfulDialogLoader");
    ASSERT_TRUE(first);
    EXPECT_FALSE(dialogOf("FileIncompatibilityErrorDialogLoader"));
    // The same failure again while it is shown: its one dialog.
    visualState->setIsIntercomConnectFailureWindowVisible(true);
    settle();
    // The same object, not just a dialog of the same kind: a flag set to true again must not make
    // the dialog anew under the person's hands.
    EXPECT_EQ(dialogOf("ConnectionNotSuccessfulDialogLoader"), first);
    EXPECT_FALSE(dialogOf("FileIncompatibilityErrorDialogLoader"));

    // Answered (its close clears its flag).
    visualState->setIsIntercomConnectFailureWindowVisible(false);
    settle();
    EXPECT_FALSE(dialogOf("ConnectionNotSuccessfulDialogLoader"));
    // Its flag was raised at the start and not touched since: the header has to remember a dialog
    // that waits, as no new change announces it.
    ASSERT_TRUE(dialogOf("FileIncompatibilityErrorDialogLoader"));
    visualState->setIsFileIncompatibilityErrorDialogVisible(false);

    visualState->setIsAppAboutWindowVisible(true);
    // The about dialog is the one a person opened, the timeout the notice that arrives meanwhile;
    // it shows up only after the first flag is lowered.
    visualState->setIsTimeoutWindowVisible(true);
    settle();
    EXPECT_TRUE(dialogOf("AboutTavroDialogLoader"));
    EXPECT_FALSE(dialogOf("TimeoutDialogLoader"));
    visualState->setIsAppAboutWindowVisible(false);
    settle();
    EXPECT_TRUE(dialogOf("TimeoutDialogLoader"));
}

// The frame mapping's apply warning kept by the header: confirming applies
// the mapping and closes both windows; closing it only lowers its flag.
TEST_F(MainHeaderTest, FrameMappingApplyWarningAppliesOnConfirmation) {
    QObject* host = find(header, "ApplySettingsDialogLoader");
    ASSERT_TRUE(host);
    visualState->setIsFrameSetupApplyWindowVisible(true);
    settle();
    QObject* dialog = host->property("item").value<QObject*>();
    ASSERT_TRUE(dialog);
    // Opening the dialog may log calls too; the comparison is meant for the confirmation alone.
    clearCalls();
    QMetaObject::invokeMethod(dialog, "applySettings");
    // Both windows are told to close before the mapping is applied, and the order is part of what
    // is checked.
    EXPECT_EQ(calls(), (QStringList{"showFrameSetupApplyWindow(false)", "showFrameSetupWindow(false)",
                                    "applyFrameMappingChanges()"}));
    clearCalls();
    // The other way out: one flag is lowered, the setup window behind it stays, and nothing is
    // applied.
    QMetaObject::invokeMethod(dialog, "onClose");
    settle();
    EXPECT_EQ(calls(), QStringList{"showFrameSetupApplyWindow(false)"});
}

TEST_F(MainHeaderTest, SendButtonReadsNoChangesAndSaveIconNeedsAConnectionOrFile) {
    // At the start nothing is pending, no intercom is connected and no file is open, so there is
    // nothing to clear, send or save.
    EXPECT_FALSE(shown("clearPendingButton"));
    EXPECT_FALSE(find(header, "sendAllButton")->property("enabled").toBool());
    EXPECT_FALSE(find(header, "saveIcon")->property("enabled").toBool());
    appModel->setPendingChangesCount(2);
    // File mode and pending changes together: the changes can be cleared, but with no intercom to
    // send them to the button stays disabled and reads "OFFLINE".
    fileMode->setIsInFileMode(true);
    settle();
    EXPECT_TRUE(shown("clearPendingButton"));
    EXPECT_FALSE(find(header, "sendAllButton")->property("enabled").toBool());
    EXPECT_EQ(find(header, "updateAllLabel")->property("text").toString(), "OFFLINE");
    // No connection was made in this test, so file mode alone is enough to enable saving.
    EXPECT_TRUE(find(header, "saveIcon")->property("enabled").toBool());
}

// Each dialog the header hosts: the control that has the focus as it opens
// (its first field or its safe or default button), and, where Escape leaves
// it open by design (a question only its buttons answer), the control a
// person closes it with.
struct HostedDialog {
    // The object name of the host in the header, not of the dialog it shows.
    const char* host;
    const char* firstFocus;
    // Left out, it is null and the test closes the dialog with Escape; set, the test clicks this
    // control instead.
    const char* closedBy = nullptr;
};
// A dialog newly hosted by the header needs a row here, or the test below reports it as unlisted.
// For example, the row with "reconnectButton" and "closeSessionButton" expects the focus on the
// first and clicks the second, while the lost connection's row names one button for both.
const HostedDialog kHostedDialogs[] = {
    {"ConnectToIntercomDialogLoader", "ipField"},
    {"ConnectingDialogLoader", "cancelButton"},
    {"ConnectionSuccessfulDialogLoader", "closeButton"},
    {"ConnectionNotSuccessfulDialogLoader", "closeButton"},
    {"CapabilityConflictDialogLoader", "okButton"},
    // No intercom listed: Connect is disabled, the search field takes it.
    {"AvailableIntercomsLoader", "searchField"},
    {"IntercomInfoDialogLoader", "cancelButton"},
    {"IntercomLoginDialogLoader", "usernameField"},
    {"AboutTavroDialogLoader", "aboutCloseButton"},
    {"ApplicationSettingsDialogLoader", "lengthBox"},
    // Its one button ends the program: the dialog's face has the focus.
    {"VizedoConnectionFailedDialogLoader", "dialogFace"},
    {"HelpPageUnavailableDialogLoader", "closeButton"},
    {"VizedoConnectionInvalidDialogLoader", "closeButton"},
    {"ClearPendingChangesDialogLoader", "cancelButton"},
    {"IntercomConnectionLostDialogLoader", "closeConnectionButton", "closeConnectionButton"},
    {"IntercomReconnectedDialogLoader", "closeButton"},
    {"ConfigurationChangedDialogLoader", "reconnectButton", "closeSessionButton"},
    {"TimeoutDialogLoader", "closeButton"},
    {"NewIntercomSizeDialogLoader", "nextButton"},
    {"IntercomSizeDialogLoader", "frameCountBox"},
    {"ReviewChangesDialogLoader", "doneButton"},
    {"FrameSetupDialogLoader", "testButton"},
    {"ApplySettingsDialogLoader", "cancelButton"},
    // Nothing edited yet: Apply is disabled, Cancel takes it.
    {"PortAllocationDialogLoader", "cancelButton"},
    {"DeviceFirmwareDialogLoader", "closeButton"},
    {"SpecialAssignmentDialogLoader", "proceedButton"},
    {"WorkspacesSavePopupLoader", "nameField"},
    {"WorkspacesErrorDialogLoader", "okButton"},
    {"LoadDisconnectWarningDialogLoader", "cancelButton"},
    {"FileModeResultDialogLoader", "closeButton"},
    {"SwitchToFileModeDialogLoader", "okButton"},
    {"PendingChangesWarningDialogLoader", "stayButton"},
    {"FileModeConnectToIntercomDialogLoader", "saveButton"},
    {"SaveFileProgressDialogLoader", "cancelButton"},
    {"MergeFileProgressDialogLoader", "cancelButton"},
    {"FileMergeResourceCapacityWarningDialogLoader", "cancelButton"},
    {"FileIncompatibilityErrorDialogLoader", "cancelButton"},
    // Made by a repeater over the intercom's name resources.
    {"ChangeIntercomNameDialogLoader", "name_alpha_4"},
};

// Each dialog the header hosts opens on its first field or safe button,
// and, closed as a person closes it, lowers its flag, gives the keyboard
// back to the control it was opened from and opens again as it did.
TEST_F(HeaderDialogs, EveryHostedDialogOpensOnItsFirstControlAndClosedOpensAgainGivingTheFocusBack) {
    // The control the focus has to return to after each closing.
    auto* opener = qobject_cast<QQuickItem*>(find(header, "connectSetupButton"));
    ASSERT_TRUE(opener);
    // Starts with the names of all hosts; each row strikes its own off, and what is left at the
    // end has no row.
    QStringList unlisted;
    for (QObject* host : hosts()) unlisted << host->objectName();
    for (const HostedDialog& row : kHostedDialogs) {
        SCOPED_TRACE(row.host);
        const QList<QObject*> all = hosts();
        const auto found = std::find_if(all.cbegin(), all.cend(),
                                        [&](QObject* host) { return host->objectName() == QLatin1String(row.host); });
        // Ends the test, so the rows after a missing host are not tried and the list of unlisted
        // hosts isn't reported.
        ASSERT_NE(found, all.cend()) << "the header hosts no such dialog";
        QObject* host = *found;
        unlisted.removeAll(row.host);
        // Puts the focus on the opener before the dialog comes up, as a person arriving by Tab
        // would, so there is a place to give it back to.
        opener->forceActiveFocus(Qt::TabFocusReason);
        // The second opening catches what the first one left behind, such as a flag still raised
        // or a focus that went elsewhere.
        for (const char* opening : {"first", "again"}) {
            SCOPED_TRACE(opening);
            raise(host, true);
            // Without a dialog the steps below would have nothing to close, so this one is fatal,
            // while a wrong focus is noted and the test goes on.
            ASSERT_TRUE(QTest::qWaitFor([&] { return shownBy(host); }, 1000)) << "it never opened";
            EXPECT_TRUE(focusComesTo(row.firstFocus)) << "it opened on " << focusedName().toStdString();
            if (!row.closedBy) {
                QTest::keyClick(window, Qt::Key_Escape);
            } else {
                auto* control = qobject_cast<QQuickItem*>(find(dialogOf(host), row.closedBy));
                ASSERT_TRUE(control) << row.closedBy;
                // Clicks the middle of the control, turned into the window's coordinates, so the
                // click also fails to close the dialog if something lies over the button.
                QTest::mouseClick(window, Qt::LeftButton, {},
                                  control->mapToScene({control->width() / 2, control->height() / 2}).toPoint());
            }
            // Waits until the host has let its dialog go; hiding it would not be enough.
            EXPECT_TRUE(QTest::qWaitFor([&] { return !dialogOf(host); }, 1000)) << "closed, it stays";
            // A flag left raised would keep the dialog from opening again, since setting it to
            // true once more would be no change.
            EXPECT_FALSE(host->property("active").toBool()) << "its flag stays raised";
            EXPECT_TRUE(focusComesTo("connectSetupButton")) << "the focus rests on " << focusedName().toStdString();
        }
    }
    // Checks the table from the other side: the loop finds rows without a host, this finds hosts
    // without a row.
    EXPECT_TRUE(unlisted.isEmpty()) << "hosted dialogs without a row: " << unlisted.join(", ").toStdString();
}

} // namespace
} // namespace tavro_desktopclient::testing
