// The built desktop program against a real ardo-bridge, each with a profile
// of its own, on the X display that xvfb-run gives the test: first attempts
// failing until the gateway listens, the certificate pinned, kept and
// refused when renewed, and the ways out.
#include "api/file_messages.h"
#include "api/message_types.h"
#include "api/names.h"
#include "api/session_messages.h"
#include "desktop/app/tests/end_to_end/desktop_session.h"
#include "gateway/comm/tests/network_namespace.h"
#include "protocol/file/configuration_file_block.h"
#include "protocol/file/setup_file.h"
#include "protocol/model/capability_requirements.h"
#include "protocol/model/configuration_model_set.h"
#include "protocol/model/enumerations.h"
#include "protocol/model/function_records.h"
#include "protocol/model/port_records.h"
#include "testing/frame-emulator/discovery_responder.h"
#include "testing/frame-emulator/frame_emulator.h"
#include "testing/support/free_port.h"
#include "testing/ws-client/ws_test_client.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <functional>
#include <initializer_list>
#include <iostream>
#include <memory>
#include <optional>
#include <thread>

namespace tavro_desktopclient::testing {
namespace {

using ArdoTesting::FreePort;

// The desktop and the gateway each have a profile folder that lasts as long as the test, so a
// second Program or Bridge made in the same test finds what the first one left: settings,
// certificate pins, the gateway's own certificate, its log. The port chosen in SetUp ties the two
// sides together, as it stands in the desktop's settings file and is given to each gateway.
class DesktopEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping leaves SetUp at once, so neither the port nor the settings file is made, and
        // the body of the test does not run.
        if (qEnvironmentVariableIsEmpty("DISPLAY")) GTEST_SKIP() << "needs an X display (run under xvfb-run -a)";
        // The port is fixed before anything listens on it. A test may therefore start the desktop
        // first and its gateway later, or run several gateways one after the other at the address
        // the desktop already has.
        port = FreePort();
        ASSERT_TRUE(QDir().mkpath(desktopHome.path() + "/ardo"));
        QFile settings(desktopHome.path() + "/ardo/applicationSettings.conf");
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        // The file holds nothing but the endpoint. The program adds its certificate pins to the
        // same file, where pinnedFingerprint() looks for them.
        settings.write(
            QJsonDocument(QJsonObject{{"vizedoConnectionString", QStringLiteral("127.0.0.1:%1").arg(port)}}).toJson());
    }
    // A failing run shows what its gateway said too: one that never listened
    // explains a desktop that never connected.
    void TearDown() override {
        // Runs after the gateway objects local to the test body have ended and before the
        // fixture's folders are removed, so the output files are still there with all that was
        // written.
        if (HasFailure()) {
            const QString home = bridgeHome.path();
            std::cerr << "The gateway's output:\n"
                      << (readAll(home + "/stdout.txt") + readAll(home + "/stderr.txt")).toStdString() << std::endl;
        }
    }
    // `wrapper` runs the program through another, e.g. into a network namespace.
    std::unique_ptr<Program> startDesktop(const QString& script = {}, const QStringList& wrapper = {}) {
        QProcessEnvironment extra;
        // Given to the program with or without a script. With the waits between its connection
        // attempts scaled down, a pause of two seconds covers several of them.
        extra.insert("ARDO_DESKTOP_TEST_RESTART_SCALE", "0.05");
        if (!script.isEmpty()) {
            // The script travels as a file whose path is in the environment. Each call with a
            // script writes the same script.js, so a test that starts a second desktop does so
            // after the first has ended. The QFile ends with this block, which puts its bytes on
            // the disk before the program is started below.
            const QString path = desktopHome.path() + "/script.js";
            QFile file(path);
            file.open(QIODevice::WriteOnly);
            file.write(script.toUtf8());
            extra.insert("ARDO_DESKTOP_TEST_SCRIPT", path);
            extra.insert("ARDO_DESKTOP_TEST_OUTPUT", ARDO_SCREENSHOT_DIR);
        }
        // The wrapper's first entry is the program to start, and the desktop's path goes behind
        // the wrapper's own arguments: {ip, netns, exec, NAME} runs "ip netns exec NAME desktop",
        // with the same extra environment as a plain start.
        if (!wrapper.isEmpty())
            return std::make_unique<Program>(desktopHome.path(), wrapper.first(),
                                             wrapper.mid(1) + QStringList{ARDO_DESKTOP_PATH}, extra);
        return std::make_unique<Program>(desktopHome.path(), ARDO_DESKTOP_PATH, QStringList{}, extra);
    }
    QString pinnedFingerprint() const {
        // Reads the settings file and not the running program, so it shows what the next start
        // would get. A missing file, a missing pin list and a list without this port all end in an
        // empty string, since Qt's JSON lookups give an undefined value for what is not there.
        const QJsonObject settings =
            QJsonDocument::fromJson(readAll(desktopHome.path() + "/ardo/applicationSettings.conf").toUtf8()).object();
        return settings.value("vizedoCertificatePins")
            .toObject()
            .value(QStringLiteral("127.0.0.1:%1").arg(port))
            .toString();
    }

    int port = 0;
    QTemporaryDir desktopHome;
    QTemporaryDir bridgeHome;
};

// Every named screenshot was kept in the build folder.
void expectScreenshots(std::initializer_list<const char*> shots) {
    // The names come without folder or ending and have to equal those given to
    // testHook.screenshot() in the scripts.
    for (const char* shot : shots)
        EXPECT_TRUE(QFileInfo::exists(QString(ARDO_SCREENSHOT_DIR) + "/" + shot + ".png")) << shot;
}

TEST_F(DesktopEndToEnd, PinsTheFirstCertificateKeepsItAndRefusesARenewedOne) {
    // Started before any gateway exists, so the first attempt finds nobody to answer it. This one
    // program then meets three gateways on the same port, each ended by its own block before the
    // next one starts.
    auto desktop = startDesktop();
    ASSERT_TRUE(desktop->waitForText("Connection Attempt failed.")) << desktop->output().toStdString();
    QString logged;
    {
        Bridge bridge(bridgeHome.path(), port);
        ASSERT_TRUE(desktop->waitForText("Connection opened.")) << desktop->output().toStdString();
        // value(0) gives an empty string for an empty list, so a gateway that logged no
        // fingerprint stops the test here and not at the comparison with the pin at the very end.
        logged = bridge.fingerprints(bridgeHome.path()).value(0);
        ASSERT_FALSE(logged.isEmpty());
    }
    {
        // The profile is the same, so the restarted gateway shows the certificate it made the
        // first time, which matches the pin. The 2 asks for the line a second time, since the
        // output still holds the one of the first connection.
        Bridge restarted(bridgeHome.path(), port);
        EXPECT_TRUE(desktop->waitForText("Connection opened.", 2)) << desktop->output().toStdString();
    }
    // No gateway runs between the two blocks. With its certificate file gone the next one makes a
    // new certificate, whose fingerprint no longer equals the pin.
    ASSERT_TRUE(QFile::remove(bridgeHome.path() + "/ardo/vizedo-tls.pem"));
    {
        Bridge renewed(bridgeHome.path(), port);
        ASSERT_TRUE(desktop->waitForText("Refused the gateway")) << desktop->output().toStdString();
        // Counted once the refusal is logged and again after the pause: equal counts mean that
        // none of the attempts in between got through.
        const int opened = desktop->count("Connection opened.");
        // Several restart periods: the refusal stands.
        waitFor([] { return false; }, 2000);
        const QString output = desktop->output();
        // indexOf() finds the first refusal, so the text searched runs from there to the end and
        // leaves out the two connections that were rightly opened before it.
        EXPECT_EQ(output.mid(output.indexOf("Refused the gateway")).count("Connection opened."), 0);
        EXPECT_EQ(desktop->count("Connection opened."), opened);
    }
    desktop->signal(SIGTERM);
    // A status of 0 shows that the program took the signal as a request to quit. Had the signal
    // ended the process by its default action, there would be no ordinary exit status.
    EXPECT_EQ(desktop->finish(), 0);
    // Read after the program has ended, when the file is final: the pin is still the first
    // gateway's, and the certificate that was refused has not taken its place.
    EXPECT_EQ(pinnedFingerprint(), logged);
}

TEST_F(DesktopEndToEnd, QuitDuringAnAttemptEndsInOrder) {
    Bridge bridge(bridgeHome.path(), port);
    // A logged fingerprint shows that the gateway has come as far as its certificate. Stopped much
    // earlier it might not be listening yet, and the attempt would fail at once where the test
    // wants it to hang.
    ASSERT_TRUE(waitFor([&] { return !bridge.fingerprints(bridgeHome.path()).isEmpty(); }, 20000));
    // The gateway holds the connection without answering.
    bridge.signal(SIGSTOP);
    auto desktop = startDesktop();
    ASSERT_TRUE(desktop->waitForText("Connecting to"));
    // The predicate cannot become true, so waitFor() is a plain pause here: half a second for the
    // attempt to get as far as waiting for the stopped gateway.
    waitFor([] { return false; }, 500);
    for (const int signal : {SIGINT}) desktop->signal(signal);
    EXPECT_EQ(desktop->finish(), 0) << desktop->output().toStdString();
    // This line and the next mark the ends of the client and of the logger, so the program went
    // through its shutdown step by step and did not just drop out of the attempt.
    EXPECT_TRUE(desktop->output().contains("[LAUNCHER]  Client stopped...")) << desktop->output().toStdString();
    EXPECT_TRUE(desktop->standardOutput().contains("[LAUNCHER] Logger stopped..."));
    // Resumed before `bridge` goes out of scope, since a stopped process cannot act on a request
    // to end.
    bridge.signal(SIGCONT);
}

// A gateway stopped while connected never answers the close: the program
// still ends, once the close handshake's time-out and a grace have passed.
TEST_F(DesktopEndToEnd, QuitWhileTheConnectedGatewayIsStoppedEndsInOrder) {
    Bridge bridge(bridgeHome.path(), port);
    auto desktop = startDesktop();
    ASSERT_TRUE(desktop->waitForText("Connection opened.")) << desktop->output().toStdString();
    bridge.signal(SIGSTOP);
    desktop->signal(SIGTERM);
    // Kept in a variable so that the gateway is resumed before anything is checked and is running
    // again when `bridge` ends it.
    const int status = desktop->finish();
    bridge.signal(SIGCONT);
    EXPECT_EQ(status, 0) << desktop->output().toStdString();
    EXPECT_TRUE(desktop->output().contains("[LAUNCHER]  Client stopped...")) << desktop->output().toStdString();
}

TEST_F(DesktopEndToEnd, QuitWhileConnectedClosesTheSocketForShutdownAndKeepsScreenshots) {
    Bridge bridge(bridgeHome.path(), port);
    // The file is the test's word to the script. The script polls for it, and the test makes it
    // once the output shows the connection, so the pictures are taken of a connected program.
    const QString go = desktopHome.path() + "/connected";
    // The floating editor and the menu are each opened for one picture and closed again, so that
    // quit() finds an ordinary connected main window. The pauses give the windows time to be
    // drawn. arg() puts the file's path in for %1.
    auto desktop = startDesktop(QStringLiteral(R"js(
testHook.waitFor(function() { return testHook.exists("%1") }, 60000)
testHook.sleep(500)
testHook.screenshot("first-start")
window.openDockWidget(window.nameEditorDock)
testHook.sleep(500)
testHook.screenshot("floating-window")
window.nameEditorDock.close()
testHook.find("workspacesMenu").open()
testHook.sleep(300)
testHook.screenshot("workspaces-menu")
testHook.find("workspacesMenu").close()
testHook.quit()
)js")
                                    .arg(go));
    ASSERT_TRUE(desktop->waitForText("Connection opened.")) << desktop->output().toStdString();
    // The temporary QFile makes an empty file and closes it at the end of the statement; its
    // existence is the whole message.
    QFile(go).open(QIODevice::WriteOnly);
    EXPECT_EQ(desktop->finish(40000), 0) << desktop->output().toStdString();
    // Two windows at the moment of the picture: the main one and the names editor floating beside
    // it.
    EXPECT_TRUE(desktop->output().contains("Screenshot \"floating-window\" windows: 2"))
        << desktop->output().toStdString();
    // The desktop closes with 1000 and its reason; the gateway logs an
    // ordinary close, not a peer that left without one.
    EXPECT_TRUE(desktop->output().contains("local:[1000,Shutdown socket close]")) << desktop->output().toStdString();
    // Waited for, as the gateway is another process and may log the close only after the desktop
    // has already ended.
    EXPECT_TRUE(waitFor([&] { return bridge.output().contains("Connection closed. There are now 0"); }, 10000))
        << bridge.output().toStdString();
    expectScreenshots({"first-start", "floating-window", "workspaces-menu"});
}

// The main window's close ends the program with a floating editor still
// open, after the same close check as Exit; the editor's window is titled
// after it and the program and shows it whole.
TEST_F(DesktopEndToEnd, ClosingTheMainWindowEndsTheProgramWithAFloatingEditorOpen) {
    // No gateway runs in this test, so the program closes unconnected and with no pending changes
    // that could hold the close back. The editor is left open on purpose.
    auto desktop = startDesktop(R"js(
testHook.sleep(1000)
window.openDockWidget(window.nameEditorDock)
testHook.sleep(800)
testHook.screenshot("floating-names-editor")
testHook.quit()
)js");
    EXPECT_EQ(desktop->finish(40000), 0) << desktop->output().toStdString();
    const QString output = desktop->output();
    EXPECT_TRUE(output.contains("Screenshot \"floating-names-editor\" windows: 2")) << output.toStdString();
    // Takes the width and height from the line the hook logged for window 1. The title has to
    // match as a whole, so an editor titled with its own name alone gives no match.
    static const QRegularExpression floating(
        R"(Screenshot "floating-names-editor" window 1: "Names Editor - ARDO PELL Intercom Management Suite" (\d+)x(\d+))");
    const QRegularExpressionMatch shown = floating.match(output);
    ASSERT_TRUE(shown.hasMatch()) << output.toStdString();
    // The editor opens floating at 1080 by 600, but takes no more than 80% of
    // the 1280 by 1024 screen across: it scrolls the rest.
    EXPECT_GT(shown.captured(1).toInt(), 1000);
    // 80% of 1280 is 1024, which is less than the 1080 the editor asks for, so the width has to
    // land between 1001 and 1024. The height of 600 is not cut.
    EXPECT_LE(shown.captured(1).toInt(), 1024);
    EXPECT_GE(shown.captured(2).toInt(), 600);
    EXPECT_TRUE(output.contains("Closing ARDO PELL Application")) << output.toStdString();
}

// The script's view of the program: entities through their QML proxies,
// and a line of the values a test checks, logged as "Test script: ...".
constexpr const char* kEntityScript = R"js(
function entity(kind, alias) {
    return Qt.createQmlObject("import App.Entity 1.0\nR" + kind + "Proxy { entityAlias: \"" + alias + "\" }", window)
}
var app = entity("ApplicationModel", "appModel")
var vs = entity("VisualStateModel", "vsModel")
var state = entity("ApplicationState", "appState")
var settings = entity("ApplicationSettings", "applicationSettings")
var active = entity("IntercomDevice", "activeIntercom")
function report(what) {
    testHook.log(what + " status=" + app.intercomConnectionStatus + " rows=" + state.intercomManagerItemViewModels.count +
                 " matrices=" + state.matrixResources.count + " groups=" + state.agrpResources.count +
                 " ifbLists=" + active.ifbSpecialListCount + " history=" + settings.intercomConnectionHistoryEntrys.count +
                 " success=" + vs.isIntercomConnectSuccessWindowVisible + " name=" + active.deviceName)
}
function connected() {
    return app.intercomConnectionStatus === 2 && state.intercomManagerItemViewModels.count > 0
}
// The connection's greeting is modal: it goes before the mouse or the keys
// are used, and the keyboard goes where its closing sends it (the finder's
// list) before a script moves it on.
function dismissGreeting() {
    var greeting = testHook.find("ConnectionSuccessfulDialogLoader")
    if (greeting && greeting.item)
        greeting.item.visible = false
    testHook.waitFor(function() { return !vs.isIntercomConnectSuccessWindowVisible }, 10000)
    testHook.sleep(100)
}
// The catalogue is applied in steps, so the finder's rows grow for a moment
// after the first come in: the count, once it has held still for a second
// and the list shows every row.
function settledRowCount(list) {
    var last = -1
    var since = Date.now()
    testHook.waitFor(function() {
        var now = list.resourceListCount
        if (now !== last || now !== state.intercomManagerItemViewModels.count) {
            last = now
            since = Date.now()
            return false
        }
        return Date.now() - since >= 1000
    }, 30000)
    return last
}
// The connect success window closes itself after two seconds, which a loaded
// machine can pass before the catalogue's rows are in: it is noted as shown.
// A run that connects again clears the note first.
var successShown = false
vs.isIntercomConnectSuccessWindowVisibleChanged.connect(function() {
    if (vs.isIntercomConnectSuccessWindowVisible)
        successShown = true
})
function greeted() {
    return connected() && (successShown || vs.isIntercomConnectSuccessWindowVisible)
}
// A list's count follows its rows one event later: lets the queued updates run.
function settle() {
    var turns = 0
    testHook.waitFor(function() { return ++turns > 3 }, 5000)
}
function disconnected() {
    return app.intercomConnectionStatus === 0 && state.intercomManagerItemViewModels.count === 0 &&
           state.matrixResources.count === 0
}
// Items of a name that are shown, left to right and top to bottom.
function shownItems(from, name) {
    var found = []
    function walk(item) {
        for (var i = 0; i < item.children.length; ++i) {
            var child = item.children[i]
            if (!child.visible)
                continue
            if (child.objectName === name)
                found.push(child)
            walk(child)
        }
    }
    walk(from)
    found.sort(function(a, b) { var p = a.mapToItem(null, 0, 0), q = b.mapToItem(null, 0, 0); return p.y - q.y || p.x - q.x })
    return found
}
testHook.waitFor(function() { return app.vizedoConnectionStatus === 1 }, 30000)
)js";

// The port editors' view models by their widget numbers, and the keys of the
// page an editor shows.
constexpr const char* kPortEditorScript = R"js(
function editorVm(number) {
    for (var i = 0; i < state.portEditorViewModels.count; ++i) {
        var vm = state.portEditorViewModels.getVisible(i)
        if (vm && vm.widgetId === number)
            return vm
    }
    return null
}
function keys(vm) {
    return vm && vm.activeSetupPage ? vm.activeSetupPage.keyPanelKeys : null
}
)js";

// One value of a script's report line, e.g. "rows" of "connected mockdata".
QString reported(const QString& output, const QString& what, const QString& key) {
    // Finds the first line whose text begins with `what` and a blank, and keeps the rest up to the
    // closing quote. As the first one wins, a label that is also the beginning of a longer one has
    // to be logged before it: "names changed" comes before "names changed again". The label is
    // escaped because it goes into a pattern.
    const QRegularExpression line("Test script: \"" + QRegularExpression::escape(what) + " ([^\"]*)\"");
    const QRegularExpressionMatch match = line.match(output);
    // A line that was not logged gives this text, while a line without the key, or with nothing
    // behind it, gives an empty string. A check for "" therefore fails when the script did not get
    // as far as its report.
    if (!match.hasMatch()) return QStringLiteral("<no report>");
    // The value ends at the next blank: from "status=2 rows=40 name=Main" the key "rows" gives
    // "40". Texts with blanks have to be joined in the script, as "Key_2" is. The word boundary
    // keeps a key from matching the tail of a longer one.
    const QRegularExpression value("\\b" + key + "=(\\S*)");
    return value.match(match.captured(1)).captured(1);
}

TEST_F(DesktopEndToEnd, ConnectsToEachSimulatedIntercomLoadsItsCatalogueAndLeavesNothingOnDisconnect) {
    Bridge bridge(bridgeHome.path(), port);
    // One program goes through all five intercoms, so anything left by one would show in the
    // report of the next. Each round clears `successShown`, connects, waits for the catalogue and
    // the noted success window, reports, disconnects and reports again. The success window has to
    // be gone before the next round: if it were still shown, no change signal would come to set
    // the note.
    auto desktop = startDesktop(QString(kEntityScript) + R"js(
var intercoms = ["mockdata", "mockdata-trunk", "mockdata-ialpha", "mockdata-tarnel", "mockdata-hybriddunbrae"]
for (var i = 0; i < intercoms.length; ++i) {
    successShown = false
    userActions.intercomConnect(intercoms[i])
    testHook.waitFor(function() { return connected() && successShown }, 30000)
    report("connected " + intercoms[i])
    testHook.log("shown " + intercoms[i] + " success=" + successShown)
    testHook.screenshot("connected-" + intercoms[i])
    userActions.intercomDisconnect()
    testHook.waitFor(disconnected, 10000)
    report("disconnected " + intercoms[i])
    // So that the next connection's window is a window of its own.
    testHook.waitFor(function() { return !vs.isIntercomConnectSuccessWindowVisible }, 10000)
}
testHook.quit()
)js");
    ASSERT_EQ(desktop->finish(120000), 0) << desktop->output().toStdString();
    const QString output = desktop->output();
    // Counts up with the loop: each intercom adds one entry to the history, so the first report
    // has to say 1 and the fifth 5. An entry lost or doubled breaks the equality from there on.
    int history = 0;
    for (const char* name :
         {"mockdata", "mockdata-trunk", "mockdata-ialpha", "mockdata-tarnel", "mockdata-hybriddunbrae"}) {
        const QString connectedTo = QStringLiteral("connected %1").arg(name);
        EXPECT_EQ(reported(output, connectedTo, "status"), "2") << name << output.toStdString();
        // Read from a line of its own: report() writes whether the window is visible at that
        // moment, and it may have closed itself already, while the note stays set.
        EXPECT_EQ(reported(output, QStringLiteral("shown %1").arg(name), "success"), "true")
            << name << output.toStdString();
        EXPECT_GT(reported(output, connectedTo, "rows").toInt(), 0) << name;
        EXPECT_EQ(reported(output, connectedTo, "history").toInt(), ++history) << name;
        const QString disconnectedFrom = QStringLiteral("disconnected %1").arg(name);
        EXPECT_EQ(reported(output, disconnectedFrom, "rows"), "0") << name;
        EXPECT_EQ(reported(output, disconnectedFrom, "matrices"), "0") << name;
        EXPECT_EQ(reported(output, disconnectedFrom, "groups"), "0") << name;
        // "name=" is the last entry of the report and has nothing behind it once the device is
        // cleared, so an empty string is the wanted value; a missing report would give "<no
        // report>".
        EXPECT_EQ(reported(output, disconnectedFrom, "name"), "") << name;
        EXPECT_TRUE(QFileInfo::exists(QStringLiteral(ARDO_SCREENSHOT_DIR "/connected-%1.png").arg(name))) << name;
    }
    // The trunked intercom brings remote matrices besides its own, so its list has to be longer.
    // This shows that the lists follow the intercom and are not merely filled with something.
    EXPECT_GT(reported(output, "connected mockdata-trunk", "matrices").toInt(),
              reported(output, "connected mockdata", "matrices").toInt());
    EXPECT_EQ(reported(output, "connected mockdata-tarnel", "groups"), "0");
    EXPECT_EQ(reported(output, "connected mockdata-tarnel", "ifbLists"), "0");
}

// The name editor's port 1 on an intercom, with a line of its marks and
// counts ("names <what> ...").
constexpr const char* kNamesScript = R"js(
function firstPortRow() {
    var rows = state.nameModels
    for (var i = 0; i < rows.count; ++i) {
        var row = rows.getVisible(i)
        var resource = row.intercomManagerItemViewModel.keyAssignmentResource
        if (resource.role === 0 && resource.keyAssignmentIndex === 1)
            return row
    }
    return null
}
function reportNames(what, port) {
    testHook.log("names " + what + " alpha=" + port.alpha_4 + " changed=" + port.alpha_4_changed +
                 " pending=" + app.resourcePendingChangesCount + " total=" + app.pendingChangesCount +
                 " scroll=" + port.isScrollLocalSet + " scrollChanged=" + port.isScrollLocalSet_changed)
}
)js";

TEST_F(DesktopEndToEnd, RenamingAPortSendsOnlyOnCloseAndTheSendClearsItsMarks) {
    Bridge bridge(bridgeHome.path(), port);
    // Each reportNames() is one stage, checked by its label below. The popup works on a copy:
    // updatePopupModelName() writes there, and applyResourceNameChange() hands the name over to
    // the row. A paste, a reset and a toggled box follow, each waited for by the value it changes.
    // All of it is cleared at the end, as quit() would otherwise stop at the warning about pending
    // changes.
    auto desktop = startDesktop(QString(kEntityScript) + kNamesScript + R"js(
userActions.intercomConnect("mockdata")
testHook.waitFor(connected, 30000)
window.showNames(0)
testHook.waitFor(function() { return firstPortRow() !== null }, 15000)
var row = firstPortRow()
var port = row.intercomManagerItemViewModel.keyAssignmentResource
reportNames("start", port)
nameEditorActions.fillNameChangeViewModel(row.id)
nameEditorActions.updatePopupModelName("E2E1", 0, 0)
testHook.sleep(1000)
reportNames("typed", port)
nameEditorActions.applyResourceNameChange(row.id, false)
testHook.waitFor(function() { return port.alpha_4_changed && app.resourcePendingChangesCount > 0 }, 15000)
testHook.sleep(300)
testHook.screenshot("names-pending")
reportNames("closed", port)
nameEditorActions.applyNameEditorChanges()
testHook.waitFor(function() { return !port.alpha_4_changed && app.resourcePendingChangesCount === 0 }, 15000)
reportNames("sent", port)

var clipboard = Qt.createQmlObject("import ClipboardAdapter 1.0\nQClipboard {}", window)
clipboard.setText("E2E2")
nameEditorActions.pasteNames(row.id, 0, 3)
testHook.waitFor(function() { return port.alpha_4 === "E2E2" && port.alpha_4_changed }, 15000)
reportNames("pasted", port)
nameEditorActions.resetResourceToDefault(row.id + "=3")
testHook.waitFor(function() { return port.alpha_4 !== "E2E2" }, 15000)
reportNames("reset", port)
var scroll = port.isScrollLocalSet
nameEditorActions.toggleCheckBoxes(row.id + "=13")
testHook.waitFor(function() { return port.isScrollLocalSet !== scroll && port.isScrollLocalSet_changed }, 15000)
reportNames("toggled", port)
testHook.screenshot("names-after-edits")
// Quitting with pending names would ask first.
nameEditorActions.clearAllNameEditorChanges()
testHook.waitFor(function() { return app.pendingChangesCount === 0 && !port.isScrollLocalSet_changed }, 15000)
reportNames("cleared", port)
window.nameEditorDock.close()
testHook.quit()
)js");
    ASSERT_EQ(desktop->finish(120000), 0) << desktop->output().toStdString();
    const QString output = desktop->output();
    // Puts the word "names" of reportNames() before the stage, so that value("sent", "total")
    // reads total= from the line "names sent ...".
    const auto value = [&output](const char* what, const char* key) {
        return reported(output, QStringLiteral("names %1").arg(what), key);
    };
    EXPECT_EQ(value("start", "pending"), "0") << output.toStdString();
    // Keystrokes in the popup stay in the popup.
    EXPECT_NE(value("typed", "alpha"), "E2E1");
    // A whole second after the typing the count is still zero: no request has left the popup.
    EXPECT_EQ(value("typed", "pending"), "0");
    EXPECT_EQ(value("closed", "alpha"), "E2E1");
    EXPECT_EQ(value("closed", "changed"), "true");
    EXPECT_GT(value("closed", "pending").toInt(), 0); // one request, a count per form the waterfall filled
    // The name stays while its mark goes, which tells a change that was sent from one that was
    // reverted.
    EXPECT_EQ(value("sent", "alpha"), "E2E1");
    EXPECT_EQ(value("sent", "changed"), "false");
    EXPECT_EQ(value("sent", "total"), "0");
    // The paste fills one form of one row, so the count is exactly 1, unlike the popup, where the
    // longer forms follow the typed one.
    EXPECT_EQ(value("pasted", "pending"), "1");
    // Only the pasted name is ruled out, so the test does not depend on what the default name of
    // the port is.
    EXPECT_NE(value("reset", "alpha"), "E2E2");
    EXPECT_EQ(value("toggled", "scrollChanged"), "true");
    // Zero in total, and the scroll box's mark is gone as well: clearing in the names editor
    // reaches both kinds of change made there.
    EXPECT_EQ(value("cleared", "total"), "0");
    EXPECT_EQ(value("cleared", "scrollChanged"), "false");
    expectScreenshots({"names-pending", "names-after-edits"});
}

// Changes of two kinds on port 1: its name and its local scroll enable.
constexpr const char* kTwoChangesScript = R"js(
function makeTwoChanges(row, port, name) {
    nameEditorActions.fillNameChangeViewModel(row.id)
    nameEditorActions.updatePopupModelName(name, 0, 0)
    nameEditorActions.applyResourceNameChange(row.id, false)
    testHook.waitFor(function() { return port.alpha_4 === name && port.alpha_4_changed }, 15000)
    nameEditorActions.toggleCheckBoxes(row.id + "=13")
    testHook.waitFor(function() { return port.isScrollLocalSet_changed }, 15000)
}
)js";

// Port 2 shown in the property editor (its resource returned), and a change
// to it made pending.
constexpr const char* kPortTwoScript = R"js(
function pe() { return state.propertyEditorVms.count > 0 ? state.propertyEditorVms.getVisible(0) : null }
function showPortTwo() {
    window.openDockWidget(window.propertyEditorDock)
    var picked = null
    var rows = state.intercomManagerItemViewModels
    for (var i = 0; i < rows.count && !picked; ++i) {
        var r = rows.getVisible(i).keyAssignmentResource
        if (r && r.role === 0 && r.keyAssignmentIndex === 2 && (!r.matrixResource || r.matrixResource.matrixIndex === 0))
            picked = r
    }
    propertyEditorActions.setKeyAssignmentResourceSelectedObject(picked.id)
    testHook.waitFor(function() { return pe() && pe().port && pe().port.portIndex === 2 && pe().port.doNotInterruptEnabled_visible }, 20000)
    return picked
}
function makePortTwoPending() {
    showPortTwo()
    propertyEditorActions.changeDoNotInterrupt(2, !pe().port.doNotInterruptEnabled)
    testHook.waitFor(function() { return app.pendingChangesCount > 0 }, 20000)
}
)js";

