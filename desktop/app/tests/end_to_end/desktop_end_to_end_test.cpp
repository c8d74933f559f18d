// The built desktop program against a real ardo-bridge, each with a profile
// of its own, on the X display that xvfb-run gives the test: first attempts
// failing until the gateway listens, the certificate pinned, kept and
// refused when renewed, and the ways out.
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

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <memory>
#include <optional>

namespace tavro_desktopclient::testing {
namespace {

using ArdoTesting::FreePort;

bool waitFor(const std::function<bool()>& condition, int timeoutMs) {
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < timeoutMs) {
        if (condition()) return true;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return condition();
}

QString readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// One program with its own profile folder as HOME; output kept in files.
class Program {
public:
    Program(const QString& home, const QString& path, const QStringList& arguments,
            const QProcessEnvironment& extra = {})
        : home_(home) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOME", home);
        environment.remove("USERPROFILE");
        environment.insert("QT_QPA_PLATFORM", "xcb");
        for (const QString& key : extra.keys()) environment.insert(key, extra.value(key));
        process_.setProcessEnvironment(environment);
        process_.setStandardOutputFile(home + "/stdout.txt", QIODevice::Append);
        process_.setStandardErrorFile(home + "/stderr.txt", QIODevice::Append);
        process_.start(path, arguments);
    }
    ~Program() {
        if (process_.state() == QProcess::NotRunning) return;
        ::kill(static_cast<pid_t>(process_.processId()), SIGCONT);
        process_.terminate();
        if (!process_.waitForFinished(10000)) process_.kill();
        process_.waitForFinished(5000);
    }
    QString output() const { return readAll(home_ + "/stdout.txt") + readAll(home_ + "/stderr.txt"); }
    QString standardOutput() const { return readAll(home_ + "/stdout.txt"); }
    int count(const QString& text) const { return static_cast<int>(output().count(text)); }
    bool waitForText(const QString& text, int times = 1, int timeoutMs = 30000) const {
        return waitFor([&] { return count(text) >= times; }, timeoutMs);
    }
    void signal(int number) { ::kill(static_cast<pid_t>(process_.processId()), number); }
    // Waits for the end and gives the exit code, or -1.
    int finish(int timeoutMs = 20000) {
        if (!waitFor([&] { return process_.state() == QProcess::NotRunning; }, timeoutMs)) return -1;
        return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
    }

private:
    QString home_;
    QProcess process_;
};

class Bridge : public Program {
public:
    Bridge(const QString& home, int port, const QProcessEnvironment& extra = {})
        : Program(home, ARDO_BRIDGE_PATH, {QStringLiteral("--port=%1").arg(port)}, extra) {}
    // Every fingerprint this profile's gateway has logged for its certificate.
    QStringList fingerprints(const QString& home) const {
        static const QRegularExpression certificate(R"(TLS certificate in .*\(SHA-256 ([0-9A-F:]+)\))");
        QStringList found;
        for (const auto& match : certificate.globalMatch(readAll(home + "/ardo/logs/vizedo.log")))
            found.append(match.captured(1));
        return found;
    }
};

class DesktopEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("DISPLAY")) GTEST_SKIP() << "needs an X display (run under xvfb-run -a)";
        port = FreePort();
        ASSERT_TRUE(QDir().mkpath(desktopHome.path() + "/ardo"));
        QFile settings(desktopHome.path() + "/ardo/applicationSettings.conf");
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write(
            QJsonDocument(QJsonObject{{"vizedoConnectionString", QStringLiteral("127.0.0.1:%1").arg(port)}}).toJson());
    }
    // `wrapper` runs the program through another, e.g. into a network namespace.
    std::unique_ptr<Program> startDesktop(const QString& script = {}, const QStringList& wrapper = {}) {
        QProcessEnvironment extra;
        extra.insert("ARDO_DESKTOP_TEST_RESTART_SCALE", "0.05");
        if (!script.isEmpty()) {
            const QString path = desktopHome.path() + "/script.js";
            QFile file(path);
            file.open(QIODevice::WriteOnly);
            file.write(script.toUtf8());
            extra.insert("ARDO_DESKTOP_TEST_SCRIPT", path);
            extra.insert("ARDO_DESKTOP_TEST_OUTPUT", ARDO_SCREENSHOT_DIR);
        }
        if (!wrapper.isEmpty())
            return std::make_unique<Program>(desktopHome.path(), wrapper.first(),
                                             wrapper.mid(1) + QStringList{ARDO_DESKTOP_PATH}, extra);
        return std::make_unique<Program>(desktopHome.path(), ARDO_DESKTOP_PATH, QStringList{}, extra);
    }
    QString pinnedFingerprint() const {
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

TEST_F(DesktopEndToEnd, PinsTheFirstCertificateKeepsItAndRefusesARenewedOne) {
    auto desktop = startDesktop();
    ASSERT_TRUE(desktop->waitForText("Connection Attempt failed.")) << desktop->output().toStdString();
    QString logged;
    {
        Bridge bridge(bridgeHome.path(), port);
        ASSERT_TRUE(desktop->waitForText("Connection opened.")) << desktop->output().toStdString();
        logged = bridge.fingerprints(bridgeHome.path()).value(0);
        ASSERT_FALSE(logged.isEmpty());
    }
    {
        Bridge restarted(bridgeHome.path(), port);
        EXPECT_TRUE(desktop->waitForText("Connection opened.", 2)) << desktop->output().toStdString();
    }
    ASSERT_TRUE(QFile::remove(bridgeHome.path() + "/ardo/vizedo-tls.pem"));
    {
        Bridge renewed(bridgeHome.path(), port);
        ASSERT_TRUE(desktop->waitForText("Refused the gateway")) << desktop->output().toStdString();
        const int opened = desktop->count("Connection opened.");
        // Several restart periods: the refusal stands.
        waitFor([] { return false; }, 2000);
        const QString output = desktop->output();
        EXPECT_EQ(output.mid(output.indexOf("Refused the gateway")).count("Connection opened."), 0);
        EXPECT_EQ(desktop->count("Connection opened."), opened);
    }
    desktop->signal(SIGTERM);
    EXPECT_EQ(desktop->finish(), 0);
    EXPECT_EQ(pinnedFingerprint(), logged);
}

TEST_F(DesktopEndToEnd, QuitDuringAnAttemptEndsInOrder) {
    Bridge bridge(bridgeHome.path(), port);
    ASSERT_TRUE(waitFor([&] { return !bridge.fingerprints(bridgeHome.path()).isEmpty(); }, 20000));
    // The gateway holds the connection without answering.
    bridge.signal(SIGSTOP);
    auto desktop = startDesktop();
    ASSERT_TRUE(desktop->waitForText("Connecting to"));
    waitFor([] { return false; }, 500);
    for (const int signal : {SIGINT}) desktop->signal(signal);
    EXPECT_EQ(desktop->finish(), 0) << desktop->output().toStdString();
    EXPECT_TRUE(desktop->output().contains("[LAUNCHER]  Client stopped...")) << desktop->output().toStdString();
    EXPECT_TRUE(desktop->standardOutput().contains("[LAUNCHER] Logger stopped..."));
    bridge.signal(SIGCONT);
}

TEST_F(DesktopEndToEnd, QuitWhileConnectedClosesTheSocketForShutdownAndKeepsScreenshots) {
    Bridge bridge(bridgeHome.path(), port);
    const QString go = desktopHome.path() + "/connected";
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
    QFile(go).open(QIODevice::WriteOnly);
    EXPECT_EQ(desktop->finish(40000), 0) << desktop->output().toStdString();
    EXPECT_TRUE(desktop->output().contains("Screenshot \"floating-window\" windows: 2"))
        << desktop->output().toStdString();
    EXPECT_TRUE(waitFor([&] { return bridge.output().contains("Shutdown socket close"); }, 10000))
        << bridge.output().toStdString();
    EXPECT_TRUE(bridge.output().contains("1000"));
    for (const char* shot : {"first-start", "floating-window", "workspaces-menu"})
        EXPECT_TRUE(QFileInfo::exists(QString(ARDO_SCREENSHOT_DIR) + "/" + shot + ".png")) << shot;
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
function disconnected() {
    return app.intercomConnectionStatus === 0 && state.intercomManagerItemViewModels.count === 0 &&
           state.matrixResources.count === 0
}
testHook.waitFor(function() { return app.vizedoConnectionStatus === 1 }, 30000)
)js";

// One value of a script's report line, e.g. "rows" of "connected mockdata".
QString reported(const QString& output, const QString& what, const QString& key) {
    const QRegularExpression line("Test script: \"" + QRegularExpression::escape(what) + " ([^\"]*)\"");
    const QRegularExpressionMatch match = line.match(output);
    if (!match.hasMatch()) return QStringLiteral("<no report>");
    const QRegularExpression value("\\b" + key + "=(\\S*)");
    return value.match(match.captured(1)).captured(1);
}

TEST_F(DesktopEndToEnd, ConnectsToEachSimulatedIntercomLoadsItsCatalogueAndLeavesNothingOnDisconnect) {
    Bridge bridge(bridgeHome.path(), port);
    auto desktop = startDesktop(QString(kEntityScript) + R"js(
var intercoms = ["mockdata", "mockdata-trunk", "mockdata-ialpha", "mockdata-tarnel", "mockdata-hybriddunbrae"]
for (var i = 0; i < intercoms.length; ++i) {
    userActions.intercomConnect(intercoms[i])
    testHook.waitFor(function() { return connected() && vs.isIntercomConnectSuccessWindowVisible }, 30000)
    report("connected " + intercoms[i])
    testHook.screenshot("connected-" + intercoms[i])
    userActions.intercomDisconnect()
    testHook.waitFor(disconnected, 10000)
    report("disconnected " + intercoms[i])
}
testHook.quit()
)js");
    ASSERT_EQ(desktop->finish(120000), 0) << desktop->output().toStdString();
    const QString output = desktop->output();
    int history = 0;
    for (const char* name :
         {"mockdata", "mockdata-trunk", "mockdata-ialpha", "mockdata-tarnel", "mockdata-hybriddunbrae"}) {
        const QString connectedTo = QStringLiteral("connected %1").arg(name);
        EXPECT_EQ(reported(output, connectedTo, "status"), "2") << name << output.toStdString();
        EXPECT_EQ(reported(output, connectedTo, "success"), "true") << name;
        EXPECT_GT(reported(output, connectedTo, "rows").toInt(), 0) << name;
        EXPECT_EQ(reported(output, connectedTo, "history").toInt(), ++history) << name;
        const QString disconnectedFrom = QStringLiteral("disconnected %1").arg(name);
        EXPECT_EQ(reported(output, disconnectedFrom, "rows"), "0") << name;
        EXPECT_EQ(reported(output, disconnectedFrom, "matrices"), "0") << name;
        EXPECT_EQ(reported(output, disconnectedFrom, "groups"), "0") << name;
        EXPECT_EQ(reported(output, disconnectedFrom, "name"), "") << name;
        EXPECT_TRUE(QFileInfo::exists(QStringLiteral(ARDO_SCREENSHOT_DIR "/connected-%1.png").arg(name))) << name;
    }
    EXPECT_GT(reported(output, "connected mockdata-trunk", "matrices").toInt(),
              reported(output, "connected mockdata", "matrices").toInt());
    EXPECT_EQ(reported(output, "connected mockdata-tarnel", "groups"), "0");
    EXPECT_EQ(reported(output, "connected mockdata-tarnel", "ifbLists"), "0");
}

TEST_F(DesktopEndToEnd, SwitchingFromTheRecentListLeavesNothingOfTheOldIntercom) {
    Bridge bridge(bridgeHome.path(), port);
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
    EXPECT_EQ(reported(output, "before switch", "groups"), "0") << output.toStdString();
    EXPECT_EQ(reported(output, "after switch", "status"), "2") << output.toStdString();
    EXPECT_GT(reported(output, "after switch", "matrices").toInt(), 1);
    EXPECT_EQ(reported(output, "after switch", "history"), "2") << "the trunk intercom is remembered once";
    EXPECT_TRUE(QFileInfo::exists(ARDO_SCREENSHOT_DIR "/switch-warning.png"));
}

TEST_F(DesktopEndToEnd, LosingTheGatewayShowsTheFailureDialogAndItsReturnHidesIt) {
    auto desktop = startDesktop(QString(kEntityScript) + R"js(
testHook.waitFor(function() { return app.vizedoVersionString !== "" && app.vizedoVersionString !== "n/a" }, 10000)
testHook.log("version " + app.vizedoVersionString)
userActions.intercomConnect("mockdata")
testHook.waitFor(connected, 30000)
report("connected")
// The lists empty on the model's next update, just after the failure window shows.
testHook.waitFor(function() { return app.vizedoConnectionStatus !== 1 && vs.isVizedoConnectionFailureWindowVisible && disconnected() }, 30000)
testHook.screenshot("gateway-lost")
report("gateway lost")
testHook.log("failure " + vs.isVizedoConnectionFailureWindowVisible)
testHook.waitFor(function() { return app.vizedoConnectionStatus === 1 }, 30000)
testHook.log("failure after return " + vs.isVizedoConnectionFailureWindowVisible)
testHook.quit()
)js");
    std::unique_ptr<Bridge> bridge = std::make_unique<Bridge>(bridgeHome.path(), port);
    ASSERT_TRUE(desktop->waitForText("Test script: \"connected ")) << desktop->output().toStdString();
    bridge.reset();
    ASSERT_TRUE(desktop->waitForText("Test script: \"failure ")) << desktop->output().toStdString();
    bridge = std::make_unique<Bridge>(bridgeHome.path(), port);
    ASSERT_EQ(desktop->finish(60000), 0) << desktop->output().toStdString();
    const QString output = desktop->output();
    EXPECT_FALSE(output.contains("Test script: \"version n/a\"")) << output.toStdString();
    EXPECT_FALSE(output.contains("Test script: \"version \"")) << "the gateway's version is shown";
    EXPECT_EQ(reported(output, "gateway lost", "status"), "0");
    EXPECT_EQ(reported(output, "gateway lost", "rows"), "0");
    EXPECT_TRUE(output.contains("Test script: \"failure true\""));
    EXPECT_TRUE(output.contains("Test script: \"failure after return false\""));
    EXPECT_TRUE(QFileInfo::exists(ARDO_SCREENSHOT_DIR "/gateway-lost.png"));
}

// A keypanel editor on port 3 of the simulated intercom (a 32-key panel with
// its expansions): the device view with its key inspector, then the setup
// page manager, where a pool page dragged onto the second expansion is
// assigned to it by the gateway.
TEST_F(DesktopEndToEnd, DeviceViewKeyInspectorAndSetupPageDraggedOntoAKeypanel) {
    Bridge bridge(bridgeHome.path(), port);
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
// The connection's greeting is modal; it goes before the mouse is used.
var greeting = testHook.find("ConnectionSuccessfulDialogLoader")
if (greeting && greeting.item)
    greeting.item.visible = false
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
    EXPECT_EQ(reported(output, "editor", "status"), "2") << output.toStdString();
    // A 32-key panel: two rows of 16, the keys of the main panel's page and the next one's.
    EXPECT_EQ(reported(output, "device", "formFactor"), "2") << output.toStdString();
    EXPECT_EQ(reported(output, "device", "rows"), "2");
    EXPECT_EQ(reported(output, "device", "columns"), "16");
    EXPECT_GT(reported(output, "device", "keys").toInt(), 0);
    EXPECT_EQ(reported(output, "inspector", "open"), "true") << output.toStdString();
    EXPECT_EQ(reported(output, "inspector", "title"), "Key_2");
    EXPECT_EQ(reported(output, "inspector", "same"), "true");
    EXPECT_EQ(reported(output, "inspector", "selected"), "true");
    EXPECT_EQ(reported(output, "closing", "closed"), "true");
    EXPECT_EQ(reported(output, "closing", "shown"), "false");
    const QString page = reported(output, "dragged", "page");
    EXPECT_NE(page, "-1") << "the port has a pool page" << output.toStdString();
    EXPECT_EQ(reported(output, "dragged", "sent"), "true");
    EXPECT_EQ(reported(output, "dragged", "now"), page) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("Setting Keypanel #2 to Setup Page Index #%1").arg(page)));
    EXPECT_EQ(reported(output, "cleared", "pending"), "0");
    for (const char* shot : {"device-view", "key-inspector", "setup-pages", "setup-page-assigned"})
        EXPECT_TRUE(QFileInfo::exists(QString(ARDO_SCREENSHOT_DIR) + "/" + shot + ".png")) << shot;
}