// Port 2 changed through the property editor, which then shows port 3:
// no editor shows port 2 any more. `held.port` empties when it goes.
constexpr const char* kUnshownPortScript = R"js(
function pe() { return state.propertyEditorVms.count > 0 ? state.propertyEditorVms.getVisible(0) : null }
function portResource(number) {
    var rows = state.intercomManagerItemViewModels
    for (var i = 0; i < rows.count; ++i) {
        var r = rows.getVisible(i).keyAssignmentResource
        if (r && r.role === 0 && r.keyAssignmentIndex === number && (!r.matrixResource || r.matrixResource.matrixIndex === 0))
            return r
    }
    return null
}
var held = Qt.createQmlObject("import QtQml\nQtObject { property QtObject port }", window)
function changeAnUnshownPort() {
    window.openDockWidget(window.propertyEditorDock)
    propertyEditorActions.setKeyAssignmentResourceSelectedObject(portResource(2).id)
    testHook.waitFor(function() { return pe() && pe().port && pe().port.portIndex === 2 && pe().port.doNotInterruptEnabled_visible }, 20000)
    held.port = pe().port
    propertyEditorActions.changeDoNotInterrupt(2, !held.port.doNotInterruptEnabled)
    testHook.waitFor(function() { return held.port.pendingChangesCount > 0 }, 20000)
    propertyEditorActions.setKeyAssignmentResourceSelectedObject(portResource(3).id)
    testHook.waitFor(function() { return pe().port && pe().port.portIndex === 3 }, 20000)
    testHook.log("unshown port=" + held.port.portIndex + " pending=" + held.port.pendingChangesCount)
}
)js";

TEST_F(DesktopEndToEnd, ApplyingAllChangesClearsEveryMarkAndClearingAllRevertsThem) {
    Bridge bridge(bridgeHome.path(), port);
    // changeAnUnshownPort() keeps port 2 in `held`, a property that turns null when the object it
    // points to is destroyed; that is how the script sees the release. previewChanges() leads to
    // all changes being applied, and the wait ends when the count, both marks and `held` are
    // clear. The same two edits are then made again, so that the clear has something to revert.
    auto desktop = startDesktop(QString(kEntityScript) + kNamesScript + kTwoChangesScript + kUnshownPortScript + R"js(
userActions.intercomConnect("mockdata-ialpha")
// Its greeting closing gives the keyboard to the finder, whose row Properties
// then show: it goes before the picks.
testHook.waitFor(greeted, 30000)
dismissGreeting()
window.showNames(0)
testHook.waitFor(function() { return firstPortRow() !== null }, 15000)
// As a person sees it: the names editor has the focus before anything else is
// picked, else its late focus empties Properties in the middle of the picks.
testHook.waitFor(function() { return vs.activeFocusWidgetId === 10 }, 15000)
var row = firstPortRow()
var port = row.intercomManagerItemViewModel.keyAssignmentResource
makeTwoChanges(row, port, "ALL1")
changeAnUnshownPort()
reportNames("changed", port)
appActions.previewChanges()
testHook.waitFor(function() { return app.pendingChangesCount === 0 && !port.alpha_4_changed &&
                                     !port.isScrollLocalSet_changed && held.port === null }, 15000)
reportNames("applied", port)
testHook.log("released unshown=" + (held.port === null) + " shown=" + (pe().port !== null && pe().port.portIndex))
makeTwoChanges(row, port, "ALL2")
reportNames("changed again", port)
appActions.clearChanges()
testHook.waitFor(function() { return app.pendingChangesCount === 0 && !port.alpha_4_changed &&
                                     !port.isScrollLocalSet_changed }, 15000)
reportNames("cleared", port)
testHook.screenshot("names-cleared")
window.nameEditorDock.close()
testHook.quit()
)js");
    ASSERT_EQ(desktop->finish(90000), 0) << desktop->output().toStdString();
    const QString output = desktop->output();
    const auto value = [&output](const char* what, const char* key) {
        return reported(output, QStringLiteral("names %1").arg(what), key);
    };
    // At least three: the name, the scroll box and port 2's option. A name may count once for each
    // form that followed the typed one, hence no exact number.
    EXPECT_GE(value("changed", "total").toInt(), 3) << output.toStdString();
    // The line is logged after port 3 has taken over the editor, so the pending count in it is
    // that of a port no editor shows any more.
    EXPECT_EQ(reported(output, "unshown", "port"), "2");
    EXPECT_GT(reported(output, "unshown", "pending").toInt(), 0);
    // The apply released port 2, which no editor showed, and kept port 3.
    EXPECT_EQ(reported(output, "released", "unshown"), "true");
    EXPECT_EQ(reported(output, "released", "shown"), "3") << output.toStdString();
    // The name stands although the marks are gone: the change was applied and not taken back.
    EXPECT_EQ(value("applied", "alpha"), "ALL1");
    EXPECT_EQ(value("applied", "pending"), "0");
    EXPECT_EQ(value("applied", "scrollChanged"), "false");
    // The name and the scroll box once more, this time without a change to port 2.
    EXPECT_GE(value("changed again", "total").toInt(), 2);
    EXPECT_EQ(value("cleared", "total"), "0");
    EXPECT_EQ(value("cleared", "pending"), "0");
    // Counts and marks are zero after an apply as well. That the second name is gone is what tells
    // the clear from it.
    EXPECT_NE(value("cleared", "alpha"), "ALL2");
    EXPECT_EQ(value("cleared", "scrollChanged"), "false");
    EXPECT_TRUE(QFileInfo::exists(ARDO_SCREENSHOT_DIR "/names-cleared.png"));
}

// A clear leaves the counts to the gateway's answer: while the gateway is
// stopped they stay, and its answer on resuming clears them. Once it is gone
// the lost intercom takes its counts along, and a clear then counts nothing.
TEST_F(DesktopEndToEnd, ClearsWhileTheGatewayIsStoppedOrGoneLeaveTheCountsToItsAnswers) {
    // Tells the script that the gateway has really stopped. Without it the clears might be sent
    // while the gateway could still answer them.
    const QString stopped = desktopHome.path() + "/gateway-stopped";
    // Two separate stretches without answers. In the first the gateway is stopped and resumed, and
    // the script clears in between; in the second it is ended and replaced, and the script clears
    // while the connection is down. Both ways of clearing are used each time, the one for all
    // changes and the one of the names editor. The reports before, during and after each stretch
    // are compared below.
    auto desktop = startDesktop(QString(kEntityScript) + kNamesScript + kTwoChangesScript +
                                QStringLiteral(R"js(
userActions.intercomConnect("mockdata")
testHook.waitFor(connected, 30000)
window.showNames(0)
testHook.waitFor(function() { return firstPortRow() !== null }, 15000)
var row = firstPortRow()
var port = row.intercomManagerItemViewModel.keyAssignmentResource
makeTwoChanges(row, port, "STOP")
reportNames("before stop", port)
testHook.waitFor(function() { return testHook.exists("%1") }, 30000)
appActions.clearChanges()
nameEditorActions.clearAllNameEditorChanges()
testHook.sleep(500)
reportNames("cleared while stopped", port)
testHook.waitFor(function() { return app.pendingChangesCount === 0 && !port.alpha_4_changed }, 30000)
reportNames("answered", port)
makeTwoChanges(row, port, "GONE")
reportNames("before loss", port)
testHook.waitFor(function() { return app.vizedoConnectionStatus !== 1 }, 30000)
reportNames("down", port)
appActions.clearChanges()
nameEditorActions.clearAllNameEditorChanges()
testHook.sleep(500)
reportNames("cleared while down", port)
testHook.waitFor(function() { return app.vizedoConnectionStatus === 1 }, 30000)
reportNames("returned", port)
window.nameEditorDock.close()
testHook.quit()
)js")
                                    .arg(stopped));
    // Held by a pointer because the test ends this gateway and starts another while the desktop
    // goes on.
    auto bridge = std::make_unique<Bridge>(bridgeHome.path(), port);
    ASSERT_TRUE(desktop->waitForText("Test script: \"names before stop ")) << desktop->output().toStdString();
    // This result and the next are kept and asserted only after SIGCONT: a failing ASSERT in
    // between would leave the test with the gateway still stopped.
    const bool stoppedInTime = bridge->stop();
    // Made after stop() has come back, so the clears go to a gateway that can no longer answer.
    QFile(stopped).open(QIODevice::WriteOnly);
    const bool clearedWhileStopped = desktop->waitForText("Test script: \"names cleared while stopped ");
    bridge->signal(SIGCONT);
    ASSERT_TRUE(stoppedInTime);
    ASSERT_TRUE(clearedWhileStopped) << desktop->output().toStdString();
    ASSERT_TRUE(desktop->waitForText("Test script: \"names before loss ")) << desktop->output().toStdString();
    // Ends the gateway while two kinds of change are pending. Its session held them, so they go
    // with it.
    bridge.reset();
    ASSERT_TRUE(desktop->waitForText("Test script: \"names cleared while down ")) << desktop->output().toStdString();
    // The same profile gives this gateway the certificate of the first one, so the desktop's pin
    // lets it in.
    bridge = std::make_unique<Bridge>(bridgeHome.path(), port);
    ASSERT_EQ(desktop->finish(60000), 0) << desktop->output().toStdString();
    const QString output = desktop->output();
    const auto value = [&output](const char* what, const char* key) {
        return reported(output, QStringLiteral("names %1").arg(what), key);
    };
    // Later counts are compared with this text, so no fixed number is needed: what was pending
    // before the stop has to be pending after the clears.
    const QString before = value("before stop", "total");
    EXPECT_GE(before.toInt(), 2) << output.toStdString();
    // Unanswered, the clears change neither the counts nor the marks.
    EXPECT_EQ(value("cleared while stopped", "total"), before) << output.toStdString();
    EXPECT_EQ(value("cleared while stopped", "pending"), value("before stop", "pending"));
    // The mark on the name stays too, so the desktop does not run ahead of the gateway in either
    // place.
    EXPECT_EQ(value("cleared while stopped", "changed"), "true");
    // The clears sent during the stop were waiting for the gateway. Once resumed it answers them,
    // and count and mark go.
    EXPECT_EQ(value("answered", "total"), "0");
    EXPECT_EQ(value("answered", "scrollChanged"), "false");
    EXPECT_GE(value("before loss", "total").toInt(), 2);
    // Zero as soon as the connection is lost, still zero after clears that had nothing to act on,
    // and zero when the gateway is back: nothing of the old session returns.
    for (const char* what : {"down", "cleared while down", "returned"}) {
        EXPECT_EQ(value(what, "total"), "0") << what;
        EXPECT_EQ(value(what, "pending"), "0") << what;
    }
}

// Closing with pending changes asks first; "Send" applies them all, and the
// program ends on the gateway's answer.
TEST_F(DesktopEndToEnd, ClosingWithChangesWarnsSendsThemAndQuitsOnTheAnswer) {
    Bridge bridge(bridgeHome.path(), port);
    // quit() is called once, with changes pending, and is held back by the warning. From there the
    // script calls sendChanges() as the button does and asks for no second quit, so an exit status
    // of 0 below means that the program ended by itself after the answer. The names editor is
    // closed first, so that only the changes stand in the way.
    auto desktop = startDesktop(QString(kEntityScript) + kNamesScript + kTwoChangesScript + R"js(
userActions.intercomConnect("mockdata")
testHook.waitFor(connected, 30000)
window.showNames(0)
testHook.waitFor(function() { return firstPortRow() !== null }, 15000)
var row = firstPortRow()
var port = row.intercomManagerItemViewModel.keyAssignmentResource
makeTwoChanges(row, port, "BYE1")
window.nameEditorDock.close()
reportNames("before close", port)
testHook.quit()
testHook.waitFor(function() { return vs.isPendingChangesWarningWindowVisible }, 10000)
testHook.sleep(300)
testHook.screenshot("close-with-changes")
testHook.log("warning shown " + vs.isPendingChangesWarningWindowVisible + " closing=" + app.isClosing)
testHook.find("PendingChangesWarningDialogLoader").item.sendChanges()
// No quit from here on: the program ends on the answer to the apply.
testHook.sleep(1000)
)js");
    ASSERT_EQ(desktop->finish(90000), 0) << desktop->output().toStdString();
    const QString output = desktop->output();
    EXPECT_GE(reported(output, "names before close", "total").toInt(), 2) << output.toStdString();
    // "closing=true" while the warning shows: the program remembers that it was on its way out,
    // which is what lets the answer to the apply finish the close.
    EXPECT_TRUE(output.contains("Test script: \"warning shown true closing=true\"")) << output.toStdString();
    // The first close was held for the warning; the second follows the apply's answer.
    const qsizetype preview = output.indexOf("PreviewChanges Response Action");
    // indexOf() gives -1 for a missing line, and any later position would then pass as greater.
    // Its presence is asserted before it is used.
    ASSERT_GE(preview, 0) << output.toStdString();
    EXPECT_EQ(output.count("Closing ARDO PELL Application"), 2) << output.toStdString();
    EXPECT_GT(output.lastIndexOf("Closing ARDO PELL Application"), preview);
    EXPECT_TRUE(QFileInfo::exists(ARDO_SCREENSHOT_DIR "/close-with-changes.png"));
}

TEST_F(DesktopEndToEnd, DuplicateNamesAreFoundForTheWholeTableAndForAPopupField) {
    Bridge bridge(bridgeHome.path(), port);
    // Ports 1 and 2 get the same name without sending it, so the doubles are found among pending
    // names. The first check goes over the whole table and opens a dialog; the second asks from
    // the popup for one field, and its mark is on the popup's own model. The doubles are cleared
    // before quitting, as they count as pending changes.
    auto desktop = startDesktop(QString(kEntityScript) + kNamesScript + R"js(
function portRow(number) {
    var rows = state.nameModels
    for (var i = 0; i < rows.count; ++i) {
        var row = rows.getVisible(i)
        var resource = row.intercomManagerItemViewModel.keyAssignmentResource
        if (resource.role === 0 && resource.keyAssignmentIndex === number)
            return row
    }
    return null
}
function rename(row, name) {
    nameEditorActions.fillNameChangeViewModel(row.id)
    nameEditorActions.updatePopupModelName(name, 0, 0)
    nameEditorActions.applyResourceNameChange(row.id, false)
    var resource = row.intercomManagerItemViewModel.keyAssignmentResource
    testHook.waitFor(function() { return resource.alpha_4 === name }, 15000)
}
userActions.intercomConnect("mockdata")
testHook.waitFor(connected, 30000)
window.showNames(0)
testHook.waitFor(function() { return portRow(2) !== null }, 15000)
var first = portRow(1)
var second = portRow(2)
rename(first, "TWIN")
rename(second, "TWIN")
nameEditorActions.globalDuplicateAlphaRequest()
appActions.showDuplicatesLoadingDialog(true)
testHook.waitFor(function() { return vs.isDuplicatesDialogVisible && !vs.isDuplicatesLoadingDialogVisible }, 15000)
testHook.log("whole table dialog=" + vs.isDuplicatesDialogVisible + " first=" + first.alpha4_isDuplicate +
             " second=" + second.alpha4_isDuplicate)
appActions.showDuplicatesDialog(false)
var editor = entity("NameEditorViewModel", "nameEditorViewModel")
nameEditorActions.fillNameChangeViewModel(first.id)
var popup = editor.data.editNameVm
nameEditorActions.updatePopupModelName("TWIN", 0, 0)
nameEditorActions.resourceDuplicateAlphaRequest(1, 0)
testHook.waitFor(function() { return popup.alpha_4_isDuplicate }, 15000)
testHook.log("popup field duplicate=" + popup.alpha_4_isDuplicate)
nameEditorActions.clearAllNameEditorChanges()
testHook.waitFor(function() { return app.pendingChangesCount === 0 }, 15000)
window.nameEditorDock.close()
testHook.quit()
)js");
    ASSERT_EQ(desktop->finish(90000), 0) << desktop->output().toStdString();
    const QString output = desktop->output();
    // Both rows carry the mark, not only the one renamed last, and the loading dialog has made way
    // for the result.
    EXPECT_TRUE(output.contains("Test script: \"whole table dialog=true first=true second=true\""))
        << output.toStdString();
    EXPECT_TRUE(output.contains("Test script: \"popup field duplicate=true\""));
}

// Typed with the keyboard, the field sends its name when a click moves the
// focus on; a click on Apply sends the change.
TEST_F(DesktopEndToEnd, TheIntercomNameChangesOnFocusOutAndApplyClearsItsMarks) {
    Bridge bridge(bridgeHome.path(), port);
    // The name goes through the real field: a click for the focus, Ctrl+A to select the old text,
    // then the letters. What is typed stays in the field until a click on the next field takes the
    // focus away. The Instantiator serves to reach the rows of the matrix list by index, and
    // childNamed() finds the fields by their object names inside the dialog's content.
    auto desktop = startDesktop(QString(kEntityScript) + R"js(
// Its capabilities allow a name change, so the dialog's fields are enabled.
userActions.intercomConnect("mockdata-tarnel")
testHook.waitFor(function() { return connected() && state.matrixResources.count > 0 }, 30000)
appActions.showChangeIntercomNameWindow(true)
// Matrix 0, the intercom's own, as the name dialog edits it.
var matrices = Qt.createQmlObject("import QtQml\nInstantiator { delegate: QtObject { required property var modelData } }",
                                  window)
matrices.model = state.matrixResources
var matrix = null
for (var i = 0; i < matrices.count; ++i)
    if (matrices.objectAt(i).modelData.matrixIndex === 0)
        matrix = matrices.objectAt(i).modelData
function reportName(what) {
    testHook.log("intercom name " + what + " alpha=" + matrix.alpha_4 + " changed=" + matrix.alpha_4_changed +
                 " total=" + app.pendingChangesCount)
}
function childNamed(item, name) {
    if (!item) return null
    if (item.objectName === name) return item
    var children = item.children || []
    for (var i = 0; i < children.length; ++i) {
        var found = childNamed(children[i], name)
        if (found) return found
    }
    return null
}
var dialog = null
testHook.waitFor(function() {
    var host = testHook.find("ChangeIntercomNameDialogLoader")
    dialog = host ? host.item : null
    return dialog !== null && dialog.opened
}, 10000)
var field4 = childNamed(dialog.contentItem, "name_alpha_4")
var field6 = childNamed(dialog.contentItem, "name_alpha_6")
reportName("opened")
// Typed into the 4-character field with the keyboard: nothing goes until
// the field loses the focus to the next one.
testHook.click(field4)
testHook.key(field4, Qt.Key_A, Qt.ControlModifier)
testHook.type(field4, "E2EN")
testHook.sleep(300)
testHook.log("intercom name typed enabled=" + field4.enabled + " focus=" + field4.activeFocus + " text=" + field4.text +
             " alpha=" + matrix.alpha_4)
testHook.click(field6)
testHook.waitFor(function() { return matrix.alpha_4 === "E2EN" && matrix.alpha_4_changed }, 15000)
testHook.sleep(300)
reportName("edited")
testHook.screenshot("intercom-name-edited")
testHook.click(childNamed(dialog.contentItem, "applyButton"))
testHook.waitFor(function() { return !matrix.alpha_4_changed && app.pendingChangesCount === 0 }, 15000)
reportName("applied")
appActions.showChangeIntercomNameWindow(false)
testHook.quit()
)js");
    ASSERT_EQ(desktop->finish(90000), 0) << desktop->output().toStdString();
    const QString output = desktop->output();
    EXPECT_EQ(reported(output, "intercom name opened", "changed"), "false") << output.toStdString();
    // Enabled, focused and holding the typed text: these three show that the keys arrived. Without
    // them an unchanged name in the model could also come from a field that took no input.
    EXPECT_EQ(reported(output, "intercom name typed", "enabled"), "true");
    EXPECT_EQ(reported(output, "intercom name typed", "focus"), "true");
    EXPECT_EQ(reported(output, "intercom name typed", "text"), "E2EN");
    // The text is in the field but not yet in the model, which is what leaving the change to the
    // loss of focus means.
    EXPECT_NE(reported(output, "intercom name typed", "alpha"), "E2EN");
    EXPECT_EQ(reported(output, "intercom name edited", "alpha"), "E2EN");
    EXPECT_EQ(reported(output, "intercom name edited", "changed"), "true");
    EXPECT_EQ(reported(output, "intercom name applied", "alpha"), "E2EN");
    // The mark goes and the name stays, so Apply sent the change; a revert would have brought the
    // old name back.
    EXPECT_EQ(reported(output, "intercom name applied", "changed"), "false");
    EXPECT_EQ(reported(output, "intercom name applied", "total"), "0");
    EXPECT_TRUE(QFileInfo::exists(ARDO_SCREENSHOT_DIR "/intercom-name-edited.png"));
}

// A names workbook as a spreadsheet program writes it (Debian's openpyxl):
// port 1 renamed, port 2 with a name too long for its column.
bool writeNamesWorkbook(const QString& path) {
    // Debian's own interpreter, which the package's module belongs to.
    const QString interpreter = QFileInfo::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
    // The second row's name has seven characters under the heading "Name 4", so the import has to
    // cut it. The sheet's title and headings are what the import goes by. The path comes in as an
    // argument and needs no quoting inside the script.
    const char* const script = R"py(
import sys, openpyxl
book = openpyxl.Workbook()
sheet = book.active
sheet.title = "PP"
sheet.append(["Number", "Name 4"])
sheet.append([1, "XLS1"])
sheet.append([2, "TOOLONG"])
book.save(sys.argv[1])
)py";
    QProcess python;
    // False for an interpreter that is missing, hangs, crashes or exits with an error, as Python
    // does when the module cannot be imported. The caller then skips the test.
    return ranToEnd(python, interpreter, {"-c", script, path}, 30000) && python.exitStatus() == QProcess::NormalExit &&
           python.exitCode() == 0;
}

TEST_F(DesktopEndToEnd, AnImportedWorkbookMarksItsNamesAndARefusedOneSaysWhatFailed) {
    const QString workbook = desktopHome.path() + "/names.xlsx";
    // Asked before a gateway or a desktop is started, so a machine without the module skips
    // quickly.
    if (!writeNamesWorkbook(workbook)) GTEST_SKIP() << "python3 with openpyxl is needed to write the workbook";
    const QString notAWorkbook = desktopHome.path() + "/broken.xlsx";
    QFile broken(notAWorkbook);
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // Plain text under the ending of a workbook: the name lets it through to the import, and the
    // content is what has to be refused.
    broken.write("this is not a workbook");
    broken.close();
    Bridge bridge(bridgeHome.path(), port);
    // The two imports run one after the other in the same program, so the first one's dialog is
    // closed and its names are cleared in between; otherwise the second report could show what the
    // first left. The refused import is waited for by its result dialog, as it changes no name
    // that could be watched.
    auto desktop = startDesktop(QString(kEntityScript) + kNamesScript +
                                QStringLiteral(R"js(
userActions.intercomConnect("mockdata")
testHook.waitFor(connected, 30000)
window.showNames(0)
testHook.waitFor(function() { return firstPortRow() !== null }, 15000)
var port = firstPortRow().intercomManagerItemViewModel.keyAssignmentResource
var editor = entity("NameEditorViewModel", "nameEditorViewModel")
function reportImport(what) {
    testHook.log("import " + what + " alpha=" + port.alpha_4 + " changed=" + port.alpha_4_changed +
                 " pending=" + app.resourcePendingChangesCount + " dialog=" + vs.isResourceChangeResultDialogVisible +
                 " entries=" + editor.data.changeResultLists.count)
}
nameEditorActions.importExcelNames("%1")
testHook.waitFor(function() { return port.alpha_4 === "XLS1" && port.alpha_4_changed }, 15000)
testHook.sleep(300)
reportImport("workbook")
testHook.screenshot("names-imported")
appActions.showResourceChangeResultsDialog(false)
nameEditorActions.clearAllNameEditorChanges()
testHook.waitFor(function() { return app.pendingChangesCount === 0 }, 15000)
nameEditorActions.importExcelNames("%2")
testHook.waitFor(function() { return vs.isResourceChangeResultDialogVisible }, 15000)
reportImport("refused")
testHook.log("refusal said: " + editor.data.changeResultSummary)
window.nameEditorDock.close()
testHook.quit()
)js")
                                    .arg(workbook, notAWorkbook));
    ASSERT_EQ(desktop->finish(90000), 0) << desktop->output().toStdString();
    const QString output = desktop->output();
    EXPECT_EQ(reported(output, "import workbook", "alpha"), "XLS1") << output.toStdString();
    EXPECT_EQ(reported(output, "import workbook", "changed"), "true");
    // Two rows were read, so at least two changes are pending: port 1's name and port 2's
    // shortened one.
    EXPECT_GE(reported(output, "import workbook", "pending").toInt(), 2);
    // The name cut to its column is reported.
    EXPECT_EQ(reported(output, "import workbook", "dialog"), "true");
    // At least one entry in the result list, for the name that was cut. An import that shortened
    // it silently would fail here.
    EXPECT_GE(reported(output, "import workbook", "entries").toInt(), 1);
    EXPECT_EQ(reported(output, "import refused", "dialog"), "true");
    // Refused as a whole: no made-up row, the result says what failed.
    EXPECT_EQ(reported(output, "import refused", "entries"), "0");
    // The refusal is told in words, so an empty result list cannot be mistaken for an import in
    // which all went well.
    EXPECT_TRUE(output.contains("refusal said: Import failed: the file holds no names the gateway could read."))
        << output.toStdString();
    // Nothing of the refused file became a change.
    EXPECT_EQ(reported(output, "import refused", "pending"), "0");
    EXPECT_TRUE(QFileInfo::exists(ARDO_SCREENSHOT_DIR "/names-imported.png"));
}

TEST_F(DesktopEndToEnd, SwitchingFromTheRecentListLeavesNothingOfTheOldIntercom) {
    Bridge bridge(bridgeHome.path(), port);
    // Trunk, tarnel and trunk again. The switch goes the way a person's does: the header hands
    // over a history row, the warning opens, and its own function goes on to the other intercom.
    // The row is a plain object with the connection string, the one field the script gives. The
    // waits look at that string too, because the status alone could still be the old intercom's.
    auto desktop = startDesktop(QString(kEntityScript) + R"js(
userActions.intercomConnect("mockdata-trunk")
testHook.waitFor(connected, 30000)
userActions.intercomDisconnect()
testHook.waitFor(disconnected, 10000)
userActions.intercomConnect("mockdata-tarnel")
testHook.waitFor(function() { return connected() && active.connectionString === "mockdata-tarnel" }, 30000)
report("before switch")
var header = testHook.find("mainHeader")
// The history row the recent list would hand over names the intercom.
header.recentIntercomSelected({ connectionString: "mockdata-trunk" })
testHook.sleep(300)
testHook.screenshot("switch-warning")
testHook.find("disconnectWarningDialog").proceedToOther()
testHook.waitFor(function() { return connected() && active.connectionString === "mockdata-trunk" }, 30000)
report("after switch")
testHook.quit()
)js");
    ASSERT_EQ(desktop->finish(90000), 0) << desktop->output().toStdString();
    const QString output = desktop->output();
    // The tarnel intercom has no groups, so the groups of the trunk intercom connected before it
    // must be gone at this point.
    EXPECT_EQ(reported(output, "before switch", "groups"), "0") << output.toStdString();
    EXPECT_EQ(reported(output, "after switch", "status"), "2") << output.toStdString();
    // More than one matrix shows that the trunk intercom's own lists have come in, and not just
    // its status.
    EXPECT_GT(reported(output, "after switch", "matrices").toInt(), 1);
    // Three connections but two entries: the return to the trunk intercom moves no second entry
    // into the list.
    EXPECT_EQ(reported(output, "after switch", "history"), "2") << "the trunk intercom is remembered once";
    EXPECT_TRUE(QFileInfo::exists(ARDO_SCREENSHOT_DIR "/switch-warning.png"));
}

// A restored workspace makes its keypanel editor anew under the number of
// the one it replaces: after a change of intercom there is still one editor,
// with one view model, which shows its port and asks for it once.
TEST_F(DesktopEndToEnd, AfterARestoredWorkspaceAnotherIntercomHasOneKeypanelEditorAskingForItsPortOnce) {
    Bridge bridge(bridgeHome.path(), port);
    // editors() logs how many live editors there are, how many are open, how many view models
    // exist and which port the first one shows. The line "switching" cuts the output in two, so
    // that the port requests made for the first intercom and the restored layout are not counted
    // below. settle() lets queued updates run before the counts are read.
    auto desktop = startDesktop(QString(kEntityScript) + R"js(
function editors(what) {
    var live = window.liveKeypanels()
    testHook.log(what + " editors=" + live.length + " open=" + live.filter(function(e) { return e.isOpen }).length +
                 " models=" + state.portEditorViewModels.count + " port=" +
                 (live.length > 0 && live[0].viewModel ? live[0].viewModel.portIndex : 0))
}
function showsPortOne() {
    var live = window.liveKeypanels()
    return live.length > 0 && live[0].viewModel !== null && live[0].viewModel.portIndex === 1 &&
           live[0].viewModel.pageCount > 0
}
userActions.intercomConnect("mockdata")
testHook.waitFor(function() { return connected() && showsPortOne() }, 30000)
// As the workspaces menu loads a layout.
window.deleteAllKpEditors()
workspaceActions.setWorkspaceChanged(false)
workspaceActions.loadLayout("factory presets/factoryPreset1")
testHook.waitFor(function() { return window.liveKeypanels().length === 1 && window.liveKeypanels()[0].isOpen }, 10000)
settle()
editors("restored")
userActions.intercomDisconnect()
testHook.waitFor(disconnected, 10000)
testHook.log("switching")
userActions.intercomConnect("mockdata-brask")
testHook.waitFor(function() { return connected() && active.connectionString === "mockdata-brask" && showsPortOne() }, 30000)
settle()
editors("switched")
testHook.quit()
)js");
    ASSERT_EQ(desktop->finish(90000), 0) << desktop->output().toStdString();
    const QString output = desktop->output();
    // One model right after the layout came back: the model of the deleted editor has not stayed
    // beside the new one, although both carry the same number.
    EXPECT_EQ(reported(output, "restored", "models"), "1") << output.toStdString();
    // All four values have to be 1. They fail for different reasons: a second editor, a closed
    // one, a model left over, or the wrong port.
    for (const char* key : {"editors", "open", "models", "port"})
        EXPECT_EQ(reported(output, "switched", key), "1") << key << "\n" << output.toStdString();
    // section() from 1 on gives the text behind the separator; if the line is missing it is empty,
    // and the counts of 1 below fail.
    const QString afterSwitch = output.section("Test script: \"switching\"", 1);
    // One request in all, whoever asked; a second editor or a model left over would add its own.
    EXPECT_EQ(afterSwitch.count("Requesting Port # "), 1) << afterSwitch.toStdString();
    // The same request once more, now with its asker: it came for editor 100. The line end in the
    // pattern keeps a number that merely begins with 100 from matching.
    EXPECT_EQ(afterSwitch.count(QRegularExpression("Requesting Port # +1 +for Port Editor 100\n")), 1);
}