// The live client always reaches a frame on UDP port 27410, so the frame
// emulator takes another loopback address than the gateway's own; the
// display lock keeps that port to one run at a time.
constexpr std::uint32_t kFrameAddress = 0x7F000002;
constexpr std::uint16_t kFramePort = 27410;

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
    intercom.users = {{"op", "s3cretPass", true, false}};
    ArdoTesting::FrameEmulator frame(std::move(intercom));
    try {
        frame.start(kFramePort, kFrameAddress);
    } catch (const std::system_error& error) {
        GTEST_SKIP() << "the frame port is taken: " << error.what();
    }
    Bridge bridge(bridgeHome.path(), port);
    const QString badPassword = QStringLiteral(R"js(
userActions.intercomLogin("op", "wr0ngPass")
testHook.waitFor(function() { return vs.isIntercomAuthenticationErrorVisible }, 15000)
report("after a bad password")
testHook.log("error shown " + vs.isIntercomAuthenticationErrorVisible)
)js");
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
testHook.waitFor(function() { return connected() && vs.isIntercomConnectSuccessWindowVisible }, 15000)
report("logged in")
testHook.quit()
)js")
                                                  .arg(run.name, run.badPasswordFirst ? badPassword : QString()));
    ASSERT_EQ(desktop->finish(60000), 0) << desktop->output().toStdString();
    const QString output = desktop->output();
    EXPECT_EQ(reported(output, "login asked", "status"), "1") << output.toStdString();
    if (run.badPasswordFirst) {
        EXPECT_TRUE(output.contains("Test script: \"error shown true\""));
        EXPECT_EQ(reported(output, "after a bad password", "status"), "1");
    }
    EXPECT_EQ(reported(output, "logged in", "status"), "2") << output.toStdString();
    EXPECT_EQ(reported(output, "logged in", "history"), "1");
    EXPECT_FALSE(output.contains("wr0ngPass") || output.contains("s3cretPass")) << "no password reaches the log";
    EXPECT_TRUE(QFileInfo::exists(QStringLiteral(ARDO_SCREENSHOT_DIR "/login-%1.png").arg(run.name)));
}