// The pending changes live in the gateway's session: losing the gateway with
// a rename pending says how many went, and once it is back the dialog says
// so and offers to connect to the intercom again, which connects.
TEST_F(DesktopEndToEnd, LosingTheGatewaySaysWhatItTookAndItsReturnOffersTheIntercomAgain) {
    // The desktop is started before its gateway, and its output paces the test: "connected" lets
    // the test end the gateway, "said:" lets it start the next one. The script then presses the
    // button of the dialog that stayed open and waits for the intercom. It reads the dialog's text
    // before the gateway returns, since the return changes what the dialog shows.
    auto desktop = startDesktop(QString(kEntityScript) + kPortTwoScript + R"js(
testHook.waitFor(function() { return app.vizedoVersionString !== "" && app.vizedoVersionString !== "n/a" }, 10000)
testHook.log("version " + app.vizedoVersionString)
userActions.intercomConnect("mockdata")
testHook.waitFor(greeted, 30000)
makePortTwoPending()
testHook.log("pending before=" + app.pendingChangesCount)
report("connected")
// The lists empty on the model's next update, just after the failure window shows.
testHook.waitFor(function() { return app.vizedoConnectionStatus !== 1 && vs.isVizedoConnectionFailureWindowVisible && disconnected() }, 30000)
testHook.screenshot("gateway-lost")
report("gateway lost")
testHook.log("failure " + vs.isVizedoConnectionFailureWindowVisible + " lost=" + app.lostWithGatewayChangeCount +
             " with=" + app.lostWithGatewayIntercom)
var lostText = testHook.find("lostText")
testHook.log("said: " + (lostText ? lostText.text : "nothing"))
testHook.waitFor(function() { return app.vizedoConnectionStatus === 1 }, 30000)
var offer = testHook.find("reconnectButton")
testHook.waitFor(function() { return offer && offer.visible && offer.activeFocus }, 10000)
testHook.screenshot("gateway-back")
testHook.log("failure after return " + vs.isVizedoConnectionFailureWindowVisible + " offer=" + offer.visible)
offer.clicked()
testHook.waitFor(connected, 30000)
testHook.log("reconnected " + active.connectionString + " dialog=" + vs.isVizedoConnectionFailureWindowVisible +
             " pending=" + app.pendingChangesCount)
testHook.quit()
)js");
    std::unique_ptr<Bridge> bridge = std::make_unique<Bridge>(bridgeHome.path(), port);
    // Logged after the change is pending, so the gateway is not taken away before there is
    // something to lose.
    ASSERT_TRUE(desktop->waitForText("Test script: \"connected ")) << desktop->output().toStdString();
    bridge.reset();
    // The desktop has by now reported the loss and read the dialog. A gateway started sooner could
    // be back before the script had looked.
    ASSERT_TRUE(desktop->waitForText("Test script: \"said: ")) << desktop->output().toStdString();
    bridge = std::make_unique<Bridge>(bridgeHome.path(), port);
    ASSERT_EQ(desktop->finish(90000), 0) << desktop->output().toStdString();
    const QString output = desktop->output();
    // "n/a" and an empty text are the two values the script waits to see replaced, and its wait
    // can run out, so the logged version is checked here as well.
    EXPECT_FALSE(output.contains("Test script: \"version n/a\"")) << output.toStdString();
    EXPECT_FALSE(output.contains("Test script: \"version \"")) << "the gateway's version is shown";
    // The number is kept as text and looked for again in the count of lost changes and in the
    // dialog's sentence, so all three have to agree whatever it is.
    const QString pending = reported(output, "pending", "before");
    EXPECT_GE(pending.toInt(), 1) << output.toStdString();
    EXPECT_EQ(reported(output, "gateway lost", "status"), "0");
    EXPECT_EQ(reported(output, "gateway lost", "rows"), "0");
    EXPECT_EQ(reported(output, "failure", "lost"), pending);
    EXPECT_EQ(reported(output, "failure", "with"), "mockdata");
    // The pattern ends at "change", so it fits one change and several alike. The intercom's name
    // is left open, as it is the display name and not the connection string.
    EXPECT_TRUE(output.contains(QRegularExpression(
        QStringLiteral("Test script: \"said: The session with \\S+ ended with the bridge: its %1 pending change")
            .arg(pending))))
        << output.toStdString();
    EXPECT_TRUE(output.contains("Test script: \"failure after return true offer=true\""));
    EXPECT_EQ(reported(output, "reconnected", "dialog"), "false");
    // The new session starts with nothing pending; the lost rename or option does not come back
    // with the intercom.
    EXPECT_EQ(reported(output, "reconnected", "pending"), "0");
    EXPECT_TRUE(output.contains("Test script: \"reconnected mockdata "));
    EXPECT_TRUE(QFileInfo::exists(ARDO_SCREENSHOT_DIR "/gateway-lost.png"));
    EXPECT_TRUE(QFileInfo::exists(ARDO_SCREENSHOT_DIR "/gateway-back.png"));
}

// Open Help opens the index page shipped beside the program with the
// system's opener (here a stand-in that notes what it was given); where no
// program can show it, the desktop says so and where the page is.
TEST_F(DesktopEndToEnd, OpenHelpOpensTheIndexPageOrSaysWhereItIs) {
    // Taken from the program's own path, as the pages are shipped beside it; the folder the test
    // runs in plays no part.
    const QString programFolder = QFileInfo(ARDO_DESKTOP_PATH).absolutePath();
    ASSERT_TRUE(QFileInfo::exists(programFolder + "/help/en-US/index.html")) << "the pages are beside the program";
    QTemporaryDir openers;
    ASSERT_TRUE(openers.isValid());
    const QString noted = openers.path() + "/opened.txt";
    QFile opener(openers.path() + "/with/xdg-open");
    ASSERT_TRUE(QDir(openers.path()).mkpath("with") && QDir(openers.path()).mkpath("without"));
    ASSERT_TRUE(opener.open(QIODevice::WriteOnly));
    // A shell script that appends its first argument as one line to the noted file. arg() replaces
    // %1 and leaves printf's %s alone.
    opener.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$1\" >> '%1'\n").arg(noted).toUtf8());
    opener.close();
    // A new file cannot be executed, so without this the lookup on the PATH would pass over it.
    opener.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Triggers the menu entry itself and then logs the place the dialog names, or "nothing" when
    // no dialog came. The two runs below share the script and differ in what the PATH offers.
    const QString script = QString(kEntityScript) + R"js(
testHook.find("openHelpItem").triggered()
testHook.sleep(200)
var place = testHook.find("helpPagePlace")
testHook.log("help said: " + (vs.isHelpPageUnavailableDialogVisible && place ? place.text : "nothing"))
testHook.quit()
)js";
    for (const char* launcher : {"with", "without"}) {
        SCOPED_TRACE(launcher);
        Bridge bridge(bridgeHome.path(), port);
        // The program's opener is looked for on its PATH: the stand-in's folder alone.
        const QByteArray path = qgetenv("PATH");
        // A child gets its environment when it is started, so the variable is changed around
        // startDesktop() alone. The gateway was started before, and the test has its own PATH back
        // right afterwards.
        qputenv("PATH", (openers.path() + "/" + launcher).toUtf8());
        auto desktop = startDesktop(script);
        qputenv("PATH", path);
        ASSERT_EQ(desktop->finish(60000), 0) << desktop->output().toStdString();
        const QString output = desktop->output();
        const QString page = QFileInfo(programFolder + "/help/en-US/index.html").absoluteFilePath();
        if (qstrcmp(launcher, "with") == 0) {
            // The opener is a process of its own and may write its line after the desktop has
            // ended, so the file is waited for.
            ASSERT_TRUE(waitFor([&] { return QFileInfo::exists(noted); }, 10000)) << output.toStdString();
            // The opener is handed a file URL and not a bare path; trimmed() takes off the line
            // end that printf added.
            EXPECT_EQ(readAll(noted).trimmed(), QUrl::fromLocalFile(page).toString());
            EXPECT_TRUE(output.contains("Test script: \"help said: nothing\"")) << output.toStdString();
        } else {
            // In the dialog the place stands as a plain path, which a person can use in any file
            // manager.
            EXPECT_TRUE(output.contains("Test script: \"help said: " + page + "\"")) << output.toStdString();
        }
    }
}

// A keypanel editor on port 3 of the simulated intercom (a 32-key panel with
// its expansions): the device view with its key inspector, then the setup
// page manager, where a pool page dragged onto the second expansion is
// assigned to it by the gateway.
TEST_F(DesktopEndToEnd, DeviceViewKeyInspectorAndSetupPageDraggedOntoAKeypanel) {
    Bridge bridge(bridgeHome.path(), port);
    // Three parts on one editor. The first moves it to port 3 and waits until the keypanels and
    // page keys are that port's, since the editor shows the layout's port before. The second opens
    // the device view and the inspector on its second key and closes it. The third looks for a
    // setup page no keypanel uses, scrolls the second expansion into view and drags the page onto
    // it with the mouse. The assignment is cleared again, so that nothing is pending at the end.
    auto desktop = startDesktop(QString(kEntityScript) + R"js(
function childNamed(item, name) {
    if (!item) return null
    if (item.objectName === name) return item
    var children = item.children || []
    for (var i = 0; i < children.length; ++i) {
        var found = childNamed(children[i], name)
        if (found) return found
    }
    return null
}
function editor() { return state.portEditorViewModels.count > 0 ? state.portEditorViewModels.getVisible(0) : null }
function shownPort() { var e = editor(); return e && e.activePort && e.activePort.portIndex === 3 ? e.activePort : null }
// Port 3 with its keypanels, the assigned pages' keys, and the editor's
// keypanel one of port 3's (not the previous port's).
function loaded() {
    var e = editor(), p = shownPort()
    if (p === null || p.keyPanels.count < 2 || e.activeKeyPanelIndex < 0 || e.activeSetupPage === null ||
        p.keyPanels.getVisible(e.activeKeyPanelIndex) !== e.activeKeyPanel)
        return false
    for (var i = 0; i < p.setupPages.count; ++i) {
        var page = p.setupPages.getVisible(i)
        if (page.assignedKeypanelIndex >= 0 && page.keyPanelKeys.count === 0) return false
    }
    return true
}
userActions.intercomConnect("mockdata")
testHook.waitFor(connected, 30000)
// The start-up layout holds a keypanel editor; one is added only without it.
if (state.portEditorViewModels.count === 0)
    window.addKeypanelWidget()
// The editor first shows the port the layout gave it.
testHook.waitFor(function() { return editor() !== null && editor().activePort && editor().activePort.portIndex > 0 }, 20000)
portEditorActions.portRequest(3, editor().widgetId)
testHook.waitFor(loaded, 30000)
var n = editor().widgetId
report("editor " + n)
var shown = editor().activePort
testHook.log("port index=" + shown.portIndex + " keypanels=" + shown.keyPanels.count + " active=" + editor().activeKeyPanelIndex +
             " pageKeys=" + (editor().activeSetupPage ? editor().activeSetupPage.keyPanelKeys.count : -1) +
             " type=" + (editor().activeKeyPanel && editor().activeKeyPanel.effectiveKeyPanel ? editor().activeKeyPanel.effectiveKeyPanel.panelType : -1))

portEditorActions.openDeviceView(n)
testHook.waitFor(function() {
    var pm = editor().panelModeViewModel
    return editor().displayMode === 2 && pm !== null && pm.allKeyPanelKeys.count > 0 && testHook.find("deviceView") !== null
}, 15000)
var pm = editor().panelModeViewModel
testHook.log("device formFactor=" + pm.formFactor + " keys=" + pm.allKeyPanelKeys.count + " rows=" + pm.keyPanelRows.count +
             " columns=" + pm.visibleColumns)
testHook.sleep(500)
testHook.screenshot("device-view")

var key = pm.allKeyPanelKeys.getVisible(1)
portEditorActions.openKeyInspector(n, true, key.id, "")
testHook.waitFor(function() { return testHook.find("keyInspector") !== null && testHook.find("keyInspector").opened }, 10000)
testHook.sleep(300)
testHook.screenshot("key-inspector")
var inspector = testHook.find("keyInspector")
testHook.log("inspector open=" + editor().panelModeViewModel.isInspectorOpen + " title=" +
             childNamed(inspector.contentItem, "inspectorTitle").text.replace(" ", "_") +
             " same=" + (editor().panelModeViewModel.inspectorKey.id === key.id) + " selected=" + key.isSelected)
portEditorActions.openKeyInspector(n, false, key.id, "")
testHook.waitFor(function() { return !editor().panelModeViewModel.isInspectorOpen }, 10000)
testHook.sleep(200)
var gone = testHook.find("keyInspector")
testHook.log("closing closed=" + !editor().panelModeViewModel.isInspectorOpen + " selected=" + key.isSelected +
             " shown=" + (gone !== null && gone.opened))

portEditorActions.openSetupPageView(n)
testHook.waitFor(function() { return editor().displayMode === 1 && testHook.find("setupPageManager") !== null }, 10000)
var p = shownPort()
var free = -1
for (var i = 0; i < p.setupPages.count && free < 0; ++i)
    if (p.setupPages.getVisible(i).assignedKeypanelIndex === -1) free = p.setupPages.getVisible(i).setupPageIndex
dismissGreeting()
// The second expansion's control at the top: the pool pages below it show too.
var content = testHook.find("setupPageContent")
content.contentY = testHook.find("pageCtrl2").mapToItem(content.contentItem, 0, 0).y
testHook.sleep(500)
testHook.screenshot("setup-pages")
var dragged = testHook.drag(childNamed(testHook.find("poolPage" + free), "pagePreview"),
                            childNamed(testHook.find("pageCtrl2"), "pagePreview"))
function expansionPage() {
    var kp = shownPort().keyPanels.getVisible(2)
    return kp && kp.setupPage ? kp.setupPage.setupPageIndex : -2
}
testHook.waitFor(function() { return expansionPage() === free }, 15000)
testHook.log("dragged page=" + free + " sent=" + dragged + " now=" + expansionPage() +
             " changed=" + shownPort().keyPanels.getVisible(2).changedSetupPage)
testHook.sleep(300)
testHook.screenshot("setup-page-assigned")
// The unsent assignment is cleared again, so that the program closes without asking.
appActions.clearPortChanges(n)
testHook.waitFor(function() { return app.pendingChangesCount === 0 && expansionPage() !== free }, 15000)
testHook.log("cleared pending=" + app.pendingChangesCount + " page=" + expansionPage())
testHook.quit()
)js");
    ASSERT_EQ(desktop->finish(120000), 0) << desktop->output().toStdString();
    const QString output = desktop->output();
    // The label in the script is "editor" followed by the editor's number. The number falls into
    // the part that reported() searches, so it need not be known here.
    EXPECT_EQ(reported(output, "editor", "status"), "2") << output.toStdString();
    // A 32-key panel: two rows of 16, the keys of the main panel's page and the next one's.
    EXPECT_EQ(reported(output, "device", "formFactor"), "2") << output.toStdString();
    // Two rows of 16 columns make the 32 keys of the panel.
    EXPECT_EQ(reported(output, "device", "rows"), "2");
    EXPECT_EQ(reported(output, "device", "columns"), "16");
    EXPECT_GT(reported(output, "device", "keys").toInt(), 0);
    EXPECT_EQ(reported(output, "inspector", "open"), "true") << output.toStdString();
    // The script opened the key at index 1, and keys are numbered from 1 for the person, hence
    // "Key 2". The blank was replaced in the script because reported() ends a value at one.
    EXPECT_EQ(reported(output, "inspector", "title"), "Key_2");
    // The inspector holds the very key it was opened for, compared by id, and the title alone
    // would not show that.
    EXPECT_EQ(reported(output, "inspector", "same"), "true");
    EXPECT_EQ(reported(output, "inspector", "selected"), "true");
    EXPECT_EQ(reported(output, "closing", "closed"), "true");
    // Closed in the model and gone from the screen are two checks, since the popup could stay open
    // after the model had changed.
    EXPECT_EQ(reported(output, "closing", "shown"), "false");
    // The index of the first page without a keypanel, or -1 when the script found none; then there
    // was nothing to drag.
    const QString page = reported(output, "dragged", "page");
    EXPECT_NE(page, "-1") << "the port has a pool page" << output.toStdString();
    // The drag itself went through; whether it had an effect is the next check's matter.
    EXPECT_EQ(reported(output, "dragged", "sent"), "true");
    EXPECT_EQ(reported(output, "dragged", "now"), page) << output.toStdString();
    // The program's log names the same page, so the page index was carried through the action
    // unchanged.
    EXPECT_TRUE(output.contains(QStringLiteral("Setting Keypanel #2 to Setup Page Index #%1").arg(page)));
    // With the count back at zero the program closes without its warning, and finish() above could
    // return in time.
    EXPECT_EQ(reported(output, "cleared", "pending"), "0");
    expectScreenshots({"device-view", "key-inspector", "setup-pages", "setup-page-assigned"});
}

// The property editor on a port picked by its id: the port's answer fills
// it, the name popup sends the forms it changed, and an option toggle is sent
// and comes back as the port's new value.
TEST_F(DesktopEndToEnd, PropertyEditorShowsThePickedPortSendsItsChangedNamesAndItsOptionToggleComesBack) {
    Bridge bridge(bridgeHome.path(), port);
    // Port 2 is picked by the id of its finder row. For the name popup the script keeps the four
    // forms as they were, types the 6 form, closes the popup and compares each form with its old
    // value. Each is logged as changed/marked, for example "6=true/true". The names are cleared
    // before the option is toggled there and back, so that the disconnect at the end finds nothing
    // pending.
    auto desktop = startDesktop(QString(kEntityScript) + kPortTwoScript + R"js(
userActions.intercomConnect("mockdata")
testHook.waitFor(greeted, 30000)
// The success dialog closes by itself and hands the focus to the keypanel
// editor, which the property editor follows: pick only after that.
testHook.waitFor(function() { return !vs.isIntercomConnectSuccessWindowVisible }, 10000)
var picked = showPortTwo()
var before = pe().port.doNotInterruptEnabled
testHook.log("picked shown=" + (pe().resource && pe().resource.keyAssignmentIndex) + " type=" + pe().targetObjectType)
testHook.screenshot("property-editor-port")

// The name popup: the 6 form typed, the longer forms that equalled it follow,
// and closing sends each form that now differs.
var forms = ["4", "6", "8", "8U"]
var old = {}
for (var f = 0; f < forms.length; ++f)
    old[forms[f]] = picked["alpha_" + forms[f]]
// Focus in the property editor, as the click on its name box gives it:
// closing the popup hands it back there, not to the keypanel editor.
testHook.find("peNameBox").forceActiveFocus()
var popup = testHook.find("alphaPopup")
popup.open()
testHook.waitFor(function() { return popup.opened }, 5000)
propertyEditorActions.changeAlpha("PE6NAM", 6, false)
testHook.sleep(300)
testHook.log("namePopupShown width=" + (popup.width >= popup.implicitWidth) + " inside=" +
             (popup.contentItem.mapToItem(null, 0, 0).x >= 0 &&
              popup.contentItem.mapToItem(null, popup.contentItem.width, 0).x <= window.width))
testHook.screenshot("property-editor-names")
popup.applyAndClose()
testHook.waitFor(function() { return picked.alpha_6 === "PE6NAM" && picked.alpha_6_changed }, 20000)
testHook.sleep(500)
var differ = 0
var flags = ""
for (f = 0; f < forms.length; ++f) {
    var form = forms[f]
    var changed = picked["alpha_" + form] !== old[form]
    if (changed)
        ++differ
    flags += " " + form + "=" + changed + "/" + picked["alpha_" + form + "_changed"]
}
testHook.log("namePopup open=" + popup.opened + " differ=" + differ + " pending=" + app.resourcePendingChangesCount + flags)
appActions.clearChanges()
testHook.waitFor(function() { return app.pendingChangesCount === 0 && picked.alpha_6 === old["6"] }, 20000)
testHook.log("namePopupCleared back=" + (picked.alpha_6 === old["6"] && !picked.alpha_6_changed))

propertyEditorActions.changeDoNotInterrupt(2, !before)
testHook.waitFor(function() { return pe().port.doNotInterruptEnabled === !before }, 20000)
testHook.log("toggled flipped=" + (pe().port.doNotInterruptEnabled === !before))
propertyEditorActions.changeDoNotInterrupt(2, before)
testHook.waitFor(function() { return pe().port.doNotInterruptEnabled === before }, 20000)
testHook.log("restored back=" + (pe().port.doNotInterruptEnabled === before) + " pending=" + app.pendingChangesCount)
userActions.intercomDisconnect()
testHook.waitFor(disconnected, 10000)
testHook.quit()
)js");
    ASSERT_EQ(desktop->finish(90000), 0) << desktop->output().toStdString();
    const QString output = desktop->output();
    // The number comes from the resource that Properties shows, so the pick by id has led to the
    // port and not just to an open editor.
    EXPECT_EQ(reported(output, "picked", "shown"), "2") << output.toStdString();
    EXPECT_EQ(reported(output, "picked", "type"), "1");
    // The popup is drawn whole beside the narrow dock.
    EXPECT_EQ(reported(output, "namePopupShown", "width"), "true") << output.toStdString();
    // Both edges of the popup lie inside the main window, although the dock it opens from is
    // narrow.
    EXPECT_EQ(reported(output, "namePopupShown", "inside"), "true");
    // One change per differing form: 4 stays; 6 and whichever longer forms
    // equalled it are marked, and the count is theirs.
    EXPECT_EQ(reported(output, "namePopup", "open"), "false");
    // Left of the slash is whether the value changed, right of it whether it is marked. The 4 form
    // was not typed and is no longer form of the 6, so neither may be true.
    EXPECT_EQ(reported(output, "namePopup", "4"), "false/false");
    EXPECT_EQ(reported(output, "namePopup", "6"), "true/true");
    for (const char* form : {"8", "8U"}) {
        // Which of the longer forms follow depends on whether they equalled the 6 form before, so
        // the test accepts both cases. What it rules out is a mix: changed without a mark, or
        // marked without a change.
        const QString marks = reported(output, "namePopup", form);
        EXPECT_TRUE(marks == "true/true" || marks == "false/false") << form << " " << marks.toStdString();
    }
    // Both are texts counted apart from each other, one by the script from the values, one by the
    // program. If 6, 8 and 8U changed, both have to say 3.
    EXPECT_EQ(reported(output, "namePopup", "pending"), reported(output, "namePopup", "differ"));
    // Back to the old 6 form and without its mark; the script compares with the value it kept
    // before typing.
    EXPECT_EQ(reported(output, "namePopupCleared", "back"), "true");
    // The new value is the port's own after the gateway's answer and not a guess of the editor.
    // The second toggle then brings the first value back.
    EXPECT_EQ(reported(output, "toggled", "flipped"), "true");
    EXPECT_EQ(reported(output, "restored", "back"), "true");
    expectScreenshots({"property-editor-port", "property-editor-names"});
}

// Closing while the gateway holds a port change asks first; both ways out
// of the warning end the program: "Discard Changes" at once, "Send Changes"
// on the gateway's answer to the apply.
TEST_F(DesktopEndToEnd, ClosingWithAPendingPortChangeEndsByDiscardOrSend) {
    Bridge bridge(bridgeHome.path(), port);
    // One gateway serves both runs, and each run starts a new desktop on the same profile. The
    // change has to be made anew each time, as the first run's was discarded.
    for (const char* choice : {"discardChanges", "sendChanges"}) {
        SCOPED_TRACE(choice);
        // arg() puts the choice in twice: as the label of the logged line and as the name of the
        // dialog's function that is called. The script ends with that call and asks for no further
        // quit, so the program has to end by itself.
        auto desktop = startDesktop(QString(kEntityScript) + kPortTwoScript +
                                    QStringLiteral(R"js(
userActions.intercomConnect("mockdata")
testHook.waitFor(greeted, 30000)
makePortTwoPending()
testHook.quit()
testHook.waitFor(function() { return vs.isPendingChangesWarningWindowVisible }, 10000)
testHook.log("%1 warned=" + vs.isPendingChangesWarningWindowVisible + " closing=" + app.isClosing +
             " pending=" + app.pendingChangesCount)
testHook.find("PendingChangesWarningDialogLoader").item.%1()
)js")
                                        .arg(choice));
        // Fails by time-out when the choice does not lead to the end of the program.
        ASSERT_EQ(desktop->finish(60000), 0) << desktop->output().toStdString();
        EXPECT_EQ(reported(desktop->output(), choice, "warned"), "true") << desktop->output().toStdString();
        EXPECT_EQ(reported(desktop->output(), choice, "closing"), "true");
        // Logged while the warning was shown: the change was still pending when the person had to
        // choose.
        EXPECT_GT(reported(desktop->output(), choice, "pending").toInt(), 0);
    }
}

// The party line editor on each simulated intercom: it shows a party line,
// views another, takes a new member with its talk flag as pending changes,
// sends them, and still follows the line after it was closed and reopened.
TEST_F(DesktopEndToEnd, PartyLineEditorAddsAMemberSendsItAndKeepsFollowingAfterReopening) {
    Bridge bridge(bridgeHome.path(), port);
    auto desktop = startDesktop(QString(kEntityScript) + R"js(
var editor = entity("PartyLineEditorViewModel", "plEditorViewModel")
function line() { return editor.data ? editor.data.activePL : null }
function shownNumber() {
    var pl = line()
    return pl && pl.resourceIndex > 0 && pl.resourceDetail ? pl.resourceDetail.keyAssignmentIndex : 0
}
function members() { return line() ? line().permanentMemberLists : null }
function memberOf(id) {
    for (var j = 0; j < members().count; ++j)
        if (members().getVisible(j).memberDetail && String(members().getVisible(j).memberDetail.id) === String(id))
            return members().getVisible(j)
    return null
}
// A local port that is no member of the shown line, nor one of `taken`.
function freePort(taken) {
    var rows = state.intercomManagerItemViewModels
    for (var i = 0; i < rows.count; ++i) {
        var r = rows.getVisible(i).keyAssignmentResource
        if (r && r.role === 0 && (!r.matrixResource || r.matrixResource.matrixIndex === 0) && !memberOf(r.id) &&
                !(taken && taken.indexOf(String(r.id)) >= 0))
            return r
    }
    return null
}
function memberIds() {
    var ids = []
    for (var j = 0; j < members().count; ++j)
        if (members().getVisible(j).memberDetail)
            ids.push(String(members().getVisible(j).memberDetail.id))
    return ids
}
function lineReport(what) {
    testHook.log(what + " shown=" + shownNumber() + " members=" + (members() ? members().count : -1) +
                 " pending=" + (line() ? line().pendingChangesCount : -1))
}
var intercoms = ["mockdata", "mockdata-tarnel"]
for (var n = 0; n < intercoms.length; ++n) {
    var name = intercoms[n]
    successShown = false
    userActions.intercomConnect(name)
    testHook.waitFor(greeted, 30000)
    window.openDockWidget(window.partyLineEditorDock)
    testHook.waitFor(function() { return shownNumber() > 0 }, 20000)
    lineReport(name + " opened")
    partyLineEditorActions.viewPartyLine(2, 2)
    testHook.waitFor(function() { return shownNumber() === 2 }, 20000)
    settle()
    lineReport(name + " viewed")
    var added = freePort()
    partyLineEditorActions.addPartyLineMember(added.id)
    testHook.waitFor(function() { return memberOf(added.id) !== null && line().pendingChangesCount > 0 }, 10000)
    partyLineEditorActions.setPartyLineMemberTalker(added.keyAssignmentIndex, true)
    testHook.waitFor(function() { return memberOf(added.id).isTalker }, 10000)
    lineReport(name + " added")
    testHook.screenshot("party-line-pending-" + name)
    partyLineEditorActions.applyPartyLineChanges()
    testHook.waitFor(function() { return line().pendingChangesCount === 0 && memberOf(added.id) !== null }, 20000)
    lineReport(name + " sent")
    testHook.log(name + " talker=" + memberOf(added.id).isTalker)
    testHook.screenshot("party-line-sent-" + name)
    window.partyLineEditorDock.close()
    testHook.waitFor(function() { return !editor.data.isEditorOpen }, 10000)
    window.openDockWidget(window.partyLineEditorDock)
    testHook.waitFor(function() { return editor.data.isEditorOpen && shownNumber() === 2 && memberOf(added.id) !== null }, 20000)
    lineReport(name + " reopened")
    partyLineEditorActions.removePartyLineMember(added.id)
    partyLineEditorActions.applyPartyLineChanges()
    testHook.waitFor(function() { return line().pendingChangesCount === 0 && memberOf(added.id) === null }, 20000)
    lineReport(name + " removed")

    // A change to a line not shown: line 3 takes a member, line 2 is viewed,
    // and sending line 3 leaves line 2 as it was.
    settle()
    var ownCount = members().count
    var own = memberIds()
    partyLineEditorActions.viewPartyLine(3, 2)
    testHook.waitFor(function() { return shownNumber() === 3 }, 20000)
    settle()
    var third = line()
    var stranger = freePort(own)
    partyLineEditorActions.addPartyLineMember(stranger.id)
    testHook.waitFor(function() { return memberOf(stranger.id) !== null && line().pendingChangesCount > 0 }, 10000)
    partyLineEditorActions.viewPartyLine(2, 2)
    testHook.waitFor(function() { return shownNumber() === 2 && members().count === ownCount && memberOf(stranger.id) === null }, 20000)
    var talkers = editor.data.permanentTalkersCount
    appActions.applyAllChanges()
    testHook.waitFor(function() { return app.pendingChangesCount === 0 && third.pendingChangesCount === 0 }, 20000)
    testHook.log(name + " notShown shown=" + shownNumber() + " kept=" + (members().count === ownCount) +
                 " stranger=" + (memberOf(stranger.id) !== null) + " pending=" + line().pendingChangesCount +
                 " talkers=" + (editor.data.permanentTalkersCount === talkers) + " own=" + (third !== line()) +
                 " third=" + third.pendingChangesCount)
    partyLineEditorActions.viewPartyLine(3, 2)
    testHook.waitFor(function() { return shownNumber() === 3 && memberOf(stranger.id) !== null }, 20000)
    testHook.log(name + " notShownSent member=" + (memberOf(stranger.id) !== null))
    partyLineEditorActions.removePartyLineMember(stranger.id)
    partyLineEditorActions.applyPartyLineChanges()
    testHook.waitFor(function() { return line().pendingChangesCount === 0 && memberOf(stranger.id) === null }, 20000)
    window.partyLineEditorDock.close()
    userActions.intercomDisconnect()
    testHook.waitFor(disconnected, 10000)
}
testHook.quit()
)js");
    ASSERT_EQ(desktop->finish(180000), 0) << desktop->output().toStdString();
    // The script runs through both intercoms before anything is checked, so the whole output is
    // read once and searched by the intercom's name.
    const QString output = desktop->output();
    for (const char* name : {"mockdata", "mockdata-tarnel"}) {
        // Labels are made of the intercom and the stage, so value("sent", "pending") reads the
        // line "mockdata sent ..." in the first pass.
        const auto value = [&](const char* what, const char* key) {
            return reported(output, QStringLiteral("%1 %2").arg(name, what), key);
        };
        EXPECT_GT(value("opened", "shown").toInt(), 0) << name << output.toStdString();
        EXPECT_EQ(value("viewed", "shown"), "2") << name;
        // The line's own members, counted once the added one is gone again (the
        // list that "viewed" reads may still be filling).
        const int before = value("removed", "members").toInt();
        EXPECT_EQ(value("added", "members").toInt(), before + 1) << name;
        // The member is there at once but has not been sent; with the talk flag set, the line has
        // something to apply.
        EXPECT_GT(value("added", "pending").toInt(), 0) << name;
        // The count is zero while the new member is still listed, so it was accepted and not
        // dropped.
        EXPECT_EQ(value("sent", "pending"), "0") << name;
        EXPECT_EQ(value("sent", "members").toInt(), before + 1) << name;
        // The closed editor no longer follows the line. After reopening, the full list with the
        // new member can only come from a new request.
        EXPECT_EQ(value("reopened", "members").toInt(), before + 1) << name << ": the reopened editor asked again";
        // The removal was sent as well, so the line is as it was before the test and the second
        // part starts from a line without changes.
        EXPECT_EQ(value("removed", "pending"), "0") << name;
        EXPECT_TRUE(output.contains(QStringLiteral("Test script: \"%1 talker=true").arg(name))) << name;
        // Line 3's change, sent while line 2 shows, leaves line 2 as it was.
        EXPECT_EQ(value("notShown", "shown"), "2") << name << output.toStdString();
        EXPECT_EQ(value("notShown", "kept"), "true") << name;
        EXPECT_EQ(value("notShown", "stranger"), "false") << name;
        EXPECT_EQ(value("notShown", "pending"), "0") << name;
        // The editor's own count of talkers has not moved either; it is kept apart from the list,
        // so it is compared apart.
        EXPECT_EQ(value("notShown", "talkers"), "true") << name;
        EXPECT_EQ(value("notShownSent", "member"), "true") << name << ": line 3 has it";
        EXPECT_TRUE(QFileInfo::exists(QStringLiteral(ARDO_SCREENSHOT_DIR "/party-line-sent-%1.png").arg(name))) << name;
    }
}

// The special list, IFB special list and assignment group editors, and the
// IFB's DIM: each change is pending, sent, answered, and still shown after
// the editor was closed and reopened; a special list's relay likewise on the
// brask kind, the one with relays. The tarnel intercom has no IFB special
// lists and no groups.
TEST_F(DesktopEndToEnd, ListAndIfbEditorsSendTheirChangesAndFollowTheirListsAfterReopening) {
    Bridge bridge(bridgeHome.path(), port);
    // The table gives each list kind its model, its dock, the role of its members and the names of
    // its actions, so that one function can drive all three editors. runList() looks for the first
    // of eight lists with room for a member, adds it, sends it, closes and reopens the editor, and
    // removes it again. The relay steps run along with the special list where the intercom
    // supports relays. runIfb() does the same round for the DIM value.
    auto desktop = startDesktop(QString(kEntityScript) + R"js(
var editors = {
    SL: { kind: "SpecialListEditorViewModel", alias: "slEditorViewModel", field: "activeSL", dock: "specialListEditorDock",
          widget: 5, role: 0, view: "viewSpecialList", add: "addSpecialListMember", remove: "removeSpecialListMember",
          apply: "applySpecialListChanges", actions: specialListEditorActions },
    ISL: { kind: "IFBSpecialListEditorViewModel", alias: "ifbslEditorViewModel", field: "activeIfbSl",
           dock: "ifbSpecialListEditorDock", widget: 4, role: 2, view: "viewIFBSpecialList",
           add: "addIFBSpecialListMember", remove: "removeIFBSpecialListMember", apply: "applyIFBSpecialListChanges",
           actions: ifbSpecialListEditorActions },
    AGRP: { kind: "AssignmentGroupEditorViewModel", alias: "assignmentGroupEditorViewModel", field: "activeAGRP",
            dock: "assignmentGroupEditorDock", widget: 9, role: 1, view: "viewAssignmentGroup",
            add: "addAssignmentGroupMember", remove: "removeAssignmentGroupMember",
            apply: "applyAssignmentGroupChanges", actions: assignmentGroupEditorActions }
}
function sameResource(a, b) { return a !== null && b !== null && String(a.id) === String(b.id) }
function localResource(role, except) {
    var rows = state.intercomManagerItemViewModels
    for (var i = 0; i < rows.count; ++i) {
        var r = rows.getVisible(i).keyAssignmentResource
        if (r && r.role === role && (!r.matrixResource || r.matrixResource.matrixIndex === 0) && !sameResource(r, except))
            return r
    }
    return null
}
function runList(intercom, key) {
    var e = editors[key]
    var model = entity(e.kind, e.alias)
    function list() { return model.data ? model.data[e.field] : null }
    function shown() {
        var l = list()
        return l && l.resourceIndex > 0 && l.resourceDetail ? l.resourceDetail.keyAssignmentIndex : 0
    }
    function memberOf(id) {
        var m = list() ? list().memberLists : null
        for (var j = 0; m && j < m.count; ++j)
            if (m.getVisible(j).memberDetail && String(m.getVisible(j).memberDetail.id) === String(id))
                return m.getVisible(j)
        return null
    }
    function candidate() {
        var rows = state.intercomManagerItemViewModels
        for (var i = 0; i < rows.count; ++i) {
            var r = rows.getVisible(i).keyAssignmentResource
            if (r && r.role === e.role && (!r.matrixResource || r.matrixResource.matrixIndex === 0) && !memberOf(r.id))
                return r
        }
        return null
    }
    function line(what) {
        testHook.log(intercom + " " + key + " " + what + " shown=" + shown() + " member=" + (added && memberOf(added.id) !== null) +
                     " pending=" + (list() ? list().pendingChangesCount : -1))
    }
    var added = null
    window.openDockWidget(window[e.dock])
    testHook.waitFor(function() { return shown() > 0 }, 20000)
    // The first list with room for another member (a list may hold every port).
    var number = 0
    for (var n = 1; n <= 8 && number === 0; ++n) {
        e.actions[e.view](n, e.widget)
        if (!testHook.waitFor(function() { return shown() === n }, 20000))
            break
        settle()
        added = candidate()
        if (added)
            number = n
    }
    e.actions[e.add](added.id)
    testHook.waitFor(function() { return memberOf(added.id) !== null && list().pendingChangesCount > 0 }, 10000)
    line("added")
    e.actions[e.apply]()
    testHook.waitFor(function() { return list().pendingChangesCount === 0 && memberOf(added.id) !== null }, 20000)
    line("sent")
    // The first relay slot, where the intercom has relays: another local relay
    // is marked, sent, and set back with the member's removal.
    var relays = key === "SL" && list().isRelaySupported
    var original = relays ? list().relayIndex1 : null
    var relay = relays ? localResource(4, original) : null
    function relayLine(what) {
        testHook.log(intercom + " relay " + what + " picked=" + sameResource(list().relayIndex1, relay) +
                     " marked=" + list().isRelayIndex1_changed)
    }
    if (relays) {
        specialListEditorActions.setSpecialListRelayIndex(0, relay.id)
        testHook.waitFor(function() { return list().isRelayIndex1_changed && sameResource(list().relayIndex1, relay) }, 10000)
        relayLine("changed")
        e.actions[e.apply]()
        testHook.waitFor(function() { return !list().isRelayIndex1_changed && sameResource(list().relayIndex1, relay) }, 20000)
        relayLine("sent")
    }
    // Without a listen source from the intercom the view shows none.
    if (key === "ISL")
        testHook.log(intercom + " listenSource set=" + list().isListenSource_set + " shown=" + testHook.find("listenSource").visible)
    testHook.screenshot("list-" + key + "-" + intercom)
    window[e.dock].close()
    testHook.waitFor(function() { return !model.data.isEditorOpen }, 10000)
    window.openDockWidget(window[e.dock])
    testHook.waitFor(function() {
        return model.data.isEditorOpen && shown() === number && memberOf(added.id) !== null &&
               (!relays || sameResource(list().relayIndex1, relay))
    }, 20000)
    line("reopened")
    if (relays) {
        relayLine("reopened")
        specialListEditorActions.setSpecialListRelayIndex(0, original.id)
    }
    e.actions[e.remove](added.id)
    e.actions[e.apply]()
    testHook.waitFor(function() {
        return list().pendingChangesCount === 0 && memberOf(added.id) === null &&
               (!relays || (!list().isRelayIndex1_changed && sameResource(list().relayIndex1, original)))
    }, 20000)
    line("removed")
    if (relays)
        testHook.log(intercom + " relay restored back=" + sameResource(list().relayIndex1, original))
    window[e.dock].close()
}
function runIfb(intercom) {
    function ifb() { var vm = state.ifbEditorVms.count > 0 ? state.ifbEditorVms.getVisible(0) : null; return vm ? vm.activeIfb : null }
    window.openDockWidget(window.ifbEditorDock)
    testHook.waitFor(function() { return ifb() && ifb().resourceIndex > 0 }, 20000)
    var number = ifb().resourceIndex
    var target = ifb().dimLevel === 19 ? 23 : 19
    ifbEditorActions.setDimGain(number, target)
    testHook.waitFor(function() { return ifb().isDimLevel_changed && ifb().pendingChangesCount > 0 }, 10000)
    ifbEditorActions.applyIFBChanges()
    testHook.waitFor(function() { return ifb().pendingChangesCount === 0 && ifb().dimLevel === target }, 20000)
    testHook.screenshot("ifb-" + intercom)
    window.ifbEditorDock.close()
    testHook.sleep(300)
    window.openDockWidget(window.ifbEditorDock)
    testHook.waitFor(function() { return ifb() && ifb().resourceIndex === number && ifb().dimLevel === target }, 20000)
    testHook.log(intercom + " IFB dim=" + (ifb().dimLevel === target) + " pending=" + ifb().pendingChangesCount)
    window.ifbEditorDock.close()
}
var runs = [["mockdata", ["SL", "ISL", "AGRP"]], ["mockdata-tarnel", ["SL"]], ["mockdata-brask", ["SL"]]]
for (var n = 0; n < runs.length; ++n) {
    successShown = false
    userActions.intercomConnect(runs[n][0])
    testHook.waitFor(greeted, 30000)
    for (var k = 0; k < runs[n][1].length; ++k)
        runList(runs[n][0], runs[n][1][k])
    runIfb(runs[n][0])
    userActions.intercomDisconnect()
    testHook.waitFor(disconnected, 10000)
}
testHook.quit()
)js");
    ASSERT_EQ(desktop->finish(240000), 0) << desktop->output().toStdString();
    const QString output = desktop->output();
    // The rows repeat the `runs` table of the script, one for each intercom and list kind, and the
    // two have to be changed together: a row without a run finds "<no report>".
    const struct {
        const char* intercom;
        const char* list;
    } runs[] = {{"mockdata", "SL"},
                {"mockdata", "ISL"},
                {"mockdata", "AGRP"},
                {"mockdata-tarnel", "SL"},
                {"mockdata-brask", "SL"}};
    for (const auto& run : runs) {
        const auto value = [&](const char* what, const char* key) {
            // The label has three parts, intercom, list kind and stage, as in "mockdata SL added".
            return reported(output, QStringLiteral("%1 %2 %3").arg(run.intercom, run.list, what), key);
        };
        const std::string name = std::string(run.intercom) + " " + run.list;
        // The member is looked up by the id of the resource that was added, so a list that merely
        // grew would not do.
        EXPECT_EQ(value("added", "member"), "true") << name << output.toStdString();
        EXPECT_GT(value("added", "pending").toInt(), 0) << name;
        // Sent means that nothing is pending while the member is still there; the two lines belong
        // together.
        EXPECT_EQ(value("sent", "pending"), "0") << name;
        EXPECT_EQ(value("sent", "member"), "true") << name;
        // The editor was closed in between, so the member shown now was read from the gateway
        // again.
        EXPECT_EQ(value("reopened", "member"), "true") << name << ": the reopened editor asked again";
        // The last report shows the list without the member, and the script waited for an empty
        // count before it, so the next intercom's disconnect has nothing to warn about.
        EXPECT_EQ(value("removed", "member"), "false") << name;
        EXPECT_TRUE(
            QFileInfo::exists(QStringLiteral(ARDO_SCREENSHOT_DIR "/list-%1-%2.png").arg(run.list, run.intercom)))
            << name;
    }
    // Relays only where the intercom has them (not on the tarnel kinds): marked
    // while pending, sent, shown again after reopening, set back.
    const auto relay = [&](const char* what, const char* key) {
        // "picked" says whether the first slot holds the relay the script chose, and "marked"
        // whether that is still unsent.
        return reported(output, QStringLiteral("mockdata-brask relay %1").arg(what), key);
    };
    EXPECT_EQ(relay("changed", "picked"), "true") << output.toStdString();
    EXPECT_EQ(relay("changed", "marked"), "true");
    EXPECT_EQ(relay("sent", "picked"), "true");
    // After the apply the chosen relay stays and the mark goes.
    EXPECT_EQ(relay("sent", "marked"), "false");
    EXPECT_EQ(relay("reopened", "picked"), "true");
    // The original relay is back, compared by id with the one the slot held before.
    EXPECT_EQ(relay("restored", "back"), "true");
    // The relay lines are logged only where the list says it supports relays. No line for this
    // intercom shows that the steps were left out and not that they failed.
    EXPECT_EQ(reported(output, "mockdata relay changed", "picked"), "<no report>");
    // No simulated intercom has IFB special list listen sources: none is shown.
    EXPECT_EQ(reported(output, "mockdata listenSource", "set"), "false");
    // The control itself is invisible, and not just empty.
    EXPECT_EQ(reported(output, "mockdata listenSource", "shown"), "false");
    // The DIM is set to 19, or to 23 when it is 19 already, so there is a real change each time.
    // "dim=true" is logged after the editor was reopened and showed that value again.
    for (const char* intercom : {"mockdata", "mockdata-tarnel", "mockdata-brask"}) {
        EXPECT_EQ(reported(output, QStringLiteral("%1 IFB").arg(intercom), "dim"), "true") << intercom;
        EXPECT_EQ(reported(output, QStringLiteral("%1 IFB").arg(intercom), "pending"), "0") << intercom;
    }
}

// The live client always reaches a frame on UDP port 27410, so the frame
// emulator takes another loopback address than the gateway's own; the
// display lock keeps that port to one run at a time.
constexpr std::uint32_t kFrameAddress = 0x7F000002;
constexpr std::uint16_t kFramePort = 27410;

// The name goes into the test's name and the file name of its screenshot, the mode is set on the
// emulated frame, and the flag adds an attempt with a wrong password to the script.
struct LoginRun {
    const char* name;
    ArdoTesting::LoginMode mode;
    bool badPasswordFirst;
};

// One run per row, each with a profile of its own.
class FrameLogin : public DesktopEndToEnd, public ::testing::WithParamInterface<LoginRun> {};

TEST_P(FrameLogin, LogsInWithTheRightPasswordAndShowsTheErrorForAWrongOne) {
    const LoginRun run = GetParam();
    ArdoTesting::EmulatedIntercom intercom;
    intercom.ipAddress = kFrameAddress;
    intercom.login = run.mode;
    // The one account the frame knows. The password in the script has to equal this one, and the
    // wrong one in the other part has to differ from it.
    intercom.users = {{"op", "s3cretPass", true, false}};
    ArdoTesting::FrameEmulator frame(std::move(intercom));
    // start() reports by an exception that it could not take the port, for example while another
    // run holds it. That says nothing about the desktop, so the test is skipped and not failed.
    try {
        frame.start(kFramePort, kFrameAddress);
    } catch (const std::system_error& error) {
        GTEST_SKIP() << "the frame port is taken: " << error.what();
    }
    Bridge bridge(bridgeHome.path(), port);
    // Becomes the middle of the script below in the runs that want it, and uses `vs` and report()
    // from the part before it. It waits for the error to show, so the right password is sent only
    // after the wrong one was refused.
    const QString badPassword = QStringLiteral(R"js(
userActions.intercomLogin("op", "wr0ngPass")
testHook.waitFor(function() { return vs.isIntercomAuthenticationErrorVisible }, 15000)
report("after a bad password")
testHook.log("error shown " + vs.isIntercomAuthenticationErrorVisible)
)js");
    // Both place marks are filled by one call of arg(), which replaces them in a single pass. The
    // picture is taken while the login is asked for, before any password is sent.
    auto desktop =
        startDesktop(QString(kEntityScript) + QStringLiteral(R"js(
userActions.intercomConnect("127.0.0.2")
testHook.waitFor(function() { return vs.isIntercomLoginWindowVisible }, 30000)
report("login asked")
testHook.sleep(200)
testHook.screenshot("login-%1")
%2
userActions.intercomLogin("op", "s3cretPass")
// The history entry is written with the success window, just after the status.
testHook.waitFor(greeted, 15000)
report("logged in")
testHook.quit()
)js")
                                                  .arg(run.name, run.badPasswordFirst ? badPassword : QString()));
    ASSERT_EQ(desktop->finish(60000), 0) << desktop->output().toStdString();
    const QString output = desktop->output();
    // The status is 1 while the login window waits and 2 once the login went through. The script's
    // other parts also take 2 as connected.
    EXPECT_EQ(reported(output, "login asked", "status"), "1") << output.toStdString();
    if (run.badPasswordFirst) {
        EXPECT_TRUE(output.contains("Test script: \"error shown true\""));
        // Still 1 after the refusal: the program keeps waiting for a login, so the next password
        // needs no new connection.
        EXPECT_EQ(reported(output, "after a bad password", "status"), "1");
    }
    EXPECT_EQ(reported(output, "logged in", "status"), "2") << output.toStdString();
    // One entry, also in the runs that failed once before; only the login that went through is
    // remembered.
    EXPECT_EQ(reported(output, "logged in", "history"), "1");
    // The script's own log lines, the program's and the errors are all in this output, so neither
    // password may appear anywhere in it.
    EXPECT_FALSE(output.contains("wr0ngPass") || output.contains("s3cretPass")) << "no password reaches the log";
    EXPECT_TRUE(QFileInfo::exists(QStringLiteral(ARDO_SCREENSHOT_DIR "/login-%1.png").arg(run.name)));
}