INSTANTIATE_TEST_SUITE_P(Logins, FrameLogin,
                         ::testing::Values(LoginRun{"insecure", ArdoTesting::LoginMode::Insecure, true},
                                           LoginRun{"secure", ArdoTesting::LoginMode::Secure, false},
                                           LoginRun{"secure-retry", ArdoTesting::LoginMode::Secure, true}),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// The frame falls silent and answers again, with the gateway's waits a
// hundred times shorter.
TEST_F(DesktopEndToEnd, ALostIntercomShowsTheLostDialogAndItsReturnTheReconnectedOne) {
    ArdoTesting::EmulatedIntercom intercom;
    intercom.ipAddress = kFrameAddress;
    ArdoTesting::FrameEmulator frame(std::move(intercom));
    try {
        frame.start(kFramePort, kFrameAddress);
    } catch (const std::system_error& error) {
        GTEST_SKIP() << "the frame port is taken: " << error.what();
    }
    QProcessEnvironment fast;
    fast.insert("ARDO_TEST_TIME_SCALE", "0.01");
    Bridge bridge(bridgeHome.path(), port, fast);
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
    ASSERT_TRUE(desktop->waitForText("Test script: \"connected ")) << desktop->output().toStdString();
    frame.setSilent(true);
    ASSERT_TRUE(desktop->waitForText("Test script: \"lost ")) << desktop->output().toStdString();
    frame.setSilent(false);
    ASSERT_EQ(desktop->finish(60000), 0) << desktop->output().toStdString();
    const QString output = desktop->output();
    EXPECT_EQ(reported(output, "connected", "status"), "2") << output.toStdString();
    EXPECT_TRUE(output.contains("Test script: \"reconnected ")) << output.toStdString();
    EXPECT_TRUE(output.contains("Test script: \"lost dialog false\""));
    for (const char* shot : {"intercom-lost", "intercom-reconnected"})
        EXPECT_TRUE(QFileInfo::exists(QString(ARDO_SCREENSHOT_DIR) + "/" + shot + ".png")) << shot;
}

// Discovery needs broadcasts, which stay inside two network namespaces of
// the test's own: the gateway and the desktop in one, the frame's discovery
// port in the other, a virtual cable between them.
TEST_F(DesktopEndToEnd, TheAvailableIntercomsListTheFrameFoundOnTheNetwork) {
    CommTest::NetworkNamespace gatewaySide("gw");
    CommTest::NetworkNamespace frameSide("fr");
    const QString ip = QStandardPaths::findExecutable("ip", {"/usr/sbin", "/sbin", "/usr/bin"});
    if (ip.isEmpty() || !gatewaySide.ok() || !frameSide.ok() ||
        !gatewaySide.ip("link add veth0 type veth peer name veth1 netns " + frameSide.name()) ||
        !gatewaySide.ip("addr add 192.0.2.1/24 dev veth0") || !gatewaySide.ip("link set veth0 up") ||
        !frameSide.ip("addr add 192.0.2.2/24 dev veth1") || !frameSide.ip("link set veth1 up"))
        GTEST_SKIP() << "network namespaces unavailable (needs root and iproute2): discovery not exercised";
    std::optional<CommTest::NamespaceThread> frameThread(std::in_place, frameSide);
    if (!frameThread->entered()) GTEST_SKIP() << "cannot enter the frame's network namespace";
    ArdoTesting::DiscoveryIdentity identity;
    identity.name = "NETFRAME";
    identity.description = "Found";
    identity.address = CommTest::ipv4(192, 0, 2, 2);
    std::optional<ArdoTesting::DiscoveryResponder> responder(std::in_place, identity);
    frameThread->run([&] { responder->start(); });

    const QStringList inGateway{ip, "netns", "exec", QString::fromStdString(gatewaySide.name())};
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
    const int exitCode = desktop->finish(60000);
    responder.reset();
    frameThread.reset();
    ASSERT_EQ(exitCode, 0) << desktop->output().toStdString() << bridge.output().toStdString();
    const QString output = desktop->output();
    EXPECT_TRUE(output.contains("Test script: \"found 1\"")) << output.toStdString() << bridge.output().toStdString();
    EXPECT_TRUE(QFileInfo::exists(ARDO_SCREENSHOT_DIR "/available-intercoms.png"));
}

TEST_F(DesktopEndToEnd, ConfigurationChangeIsTestedAgainstTheMockIntercom) {
    Bridge bridge(bridgeHome.path(), port);
    auto desktop = startDesktop(QStringLiteral(R"js(
var dialog = testHook.find("configDialog")
var app = Qt.createQmlObject('import App.Entity 1.0; RApplicationModelProxy { entityAlias: "appModel" }', dialog, "app")
var config = Qt.createQmlObject('import App.Entity 1.0; RIntercomConfigurationModelProxy { entityAlias: "intercomConfigurationModel" }', dialog, "config")
testHook.waitFor(function() { return app.vizedoConnectionStatus === 1 }, 60000)
userActions.intercomConnect("mockdata-brask")
testHook.waitFor(function() { return app.intercomConnectionStatus === 2 }, 60000)
testHook.log("connected " + app.intercomConnectionStatus)
window.openIntercomConfiguration()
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
    EXPECT_TRUE(output.contains("pending true")) << output.toStdString();
    EXPECT_TRUE(output.contains("tested 0 valid true")) << output.toStdString();
    EXPECT_TRUE(QFileInfo::exists(QString(ARDO_SCREENSHOT_DIR) + "/configuration-changed.png"));
}

TEST_F(DesktopEndToEnd, PortAllocationEditIsShownThenClearedBackToTheGatewaysTable) {
    Bridge bridge(bridgeHome.path(), port);
    auto desktop = startDesktop(QStringLiteral(R"js(
var dialog = testHook.find("configDialog")
var app = Qt.createQmlObject('import App.Entity 1.0; RApplicationModelProxy { entityAlias: "appModel" }', dialog, "app")
var state = Qt.createQmlObject('import App.Entity 1.0; RApplicationStateProxy { entityAlias: "appState" }', dialog, "state")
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
    EXPECT_TRUE(output.contains("cleared true pending false")) << output.toStdString();
    EXPECT_TRUE(QFileInfo::exists(QString(ARDO_SCREENSHOT_DIR) + "/port-allocation-edited.png"));
}

TEST_F(DesktopEndToEnd, FrameAddressEditIsTestedAndClearedWhenTheWindowCloses) {
    Bridge bridge(bridgeHome.path(), port);
    auto desktop = startDesktop(QStringLiteral(R"js(
var dialog = testHook.find("configDialog")
var app = Qt.createQmlObject('import App.Entity 1.0; RApplicationModelProxy { entityAlias: "appModel" }', dialog, "app")
var setup = Qt.createQmlObject('import App.Entity 1.0; RIntercomFrameSetupViewModelProxy { entityAlias: "intercomFrameSetupVm" }', dialog, "setup")
function frame() { return setup.intercomFrameModels.getVisible(0) }
testHook.waitFor(function() { return app.vizedoConnectionStatus === 1 }, 60000)
userActions.intercomConnect("mockdata-brask")
testHook.waitFor(function() { return app.intercomConnectionStatus === 2 }, 60000)
appActions.requestFrameMapping()
appActions.showFrameSetupWindow(true)
testHook.waitFor(function() { return frame() !== null }, 30000)
var before = frame().connectionString
intercomFrameSetupActions.changeConnectionString("10.9.9.9", frame().frameIndex, false)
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
    EXPECT_TRUE(output.contains("waiting true")) << output.toStdString();
    EXPECT_TRUE(output.contains("address 10.9.9.9 pending true")) << output.toStdString();
    EXPECT_TRUE(output.contains("cleared true")) << output.toStdString();
}

// A small setup file written by the protocol library: named ports and party
// lines, as the gateway's own tests make one.
QByteArray setupFile(std::uint16_t ports, const std::string& firstPortName) {
    namespace Records = Tessel::Model;
    namespace Types = Tessel::Model::IntercomDefinitions;
    Records::ConfigurationModelSet set;
    for (const auto& [index, kind] : Records::capabilityRequirements())
        set.capabilities.set(index, kind == Records::CapabilityRequirementKind::Required);
    set.header.setVersion("1.0.3");
    set.header.setFileKind('F');
    set.header.setCreator(Tessel::File::SetupFileCreator::Product);
    set.configuration.names = {{1, "ICOM"}, {2, "ICOM01"}, {3, "ICOM0001"}, {4, "ICOM0001"}};
    set.configuration.portCount = ports;
    set.configuration.partyLineCount = 2;
    auto& lists = set.functionLists(0);
    auto& portList = Records::ConfigurationModelSet::functionList(lists, Types::Port);
    for (std::uint16_t i = 0; i < ports; ++i) {
        Records::FunctionModel function(Types::Port, i);
        function.alpha(1).text = i == 0 ? firstPortName : "N0" + std::to_string(i + 1);
        portList.functions.emplace(i, function);
        set.ports.try_emplace(i, i);
    }
    auto& lineList = Records::ConfigurationModelSet::functionList(lists, Types::PartyLine);
    for (std::uint16_t i = 0; i < 2; ++i) {
        Records::FunctionModel function(Types::PartyLine, i);
        function.alpha(1).text = "PL0" + std::to_string(i + 1);
        lineList.functions.emplace(i, function);
        auto& line = set.partyLines.try_emplace(i, i).first->second;
        line.members.update(i, [](auto& m) {
            m.talk = 1;
            m.listen = 1;
        });
    }
    std::string text;
    const auto result = Tessel::File::writeSetupFile(set, text);
    EXPECT_TRUE(result) << result.message;
    return QByteArray::fromStdString(text);
}

QString writeTo(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

TEST_F(DesktopEndToEnd, SetupFileOpensIntoFileModeAndSavesAndLayoutsAreKept) {
    Bridge bridge(bridgeHome.path(), port);
    const QString files = desktopHome.path() + QString::fromUtf8("/Anlage \xc3\xa4");
    ASSERT_TRUE(QDir().mkpath(files));
    const QString plant = writeTo(files + "/plant.kwb", setupFile(4, "N001"));
    const QString saved = files + "/saved.kwb";
    const QString step = desktopHome.path() + "/step";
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
    const auto go = [&](int n, const QString& text) {
        if (!text.isEmpty())
            ASSERT_TRUE(desktop->waitForText(text))
                << text.toStdString() << desktop->output().toStdString() << bridge.output().toStdString();
        QFile(step + QString::number(n)).open(QIODevice::WriteOnly);
    };
    go(1, "Connection opened.");
    go(2, "File Open Complete --> plant.kwb");
    go(3, "File Save Complete --> ");
    EXPECT_EQ(desktop->finish(40000), 0) << desktop->output().toStdString();

    // The saved file is a setup file again.
    QFile written(saved);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    Tessel::Model::ConfigurationModelSet reread;
    EXPECT_EQ(Tessel::File::readSetupFile(reread, std::string_view(bytes.constData(), std::size_t(bytes.size()))),
              Tessel::File::SetupFileReadResult::Ok);
    const QString workspaces = desktopHome.path() + "/ardo/workspaces/";
    EXPECT_TRUE(QFileInfo::exists(workspaces + "Night Shift.json"));
    EXPECT_FALSE(QFileInfo::exists(workspaces + "Spare.json"));
    EXPECT_FALSE(QFileInfo::exists(desktopHome.path() + "/ardo/escape.json"));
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
    ASSERT_TRUE(next->waitForText("Connection opened.")) << next->output().toStdString();
    QFile(step + "9").open(QIODevice::WriteOnly);
    EXPECT_EQ(next->finish(40000), 0) << next->output().toStdString();
    EXPECT_TRUE(next->output().contains("names editor open: true")) << next->output().toStdString();
    for (const char* shot : {"file-mode", "startup-layout"})
        EXPECT_TRUE(QFileInfo::exists(QString(ARDO_SCREENSHOT_DIR) + "/" + shot + ".png")) << shot;
}

} // namespace
} // namespace tavro_desktopclient::testing