INSTANTIATE_TEST_SUITE_P(Logins, FrameLogin,
                         ::testing::Values(LoginRun{"insecure", ArdoTesting::LoginMode::Insecure, true},
                                           LoginRun{"secure", ArdoTesting::LoginMode::Secure, false},
                                           LoginRun{"secure-retry", ArdoTesting::LoginMode::Secure, true}),
                         [](const auto& info) {
                             // A test's name may hold letters, digits and underscores, so
                             // "secure-retry" becomes "secure_retry". The screenshot keeps the
                             // name with its hyphen.
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// A frame on the loopback address, or none (and why) when its port is taken.
std::unique_ptr<ArdoTesting::FrameEmulator> startLoopbackFrame(std::string& refusal) {
    // Only the address is set; the rest of the frame is the emulator's default.
    ArdoTesting::EmulatedIntercom intercom;
    intercom.ipAddress = kFrameAddress;
    auto frame = std::make_unique<ArdoTesting::FrameEmulator>(std::move(intercom));
    // The error's text is handed back to the caller, because GTEST_SKIP() works by returning and
    // has to stand in the test itself.
    try {
        frame->start(kFramePort, kFrameAddress);
    } catch (const std::system_error& error) {
        refusal = error.what();
        // Null means no frame, and `refusal` says why. A frame that did start leaves `refusal` as
        // it was.
        return nullptr;
    }
    return frame;
}

// The gateway's waits a hundred times shorter, so a silent frame is soon lost.
QProcessEnvironment shortGatewayWaits() {
    // Given to the gateway and not to the desktop, whose windows and dialogs keep their ordinary
    // times.
    QProcessEnvironment fast;
    fast.insert("ARDO_TEST_TIME_SCALE", "0.01");
    return fast;
}

// The frame falls silent and answers again, with the gateway's waits a
// hundred times shorter.
TEST_F(DesktopEndToEnd, ALostIntercomShowsTheLostDialogAndItsReturnTheReconnectedOne) {
    std::string refusal;
    // Declared before the gateway and the desktop, so it is destroyed after them and the frame
    // answers for as long as either runs.
    const auto frame = startLoopbackFrame(refusal);
    if (!frame) GTEST_SKIP() << "the frame port is taken: " << refusal;
    Bridge bridge(bridgeHome.path(), port, shortGatewayWaits());
    // The script only waits and reports; the test makes the frame fall silent and answer again
    // when it reads those reports. The short pauses before the pictures let the dialogs be drawn.
    auto desktop = startDesktop(QString(kEntityScript) + R"js(
userActions.intercomConnect("127.0.0.2")
testHook.waitFor(function() { return app.intercomConnectionStatus === 2 }, 30000)
report("connected")
testHook.waitFor(function() { return vs.isIntercomConnectionLostWindowVisible }, 30000)
testHook.sleep(200)
testHook.screenshot("intercom-lost")
report("lost")
testHook.waitFor(function() { return vs.isIntercomReconnectedWindowVisible }, 30000)
testHook.sleep(200)
testHook.screenshot("intercom-reconnected")
report("reconnected")
testHook.log("lost dialog " + vs.isIntercomConnectionLostWindowVisible)
testHook.quit()
)js");
    // The frame goes silent after the connection is reported. Earlier, the connect itself would
    // fail and no connection would be lost.
    ASSERT_TRUE(desktop->waitForText("Test script: \"connected ")) << desktop->output().toStdString();
    frame->setSilent(true);
    ASSERT_TRUE(desktop->waitForText("Test script: \"lost ")) << desktop->output().toStdString();
    // The same emulator object answers again with the same data, so the gateway sees the frame
    // return and not another one.
    frame->setSilent(false);
    ASSERT_EQ(desktop->finish(60000), 0) << desktop->output().toStdString();
    const QString output = desktop->output();
    EXPECT_EQ(reported(output, "connected", "status"), "2") << output.toStdString();
    EXPECT_TRUE(output.contains("Test script: \"reconnected ")) << output.toStdString();
    // When the reconnected dialog is up, the lost dialog has gone; the two do not stand over each
    // other.
    EXPECT_TRUE(output.contains("Test script: \"lost dialog false\""));
    expectScreenshots({"intercom-lost", "intercom-reconnected"});
}

// The frame emulator answers a port's request but never sends its data:
// with the gateway's waits for the frame's data five times shorter, a
// keypanel editor given a port shows that the intercom did not send it in
// time, the session stays connected with the rename pending before, no
// connect time-out is shown, and Ask Again sends the read again, which is
// answered as the first was.
TEST_F(DesktopEndToEnd, APortTheIntercomDoesNotSendIsShownInItsEditorAndAskedAgainWhileTheSessionGoesOn) {
    std::string refusal;
    const auto frame = startLoopbackFrame(refusal);
    if (!frame) GTEST_SKIP() << "the frame port is taken: " << refusal;
    // Another variable than the one of shortGatewayWaits(): the waits for data are shortened,
    // while the time after which a silent frame counts as lost is not asked to change.
    QProcessEnvironment shortDataWaits;
    shortDataWaits.insert("ARDO_TEST_DATA_WAIT_SCALE", "0.2");
    Bridge bridge(bridgeHome.path(), port, shortDataWaits);
    // A rename is made and left pending first, so that the test can see the session survive the
    // failed read. The editor is then given port 2, and the script waits for the failure to name
    // that port. After Ask Again it waits for the same failure once more. reportRead() writes the
    // note's text with underscores, since reported() ends a value at a blank.
    auto desktop = startDesktop(QString(kEntityScript) + kNamesScript + R"js(
function editor() { return state.portEditorViewModels.count > 0 ? state.portEditorViewModels.getVisible(0) : null }
function reportRead(what) {
    var note = testHook.find("dataTimeoutNote")
    report(what + " failed=" + editor().failedReadPort + " note=" + (note !== null && note.visible) +
           " text=" + (note !== null && note.visible ? note.text.split(" ").join("_") : "-") +
           " timeout=" + vs.isTimeoutWindowVisible + " total=" + app.pendingChangesCount + " alpha=" + port.alpha_4)
}
userActions.intercomConnect("127.0.0.2")
testHook.waitFor(greeted, 60000)
dismissGreeting()
window.showNames(0)
testHook.waitFor(function() { return firstPortRow() !== null }, 30000)
var row = firstPortRow()
var port = row.intercomManagerItemViewModel.keyAssignmentResource
nameEditorActions.fillNameChangeViewModel(row.id)
nameEditorActions.updatePopupModelName("E2E1", 0, 0)
nameEditorActions.applyResourceNameChange(row.id, false)
testHook.waitFor(function() { return port.alpha_4_changed && app.pendingChangesCount > 0 }, 30000)
// The floating names editor goes, so that the keyboard is the main window's.
window.nameEditorDock.close()
// The start-up layout holds a keypanel editor; one is added only without it.
if (state.portEditorViewModels.count === 0)
    window.addKeypanelWidget()
testHook.waitFor(function() { return editor() !== null }, 20000)
window.openDockWidget(window.liveKeypanels()[0])
var n = editor().widgetId
portEditorActions.portRequest(2, n)
testHook.waitFor(function() { return editor().failedReadPort === 2 }, 60000)
testHook.sleep(300)
testHook.screenshot("keypanel-port-not-sent")
reportRead("first")
testHook.click(testHook.find("dataTimeoutNote").askAgainButton)
testHook.log("asked again failed=" + editor().failedReadPort + " focusFault=" + (testHook.focusMarkFault() || "none"))
testHook.waitFor(function() { return editor().failedReadPort === 2 }, 60000)
reportRead("again")
// Quitting with the rename pending would ask first.
nameEditorActions.clearAllNameEditorChanges()
testHook.waitFor(function() { return app.pendingChangesCount === 0 }, 30000)
testHook.quit()
)js");
    ASSERT_EQ(desktop->finish(180000), 0) << desktop->output().toStdString();
    const QString output = desktop->output();
    // The second read has to end exactly as the first did, so both reports go through the same
    // checks.
    for (const char* read : {"first", "again"}) {
        EXPECT_EQ(reported(output, read, "status"), "2") << read << output.toStdString();
        // The failure names the port that was asked for, as the person counts it.
        EXPECT_EQ(reported(output, read, "failed"), "2") << read;
        EXPECT_EQ(reported(output, read, "note"), "true") << read;
        EXPECT_EQ(reported(output, read, "text"), "The_intercom_did_not_send_the_data_of_port_2_in_time.") << read;
        // The time-out window belongs to connecting and stays hidden; the failed read is told in
        // the editor alone.
        EXPECT_EQ(reported(output, read, "timeout"), "false") << read;
        EXPECT_EQ(reported(output, read, "alpha"), "E2E1") << read;
        // With the new name still on the port and the change still pending, the gateway has kept
        // its session.
        EXPECT_GT(reported(output, read, "total").toInt(), 0) << read;
    }
    // Zero right after the click: asking again takes the old failure away. Otherwise the wait for
    // port 2 that follows in the script would end at once on the first failure. The second value
    // says that the mark of the keyboard focus is where it belongs.
    EXPECT_TRUE(output.contains("Test script: \"asked again failed=0 focusFault=none\"")) << output.toStdString();
    const QString gatewayLog = readAll(bridgeHome.path() + "/ardo/logs/vizedo.log");
    // The gateway counts ports from 0, so the person's port 2 is Port[1] in its log. Two lines
    // stand for the first read and the one asked again.
    EXPECT_EQ(gatewayLog.count("  Error: Port[1] data timeout."), 2) << gatewayLog.toStdString();
    // The gateway has not dropped the intercom over the missing data at any time.
    EXPECT_FALSE(gatewayLog.contains("DisconnectIntercom")) << gatewayLog.toStdString();
    expectScreenshots({"keypanel-port-not-sent"});
}

// Connecting again to the same, unchanged frame is a plain connect, and so
// is its return after it fell silent: no "configuration changed" question, no
// editor the person closed opened again, no new window taking the keyboard.
TEST_F(DesktopEndToEnd, ReconnectingToAnUnchangedFrameAsksNothingAndReopensNoEditor) {
    if (!windowManagerRuns()) GTEST_SKIP() << "needs a window manager on the display";
    std::string refusal;
    const auto frame = startLoopbackFrame(refusal);
    if (!frame) GTEST_SKIP() << "the frame port is taken: " << refusal;
    Bridge bridge(bridgeHome.path(), port, shortGatewayWaits());
    // editors() logs the open and the floating keypanel editors and whether the "configuration
    // changed" question is shown. It is logged after the first connect, after the person closed
    // the editor, after the second connect and after the frame's return. The wait for the return
    // ends on the reconnected window or on the question, so that a wrong outcome is logged quickly
    // and not by time-out.
    auto desktop = startDesktop(QString(kEntityScript) + R"js(
function editors() {
    var live = window.liveKeypanels()
    return "open=" + live.filter(function(editor) { return editor.isOpen }).length + " floating=" +
           live.filter(function(editor) { return editor.isFloating }).length +
           " changed=" + vs.isConfigurationChangedWindowVisible
}
// Past the success dialog's own close, which hands the keyboard on.
function connectedAndSettled() {
    testHook.waitFor(function() { return connected() && !vs.isIntercomConnectSuccessWindowVisible }, 30000)
    testHook.sleep(500)
}
userActions.intercomConnect("127.0.0.2")
connectedAndSettled()
testHook.log("first " + editors())
// The keypanel editor's own close, as its title bar's button does.
window.liveKeypanels()[0].close()
testHook.sleep(500)
testHook.log("closed " + editors())
userActions.intercomDisconnect()
testHook.waitFor(disconnected, 10000)
userActions.intercomConnect("127.0.0.2")
connectedAndSettled()
testHook.log("again " + editors())
testHook.waitFor(function() { return vs.isIntercomConnectionLostWindowVisible }, 30000)
report("lost")
testHook.waitFor(function() { return vs.isIntercomReconnectedWindowVisible || vs.isConfigurationChangedWindowVisible }, 30000)
testHook.sleep(500)
testHook.log("returned " + editors() + " reconnected=" + vs.isIntercomReconnectedWindowVisible)
testHook.quit()
)js");
    // Given a minute, as two full connections and a disconnect lie before this line.
    ASSERT_TRUE(desktop->waitForText("Test script: \"again ", 1, 60000)) << desktop->output().toStdString();
    // Asked of the window manager, which sees windows the script's own counts might miss. One
    // window means that the second connect opened none that could take the keyboard.
    const QStringList windows = stackedWindows(desktop->pid());
    EXPECT_EQ(windows.size(), 1) << windows.join(' ').toStdString();
    frame->setSilent(true);
    ASSERT_TRUE(desktop->waitForText("Test script: \"lost ")) << desktop->output().toStdString();
    // Long enough for the gateway to read the frame afresh when it answers again.
    std::this_thread::sleep_for(std::chrono::seconds(3));
    frame->setSilent(false);
    ASSERT_EQ(desktop->finish(90000), 0) << desktop->output().toStdString();
    const QString output = desktop->output();
    // One docked editor from the start-up layout, and no question on the first connect.
    EXPECT_TRUE(output.contains("Test script: \"first open=1 floating=0 changed=false\"")) << output.toStdString();
    EXPECT_TRUE(output.contains("Test script: \"closed open=0 floating=0 changed=false\""));
    // The editor that the person closed stays closed over a disconnect and a new connect to the
    // same frame.
    EXPECT_TRUE(output.contains("Test script: \"again open=0 floating=0 changed=false\""));
    // The same holds when the frame comes back by itself, and the window shown then is the
    // reconnected one.
    EXPECT_TRUE(output.contains("Test script: \"returned open=0 floating=0 changed=false reconnected=true\""));
    // The gateway has not noted a changed structure either, so the question did not merely stay
    // hidden on the desktop.
    EXPECT_FALSE(readAll(bridgeHome.path() + "/ardo/logs/vizedo.log").contains("StructureChanged"));
}

// Connects to "mockdata" and logs where the toolbar's NAMES button lies on
// the screen, for the test to click it as a person does.
constexpr const char* kNamesButtonScript = R"js(
userActions.intercomConnect("mockdata")
testHook.waitFor(function() { return connected() && !vs.isIntercomConnectSuccessWindowVisible }, 30000)
testHook.sleep(500)
var names = testHook.find("namesButton")
var at = names.mapToGlobal(names.width / 2, names.height / 2)
testHook.log("names button " + Math.round(at.x) + " " + Math.round(at.y))
)js";

// The NAMES button's place that kNamesButtonScript logged, once it has.
std::optional<QPoint> loggedNamesButton(const Program& desktop) {
    // No value after a minute without the line; the caller asserts on it and prints the output.
    if (!desktop.waitForText("Test script: \"names button ", 1, 60000)) return std::nullopt;
    // A minus is allowed, since places on the screen may be negative when the window reaches over
    // its left or upper edge. The script rounds, so there are no fractions to read.
    static const QRegularExpression button("names button (-?\\d+) (-?\\d+)");
    const QRegularExpressionMatch place = button.match(desktop.output());
    if (!place.hasMatch()) return std::nullopt;
    return QPoint(place.captured(1).toInt(), place.captured(2).toInt());
}

// Floating editors stay in front of the main window when it is clicked, and
// the toolbar brings an editor behind another one forward before it hides it.
TEST_F(DesktopEndToEnd, FloatingEditorsStayInFrontAndTheToolbarBringsOneForward) {
    if (!windowManagerRuns()) GTEST_SKIP() << "needs a window manager on the display";
    Bridge bridge(bridgeHome.path(), port);
    const QString go = desktopHome.path() + "/go";
    // The raw string is closed around `go` and opened again, which puts the file's path into the
    // script. The script only makes the windows and reports; the clicks come from the test,
    // through the window system.
    auto desktop = startDesktop(QString(kEntityScript) + kNamesButtonScript + R"js(
testHook.waitFor(function() { return window.nameEditorDock.isOpen }, 30000)
testHook.sleep(1000)
testHook.log("names open")
testHook.waitFor(function() { return testHook.exists(")js" +
                                go + R"js(") }, 30000)
// A second floating editor, opened after the first.
window.liveKeypanels()[0].close()
testHook.sleep(300)
window.addKeypanelWidget()
testHook.sleep(1500)
testHook.log("editors floating")
testHook.waitFor(function() { return !window.nameEditorDock.isOpen }, 60000)
testHook.log("names closed")
testHook.quit()
)js");
    const std::optional<QPoint> namesButton = loggedNamesButton(*desktop);
    ASSERT_TRUE(namesButton) << desktop->output().toStdString();
    // Before any editor floats the program has one window. Its id is the main window's and serves
    // to tell the others apart.
    const QStringList alone = stackedWindows(desktop->pid());
    ASSERT_EQ(alone.size(), 1) << alone.join(' ').toStdString();
    const QString main = alone.first();

    clickAt(*namesButton);
    ASSERT_TRUE(desktop->waitForText("Test script: \"names open\"", 1, 30000)) << desktop->output().toStdString();
    QStringList stack = stackedWindows(desktop->pid());
    ASSERT_EQ(stack.size(), 2) << stack.join(' ').toStdString();
    // Of the two windows, the one that is not the main window is the names editor, wherever it
    // stands in the stack.
    const QString namesEditor = stack.at(stack.indexOf(main) == 0 ? 1 : 0);
    // Where the dock lay, title bar and all: the toolbar above stays free.
    const QRect frame = frameGeometry(namesEditor);
    EXPECT_FALSE(frame.contains(*namesButton)) << "the editor's frame starts at y " << frame.top();
    // Lets the script open the second editor, after the first one's window has been identified.
    QFile(go).open(QIODevice::WriteOnly);
    ASSERT_TRUE(desktop->waitForText("Test script: \"editors floating\"", 1, 30000)) << desktop->output().toStdString();
    stack = stackedWindows(desktop->pid());
    ASSERT_EQ(stack.size(), 3) << stack.join(' ').toStdString();
    QString keypanelEditor;
    // The third window is the one that is neither of the two already known.
    for (const QString& window : stack)
        if (window != main && window != namesEditor) keypanelEditor = window;
    // The list runs from the back to the front, so the last entry is the window on top. The
    // comparisons by index below rely on the same order.
    EXPECT_EQ(stack.last(), keypanelEditor) << "the editor opened last is in front";

    // A spot of the main window that neither editor covers.
    std::optional<QPoint> mainSpot;
    for (const QPoint candidate : {QPoint(20, 1000), QPoint(1260, 1000), QPoint(20, 300), QPoint(1260, 300)}) {
        // A spot counts when neither editor covers it and it lies inside the main window. The
        // candidates are near the left and the right edge, where floating editors are least likely
        // to reach, and the first that fits is taken.
        if (!windowGeometry(namesEditor).contains(candidate) && !windowGeometry(keypanelEditor).contains(candidate) &&
            windowGeometry(main).contains(candidate)) {
            mainSpot = candidate;
            break;
        }
    }
    ASSERT_TRUE(mainSpot) << "the editors cover the main window";
    clickAt(*mainSpot);
    // A plain pause, as there is no event to wait for: the wanted result is that the order stays
    // as it was.
    waitFor([] { return false; }, 1000);
    stack = stackedWindows(desktop->pid());
    // A lower index is further back: the clicked main window is still behind both editors.
    EXPECT_LT(stack.indexOf(main), stack.indexOf(namesEditor)) << stack.join(' ').toStdString();
    EXPECT_LT(stack.indexOf(main), stack.indexOf(keypanelEditor)) << stack.join(' ').toStdString();

    // Behind the keypanel editor: the toolbar brings it forward and leaves it open.
    clickAt(*namesButton);
    waitFor([] { return false; }, 1000);
    // The first click on the button turned the order of the two editors round, and the line
    // checked next shows that the names editor was not closed by it.
    stack = stackedWindows(desktop->pid());
    EXPECT_LT(stack.indexOf(keypanelEditor), stack.indexOf(namesEditor)) << stack.join(' ').toStdString();
    EXPECT_FALSE(desktop->output().contains("Test script: \"names closed\""));
    // In front: the toolbar hides it.
    clickAt(*namesButton);
    // The second click finds the names editor in front and closes it. The script waits for that
    // and then quits by itself.
    EXPECT_TRUE(desktop->waitForText("Test script: \"names closed\"", 1, 30000)) << desktop->output().toStdString();
    ASSERT_EQ(desktop->finish(30000), 0) << desktop->output().toStdString();
}

// A keypanel editor floated while the floating names editor is open lies over
// it in a window of its own: the screen shows it drawn, at the size the
// program gave its window. The screen itself is read: xwd's root grab, which
// reads window by window when windows of several visuals are shown, showed
// this window black while the screen showed it drawn.
TEST_F(DesktopEndToEnd, AKeypanelEditorOpenedOverTheFloatingNamesEditorIsDrawnOnTheScreen) {
    if (!windowManagerRuns()) GTEST_SKIP() << "needs a window manager on the display";
    Bridge bridge(bridgeHome.path(), port);
    // Keeps the program and its windows in place until the test has read their positions.
    const QString go = desktopHome.path() + "/go";
    // The keypanel editor of the layout is closed and a new one is added, which floats. The screen
    // is grabbed before the windows are, because grabbing a window draws its scene anew and could
    // fill in what the screen did not show.
    auto desktop = startDesktop(QString(kEntityScript) + kNamesButtonScript +
                                QStringLiteral(R"js(
testHook.waitFor(function() { return window.nameEditorDock.isOpen && window.nameEditorDock.isFloating }, 30000)
testHook.sleep(1000)
testHook.log("names open")
window.liveKeypanels()[0].close()
testHook.sleep(300)
window.addKeypanelWidget()
var editor = window.liveKeypanels()[window.liveKeypanels().length - 1]
testHook.waitFor(function() { return editor.isFloating }, 10000)
testHook.sleep(1500)
// The screen before the windows' own grabs, which render their scenes anew.
testHook.screenGrab("keypanel-over-names")
testHook.screenshot("keypanel-over-names")
testHook.log("keypanel open")
testHook.waitFor(function() { return testHook.exists("%1") }, 60000)
testHook.quit()
)js")
                                    .arg(go));
    const std::optional<QPoint> namesButton = loggedNamesButton(*desktop);
    ASSERT_TRUE(namesButton) << desktop->output().toStdString();
    // The windows before the click. What is in the next list and not in this one is the names
    // editor.
    const QStringList alone = stackedWindows(desktop->pid());
    clickAt(*namesButton);
    ASSERT_TRUE(desktop->waitForText("Test script: \"names open\"", 1, 30000)) << desktop->output().toStdString();
    // Read right after the "names open" line, while the script pauses and before the new editor
    // opens. What comes after it is the keypanel editor.
    const QStringList before = stackedWindows(desktop->pid());
    ASSERT_TRUE(desktop->waitForText("Test script: \"keypanel open\"", 1, 30000)) << desktop->output().toStdString();
    QString namesEditor;
    for (const QString& window : before)
        if (!alone.contains(window)) namesEditor = window;
    QString keypanelEditor;
    for (const QString& window : stackedWindows(desktop->pid()))
        if (!before.contains(window)) keypanelEditor = window;
    // A window that could not be told apart leaves its id empty, and its position would mean
    // nothing.
    ASSERT_FALSE(namesEditor.isEmpty() || keypanelEditor.isEmpty()) << desktop->output().toStdString();
    // Read while the program still waits for the file; once it has quit the window is gone.
    const QRect onScreen = clientGeometry(keypanelEditor);
    const bool overNames = clientGeometry(namesEditor).intersects(onScreen);
    QFile(go).open(QIODevice::WriteOnly);
    ASSERT_EQ(desktop->finish(30000), 0) << desktop->output().toStdString();

    const QString output = desktop->output();
    EXPECT_TRUE(overNames) << "the editor opened beside the names editor, not over it";
    // The sizes come from the line the program logged for its own picture of the window.
    static const QRegularExpression logged(R"(window \d+: "Keypanel Editor - [^"]*" (\d+)x(\d+))");
    const QRegularExpressionMatch size = logged.match(output);
    ASSERT_TRUE(size.hasMatch()) << output.toStdString();
    // The size the window system reports and the size the program gave have to agree.
    EXPECT_EQ(onScreen.size(), QSize(size.captured(1).toInt(), size.captured(2).toInt()));
    // screenGrab() keeps its picture under the given name with "-screen" added, beside the one of
    // the window itself.
    const QImage screen(QString(ARDO_SCREENSHOT_DIR) + "/keypanel-over-names-screen.png");
    ASSERT_FALSE(screen.isNull()) << output.toStdString();
    // copy() fills what lies outside the picture with empty pixels, which would look like a black
    // window, so the window has to lie fully on the screen.
    ASSERT_TRUE(screen.rect().contains(onScreen)) << "the editor lies off the screen";
    const QImage drawn = screen.copy(onScreen).convertToFormat(QImage::Format_RGB32);
    // Starts as true and stays so while each pixel is black. The mask leaves out the alpha byte,
    // and the first pixel with any colour ends both loops.
    bool blank = true;
    for (int y = 0; y < drawn.height() && blank; ++y)
        for (int x = 0; x < drawn.width() && blank; ++x) blank = (drawn.pixel(x, y) & 0xffffff) == 0;
    EXPECT_FALSE(blank) << "the editor's window is black on the screen";
}

// The names editor empties Properties while the person works in it, as it
// shows no one object; back in the main window, Properties shows again what
// it showed before.
TEST_F(DesktopEndToEnd, PropertiesShowTheirObjectAgainWhenThePersonLeavesTheNamesEditor) {
    if (!windowManagerRuns()) GTEST_SKIP() << "needs a window manager on the display";
    Bridge bridge(bridgeHome.path(), port);
    const QString go = desktopHome.path() + "/go";
    // shown() gives the port's number while Properties show a port, and otherwise the negative of
    // the type, so 0 stands for nothing shown. The script logs where to click and then waits for
    // the files "go1" and "go2", which the test makes after each click.
    auto desktop = startDesktop(QString(kEntityScript) + kNamesScript +
                                QStringLiteral(R"js(
function pe() { return state.propertyEditorVms.getVisible(0) }
function shown() { return pe().targetObjectType === 1 ? pe().resource.keyAssignmentIndex : -pe().targetObjectType }
function spot(item, x, y) { var at = item.mapToGlobal(x, y); return Math.round(at.x) + " " + Math.round(at.y) }
userActions.intercomConnect("mockdata")
testHook.waitFor(function() { return connected() && !vs.isIntercomConnectSuccessWindowVisible }, 30000)
testHook.sleep(500)
var rows = state.intercomManagerItemViewModels
for (var i = 0; i < rows.count; ++i) {
    var r = rows.getVisible(i).keyAssignmentResource
    if (r && r.role === 0 && r.keyAssignmentIndex === 2)
        propertyEditorActions.setKeyAssignmentResourceSelectedObject(r.id)
}
testHook.waitFor(function() { return shown() === 2 }, 20000)
window.showNames(0)
testHook.waitFor(function() { return firstPortRow() !== null }, 15000)
testHook.sleep(1000)
var header = testHook.find("nameEditorHeader")
var properties = window.propertyEditorDock
testHook.log("spots names=" + spot(header, 100, header.height / 2) + " properties=" +
             spot(properties, properties.width / 2, properties.height - 40) + " shown=" + shown())
testHook.waitFor(function() { return testHook.exists("%1" + 1) }, 30000)
testHook.waitFor(function() { return shown() !== 2 }, 10000)
testHook.log("in names shown=" + shown())
testHook.waitFor(function() { return testHook.exists("%1" + 2) }, 30000)
testHook.waitFor(function() { return shown() === 2 }, 10000)
testHook.log("back shown=" + shown())
testHook.sleep(300)
testHook.screenshot("properties-back-from-names")
window.nameEditorDock.close()
testHook.quit()
)js")
                                    .arg(go));
    ASSERT_TRUE(desktop->waitForText("Test script: \"spots ", 1, 60000)) << desktop->output().toStdString();
    // Four numbers: a spot in the header of the names editor and one near the bottom of
    // Properties.
    static const QRegularExpression spots("names=(\\d+) (\\d+) properties=(\\d+) (\\d+)");
    const QRegularExpressionMatch at = spots.match(desktop->output());
    ASSERT_TRUE(at.hasMatch()) << desktop->output().toStdString();
    // A real click, so that the focus moves by the window system, as it does for a person.
    clickAt({at.captured(1).toInt(), at.captured(2).toInt()});
    // Made after the click, and the script waits for the change on top of it, so it makes no
    // difference how long the click takes to arrive.
    QFile(go + "1").open(QIODevice::WriteOnly);
    ASSERT_TRUE(desktop->waitForText("Test script: \"in names ", 1, 30000)) << desktop->output().toStdString();
    // A click into the main window again. It goes to the Properties dock but picks no object, so
    // what is shown next is what was remembered.
    clickAt({at.captured(3).toInt(), at.captured(4).toInt()});
    QFile(go + "2").open(QIODevice::WriteOnly);
    ASSERT_EQ(desktop->finish(60000), 0) << desktop->output().toStdString();
    const QString output = desktop->output();
    // Nothing is shown while the names editor has the focus.
    EXPECT_TRUE(output.contains("Test script: \"in names shown=0\"")) << output.toStdString();
    // Port 2 again, without a new pick.
    EXPECT_TRUE(output.contains("Test script: \"back shown=2\"")) << output.toStdString();
    expectScreenshots({"properties-back-from-names"});
}

// A frame with IFB special lists and their listen sources: the editor shows
// list 1's source, a changed port is pending until SEND, and the frame's
// read-back answer is what the editor then shows.
TEST_F(DesktopEndToEnd, IfbSpecialListListenSourceIsShownChangedSentAndReadBackFromTheFrame) {
    ArdoTesting::EmulatedIntercom intercom;
    intercom.ipAddress = kFrameAddress;
    // The number of lists and the two capabilities belong together: without them the desktop would
    // see a frame that has no such lists or no listen sources.
    intercom.identity.ifbSpecialListCount = 2;
    intercom.capabilities.insert(Tessel::Model::Capability::IFB_SL);
    intercom.capabilities.insert(Tessel::Model::Capability::IFBSL_LSTN_SRC);
    intercom.ifbSpecialLists[0] = {{1}, 4}; // IFB 2 listening to port 5
    // Named, so the catalogue holds the IFBs and the lists.
    for (std::uint8_t size = 1; size <= 3; ++size) {
        // Each of the three name sizes is set for each IFB and list; indexes start at 0 and the
        // names at 1, so index 0 gets "I1" and "L1".
        for (std::uint16_t i = 0; i < intercom.identity.ifbCount; ++i)
            intercom.setAlpha(0, Tessel::Model::IntercomDefinitions::IFB, size, i, "I" + std::to_string(i + 1));
        for (std::uint16_t i = 0; i < intercom.identity.ifbSpecialListCount; ++i)
            intercom.setAlpha(0, Tessel::Model::IntercomDefinitions::IFBSL, size, i, "L" + std::to_string(i + 1));
    }
    // The frame takes the description over, so later checks read it back through frame.model().
    ArdoTesting::FrameEmulator frame(std::move(intercom));
    try {
        frame.start(kFramePort, kFrameAddress);
    } catch (const std::system_error& error) {
        GTEST_SKIP() << "the frame port is taken: " << error.what();
    }
    Bridge bridge(bridgeHome.path(), port);
    // source() gives the number of the port listened to, or -1 for none, and line() logs it
    // together with the mark, the count and what the block on the screen holds. The list is asked
    // for up to twenty times, because the request finds nothing until the catalogue holds it. Port
    // 8 is then chosen, sent and waited for.
    auto desktop = startDesktop(QString(kEntityScript) + R"js(
var model = entity("IFBSpecialListEditorViewModel", "ifbslEditorViewModel")
function list() { return model.data ? model.data.activeIfbSl : null }
function shown() {
    var l = list()
    return l && l.resourceDetail ? l.resourceDetail.keyAssignmentIndex : 0
}
function source() {
    var l = list()
    return l && l.listenSource ? l.listenSource.keyAssignmentIndex : -1
}
function port(number) {
    var rows = state.intercomManagerItemViewModels
    for (var i = 0; i < rows.count; ++i) {
        var r = rows.getVisible(i).keyAssignmentResource
        if (r && r.role === 0 && (!r.matrixResource || r.matrixResource.matrixIndex === 0) && r.keyAssignmentIndex === number)
            return r
    }
    return null
}
function line(what) {
    var block = testHook.find("listenSourceBlock")
    testHook.log("listen " + what + " list=" + shown() + " source=" + source() + " changed=" + list().isListenSource_changed +
                 " pending=" + list().pendingChangesCount + " shown=" + testHook.find("listenSource").visible +
                 " block=" + (block && block.model ? block.model.keyAssignmentIndex : -1))
}
userActions.intercomConnect("127.0.0.2")
testHook.waitFor(greeted, 30000)
window.openDockWidget(window.ifbSpecialListEditorDock)
// The catalogue may hold the ports before the lists: asked again until shown.
for (var tries = 0; tries < 20 && shown() !== 1; ++tries) {
    ifbSpecialListEditorActions.viewIFBSpecialList(1, 4)
    testHook.waitFor(function() { return shown() === 1 }, 1000)
}
testHook.waitFor(function() { return shown() === 1 && list().isListenSource_set && source() === 5 }, 20000)
settle()
line("shown")
ifbSpecialListEditorActions.changeIFBSpecialListListenSource(port(8).id)
testHook.waitFor(function() { return list().isListenSource_changed && source() === 8 && list().pendingChangesCount > 0 }, 10000)
line("changed")
ifbSpecialListEditorActions.applyIFBSpecialListChanges()
testHook.waitFor(function() { return !list().isListenSource_changed && list().pendingChangesCount === 0 }, 20000)
settle()
line("sent")
testHook.screenshot("ifb-special-list-listen-source")
testHook.quit()
)js");
    ASSERT_EQ(desktop->finish(90000), 0) << desktop->output().toStdString();
    const QString output = desktop->output();
    const auto value = [&](const char* what, const char* key) {
        return reported(output, QStringLiteral("listen %1").arg(what), key);
    };
    // The frame was set up with the index 4, which the editor shows as port 5.
    EXPECT_EQ(value("shown", "source"), "5") << output.toStdString();
    // The block that is drawn holds the same port as the model, so the person sees what the model
    // says.
    EXPECT_EQ(value("shown", "block"), "5");
    EXPECT_EQ(value("shown", "shown"), "true");
    EXPECT_EQ(value("shown", "changed"), "false");
    EXPECT_EQ(value("changed", "source"), "8");
    EXPECT_EQ(value("changed", "changed"), "true");
    // The change waits on the gateway until SEND; mark and count are both there.
    EXPECT_GT(value("changed", "pending").toInt(), 0);
    EXPECT_EQ(value("sent", "source"), "8");
    // The new port is still shown after the mark has gone, in the model and in the block.
    EXPECT_EQ(value("sent", "block"), "8");
    EXPECT_EQ(value("sent", "changed"), "false");
    EXPECT_EQ(value("sent", "pending"), "0");
    // The set reached the frame, and the editor's value came after its read-back.
    EXPECT_EQ(frame.model().ifbSpecialLists.at(0).listenSource, 7);
    // All messages the frame received, in the order they came. The next lines look in it for the
    // set, type 377, and then for the read, type 376.
    const auto requests = frame.received();
    const auto set = std::find_if(requests.begin(), requests.end(), [](const auto& r) { return r.type() == 377; });
    ASSERT_NE(set, requests.end());
    // Searched from the set onwards, so that the read made when the list was first loaded does not
    // count as the read-back.
    EXPECT_TRUE(std::any_of(set, requests.end(), [](const auto& r) { return r.type() == 376; }))
        << "the set is read back";
    EXPECT_TRUE(QFileInfo::exists(QString(ARDO_SCREENSHOT_DIR) + "/ifb-special-list-listen-source.png"));
}

// Discovery needs broadcasts, which stay inside two network namespaces of
// the test's own: the gateway and the desktop in one, the frame's discovery
// port in the other, a virtual cable between them.
TEST_F(DesktopEndToEnd, TheAvailableIntercomsListTheFrameFoundOnTheNetwork) {
    // Each object is a network namespace of its own with a name that the commands below can refer
    // to.
    CommTest::NetworkNamespace gatewaySide("gw");
    CommTest::NetworkNamespace frameSide("fr");
    // Looked for in the system folders, as the program often lies outside an ordinary user's PATH.
    const QString ip = QStandardPaths::findExecutable("ip", {"/usr/sbin", "/sbin", "/usr/bin"});
    if (ip.isEmpty() || !gatewaySide.ok() || !frameSide.ok() ||
        !gatewaySide.ip("link add veth0 type veth peer name veth1 netns " + frameSide.name()) ||
        !gatewaySide.ip("addr add 192.0.2.1/24 dev veth0") || !gatewaySide.ip("link set veth0 up") ||
        !frameSide.ip("addr add 192.0.2.2/24 dev veth1") || !frameSide.ip("link set veth1 up"))
        GTEST_SKIP() << "network namespaces unavailable (needs root and iproute2): discovery not exercised";
    // On Linux a thread can be moved into another network namespace by itself. This one enters the
    // frame's side, while the test's main thread stays where it is. It is an optional so that it
    // can be ended before the checks.
    std::optional<CommTest::NamespaceThread> frameThread(std::in_place, frameSide);
    if (!frameThread->entered()) GTEST_SKIP() << "cannot enter the frame's network namespace";
    ArdoTesting::DiscoveryIdentity identity;
    identity.name = "NETFRAME";
    identity.description = "Found";
    identity.address = CommTest::ipv4(192, 0, 2, 2);
    // Made here but started on the thread, because a socket belongs to the namespace of the thread
    // that opens it.
    std::optional<ArdoTesting::DiscoveryResponder> responder(std::in_place, identity);
    frameThread->run([&] { responder->start(); });

    // The command that runs a program in the gateway's namespace. The desktop gets it as its
    // wrapper, and the gateway is started through it by hand on the next line.
    const QStringList inGateway{ip, "netns", "exec", QString::fromStdString(gatewaySide.name())};
    // A plain Program, since the gateway has to be started through `ip` as well. It gets the port
    // of the fixture, where the desktop looks for it on the loopback address the two share.
    Program bridge(bridgeHome.path(), ip,
                   inGateway.mid(1) + QStringList{ARDO_BRIDGE_PATH, QStringLiteral("--port=%1").arg(port)});
    auto desktop = startDesktop(QString(kEntityScript) + R"js(
appActions.showAvailableIntercomWindow(true)
testHook.waitFor(function() { return state.availableIntercoms.count > 0 }, 30000)
testHook.sleep(300)
testHook.screenshot("available-intercoms")
testHook.log("found " + state.availableIntercoms.count)
appActions.showAvailableIntercomWindow(false)
testHook.quit()
)js",
                                inGateway);
    // Kept so that the responder and its thread are ended in that order before an ASSERT can leave
    // the test.
    const int exitCode = desktop->finish(60000);
    responder.reset();
    frameThread.reset();
    ASSERT_EQ(exitCode, 0) << desktop->output().toStdString() << bridge.output().toStdString();
    const QString output = desktop->output();
    // Exactly one: the frame was found, and it is listed once however many answers it gave.
    EXPECT_TRUE(output.contains("Test script: \"found 1\"")) << output.toStdString() << bridge.output().toStdString();
    EXPECT_TRUE(QFileInfo::exists(ARDO_SCREENSHOT_DIR "/available-intercoms.png"));
}

TEST_F(DesktopEndToEnd, ConfigurationChangeIsTestedAgainstTheMockIntercom) {
    Bridge bridge(bridgeHome.path(), port);
    // The script brings its own proxies, as it needs only two. The test's result is 5 while the
    // answer is out, so the script waits for another value. checkIfValid() is called once to start
    // the test and once more to take its result over. The dialog is closed before the program
    // quits, so the changed count is not applied.
    auto desktop = startDesktop(QStringLiteral(R"js(
var app = Qt.createQmlObject('import App.Entity 1.0; RApplicationModelProxy { entityAlias: "appModel" }', window, "app")
var config = Qt.createQmlObject('import App.Entity 1.0; RIntercomConfigurationModelProxy { entityAlias: "intercomConfigurationModel" }', window, "config")
testHook.waitFor(function() { return app.vizedoConnectionStatus === 1 }, 60000)
userActions.intercomConnect("mockdata-brask")
testHook.waitFor(function() { return app.intercomConnectionStatus === 2 }, 60000)
testHook.log("connected " + app.intercomConnectionStatus)
window.openIntercomConfiguration()
var dialog = testHook.find("configDialog")
testHook.waitFor(function() { return config.ifbCount > 0 }, 30000)
var before = config.ifbCount
intercomConfigurationActions.changeIFBCount(before + 1)
testHook.waitFor(function() { return config.isIfbCount_changed }, 30000)
testHook.log("ifb " + before + " -> " + config.ifbCount + " pending " + config.isIfbCount_changed)
testHook.screenshot("configuration-changed")
intercomConfigurationActions.checkIfValid()
testHook.waitFor(function() { return config.testResult !== 5 }, 30000)
intercomConfigurationActions.checkIfValid()
testHook.log("tested " + config.testResult + " valid " + config.isValidConfiguration)
dialog.onClose()
testHook.sleep(500)
testHook.quit()
)js"));
    EXPECT_EQ(desktop->finish(90000), 0) << desktop->output().toStdString();
    const QString output = desktop->output();
    // The changed count is marked as pending before any test is asked for.
    EXPECT_TRUE(output.contains("pending true")) << output.toStdString();
    // Result 0 together with a valid configuration is what lets the change be applied; the other
    // test of this dialog goes on from here.
    EXPECT_TRUE(output.contains("tested 0 valid true")) << output.toStdString();
    EXPECT_TRUE(QFileInfo::exists(QString(ARDO_SCREENSHOT_DIR) + "/configuration-changed.png"));
}

TEST_F(DesktopEndToEnd, PortAllocationEditIsShownThenClearedBackToTheGatewaysTable) {
    Bridge bridge(bridgeHome.path(), port);
    // The new connection type is chosen to differ from the one the row has, so that there is a
    // change whatever the table holds. The edit is logged right after the call with no wait in
    // between: it shows in the table before the gateway has seen it. Clearing asks for the old
    // value back, and the script waits for it.
    auto desktop = startDesktop(QStringLiteral(R"js(
var app = Qt.createQmlObject('import App.Entity 1.0; RApplicationModelProxy { entityAlias: "appModel" }', window, "app")
var state = Qt.createQmlObject('import App.Entity 1.0; RApplicationStateProxy { entityAlias: "appState" }', window, "state")
function firstRow() {
    var frame = state.intercomFrameModels.getVisible(0)
    return frame ? frame.portAllocationTablePorts.getVisible(0) : null
}
testHook.waitFor(function() { return app.vizedoConnectionStatus === 1 }, 60000)
userActions.intercomConnect("mockdata-brask")
testHook.waitFor(function() { return app.intercomConnectionStatus === 2 }, 60000)
appActions.requestPortAllocationTable()
appActions.showPortAllocationWindow(true)
testHook.waitFor(function() { return firstRow() !== null }, 30000)
var before = firstRow().connectionType
var other = before === "AIO" ? 3 : 5
portAllocationActions.changeConnectionType(state.intercomFrameModels.getVisible(0).frameIndex, firstRow().portIndex, other)
testHook.log("edited " + before + " -> " + firstRow().connectionType + " pending " + firstRow().connectionType_changed)
testHook.sleep(500)
testHook.screenshot("port-allocation-edited")
portAllocationActions.clearPortAllocationChanges()
testHook.waitFor(function() { return firstRow() !== null && firstRow().connectionType === before }, 10000)
testHook.log("cleared " + (firstRow().connectionType === before) + " pending " + firstRow().connectionType_changed)
appActions.showPortAllocationWindow(false)
testHook.quit()
)js"));
    EXPECT_EQ(desktop->finish(90000), 0) << desktop->output().toStdString();
    const QString output = desktop->output();
    EXPECT_TRUE(output.contains("pending true")) << output.toStdString();
    // The old type is back and the mark is gone, so the row holds the gateway's table again.
    EXPECT_TRUE(output.contains("cleared true pending false")) << output.toStdString();
    EXPECT_TRUE(QFileInfo::exists(QString(ARDO_SCREENSHOT_DIR) + "/port-allocation-edited.png"));
}

TEST_F(DesktopEndToEnd, FrameAddressEditIsTestedAndClearedWhenTheWindowCloses) {
    Bridge bridge(bridgeHome.path(), port);
    // The new address is tested by the gateway as soon as it is entered: the script reads the
    // result at once and expects 6, the value it later waits to see replaced. Then it clears the
    // change, closes the window and asks for the mapping again, so that the last check compares
    // with what the gateway still holds.
    auto desktop = startDesktop(QStringLiteral(R"js(
var app = Qt.createQmlObject('import App.Entity 1.0; RApplicationModelProxy { entityAlias: "appModel" }', window, "app")
var setup = Qt.createQmlObject('import App.Entity 1.0; RIntercomFrameSetupViewModelProxy { entityAlias: "intercomFrameSetupVm" }', window, "setup")
function frame() { return setup.intercomFrameModels.getVisible(0) }
testHook.waitFor(function() { return app.vizedoConnectionStatus === 1 }, 60000)
userActions.intercomConnect("mockdata-brask")
testHook.waitFor(function() { return app.intercomConnectionStatus === 2 }, 60000)
appActions.requestFrameMapping()
appActions.showFrameSetupWindow(true)
testHook.waitFor(function() { return frame() !== null }, 30000)
var before = frame().connectionString
intercomFrameSetupActions.changeConnectionString("127.0.0.9", frame().frameIndex, false)
testHook.log("waiting " + (setup.testResult === 6))
testHook.waitFor(function() { return frame().connectionString_changed }, 30000)
testHook.log("address " + frame().connectionString + " pending " + frame().connectionString_changed)
testHook.sleep(300)
testHook.screenshot("frame-setup-edited")
intercomFrameSetupActions.checkTestResult()
testHook.waitFor(function() { return setup.testResult !== 6 }, 30000)
testHook.log("tested " + setup.testResult)
intercomFrameSetupActions.clearFrameMappingChanges()
appActions.showFrameSetupWindow(false)
appActions.requestFrameMapping()
testHook.waitFor(function() { return frame() !== null && frame().connectionString === before }, 10000)
testHook.log("cleared " + (frame().connectionString === before))
testHook.quit()
)js"));
    EXPECT_EQ(desktop->finish(90000), 0) << desktop->output().toStdString();
    const QString output = desktop->output();
    // Read directly after the edit, before an answer can have been handled by the event loop.
    EXPECT_TRUE(output.contains("waiting true")) << output.toStdString();
    // The entered address is shown and marked while it is still pending.
    EXPECT_TRUE(output.contains("address 127.0.0.9 pending true")) << output.toStdString();
    // The address is the one from before the edit, so neither the test nor the closed window has
    // applied it.
    EXPECT_TRUE(output.contains("cleared true")) << output.toStdString();
}

// Each of the three settings is tested where it has a test and applied on
// the mock intercom: the configuration keeps its applied count; the frame
// mapping and the port allocation, which a simulation does not take, show
// the gateway's values again; a channel the gateway refuses is put back by
// the table the apply asks for again.
TEST_F(DesktopEndToEnd, ConfigurationFrameMappingAndPortAllocationAreApplied) {
    Bridge bridge(bridgeHome.path(), port);
    // Three parts that follow the same course: change, test where there is one, apply, and read
    // again. The configuration is expected to keep the new count. The frame mapping and the port
    // allocation are compared with the values noted before the change. At the end a channel of 300
    // is set on the second row, which the gateway refuses, and the script waits for the old one.
    auto desktop = startDesktop(QString(kEntityScript) + QStringLiteral(R"js(
var config = entity("IntercomConfigurationModel", "intercomConfigurationModel")
var setup = entity("IntercomFrameSetupViewModel", "intercomFrameSetupVm")
function frame() { return setup.intercomFrameModels.getVisible(0) }
function rowOf(n) {
    var f = state.intercomFrameModels.getVisible(0)
    return f ? f.portAllocationTablePorts.getVisible(n) : null
}
userActions.intercomConnect("mockdata-brask")
testHook.waitFor(function() { return app.intercomConnectionStatus === 2 }, 60000)

window.openIntercomConfiguration()
testHook.waitFor(function() { return config.ifbCount > 0 }, 30000)
var ifbs = config.ifbCount + 1
intercomConfigurationActions.changeIFBCount(ifbs)
testHook.waitFor(function() { return config.isIfbCount_changed }, 30000)
intercomConfigurationActions.checkIfValid()
testHook.waitFor(function() { return config.testResult !== 5 }, 30000)
intercomConfigurationActions.checkIfValid()
testHook.waitFor(function() { return config.isValidConfiguration }, 30000)
intercomConfigurationActions.applyConfigurationChanges()
testHook.waitFor(function() { return !config.isIfbCount_changed }, 30000)
testHook.sleep(1000)
testHook.screenshot("configuration-applied")
testHook.log("configuration applied " + (config.ifbCount === ifbs) + " pending " + config.isIfbCount_changed)
testHook.find("configDialog").onClose()

appActions.requestFrameMapping()
appActions.showFrameSetupWindow(true)
testHook.waitFor(function() { return frame() !== null }, 30000)
var address = frame().connectionString
intercomFrameSetupActions.changeConnectionString("127.0.0.9", frame().frameIndex, false)
testHook.waitFor(function() { return frame().connectionString_changed }, 30000)
intercomFrameSetupActions.checkTestResult()
testHook.waitFor(function() { return setup.testResult !== 6 }, 30000)
testHook.log("mapping tested " + setup.testResult + " valid " + setup.isValidConfiguration)
intercomFrameSetupActions.applyFrameMappingChanges()
testHook.waitFor(function() { return frame() !== null && !frame().connectionString_changed }, 30000)
appActions.requestFrameMapping()
testHook.sleep(1000)
testHook.log("mapping applied gateway's " + (frame().connectionString === address) + " pending " + frame().connectionString_changed)
appActions.showFrameSetupWindow(false)

appActions.requestPortAllocationTable()
appActions.showPortAllocationWindow(true)
testHook.waitFor(function() { return rowOf(1) !== null }, 30000)
var frameIndex = state.intercomFrameModels.getVisible(0).frameIndex
var before = rowOf(0).connectionType
var other = before === "AIO" ? 3 : 5
portAllocationActions.changeConnectionType(frameIndex, rowOf(0).portIndex, other)
testHook.log("allocation edited " + rowOf(0).connectionType_changed)
testHook.sleep(500)
portAllocationActions.applyPortAllocationChanges()
testHook.waitFor(function() { return rowOf(0) !== null && !rowOf(0).connectionType_changed }, 30000)
testHook.sleep(500)
testHook.screenshot("port-allocation-applied")
testHook.log("allocation applied gateway's " + (rowOf(0).connectionType === before))
var channel = rowOf(1).channel
portAllocationActions.changeChannel(frameIndex, rowOf(1).portIndex, 300, rowOf(1).connectionIndex)
testHook.log("refused shown " + rowOf(1).channel)
testHook.sleep(500)
portAllocationActions.applyPortAllocationChanges()
testHook.waitFor(function() { return rowOf(1) !== null && rowOf(1).channel === channel }, 30000)
testHook.log("refused put back " + (rowOf(1).channel === channel))
appActions.showPortAllocationWindow(false)
testHook.quit()
)js"));
    EXPECT_EQ(desktop->finish(150000), 0) << desktop->output().toStdString() << bridge.output().toStdString();
    const QString output = desktop->output();
    // The count is the new one and is no longer marked: it was applied and not reverted.
    EXPECT_TRUE(output.contains("Test script: \"configuration applied true pending false\"")) << output.toStdString();
    EXPECT_TRUE(output.contains("Test script: \"mapping tested 0 valid true\"")) << output.toStdString();
    // The mapping shows the old address again after the apply. The request is known to have
    // reached the gateway from its log, which is checked below.
    EXPECT_TRUE(output.contains("Test script: \"mapping applied gateway's true pending false\""))
        << output.toStdString();
    // The row was marked as changed before the apply; without this the next check would pass for
    // an edit that never happened.
    EXPECT_TRUE(output.contains("Test script: \"allocation edited true\"")) << output.toStdString();
    EXPECT_TRUE(output.contains("Test script: \"allocation applied gateway's true\"")) << output.toStdString();
    // The gateway's own log, since on a simulated intercom two of the three settings leave nothing
    // to see on the desktop.
    const QString gatewayLog = readAll(bridgeHome.path() + "/ardo/logs/vizedo.log");
    // Each piece ends with the closing brace of the logged request, so the type's name has to
    // match to its end.
    for (const char* applied : {"Intercom Configuration}", "Frame Mapping}", "Port Allocation}"})
        EXPECT_TRUE(gatewayLog.contains(QStringLiteral("Processing ChangeRequest{Type=") + applied)) << applied;
    // The refused channel does not stay on the screen: the old one has come back with the table.
    EXPECT_TRUE(output.contains("Test script: \"refused put back true\"")) << output.toStdString();
    expectScreenshots({"configuration-applied", "port-allocation-applied"});
}

// The size wizard on a hybrid intercom with its cloud frame: the hybrid
// choice, one frame fewer, the review, and Done sends the new sizes.
TEST_F(DesktopEndToEnd, SizeWizardSendsTheNewSizesOfAHybridIntercom) {
    Bridge bridge(bridgeHome.path(), port);
    // ranges() writes the frames' sizes in a row, with a "c" behind a cloud frame. The wizard is
    // driven by its own controls: the hybrid option, next(), one entry less in the count box, the
    // review button and done(). The connect success window is waited out first, so that it does
    // not cover the pictures.
    auto desktop = startDesktop(QString(kEntityScript) + QStringLiteral(R"js(
function shown(host) { var found = testHook.find(host); return found !== null && found.item !== null }
function ranges(vm) {
    var list = []
    for (var i = 0; i < vm.intercomFrameModels.count; ++i) {
        var f = vm.intercomFrameModels.getVisible(i)
        list.push(f.frameSize + (f.isCloud ? "c" : ""))
    }
    return list.join(",")
}
userActions.intercomConnect("mockdata-hybriddunbrae")
testHook.waitFor(function() { return app.intercomConnectionStatus === 2 }, 60000)
// The wizard's pictures without the connect success window over them.
testHook.waitFor(greeted, 30000)
testHook.waitFor(function() { return !vs.isIntercomConnectSuccessWindowVisible }, 10000)
appActions.requestFrameMapping()
testHook.waitFor(function() { return state.intercomFrameModels.count > 0 }, 30000)
testHook.log("intercom type " + active.intercomType + " frames " + state.intercomFrameModels.count)
appActions.showNewIntercomSizeWindow(true)
testHook.waitFor(function() { return shown("NewIntercomSizeDialogLoader") }, 10000)
testHook.find("secondOption").checked = true
testHook.find("NewIntercomSizeDialogLoader").item.next()
testHook.waitFor(function() { return shown("IntercomSizeDialogLoader") }, 10000)
var vm = state.intercomFrameVms.getVisible(0)
var before = ranges(vm)
var box = testHook.find("frameCountBox")
box.activated(box.currentIndex - 1)
testHook.sleep(300)
testHook.screenshot("size-wizard")
var after = ranges(vm)
testHook.log("wizard " + before + " -> " + after)
testHook.log("one frame fewer " + (after.split(",").length === before.split(",").length - 1) +
             " cloud kept " + (before.indexOf("c") >= 0 && after.indexOf("c") >= 0))
testHook.find("reviewButton").clicked()
testHook.waitFor(function() { return shown("ReviewChangesDialogLoader") }, 10000)
testHook.sleep(300)
testHook.screenshot("size-wizard-review")
testHook.find("ReviewChangesDialogLoader").item.done()
testHook.sleep(2000)
testHook.log("after done " + vs.isReviewIntercomSizeChangesWindowVisible)
testHook.quit()
)js"));
    EXPECT_EQ(desktop->finish(90000), 0) << desktop->output().toStdString() << bridge.output().toStdString();
    const QString output = desktop->output();
    // Read after the program has ended; the script paused for two seconds after done(), which
    // gives the gateway time to log the request.
    const QString gatewayLog = readAll(bridgeHome.path() + "/ardo/logs/vizedo.log");
    // The number of entries is one less than before, and a "c" is in the list both before and
    // after: it is an ordinary frame that went.
    EXPECT_TRUE(output.contains("Test script: \"one frame fewer true cloud kept true\"")) << output.toStdString();
    // The review window is closed, so the wizard has run to its end.
    EXPECT_TRUE(output.contains("Test script: \"after done false\"")) << output.toStdString();
    // The new sizes left the desktop as a request to the gateway, and did not just change the
    // wizard's own lists.
    EXPECT_TRUE(gatewayLog.contains("Processing ConfigurationChangeRequest")) << gatewayLog.toStdString();
    expectScreenshots({"size-wizard", "size-wizard-review"});
}

// The resource finder on the trunked simulated intercom: a search by a
// port's name, a kind filter, the matrix filter and its button text, and the
// searches remembered across a restart.
TEST_F(DesktopEndToEnd, TheResourceFinderSearchesFiltersByKindAndMatrixAndKeepsItsHistory) {
    Bridge bridge(bridgeHome.path(), port);
    // The full row count is taken once it has held still, and each filter is judged against it.
    // The search goes by a real port's name in the form the program shows, then by a name that
    // finds nothing. Kind filter, its master switch and matrix filter follow, each undone before
    // the next. At the end the advanced search of a key finds the same port, and its choice is
    // compared by id.
    auto desktop = startDesktop(QString(kEntityScript) + R"js(
var kinds = entity("ResourceFilterModel", "imResourceFilterModel")
var matrix = entity("MatrixFilterModel", "imResourceMatrixModel")
userActions.intercomConnect("mockdata-trunk")
testHook.waitFor(function() { return connected() && active.isTrunkingActive && state.matrixResources.count > 1 }, 30000)
window.openDockWidget(window.intercomManagerDock)
var list = testHook.find("intercomManagerResourceList")
var field = testHook.find("intercomManagerSearchField")
var all = settledRowCount(list)
var alphaName = ["alpha_4", "alpha_6", "alpha_8", "alpha_8U"][app.applicationAlphaLength]
function resourceOf(role, local) {
    for (var i = 0; i < state.intercomManagerItemViewModels.count; ++i) {
        var r = state.intercomManagerItemViewModels.getVisible(i).keyAssignmentResource
        if (r.role === role && (r.matrixResource.matrixIndex === 0) === local && r[alphaName] !== "")
            return r
    }
    return null
}
var name = resourceOf(0, true)[alphaName]
field.text = name
testHook.waitFor(function() { return list.resourceListCount > 0 && list.resourceListCount < all }, 10000)
testHook.log("search all=" + all + " found=" + list.resourceListCount)
field.textInput.editingFinished()
field.text = "NO SUCH NAME"
testHook.waitFor(function() { return list.resourceListCount === 0 }, 10000)
field.textInput.editingFinished()
testHook.waitFor(function() { return state.resourceSearchTerms.count === 2 && state.resourceSearchTerms.getVisible(1) !== null }, 10000)
testHook.log("history " + state.resourceSearchTerms.count + " newest=" + state.resourceSearchTerms.getVisible(1).searchTerm)
field.text = name
testHook.sleep(300)
testHook.screenshot("finder-search")
field.text = ""
testHook.waitFor(function() { return list.resourceListCount === all }, 10000)

searchOptionActions.activatePartyLineFilter(0, true)
testHook.waitFor(function() { return list.resourceListCount > 0 && list.resourceListCount < all }, 10000)
var lines = list.resourceListCount
testHook.sleep(300)
testHook.screenshot("finder-party-lines")
searchOptionActions.activateFilters(0, false)
testHook.waitFor(function() { return list.resourceListCount === all }, 10000)
testHook.log("kinds lines=" + lines + " master=" + kinds.areFiltersActive + " after=" + list.resourceListCount)
searchOptionActions.clearFilters(0)

// As the matrix menu's "Selected" entry does, then the remote matrix as well.
searchOptionActions.enableMatrixFiltering(0, true)
searchOptionActions.activateMatrixFilterByIndex(0, 0, true)
testHook.waitFor(function() { return list.resourceListCount > 0 && list.resourceListCount < all }, 10000)
var local = list.resourceListCount
var localText = matrix.buttonDisplayText
var remote = resourceOf(0, false).matrixResource.matrixIndex
searchOptionActions.activateMatrixFilterByIndex(0, remote, true)
testHook.waitFor(function() { return list.resourceListCount > local }, 10000)
testHook.log("matrix local=" + local + " both=" + list.resourceListCount + " text=" + matrix.buttonDisplayText + " single=" + (localText !== "All ICs" && localText !== ""))
searchOptionActions.activateMatrixFilterByIndex(0, 0, false)
testHook.waitFor(function() { return list.resourceListCount < all }, 10000)
testHook.find("matrixMenu").popup(testHook.find("matrixMenuButton"), 0, 24)
testHook.sleep(300)
testHook.screenshot("finder-matrix-filter")
testHook.find("matrixMenu").close()
searchOptionActions.enableMatrixFiltering(0, false)
searchOptionActions.clearMatrixFilters(0)
testHook.waitFor(function() { return list.resourceListCount === all }, 10000)
testHook.log("matrix cleared text=" + matrix.buttonDisplayText + " rows=" + (list.resourceListCount === all))

// A keypanel talk key's advanced search: one match is chosen and assigned.
var dialog = Qt.createQmlObject('import "qrc:/qml"\nKPAdvancedSearchDialog { portViewModelId: 1; keyIndex: 0; keyLevel: 0; isTalkKey: true }',
                                window.contentItem)
var chosen = ""
dialog.advancedEdit.connect(function(id) { chosen = id })
dialog.open()
testHook.waitFor(function() { return dialog.opened }, 5000)
dialog.searchField.text = name
testHook.waitFor(function() { return dialog.canChoose && dialog.chooseHighlighted }, 10000)
testHook.sleep(300)
testHook.screenshot("finder-advanced-dialog")
dialog.choose()
testHook.log("advanced chosen=" + (chosen.toString() === resourceOf(0, true).id.toString()) + " open=" + dialog.opened + " history=" + state.resourceSearchTerms.count)
dialog.destroy()
testHook.sleep(200)
testHook.quit()
)js");
    ASSERT_EQ(desktop->finish(90000), 0) << desktop->output().toStdString();
    const QString output = desktop->output();
    // Both numbers are read from the line because neither is known here; the check is that the
    // search left fewer rows than there are.
    const QRegularExpression search(R"re(Test script: "search all=(\d+) found=(\d+)")re");
    const QRegularExpressionMatch searched = search.match(output);
    ASSERT_TRUE(searched.hasMatch()) << output.toStdString();
    EXPECT_GT(searched.captured(1).toInt(), searched.captured(2).toInt());
    // The search without a hit is remembered as well, and the last entry of the list is the
    // newest.
    EXPECT_TRUE(output.contains(R"(Test script: "history 2 newest=NO SUCH NAME")")) << output.toStdString();
    // Switching the master off brought back all rows, which the script waited for, and the model
    // says that no filter is active.
    EXPECT_TRUE(output.contains(R"(master=false after=)")) << output.toStdString();
    // contains() looks for plain text, so the three dots stand for themselves. With two matrices
    // chosen the button says "Multi ...", with one it names that one.
    EXPECT_TRUE(output.contains(R"(text=Multi ... single=true")")) << output.toStdString();
    EXPECT_TRUE(output.contains(R"(Test script: "matrix cleared text=All ICs rows=true")")) << output.toStdString();
    // The chosen port is the one searched for, the dialog has closed itself, and the history still
    // has two entries, as the search repeated an earlier one.
    EXPECT_TRUE(output.contains(R"(Test script: "advanced chosen=true open=false history=2")")) << output.toStdString();

    // The next start shows the same searches, newest first, before any connection.
    auto next = startDesktop(QString(kEntityScript) + R"js(
testHook.waitFor(function() { return state.resourceSearchTerms.count === 2 && state.resourceSearchTerms.getVisible(1) !== null }, 10000)
testHook.log("restored " + state.resourceSearchTerms.getVisible(0).searchTerm + " | " + state.resourceSearchTerms.getVisible(1).searchTerm)
var field = testHook.find("intercomManagerSearchField")
field.toggleOptionsMenu()
testHook.sleep(300)
testHook.screenshot("finder-history-after-restart")
testHook.quit()
)js");
    // A second program on the same profile. Nothing but the files of the first can tell it about
    // the searches.
    ASSERT_EQ(next->finish(60000), 0) << next->output().toStdString();
    EXPECT_TRUE(next->output().contains(R"(Test script: "restored )")) << next->output().toStdString();
    // The newest search stands last here too, so the order has come through the restart.
    EXPECT_TRUE(next->output().contains(R"(| NO SUCH NAME")")) << next->output().toStdString();
    expectScreenshots({"finder-search", "finder-party-lines", "finder-matrix-filter", "finder-advanced-dialog",
                       "finder-history-after-restart"});
}

// A small setup file written by the protocol library: named ports and party
// lines, as the gateway's own tests make one.
QByteArray setupFile(std::uint16_t ports, const std::string& firstPortName) {
    namespace Records = Tessel::Model;
    namespace Types = Tessel::Model::IntercomDefinitions;
    // The function builds the records of a small intercom and has the library write them:
    // capabilities, header, sizes, then the ports and the lines. `ports` sets the size and
    // `firstPortName` the name of port 1, which is what the merge tests vary.
    Records::ConfigurationModelSet set;
    // Each capability is switched on when the table says it is required, and off in all other
    // cases.
    for (const auto& [index, kind] : Records::capabilityRequirements())
        set.capabilities.set(index, kind == Records::CapabilityRequirementKind::Required);
    set.header.setVersion("1.0.3");
    set.header.setFileKind('F');
    set.header.setCreator(Tessel::File::SetupFileCreator::Product);
    set.configuration.names = {{1, "ICOM"}, {2, "ICOM01"}, {3, "ICOM0001"}, {4, "ICOM0001"}};
    set.configuration.portCount = ports;
    set.configuration.partyLineCount = 2;
    auto& lists = set.functionLists(0);
    // A reference into the set, so what is put into the list below lands in the file. The party
    // lines further down are handled in the same way.
    auto& portList = Records::ConfigurationModelSet::functionList(lists, Types::Port);
    for (std::uint16_t i = 0; i < ports; ++i) {
        Records::FunctionModel function(Types::Port, i);
        // The first port gets the given name and the others count from 1: index 1 becomes "N02".
        function.alpha(1).text = i == 0 ? firstPortName : "N0" + std::to_string(i + 1);
        portList.functions.emplace(i, function);
        // A port needs both entries under the same index, its name in the function list above and
        // its own record here.
        set.ports.try_emplace(i, i);
    }
    auto& lineList = Records::ConfigurationModelSet::functionList(lists, Types::PartyLine);
    for (std::uint16_t i = 0; i < 2; ++i) {
        Records::FunctionModel function(Types::PartyLine, i);
        function.alpha(1).text = "PL0" + std::to_string(i + 1);
        lineList.functions.emplace(i, function);
        // try_emplace() gives the position of the entry whether or not it was new, and the record
        // in it is then changed in place.
        auto& line = set.partyLines.try_emplace(i, i).first->second;
        // The port of the same index becomes a member that talks and listens: port 1 of the first
        // line, port 2 of the second. The file therefore needs at least two ports.
        line.members.update(i, [](auto& m) {
            m.talk = 1;
            m.listen = 1;
        });
    }
    std::string text;
    const auto result = Tessel::File::writeSetupFile(set, text);
    // EXPECT and not ASSERT, since the function returns a value and an ASSERT needs a function
    // that returns none.
    EXPECT_TRUE(result) << result.message;
    return QByteArray::fromStdString(text);
}

QString writeTo(const QString& path, const QByteArray& bytes) {
    // The file is closed when the function returns, so the path it gives back names a finished
    // file. Callers use that to write a file and name it in one line.
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

TEST_F(DesktopEndToEnd, SetupFileOpensIntoFileModeAndSavesAndLayoutsAreKept) {
    Bridge bridge(bridgeHome.path(), port);
    // The folder's name has a blank and a letter outside ASCII, given as its UTF-8 bytes, so
    // opening and saving have to carry both through unharmed.
    const QString files = desktopHome.path() + QString::fromUtf8("/Anlage \xc3\xa4");
    ASSERT_TRUE(QDir().mkpath(files));
    const QString plant = writeTo(files + "/plant.kwb", setupFile(4, "N001"));
    const QString saved = files + "/saved.kwb";
    // The start of the names "step1" to "step3", which the test makes one after the other to let
    // the script go on.
    const QString step = desktopHome.path() + "/step";
    // The script opens the file, saves it under another name and then turns to the layouts. One is
    // saved with the names editor open and made the start-up layout, one is saved and deleted
    // again, and the last has a name that points out of the layouts' folder.
    auto desktop = startDesktop(QStringLiteral(R"js(
function next(n) { return testHook.waitFor(function() { return testHook.exists("%1" + n) }, 60000) }
next(1)
fileIOActions.openFile("%2")
next(2)
testHook.screenshot("file-mode")
fileIOActions.setSavingFileValue(true)
fileIOActions.saveFile("%3")
next(3)
window.openDockWidget(window.nameEditorDock)
testHook.sleep(300)
workspaceActions.saveLayout("Night Shift")
appActions.startupLayoutChanged("Night Shift")
window.nameEditorDock.close()
workspaceActions.saveLayout("Spare")
workspaceActions.deleteLayout("Spare")
workspaceActions.saveLayout("../escape")
testHook.quit()
)js")
                                    .arg(step, plant, saved));
    // Waits for the program to log `text` and then makes the next step's file. A failed ASSERT in
    // a lambda leaves the lambda alone, so the test goes on to the checks that follow.
    const auto go = [&](int n, const QString& text) {
        if (!text.isEmpty()) {
            ASSERT_TRUE(desktop->waitForText(text))
                << text.toStdString() << desktop->output().toStdString() << bridge.output().toStdString();
        }
        QFile(step + QString::number(n)).open(QIODevice::WriteOnly);
    };
    go(1, "Connection opened.");
    // The save begins only after the file is open, and the layouts only after the save has been
    // reported.
    go(2, "File Open Complete --> plant.kwb");
    go(3, "File Save Complete --> ");
    EXPECT_EQ(desktop->finish(40000), 0) << desktop->output().toStdString();

    // The saved file is a setup file again.
    QFile written(saved);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    Tessel::Model::ConfigurationModelSet reread;
    // The view points into `bytes`, which lives on after the call. It is given with its length, so
    // a zero byte inside would not cut it short.
    EXPECT_EQ(Tessel::File::readSetupFile(reread, std::string_view(bytes.constData(), std::size_t(bytes.size()))),
              Tessel::File::SetupFileReadResult::Ok);
    const QString workspaces = desktopHome.path() + "/ardo/workspaces/";
    EXPECT_TRUE(QFileInfo::exists(workspaces + "Night Shift.json"));
    // Saved and deleted within the same run, so no file may be left of it.
    EXPECT_FALSE(QFileInfo::exists(workspaces + "Spare.json"));
    // With the layouts in "workspaces", the name "../escape" would have led to this file one
    // folder up.
    EXPECT_FALSE(QFileInfo::exists(desktopHome.path() + "/ardo/escape.json"));
    // The refused name is told in the log and not passed over in silence.
    EXPECT_TRUE(desktop->output().contains("ERROR: Failed to save"));

    // The start-up layout comes back at the next start: the names editor it
    // held open is open again.
    auto next = startDesktop(QStringLiteral(R"js(
testHook.waitFor(function() { return testHook.exists("%1") }, 60000)
testHook.sleep(300)
testHook.log("names editor open: " + window.nameEditorDock.isOpen)
testHook.screenshot("startup-layout")
window.nameEditorDock.close()
testHook.quit()
)js")
                                 .arg(step + "9"));
    // The second program reads the profile the first one left. It is given a step file of its own,
    // as those of the first run still exist.
    ASSERT_TRUE(next->waitForText("Connection opened.")) << next->output().toStdString();
    QFile(step + "9").open(QIODevice::WriteOnly);
    EXPECT_EQ(next->finish(40000), 0) << next->output().toStdString();
    // The editor was closed before the first program quit, so its being open now comes from the
    // saved layout and not from the last state.
    EXPECT_TRUE(next->output().contains("names editor open: true")) << next->output().toStdString();
    expectScreenshots({"file-mode", "startup-layout"});
}

// Brings the window of that title forward and types into it through the
// window system, as a person's keyboard does (to whichever window has the
// focus then), ending with Return.
bool typeIntoWindow(const QString& title, const QString& text) {
    // True only when the tool ended within its time and reported success, so the calls below can
    // be chained.
    const auto xdotool = [](const QStringList& arguments, int timeoutMs) {
        QProcess process;
        return ranToEnd(process, "xdotool", arguments, timeoutMs) && process.exitCode() == 0;
    };
    // The chooser may not be mapped yet, or not yet the manager's to activate;
    // and a person types once they see it in front, still there a moment later
    // (a window closed just before may hand the focus on as the chooser opens).
    QElapsedTimer waited;
    waited.start();
    bool activated = false;
    while (!activated && waited.elapsed() < 60000) {
        // The first id of possibly several, or an empty text while no visible window has the
        // title.
        const QString window = searchWindows({"--onlyvisible", "--limit", "1", "--name", title}).section('\n', 0, 0);
        activated = !window.isEmpty() && xdotool({"windowactivate", "--sync", window}, 10000);
        if (activated) {
            // Asked again half a second later: the window counts as activated only if it is still
            // the active one.
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            activated = runTool("xdotool", {"getactivewindow"}) == window;
        }
        // A short rest before the next try; the loop gives up after a minute, and the function
        // then returns false.
        if (!activated) std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    // The text is typed with 40 ms between the keys, and Return follows as a call of its own after
    // a short pause, when the field has taken the whole path. A failure of the first call keeps
    // Return from being pressed.
    return activated && xdotool({"sleep", "0.3", "type", "--delay", "40", text}, 60000) &&
           xdotool({"sleep", "0.2", "key", "Return"}, 60000);
}

// Save-as and the workbook export, each through its chooser by the keyboard:
// the path typed (blanks, no extension) is the file written; then File,
// Open's chooser opens that file as typed, into file mode.
TEST_F(DesktopEndToEnd, ChoosersWriteThePathTypedIntoThemAndReturnAcceptsIt) {
    if (!windowManagerRuns()) GTEST_SKIP() << "no window manager on this display";
    Bridge bridge(bridgeHome.path(), port);
    const QString files = desktopHome.path() + "/typed";
    ASSERT_TRUE(QDir().mkpath(files));
    // Blanks and no extension; the chooser's own test types other scripts,
    // which a keyboard under Xvfb can only type by remapping its keys.
    const QString setup = files + "/Sicherung Studio 4";
    const QString workbook = files + "/Namen Liste";
    // Each chooser is opened by the program's own function and announced by a log line, upon which
    // the test types. The script then waits for the file with its ending, which the program has to
    // add to the path as typed. The dialogs that follow a save and an export are closed, so that
    // the next chooser can take the keyboard.
    auto desktop = startDesktop(QString(kEntityScript) + QStringLiteral(R"js(
var names = entity("NameEditorViewModel", "nameEditorViewModel")
function shown(host) { var found = testHook.find(host); return found !== null && found.item !== null }
userActions.intercomConnect("mockdata")
testHook.waitFor(connected, 30000)
// As a person would: the intercom's first load has settled.
testHook.waitFor(function() { return state.intercomManagerItemViewModels.count > 0 }, 30000)
testHook.sleep(5000)
window.saveFileAs()
testHook.log("save chooser open")
testHook.waitFor(function() { return testHook.exists("%1.kwb") }, 90000)
testHook.waitFor(function() { return shown("SwitchToFileModeDialogLoader") }, 30000)
testHook.screenshot("typed-save")
testHook.find("SwitchToFileModeDialogLoader").item.onClose()
window.openDockWidget(window.nameEditorDock)
testHook.waitFor(function() { return testHook.find("nameEditorRoot") !== null }, 30000)
nameEditorActions.setExportedMinTimerExpired(true)
testHook.find("nameEditorRoot").openExportChooser()
testHook.log("export chooser open")
testHook.waitFor(function() { return testHook.exists("%2.xlsx") }, 90000)
testHook.waitFor(function() { return !names.isExportedFileOperationPending }, 60000)
testHook.log("exported " + names.exportedFileResult)
appActions.showExportResultDialog(false)
window.nameEditorDock.close()
var fileMode = entity("FileModeModel", "fileModeModel")
window.openFile()
testHook.log("open chooser open")
testHook.waitFor(function() { return fileMode.isInFileMode }, 90000)
testHook.log("opened " + fileMode.fileModeFilePath)
testHook.quit()
)js")
                                                             .arg(setup, workbook));
    // The line is logged right after the chooser was asked for; typeIntoWindow() waits for its
    // window to come up.
    ASSERT_TRUE(desktop->waitForText("save chooser open")) << desktop->output().toStdString();
    ASSERT_TRUE(typeIntoWindow("Save Setup File", setup)) << desktop->output().toStdString();
    ASSERT_TRUE(desktop->waitForText("export chooser open")) << desktop->output().toStdString();
    ASSERT_TRUE(typeIntoWindow("Save Excel Workbook As", workbook)) << desktop->output().toStdString();
    ASSERT_TRUE(desktop->waitForText("open chooser open")) << desktop->output().toStdString();
    // The path is typed without the ending here as well, and the file that exists is the one with
    // it.
    ASSERT_TRUE(typeIntoWindow("Open Setup File", setup)) << desktop->output().toStdString();
    ASSERT_EQ(desktop->finish(120000), 0) << desktop->output().toStdString() << bridge.output().toStdString();
    const QString output = desktop->output();
    // Larger than zero covers both, that the file exists and that something was written.
    EXPECT_TRUE(QFileInfo(setup + ".kwb").size() > 0);
    EXPECT_TRUE(output.contains("Test script: \"exported true\"")) << output.toStdString();
    EXPECT_TRUE(QFileInfo(workbook + ".xlsx").size() > 0);
    // The opened path is the typed one with the ending added, blanks included.
    EXPECT_TRUE(output.contains("Test script: \"opened " + setup + ".kwb\"")) << output.toStdString();
    expectScreenshots({"typed-save"});
}

// What the gateway itself answers a websocket client that saves the
// simulated intercom: the bytes a desktop's save-as must write.
QByteArray savedByTheGateway(int port) {
    using namespace std::chrono_literals;
    using QuenbyMessages::MessageType;
    // The client connects to the same port as the desktop, so both talk to one gateway, each in a
    // session of its own.
    ArdoTesting::WsTestClientOptions options;
    options.port = port;
    std::unique_ptr<ArdoTesting::WsTestClient> client;
    std::string error;
    // Tries again until the gateway listens. The client is stored from inside the condition, and a
    // null one means another try.
    waitFor([&] { return (client = ArdoTesting::WsTestClient::Connect(options, &error)) != nullptr; }, 30000);
    EXPECT_NE(client, nullptr) << error;
    // The check above does not leave the function, so without a client it ends here with an empty
    // result, which the caller asserts on.
    if (!client) return {};
    QuenbyMessages::SetIntercomRequest intercom;
    // The intercom has to be set before it can be saved, and its answer is waited for, as the save
    // would otherwise meet a session without one.
    intercom.SetIntercomIP("mockdata");
    client->Send(intercom);
    EXPECT_NE(client->WaitFor(QuenbyMessages::ToInt(MessageType::SetIntercomResponse), 30s), nullptr);
    QuenbyMessages::SaveFileRequest save;
    save.SetRequestID(5);
    client->Send(save);
    std::shared_ptr<QuenbyMessages::SaveFileResponse> answer;
    // Answers with the result 1 are reports on the way and are passed over. The loop ends at the
    // first other result, or with a null pointer when a minute goes by without a message.
    do {
        answer = client->WaitFor<QuenbyMessages::SaveFileResponse>(QuenbyMessages::ToInt(MessageType::SaveFileResponse),
                                                                   60s);
    } while (answer && answer->GetResult() == 1); // the status update before the answer
    EXPECT_TRUE(answer && answer->GetResult() == int(QuenbyMessages::SaveFileResult::Success));
    client->Close();
    // The bytes are copied with their length into the result, as `answer` ends with this function.
    return answer ? QByteArray(reinterpret_cast<const char*>(answer->GetData().data()),
                               qsizetype(answer->GetData().size()))
                  : QByteArray();
}

// Save-as from the simulated intercom writes the gateway's bytes and offers
// file mode; a file opened offline takes a merge of a renamed port, warns
// of a larger file (closed once, forced the next time), and exports its
// names as a workbook that openpyxl opens, while a failed export writes
// nothing.
TEST_F(DesktopEndToEnd, SaveAsMergeAndWorkbookExportAgainstTheSimulatedIntercom) {
    Bridge bridge(bridgeHome.path(), port);
    // Fetched before the desktop starts and compared at the end with the file it wrote from the
    // same simulated intercom.
    const QByteArray gatewayBytes = savedByTheGateway(port);
    ASSERT_FALSE(gatewayBytes.isEmpty()) << bridge.output().toStdString();
    const QString files = desktopHome.path() + "/files";
    ASSERT_TRUE(QDir().mkpath(files));
    // Three files for three cases: the one that is opened, one of the same size with port 1
    // renamed, and one with six ports in place of four, which does not fit.
    const QString plant = writeTo(files + "/plant.kwb", setupFile(4, "N001"));
    const QString renamed = writeTo(files + "/renamed.kwb", setupFile(4, "MRG1"));
    const QString larger = writeTo(files + "/larger.kwb", setupFile(6, "N001"));
    const QString saved = files + "/saved.kwb";
    const QString workbook = files + "/names.xlsx";
    // The folder does not exist, so the export to it has to fail.
    const QString nowhere = files + "/missing/names.xlsx";
    // The saved file is first reopened through the dialog that offers file mode, then the small
    // file replaces it. merge() shows the progress dialog and waits for it to close again. The
    // larger file is merged twice: the warning is closed the first time and overridden the second.
    // Two exports follow, a good one and a failing one, and the merged changes are cleared at the
    // end.
    auto desktop = startDesktop(QString(kEntityScript) + QStringLiteral(R"js(
var fileMode = entity("FileModeModel", "fileModeModel")
var names = entity("NameEditorViewModel", "nameEditorViewModel")
function shown(host) { var found = testHook.find(host); return found !== null && found.item !== null }
userActions.intercomConnect("mockdata")
testHook.waitFor(connected, 30000)
fileIOActions.setSavingFileValue(true)
fileIOActions.saveFile("%1")
testHook.waitFor(function() { return shown("SwitchToFileModeDialogLoader") }, 60000)
testHook.sleep(300)
testHook.screenshot("switch-to-file-mode")
testHook.find("switchToFileMode").checked = true
testHook.find("SwitchToFileModeDialogLoader").item.accept()
testHook.waitFor(function() { return fileMode.fileOpenResult !== 0 }, 60000)
testHook.sleep(500)
testHook.screenshot("saved-file-opened")
testHook.log("reopened " + fileMode.fileOpenResult + " file mode " + fileMode.isInFileMode + " " + fileMode.importedFileString)
appActions.showFileModeResultDialog(false)
fileIOActions.openFile("%6")
testHook.waitFor(function() {
    return fileMode.isInFileMode && fileMode.importedFileString === "plant.kwb" && connected() && active.portCount === 4
}, 60000)
testHook.log("file mode " + fileMode.isInFileMode + " " + fileMode.importedFileString)

function merge(path, force) {
    appActions.showMergeFileProgressDialog(true)
    fileIOActions.mergeFile(path, force)
    testHook.waitFor(function() { return !vs.isMergeFileProgressDialogVisible }, 60000)
}
merge("%2", false)
testHook.waitFor(function() { return app.pendingChangesCount > 0 }, 10000)
testHook.log("merged renamed pending " + app.pendingChangesCount)
testHook.log("merge result " + vs.isFileModeResultDialogVisible + " " + fileMode.fileResultText)
merge("%3", false)
testHook.waitFor(function() { return shown("FileMergeResourceCapacityWarningDialogLoader") }, 10000)
testHook.sleep(300)
testHook.screenshot("merge-capacity-warning")
testHook.find("FileMergeResourceCapacityWarningDialogLoader").item.onClose()
testHook.waitFor(function() { return !vs.isFileMergeResourceCapacityWarningDialogVisible }, 10000)
testHook.log("warning closed")
merge("%3", false)
testHook.waitFor(function() { return shown("FileMergeResourceCapacityWarningDialogLoader") }, 10000)
testHook.find("FileMergeResourceCapacityWarningDialogLoader").item.proceedAnyway()
testHook.waitFor(function() { return !vs.isMergeFileProgressDialogVisible }, 60000)
testHook.log("forced merge done")

nameEditorActions.setExportedMinTimerExpired(true)
nameEditorActions.exportNamesToXls("%4")
testHook.waitFor(function() { return !names.isExportedFileOperationPending }, 60000)
testHook.log("exported " + names.exportedFileResult)
appActions.showExportResultDialog(false)
nameEditorActions.exportNamesToXls("%5")
testHook.waitFor(function() { return !names.isExportedFileOperationPending }, 60000)
testHook.log("failed export " + names.exportedFileResult)
appActions.showExportResultDialog(false)
// The merged edits are let go: closing with them would ask to save first.
appActions.clearChanges()
testHook.waitFor(function() { return app.pendingChangesCount === 0 }, 30000)
testHook.quit()
)js")
                                                             .arg(saved, renamed, larger, workbook, nowhere, plant));
    ASSERT_EQ(desktop->finish(240000), 0) << desktop->output().toStdString() << bridge.output().toStdString();
    const QString output = desktop->output();

    QFile written(saved);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // A comparison byte for byte, so any conversion on the way to the disk would show.
    EXPECT_EQ(written.readAll(), gatewayBytes) << "save-as writes exactly what the gateway sends";
    // The switch dialog reopens the file just saved, in file mode.
    EXPECT_TRUE(output.contains("Test script: \"reopened 2 file mode true saved.kwb\"")) << output.toStdString();
    EXPECT_TRUE(output.contains("Test script: \"file mode true plant.kwb\"")) << output.toStdString();

    EXPECT_TRUE(output.contains("Test script: \"merged renamed pending ")) << output.toStdString();
    // Three merges were asked for and two completed: the renamed file and the larger one when it
    // was forced. The one whose warning was closed must not be among them.
    EXPECT_EQ(output.count("File Merge Complete --> "), 2) << output.toStdString();
    // The renamed ports' names are what the merge made pending, and it says so.
    EXPECT_TRUE(output.contains(QRegularExpression(
        R"(Test script: "merge result true Merge completed\.  Changes now pending: [^"]*\d+ resources?)")))
        << output.toStdString();
    EXPECT_TRUE(output.contains("Test script: \"warning closed\""));
    // Logged after the progress dialog closed, so the forced merge came to its end.
    EXPECT_TRUE(output.contains("Test script: \"forced merge done\""));

    EXPECT_TRUE(output.contains("Test script: \"exported true\"")) << output.toStdString();
    // The second export reports its failure, and its pending state ended all the same, else the
    // script would have stuck there.
    EXPECT_TRUE(output.contains("Test script: \"failed export false\"")) << output.toStdString();
    EXPECT_FALSE(QFileInfo::exists(nowhere));
    QProcess openpyxl;
    // The workbook is opened by another program than the one that wrote it, which prints the
    // number of its sheets. The path goes in as an argument.
    ASSERT_TRUE(
        ranToEnd(openpyxl, "/usr/bin/python3",
                 {"-c", "import sys, openpyxl; book = openpyxl.load_workbook(sys.argv[1]); print(len(book.sheetnames))",
                  workbook},
                 60000));
    // The interpreter ends with an error when the file cannot be loaded, and its message is shown
    // then.
    EXPECT_EQ(openpyxl.exitCode(), 0) << openpyxl.readAllStandardError().toStdString();
    EXPECT_GT(openpyxl.readAllStandardOutput().trimmed().toInt(), 0);
    expectScreenshots({"switch-to-file-mode", "merge-capacity-warning"});
}

// Two keypanel editors on port 1, one switching away; then a key assigned
// through the editor's action and sent.
TEST_F(DesktopEndToEnd, KeypanelEditorsShowPortOneAndSendAnAssignedKey) {
    Bridge bridge(bridgeHome.path(), port);
    // Two editors are opened on port 1 and the second is then moved to port 2. In the first, key 0
    // is given what key 1 talks to, so the new value is a resource the intercom surely has. The
    // script waits for the pending count, sends, and waits until count and mark are gone.
    auto desktop = startDesktop(QString(kEntityScript) + kPortEditorScript + R"js(
function loaded(number, port) {
    var vm = editorVm(number)
    return vm !== null && vm.activePort !== null && vm.activePort.portIndex === port && keys(vm) !== null &&
           keys(vm).count > 0
}
function firstKey(number) {
    return keys(editorVm(number)).getVisible(0)
}
userActions.intercomConnect("mockdata-brask")
testHook.waitFor(connected, 30000)
var one = window.createKeypanel(1).editorNumber
testHook.waitFor(function() { return loaded(one, 1) }, 20000)
var vm = editorVm(one)
testHook.log("editor one pages=" + vm.activePort.setupPages.count + " keypanels=" + vm.activePort.keyPanels.count +
             " keys=" + keys(vm).count + " talk=" + firstKey(one).talkAssignments.count)
var two = window.createKeypanel(1).editorNumber
testHook.waitFor(function() { return loaded(two, 1) }, 20000)
testHook.sleep(500)
testHook.log("editor two talk=" + firstKey(two).talkAssignments.count + " first talk=" +
             firstKey(one).talkAssignments.count + " same=" + (firstKey(one) === firstKey(two)))
testHook.screenshot("keypanel-editors-port-1")
portEditorActions.portRequest(2, two)
testHook.waitFor(function() { return loaded(two, 2) }, 20000)
testHook.log("after switch one port=" + editorVm(one).activePort.portIndex + " keys=" + keys(editorVm(one)).count)
// Key 0 talks to what key 1 talks to.
var source = keys(editorVm(one)).getVisible(1).talkAssignments.getVisible(0).keyAssignmentResource
portEditorActions.modifyKeyAssignment(source.id, one, 0, 0, true)
var pending = testHook.waitFor(function() { return editorVm(one).activePort.pendingChangesCount > 0 }, 20000)
testHook.log("assigned pending=" + pending + " count=" + editorVm(one).activePort.pendingChangesCount + " changed=" +
             firstKey(one).talkAssignments.getVisible(0).assignmentChanged)
testHook.screenshot("keypanel-editor-assigned")
portEditorActions.applyPortChanges(one)
var sent = testHook.waitFor(function() { return editorVm(one).activePort.pendingChangesCount === 0 &&
                                                !firstKey(one).talkAssignments.getVisible(0).assignmentChanged }, 20000)
testHook.log("sent cleared=" + sent + " same resource=" +
             (firstKey(one).talkAssignments.getVisible(0).keyAssignmentResource.id === source.id))
testHook.screenshot("keypanel-editor-sent")
testHook.quit()
)js");
    ASSERT_EQ(desktop->finish(120000), 0) << desktop->output().toStdString();
    const QString output = desktop->output();
    const QRegularExpression first("editor one pages=(\\d+) keypanels=(\\d+) keys=(\\d+) talk=(\\d+)");
    // The numbers are kept as text and put into the later comparisons, so the test does not fix
    // how many pages or keys the simulated port has.
    const QRegularExpressionMatch one = first.match(output);
    ASSERT_TRUE(one.hasMatch()) << output.toStdString();
    EXPECT_GT(one.captured(1).toInt(), 0);
    EXPECT_GT(one.captured(2).toInt(), 0);
    EXPECT_GT(one.captured(3).toInt(), 0);
    // The second editor on the port shares its keys and doubles no rows.
    EXPECT_TRUE(output.contains(QStringLiteral("editor two talk=%1 first talk=%1 same=true").arg(one.captured(4))))
        << output.toStdString();
    // The first editor still shows port 1 with all its keys after the second has gone to another
    // port.
    EXPECT_TRUE(output.contains("after switch one port=1 keys=" + one.captured(3))) << output.toStdString();
    EXPECT_TRUE(output.contains("assigned pending=true")) << output.toStdString();
    EXPECT_TRUE(output.contains("changed=true")) << output.toStdString();
    // The key still talks to the chosen resource once its mark is gone, compared by id.
    EXPECT_TRUE(output.contains("sent cleared=true same resource=true")) << output.toStdString();
    // A QML warning names its file followed by a colon, so none may have come from the editor's
    // own files.
    EXPECT_FALSE(output.contains("KPEditor.qml:")) << output.toStdString();
    EXPECT_FALSE(output.contains("KPLiveData.qml:")) << output.toStdString();
    expectScreenshots({"keypanel-editors-port-1", "keypanel-editor-assigned", "keypanel-editor-sent"});
}

// What the gateway sends back follows in both open editors of port 1: the key
// update of a cleared assignment, the port update of a cleared setup page
// restriction and of a key switched on at the panel.
TEST_F(DesktopEndToEnd, KeyAndPortUpdatesFollowInTheOpenEditors) {
    Bridge bridge(bridgeHome.path(), port);
    // Three changes made in the first editor and looked for in both. The first two are made
    // pending and cleared again, so the values have to come back from the gateway; the script
    // notes them beforehand. For the third a key's listening is switched over, and both editors
    // have to show the new state.
    auto desktop = startDesktop(QString(kEntityScript) + kPortEditorScript + R"js(
function loaded(number) {
    var vm = editorVm(number)
    return vm !== null && vm.activePort !== null && vm.activePort.portIndex === 1 && keys(vm) !== null &&
           keys(vm).count > 1
}
function key(number, k) {
    return keys(editorVm(number)).getVisible(k)
}
function talk(number, k) {
    return key(number, k).talkAssignments.getVisible(0)
}
function portOf(number) {
    return editorVm(number).activePort
}
userActions.intercomConnect("mockdata-brask")
testHook.waitFor(connected, 30000)
var one = window.createKeypanel(1).editorNumber
testHook.waitFor(function() { return loaded(one) }, 20000)
var two = window.createKeypanel(1).editorNumber
testHook.waitFor(function() { return loaded(two) }, 20000)
var original = talk(one, 0).keyAssignmentResource.id
var other = talk(one, 1).keyAssignmentResource.id
portEditorActions.modifyKeyAssignment(other, one, 0, 0, true)
var pending = testHook.waitFor(function() { return portOf(one).pendingChangesCount > 0 }, 20000)
appActions.clearPortChanges(one)
var reverted = testHook.waitFor(function() {
    return portOf(one).pendingChangesCount === 0 && !talk(one, 0).assignmentChanged &&
           talk(one, 0).keyAssignmentResource.id === original && talk(two, 0).keyAssignmentResource.id === original
}, 20000)
testHook.log("key update pending=" + pending + " different=" + (original !== other) + " followed=" + reverted)
testHook.screenshot("keypanel-editors-key-update")
var restricted = portOf(one).setupPageRestrictEnabled === true
portEditorActions.changeSetupPageRestrict(!restricted, 1)
var restrictPending = testHook.waitFor(function() { return portOf(one).pendingChangesCount > 0 }, 20000)
appActions.clearPortChanges(one)
var restrictBack = testHook.waitFor(function() {
    return portOf(one).pendingChangesCount === 0 && portOf(two).setupPageRestrictEnabled === restricted
}, 20000)
testHook.log("port update pending=" + restrictPending + " followed=" + restrictBack)
var listening = key(one, 0).keyActivity.listenActive === true
portEditorActions.turnKeyOnOff(one, 0, false, !listening)
var switched = testHook.waitFor(function() {
    return key(one, 0).keyActivity.listenActive === !listening && key(two, 0).keyActivity.listenActive === !listening
}, 20000)
testHook.log("activity followed=" + switched)
testHook.screenshot("keypanel-editors-activity")
testHook.quit()
)js");
    ASSERT_EQ(desktop->finish(120000), 0) << desktop->output().toStdString();
    const QString output = desktop->output();
    const QString gatewayLog = readAll(bridgeHome.path() + "/ardo/logs/vizedo.log");
    // "different=true" says that the two keys talked to different resources at the start. With
    // equal ones the change would have had nothing to revert.
    EXPECT_TRUE(output.contains("key update pending=true different=true followed=true")) << output.toStdString();
    EXPECT_TRUE(output.contains("port update pending=true followed=true")) << output.toStdString();
    EXPECT_TRUE(output.contains("activity followed=true")) << output.toStdString();
    // The gateway counts from 0, so port 1 is PortIndex=0 here. The line shows that the editors
    // followed the gateway's message, and not that each undid the change by itself.
    EXPECT_TRUE(gatewayLog.contains("Sending KeyUpdate {PortIndex=0")) << gatewayLog.toStdString();
    // The same for the second way an update arrives, as the whole port and not as one key.
    EXPECT_TRUE(gatewayLog.contains("Sending PortUpdate {PortIndex=0")) << gatewayLog.toStdString();
    EXPECT_FALSE(output.contains("KPEditor.qml:")) << output.toStdString();
    EXPECT_FALSE(output.contains("KPLiveData.qml:")) << output.toStdString();
    expectScreenshots({"keypanel-editors-key-update", "keypanel-editors-activity"});
}

// A key assigned by its quick search: opened by Return on the key, the name
// typed key by key, Tab takes it and moves to the next key; SEND clears the
// marks.
TEST_F(DesktopEndToEnd, QuickSearchOnAKeyAssignsMovesOnWithTabAndSendClearsTheMarks) {
    Bridge bridge(bridgeHome.path(), port);
    // The focus is set on the talk block of key 0, and the rest goes by keys: Return opens the
    // search, the name of key 1's resource is typed, and Tab takes the match. Before Tab the
    // script waits until the match is the only row. The list is picked from the window because the
    // workspace's own editor may show the port as well. A click on key 2 ends the test.
    auto desktop = startDesktop(QString(kEntityScript) + kPortEditorScript + R"js(
function talk(number, key) {
    return keys(editorVm(number)).getVisible(key).talkAssignments.getVisible(0)
}
userActions.intercomConnect("mockdata")
testHook.waitFor(greeted, 30000)
var one = window.createKeypanel(1).editorNumber
testHook.waitFor(function() { var vm = editorVm(one); return vm && vm.activePort && vm.activePort.portIndex === 1 &&
                                  keys(vm) && keys(vm).count > 1 }, 20000)
// The editor in view (the workspace's own editor may show the port too).
var list = shownItems(window.contentItem, "keyList")[0]
var source = talk(one, 1).keyAssignmentResource
var name = source["alpha_" + ["4", "6", "8", "8U"][list.finalAlphaLength]]
dismissGreeting()
// Return on key 0 opens its quick search; the name of key 1 is typed and
// Tab takes it.
shownItems(list, "talkBlock0_0")[0].forceActiveFocus()
testHook.key(list, Qt.Key_Return, 0)
var opened = testHook.waitFor(function() { return list.quickSearch !== null && list.quickSearch.opened }, 20000)
var popup = list.quickSearch
testHook.type(list, name)
var typed = popup.searchBarText
testHook.waitFor(function() { return popup.onlyRowMatches() }, 20000)
testHook.key(list, Qt.Key_Tab, 0)
var pending = testHook.waitFor(function() { return editorVm(one).activePort.pendingChangesCount > 0 }, 20000)
var focused = testHook.waitFor(function() { var f = list.Window.activeFocusItem; return f && f.navColumn === 1 }, 20000)
testHook.log("quick search typed=" + (typed === name.toUpperCase()) + " editor focused=" + (vs.activeFocusWidgetId === list.currentWidgetId))
testHook.log("quick search opened=" + opened + " pending=" + pending + " changed=" + talk(one, 0).assignmentChanged +
             " same=" + (talk(one, 0).keyAssignmentResource.id === source.id) + " moved on=" + focused)
testHook.screenshot("keypanel-quick-search-assigned")
portEditorActions.applyPortChanges(one)
var sent = testHook.waitFor(function() { return editorVm(one).activePort.pendingChangesCount === 0 &&
                                                !talk(one, 0).assignmentChanged }, 20000)
testHook.log("quick search sent cleared=" + sent)
testHook.screenshot("keypanel-quick-search-sent")
// A click on a key selects it and starts no drag.
var clickedBlock = shownItems(list, "talkBlock2_0")[0]
var clicked = testHook.click(clickedBlock)
testHook.log("key clicked=" + clicked + " selected=" +
             testHook.waitFor(function() { return clickedBlock.selected }, 10000))
testHook.quit()
)js");
    ASSERT_EQ(desktop->finish(120000), 0) << desktop->output().toStdString();
    const QString output = desktop->output();
    // The search shows what was typed in capitals, so the name is compared in that form. The
    // editor counts as the focused one while its popup has the keyboard.
    EXPECT_TRUE(output.contains("quick search typed=true editor focused=true")) << output.toStdString();
    // All on one line: the popup opened, key 0 has a marked change to the wanted resource, and the
    // focus has gone on to key 1.
    EXPECT_TRUE(output.contains("quick search opened=true pending=true changed=true same=true moved on=true"))
        << output.toStdString();
    EXPECT_TRUE(output.contains("quick search sent cleared=true")) << output.toStdString();
    // The click was delivered and left the key selected, so it was not taken for the beginning of
    // a drag.
    EXPECT_TRUE(output.contains("key clicked=true selected=true")) << output.toStdString();
    EXPECT_FALSE(output.contains("KPLiveData.qml:")) << output.toStdString();
    EXPECT_FALSE(output.contains("QuickSearch.qml:")) << output.toStdString();
    expectScreenshots({"keypanel-quick-search-assigned", "keypanel-quick-search-sent"});
}

// Whole keys copied and pasted through the clipboard, a pasted key list
// holding a stranger's id refused, and a whole key moved by a drop.
TEST_F(DesktopEndToEnd, KeysCopiedPastedAndMovedBecomePendingKeyChanges) {
    Bridge bridge(bridgeHome.path(), port);
    // Keys 0 and 1 are selected and copied through the clipboard to keys 4 and 5. Then the same
    // paste is tried at key 8 with an unknown id put in front. At last key 2 is moved onto key 10,
    // with the ids of its listen resource and of each talk level as the drag would carry them. All
    // is applied before quitting.
    auto desktop = startDesktop(QString(kEntityScript) + kPortEditorScript + R"js(
var clipboard = Qt.createQmlObject("import ClipboardAdapter 1.0\nQClipboard {}", window)
function key(number, k) {
    var vm = editorVm(number)
    return vm && vm.activeSetupPage ? vm.activeSetupPage.keyPanelKeys.getVisible(k) : null
}
function talk(number, k) {
    return key(number, k).talkAssignments.getVisible(0)
}
userActions.intercomConnect("mockdata-brask")
testHook.waitFor(connected, 30000)
var one = window.createKeypanel(1).editorNumber
testHook.waitFor(function() { return key(one, 5) !== null }, 20000)
keyBlockSelectionActions.clearSelectedKeyBlocks(one)
keyBlockSelectionActions.addMultiSelectedKeyBlock(one, 0)
keyBlockSelectionActions.addMultiSelectedKeyBlock(one, 1)
keyBlockSelectionActions.addMultiSelectedKeyBlock(one, 1)
testHook.sleep(100)
testHook.log("selected keys=" + state.keyPanelKeyCopySelections.count)
clipboard.clear()
clipboard.setKeyAssignmentResources(state.portEditorKeyAssignmentSelectionModels, state.keyPanelKeyCopySelections, one)
var copied = clipboard.getKeyPanelKeys()
var resources = clipboard.getKeyAssignmentResources()
testHook.log("copied keys=" + copied.split(",").length)
resourceSelectionActions.pasteCopiedResource(4, copied, resources, one)
keyBlockSelectionActions.clearSelectedKeyBlocks(one)
var pasted = testHook.waitFor(function() { return talk(one, 4).assignmentChanged && talk(one, 5).assignmentChanged }, 20000)
testHook.log("pasted=" + pasted + " key4 like key0=" +
             (talk(one, 4).keyAssignmentResource.id === talk(one, 0).keyAssignmentResource.id) + " pending=" +
             editorVm(one).activePort.pendingChangesCount)
testHook.screenshot("keypanel-editor-pasted")
var before = editorVm(one).activePort.pendingChangesCount
resourceSelectionActions.pasteCopiedResource(8, "{00000000-0000-0000-0000-000000000001}," + copied, resources, one)
testHook.sleep(500)
testHook.log("stranger refused=" + (editorVm(one).transferRefusedText !== "") + " pending unchanged=" +
             (editorVm(one).activePort.pendingChangesCount === before) + " key8 unchanged=" + !talk(one, 8).assignmentChanged)
// Key 2 moved onto key 10: written there, emptied here.
var moved = key(one, 2).id.toString()
var movedResources = []
movedResources.push(key(one, 2).listenAssignments.getVisible(0).keyAssignmentResource.id.toString())
for (var level = 0; level < key(one, 2).talkAssignments.count; ++level)
    movedResources.push(key(one, 2).talkAssignments.getVisible(level).keyAssignmentResource.id.toString())
resourceSelectionActions.dragCopiedResource(0, 0, 10, 2, moved, movedResources.join(","), one, one, true, true, false)
var dropped = testHook.waitFor(function() { return talk(one, 10).assignmentChanged && talk(one, 2).assignmentChanged }, 20000)
testHook.log("moved=" + dropped)
testHook.screenshot("keypanel-editor-moved")
// Nothing left pending, so the program quits without asking.
portEditorActions.applyPortChanges(one)
testHook.log("applied=" + testHook.waitFor(function() { return editorVm(one).activePort.pendingChangesCount === 0 }, 20000))
testHook.quit()
)js");
    ASSERT_EQ(desktop->finish(120000), 0) << desktop->output().toStdString();
    const QString output = desktop->output();
    // Key 1 was added twice and counts once.
    EXPECT_TRUE(output.contains("selected keys=2")) << output.toStdString();
    EXPECT_TRUE(output.contains("copied keys=2")) << output.toStdString();
    // The keys go in at the target in their order: key 4 has what key 0 has.
    EXPECT_TRUE(output.contains("pasted=true key4 like key0=true")) << output.toStdString();
    // One unknown id refuses the paste as a whole. The known keys behind it are not written
    // either, the count stays, and the editor says that it refused.
    EXPECT_TRUE(output.contains("stranger refused=true pending unchanged=true key8 unchanged=true"))
        << output.toStdString();
    // A move marks both ends, the key that was written and the one that was emptied.
    EXPECT_TRUE(output.contains("moved=true")) << output.toStdString();
    EXPECT_TRUE(output.contains("applied=true")) << output.toStdString();
    expectScreenshots({"keypanel-editor-pasted", "keypanel-editor-moved"});
}

// Flow 1's drags with the mouse: a finder row dropped on a key of one
// editor, that key dragged onto a key of a second editor; SEND clears both.
TEST_F(DesktopEndToEnd, FinderRowAndKeyDraggedWithTheMouseBecomePendingAndSendClearsThem) {
    if (!windowManagerRuns()) GTEST_SKIP() << "needs a window manager on the display";
    Bridge bridge(bridgeHome.path(), port);
    // Two new editors are put side by side, and the script then works with the two key lists in
    // view, sorted from left to right, whichever editors they belong to. A finder row is dropped
    // on key 1 of the left one, and that key is dragged onto key 0 of the right one. Each drop is
    // waited for by the mark and by the resource's id. Both ports are applied at the end.
    auto desktop = startDesktop(QString(kEntityScript) + kPortEditorScript + R"js(
function talk(number, k) {
    var shown = keys(editorVm(number))
    return shown && shown.count > k ? shown.getVisible(k).talkAssignments.getVisible(0) : null
}
function where(item) {
    var at = item.mapToItem(null, 0, 0)
    return Math.round(at.x) + "," + Math.round(at.y) + " " + Math.round(item.width) + "x" + Math.round(item.height) +
           " visible=" + item.visible
}
userActions.intercomConnect("mockdata")
testHook.waitFor(greeted, 30000)
dismissGreeting()
// The catalogue, applied in steps, asks every open editor for the first port
// once it is whole: this flow's editors are made after that, when the
// layout's own editor shows its port.
testHook.waitFor(function() {
    for (var i = 0; i < state.portEditorViewModels.count; ++i) {
        var port = state.portEditorViewModels.getVisible(i).activePort
        if (!port || port.portIndex <= 0)
            return false
    }
    return state.portEditorViewModels.count > 0
}, 20000)
var one = window.createKeypanel(1)
var two = window.createKeypanel(2)
// Each editor's keypanel answered too: an editor whose panel has a display
// turns to its device view by itself once it does, after its pages.
function loaded(editor) {
    var vm = editorVm(editor.editorNumber)
    return talk(editor.editorNumber, 3) !== null && vm && vm.activeKeyPanelIndex >= 0
}
testHook.waitFor(function() { return loaded(one) && loaded(two) }, 20000)
// The second editor beside the first, both in view, both showing their keys.
testHook.find("MainLayout-1").addDockWidget(two, 1, one, 0.5)
portEditorActions.openKeypanelEditorView(two.editorNumber)
testHook.waitFor(function() { return editorVm(two.editorNumber).displayMode === 0 }, 10000)
window.openDockWidget(window.intercomManagerDock)
var finder = testHook.find("intercomManagerResourceList")
testHook.waitFor(function() { return finder.resourceListCount > 0 }, 10000)
// Both key lists in view before the mouse is used. On a loaded machine the second editor's
// pages may still be arriving, and it may not show its key list yet: it is asked again.
testHook.waitFor(function() {
    if (editorVm(two.editorNumber).displayMode !== 0)
        portEditorActions.openKeypanelEditorView(two.editorNumber)
    return shownItems(window.contentItem, "keyList").length === 2
}, 20000)
testHook.sleep(300)
var lists = shownItems(window.contentItem, "keyList")
lists.sort(function(a, b) { return a.mapToItem(null, 0, 0).x - b.mapToItem(null, 0, 0).x })
testHook.log("editors shown=" + lists.length + " ids=" + lists.map(function(l) { return l.currentWidgetId }).join(","))
var n1 = lists[0].currentWidgetId
var n2 = lists[lists.length - 1].currentWidgetId
var picked = shownItems(finder, "resourceRow")[5]
var resource = picked.resource
var blockOne = shownItems(lists[0], "talkBlock1_0")[0]
var blockTwo = shownItems(lists[lists.length - 1], "talkBlock0_0")[0]
testHook.log("layout one=" + where(blockOne) + " two=" + where(blockTwo) + " row=" + where(picked))
testHook.screenshot("flow1-drag-layout")
var dropped = testHook.drag(picked, blockOne)
var fromFinder = testHook.waitFor(function() { return talk(n1, 1).assignmentChanged &&
                                                  talk(n1, 1).keyAssignmentResource.id === resource.id }, 20000)
testHook.log("finder row dropped=" + dropped + " assigned=" + fromFinder)
testHook.screenshot("flow1-finder-row-dropped")
// That key dragged onto the second editor's key 0: written there, emptied here.
testHook.sleep(300)
var moved = testHook.drag(shownItems(lists[0], "talkBlock1_0")[0], blockTwo)
var between = testHook.waitFor(function() { return talk(n2, 0).assignmentChanged &&
                                                 talk(n2, 0).keyAssignmentResource.id === resource.id }, 20000)
// Between two editors a drop copies: the source keeps its resource.
testHook.log("key dragged=" + moved + " assigned in two=" + between + " source kept=" +
             (talk(n1, 1).keyAssignmentResource.id === resource.id))
testHook.screenshot("flow1-key-between-editors")
portEditorActions.applyPortChanges(n1)
portEditorActions.applyPortChanges(n2)
var sent = testHook.waitFor(function() { return editorVm(n1).activePort.pendingChangesCount === 0 &&
                                              editorVm(n2).activePort.pendingChangesCount === 0 &&
                                              !talk(n1, 1).assignmentChanged && !talk(n2, 0).assignmentChanged }, 20000)
testHook.log("flow 1 drags sent cleared=" + sent)
testHook.quit()
)js");
    ASSERT_EQ(desktop->finish(120000), 0) << desktop->output().toStdString();
    const QString output = desktop->output();
    // Exactly two key lists in view, which the sorting and the choice of the first and the last
    // rely on.
    EXPECT_TRUE(output.contains("editors shown=2")) << output.toStdString();
    // "dropped" speaks of the mouse drag, "assigned" of the key that now holds the row's resource.
    EXPECT_TRUE(output.contains("finder row dropped=true assigned=true")) << output.toStdString();
    // Within one editor a move empties the source; here the first editor's key keeps what it had.
    EXPECT_TRUE(output.contains("key dragged=true assigned in two=true source kept=true")) << output.toStdString();
    EXPECT_TRUE(output.contains("flow 1 drags sent cleared=true")) << output.toStdString();
    EXPECT_FALSE(output.contains("KPLiveData.qml:")) << output.toStdString();
    // The finder's list took part in the drag, so its file is watched for warnings too.
    EXPECT_FALSE(output.contains("ResourceListView.qml:")) << output.toStdString();
    expectScreenshots({"flow1-drag-layout", "flow1-finder-row-dropped", "flow1-key-between-editors"});
}

// "x,y" as a script logs a place on the screen.
QPoint screenPlace(const QString& text) {
    // "640,212" gives the point (640, 212). A text without numbers gives (0, 0), as toInt()
    // returns 0 for what it cannot read.
    return QPoint(text.section(',', 0, 0).toInt(), text.section(',', 1).toInt());
}

// The share of the picture's opaque pixels that the screen shows with the
// picture's top left at `at`, the best of up to two pixels either way.
double pictureShownAt(const QImage& screen, const QImage& picture, const QPoint& at) {
    // Tries 25 places, two pixels each way in both directions, and keeps the best share. This
    // allows for rounding between the pointer and the picture.
    double best = 0;
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            int opaque = 0;
            int same = 0;
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x) {
                    const QColor wanted = picture.pixelColor(x, y);
                    // Pixels that are not nearly opaque are left out of the count, since the
                    // background shows through them.
                    if (wanted.alpha() < 250) continue;
                    ++opaque;
                    const QPoint there = at + QPoint(x + dx, y + dy);
                    // Counted as opaque but not as the same: a picture hanging over the edge of
                    // the screen gets a smaller share.
                    if (!screen.rect().contains(there)) continue;
                    const QColor seen = screen.pixelColor(there);
                    // Up to 24 steps of difference in each colour still count as the same, so
                    // slight changes in drawing do not matter.
                    if (std::abs(seen.red() - wanted.red()) <= 24 && std::abs(seen.green() - wanted.green()) <= 24 &&
                        std::abs(seen.blue() - wanted.blue()) <= 24)
                        ++same;
                }
            // A picture without opaque pixels would lead to a division by zero; its share stays 0.
            if (opaque > 0) best = std::max(best, double(same) / opaque);
        }
    return best;
}

// Drags by the X pointer from one place to another and holds the button down
// until the program has taken its shot of the held drag, then lets go.
bool dragHeldByThePointer(const Program& desktop, const QPoint& from, const QPoint& to, const QString& heldLine) {
    runTool("xdotool", {"mousemove", QString::number(from.x()), QString::number(from.y())});
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    runTool("xdotool", {"mousedown", "1"});
    constexpr int steps = 12;
    // Moves in twelve parts, so the program sees a movement and not a jump, and can start a drag.
    // With 120 pixels to go, the first step lands 10 pixels on and the twelfth exactly at the
    // target.
    for (int step = 1; step <= steps; ++step) {
        const QPoint at = from + (to - from) * step / steps;
        runTool("xdotool", {"mousemove", QString::number(at.x()), QString::number(at.y())});
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
    }
    const bool held = desktop.waitForText(heldLine, 1, 30000);
    // Let go whether or not the line came, so that a failed run does not leave the button held
    // down on the display.
    runTool("xdotool", {"mouseup", "1"});
    return held;
}

// A key block dragged by the X pointer, and then two whole keys: while the
// drag is held, the screen shows the dragged block's picture under the
// pointer, or the multiple-drag picture with the count of keys, and the
// block the drag would land on is framed; the drops become pending changes.
TEST_F(DesktopEndToEnd, AKeyDraggedByThePointerShowsItsPictureUnderThePointerAndWhereItWouldLand) {
    if (!windowManagerRuns()) GTEST_SKIP() << "needs a window manager on the display";
    Bridge bridge(bridgeHome.path(), port);
    // The script saves the picture of the block, grabs the screen, and logs where to drag from and
    // to. whenHeld() watches the frame on the target with a timer, because the script itself is
    // waiting for the drop meanwhile. It takes its shots after the frame was seen four times, and
    // then logs that the drag is held. The same is done with two selected keys, whose picture is
    // saved only while the drag is on, as it shows their count.
    auto desktop = startDesktop(QString(kEntityScript) + kPortEditorScript +
                                QStringLiteral(R"js(
var out = "%1"
// In the screen's own pixels, as the X pointer moves (scaled screens too).
var ratio = Qt.application.screens[0].devicePixelRatio
function spot(item, x, y) {
    var at = item.mapToGlobal(x, y)
    return Math.round(at.x * ratio) + "," + Math.round(at.y * ratio)
}
userActions.intercomConnect("mockdata")
testHook.waitFor(greeted, 30000)
dismissGreeting()
var n = window.createKeypanel(1).editorNumber
testHook.waitFor(function() { var k = keys(editorVm(n)); return k !== null && k.count > 9 }, 20000)
testHook.waitFor(function() { return shownItems(window.contentItem, "talkBlock9_0").length === 1 }, 20000)
testHook.sleep(500)
// The editor in view (a restored layout may hold one too), showing port 1.
var list = shownItems(window.contentItem, "keyList")[0]
n = list.currentWidgetId
function block(k) { return shownItems(list, "talkBlock" + k + "_0")[0] }
function changed(k) { return keys(editorVm(n)).getVisible(k).talkAssignments.getVisible(0).assignmentChanged }
function childNamed(item, name) {
    for (var i = 0; i < item.children.length; ++i)
        if (item.children[i].objectName === name)
            return item.children[i]
    return null
}
// Once the drag is over the target, its frame shows: then, after a few
// turns, `prepare` runs and calls back to have the shots taken.
function whenHeld(target, name, prepare) {
    var mark = childNamed(target, "dropMark_" + target.objectName)
    var watcher = Qt.createQmlObject("import QtQuick\nTimer { interval: 100; repeat: true }", window)
    var seen = 0
    watcher.triggered.connect(function() {
        if (!mark.visible || ++seen < 4)
            return
        watcher.stop()
        prepare(function() {
            testHook.screenGrab("drag-" + name + "-held")
            testHook.screenshot("drag-" + name + "-held")
            testHook.log("drag held " + name + " framed=" + mark.visible)
        })
    })
    watcher.start()
}
function saved(item, file, then) {
    item.grabToImage(function(result) { result.saveToFile(out + "/" + file); then() })
}
// One assigned block dragged onto a key that looks otherwise.
var source = block(1)
var target = block(7)
for (var k = 2; k < 10; ++k)
    if (!block(k).assigned) { target = block(k); break }
var pictured = false
saved(source, "drag-one-picture.png", function() { pictured = true })
testHook.waitFor(function() { return pictured }, 10000)
testHook.screenGrab("drag-one-before")
whenHeld(target, "one", function(shoot) { shoot() })
testHook.log("drag one from=" + spot(source, source.width / 2, source.height / 2) +
             " to=" + spot(target, target.width / 2, target.height / 2) + " size=" + source.width + "x" + source.height)
var one = target.keyIndex
testHook.log("dropped one=" + testHook.waitFor(function() { return changed(one) }, 60000))
// Two whole keys dragged by one of their blocks.
keyBlockSelectionActions.clearSelectedKeyBlocks(n)
keyBlockSelectionActions.addMultiSelectedKeyBlock(n, 2)
keyBlockSelectionActions.addMultiSelectedKeyBlock(n, 3)
testHook.sleep(300)
var keysTarget = block(8)
testHook.screenGrab("drag-keys-before")
var several = testHook.find("multipleDragPicture")
whenHeld(keysTarget, "keys", function(shoot) {
    saved(several, "drag-keys-picture.png", function() { shoot() })
})
testHook.log("drag keys from=" + spot(block(2), block(2).width / 2, block(2).height / 2) +
             " to=" + spot(keysTarget, keysTarget.width / 2, keysTarget.height / 2) + " count=" + state.keyPanelKeyCopySelections.count)
testHook.log("dropped keys=" + testHook.waitFor(function() { return changed(8) && changed(9) }, 60000) +
             " shown count=" + childNamed(several, "multipleDragCount").text)
portEditorActions.applyPortChanges(n)
testHook.log("applied=" + testHook.waitFor(function() { return editorVm(n).activePort.pendingChangesCount === 0 }, 20000))
testHook.quit()
)js")
                                    .arg(ARDO_SCREENSHOT_DIR));
    // Drags as the script says once it is ready; held, the screen shows the
    // drag's picture hanging from the pointer by its middle, where before
    // the drag something else was.
    const auto dragAndLook = [&desktop](const QString& name) {
        // An ASSERT in this lambda ends the look at one drag alone; the checks after the two calls
        // still run.
        const QString shots = ARDO_SCREENSHOT_DIR;
        const QString ready = "drag " + name;
        ASSERT_TRUE(desktop->waitForText("Test script: \"" + ready + " ", 1, 90000)) << desktop->output().toStdString();
        // The places are in the screen's own pixels, which is what the X pointer is moved by.
        const QPoint to = screenPlace(reported(desktop->output(), ready, "to"));
        // The awaited line is logged after the screen was grabbed, so the files read below have
        // been written when the drag is let go.
        ASSERT_TRUE(dragHeldByThePointer(*desktop, screenPlace(reported(desktop->output(), ready, "from")), to,
                                         "Test script: \"drag held " + name + " framed=true\""))
            << desktop->output().toStdString();
        const QImage picture(shots + "/drag-" + name + "-picture.png");
        ASSERT_FALSE(picture.isNull());
        // The pointer holds the picture by its middle: a picture of 80 by 40 held at (500, 300)
        // has its top left at (460, 280).
        const QPoint topLeft = to - QPoint(picture.width() / 2, picture.height() / 2);
        // More than nine tenths of the picture are found on the screen at that place.
        EXPECT_GT(pictureShownAt(QImage(shots + "/drag-" + name + "-held-screen.png"), picture, topLeft), 0.9);
        // Compared at the same place with the screen from before the drag. If the target had
        // looked like the picture anyway, the check above would prove nothing.
        EXPECT_LT(pictureShownAt(QImage(shots + "/drag-" + name + "-before-screen.png"), picture, topLeft), 0.8)
            << "the target looked like the picture before the drag";
    };
    dragAndLook("one");
    // Runs second because the script offers this drag after the first one was dropped.
    dragAndLook("keys");

    ASSERT_EQ(desktop->finish(120000), 0) << desktop->output().toStdString();
    const QString output = desktop->output();
    EXPECT_TRUE(output.contains("dropped one=true")) << output.toStdString();
    // Both keys arrived at keys 8 and 9, and the picture carried the number 2.
    EXPECT_TRUE(output.contains("dropped keys=true shown count=2")) << output.toStdString();
    EXPECT_TRUE(output.contains("applied=true")) << output.toStdString();
    EXPECT_FALSE(output.contains("KPLiveData.qml:")) << output.toStdString();
    expectScreenshots({"drag-one-held", "drag-keys-held"});
}

// Draws a rubber band by the X pointer from one place to another, with the
// keys held down meanwhile (xdotool's names: "ctrl").
void bandByThePointer(const QPoint& from, const QPoint& to, const QStringList& held) {
    // The keys go down before the button and come up after it, so that they are held for the whole
    // of the band.
    for (const QString& key : held) runTool("xdotool", {"keydown", key});
    runTool("xdotool", {"mousemove", QString::number(from.x()), QString::number(from.y())});
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    runTool("xdotool", {"mousedown", "1"});
    constexpr int steps = 8;
    // Eight steps with a short rest after each, so the band grows under the pointer and the last
    // step ends exactly at `to`.
    for (int step = 1; step <= steps; ++step) {
        const QPoint at = from + (to - from) * step / steps;
        runTool("xdotool", {"mousemove", QString::number(at.x()), QString::number(at.y())});
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
    }
    runTool("xdotool", {"mouseup", "1"});
    for (const QString& key : held) runTool("xdotool", {"keyup", key});
}

// The device view's rubber band drawn by the X pointer from the free corner
// of key 1 to the talk block of key 3 selects keys 1 to 3, and nothing that
// was selected before; a second band over key 5 with Ctrl held adds it.
TEST_F(DesktopEndToEnd, TheDeviceViewsRubberBandDrawnByThePointerSelectsTheKeysItReaches) {
    if (!windowManagerRuns()) GTEST_SKIP() << "needs a window manager on the display";
    Bridge bridge(bridgeHome.path(), port);
    // band() logs its two corners and waits until the selection is the wanted one; the test draws
    // when it reads that line. selected() lists the chosen keys by index. Key 9 is selected before
    // the first band, so that the band has something to let go. The corner is taken three pixels
    // inside the cell, where no block lies that a drag could pick up.
    auto desktop = startDesktop(QString(kEntityScript) + kPortEditorScript + R"js(
// In the screen's own pixels, as the X pointer moves (scaled screens too).
var ratio = Qt.application.screens[0].devicePixelRatio
function spot(item, x, y) {
    var at = item.mapToGlobal(x, y)
    return Math.round(at.x * ratio) + "," + Math.round(at.y * ratio)
}
userActions.intercomConnect("mockdata")
testHook.waitFor(greeted, 30000)
dismissGreeting()
// The editor of the first start, showing port 1.
testHook.waitFor(function() { return shownItems(window.contentItem, "keyList").length > 0 }, 20000)
var n = shownItems(window.contentItem, "keyList")[0].currentWidgetId
testHook.waitFor(function() { var k = keys(editorVm(n)); return k !== null && k.count > 9 }, 20000)
portEditorActions.openDeviceView(n)
var view = null
testHook.waitFor(function() {
    var views = shownItems(window.contentItem, "deviceView")
    view = views.length > 0 ? views[0] : null
    return view !== null && shownItems(view, "key7").length === 1
}, 20000)
testHook.sleep(500)
function cell(k) { return shownItems(view, "key" + k)[0] }
function talk(k) { return shownItems(cell(k), "talkBlock")[0] }
function selected() {
    var found = []
    for (var k = 0; k < 12; ++k) {
        var c = cell(k)
        if (c && c.keyPanelKey && c.keyPanelKey.isSelected)
            found.push(k)
    }
    return found.join(",")
}
function band(name, from, to, wanted) {
    testHook.log("band " + name + " from=" + spot(cell(from), 3, 3) +
                 " to=" + spot(talk(to), talk(to).width / 2, talk(to).height / 2 + 2))
    testHook.waitFor(function() { return selected() === wanted }, 30000)
    testHook.sleep(300)
    testHook.log("banded " + name + " selected=" + selected())
}
keyBlockSelectionActions.addMultiSelectedKeyBlock(n, 9)
band("plain", 1, 3, "1,2,3")
band("adding", 5, 5, "1,2,3,5")
testHook.screenshot("device-view-rubber-band")
testHook.quit()
)js");
    // The second run holds Ctrl; apart from that the two are drawn in the same way. The order has
    // to be that of the script's two calls.
    for (const auto& [name, held] : {std::pair{"plain", QStringList{}}, std::pair{"adding", QStringList{"ctrl"}}}) {
        const QString ready = QStringLiteral("band %1").arg(name);
        ASSERT_TRUE(desktop->waitForText("Test script: \"" + ready + " from=", 1, 90000))
            << desktop->output().toStdString();
        // Both corners come from the script's line, so the test need not know how the device view
        // is laid out.
        bandByThePointer(screenPlace(reported(desktop->output(), ready, "from")),
                         screenPlace(reported(desktop->output(), ready, "to")), held);
        // Logged once the script has finished waiting, also when the selection did not become the
        // wanted one; the values are therefore checked at the end.
        ASSERT_TRUE(desktop->waitForText(QStringLiteral("Test script: \"banded %1 selected=").arg(name), 1, 60000))
            << desktop->output().toStdString();
    }
    ASSERT_EQ(desktop->finish(60000), 0) << desktop->output().toStdString();
    const QString output = desktop->output();
    // Keys 1 to 3, and key 9 is gone from the selection: a band without Ctrl starts anew.
    EXPECT_EQ(reported(output, "banded plain", "selected"), "1,2,3") << output.toStdString();
    // With Ctrl held, key 5 joins the three chosen before. The band lay inside a single key, which
    // is enough to select it.
    EXPECT_EQ(reported(output, "banded adding", "selected"), "1,2,3,5") << output.toStdString();
    EXPECT_FALSE(output.contains("DeviceView.qml:")) << output.toStdString();
    expectScreenshots({"device-view-rubber-band"});
}

} // namespace
} // namespace tavro_desktopclient::testing
