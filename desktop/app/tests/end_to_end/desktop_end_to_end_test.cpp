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
    const auto value = [&output](const char* what, const char* key) {
        return reported(output, QStringLiteral("names %1").arg(what), key);
    };
    EXPECT_EQ(value("start", "pending"), "0") << output.toStdString();
    // Keystrokes in the popup stay in the popup.
    EXPECT_NE(value("typed", "alpha"), "E2E1");
    EXPECT_EQ(value("typed", "pending"), "0");
    EXPECT_EQ(value("closed", "alpha"), "E2E1");
    EXPECT_EQ(value("closed", "changed"), "true");
    EXPECT_GT(value("closed", "pending").toInt(), 0); // one request, a count per form the waterfall filled
    EXPECT_EQ(value("sent", "alpha"), "E2E1");
    EXPECT_EQ(value("sent", "changed"), "false");
    EXPECT_EQ(value("sent", "total"), "0");
    EXPECT_EQ(value("pasted", "pending"), "1");
    EXPECT_NE(value("reset", "alpha"), "E2E2");
    EXPECT_EQ(value("toggled", "scrollChanged"), "true");
    EXPECT_EQ(value("cleared", "total"), "0");
    EXPECT_EQ(value("cleared", "scrollChanged"), "false");
    for (const char* shot : {"names-pending", "names-after-edits"})
        EXPECT_TRUE(QFileInfo::exists(QString(ARDO_SCREENSHOT_DIR) + "/" + shot + ".png")) << shot;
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

TEST_F(DesktopEndToEnd, ApplyingAllChangesClearsEveryMarkAndClearingAllRevertsThem) {
    Bridge bridge(bridgeHome.path(), port);
    auto desktop = startDesktop(QString(kEntityScript) + kNamesScript + kTwoChangesScript + R"js(
userActions.intercomConnect("mockdata-ialpha")
testHook.waitFor(connected, 30000)
window.showNames(0)
testHook.waitFor(function() { return firstPortRow() !== null }, 15000)
var row = firstPortRow()
var port = row.intercomManagerItemViewModel.keyAssignmentResource
makeTwoChanges(row, port, "ALL1")
reportNames("changed", port)
appActions.previewChanges()
testHook.waitFor(function() { return app.pendingChangesCount === 0 && !port.alpha_4_changed &&
                                     !port.isScrollLocalSet_changed }, 15000)
reportNames("applied", port)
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
    EXPECT_GE(value("changed", "total").toInt(), 2) << output.toStdString();
    EXPECT_EQ(value("applied", "alpha"), "ALL1");
    EXPECT_EQ(value("applied", "pending"), "0");
    EXPECT_EQ(value("applied", "scrollChanged"), "false");
    EXPECT_GE(value("changed again", "total").toInt(), 2);
    EXPECT_EQ(value("cleared", "total"), "0");
    EXPECT_EQ(value("cleared", "pending"), "0");
    EXPECT_NE(value("cleared", "alpha"), "ALL2");
    EXPECT_EQ(value("cleared", "scrollChanged"), "false");
    EXPECT_TRUE(QFileInfo::exists(ARDO_SCREENSHOT_DIR "/names-cleared.png"));
}

// Closing with pending changes asks first; "Send" applies them all, and the
// program ends on the gateway's answer.
TEST_F(DesktopEndToEnd, ClosingWithChangesWarnsSendsThemAndQuitsOnTheAnswer) {
    Bridge bridge(bridgeHome.path(), port);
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
    EXPECT_TRUE(output.contains("Test script: \"warning shown true closing=true\"")) << output.toStdString();
    // The first close was held for the warning; the second follows the apply's answer.
    const qsizetype preview = output.indexOf("PreviewChanges Response Action");
    ASSERT_GE(preview, 0) << output.toStdString();
    EXPECT_EQ(output.count("Closing ARDO PELL Application"), 2) << output.toStdString();
    EXPECT_GT(output.lastIndexOf("Closing ARDO PELL Application"), preview);
    EXPECT_TRUE(QFileInfo::exists(ARDO_SCREENSHOT_DIR "/close-with-changes.png"));
}

TEST_F(DesktopEndToEnd, DuplicateNamesAreFoundForTheWholeTableAndForAPopupField) {
    Bridge bridge(bridgeHome.path(), port);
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
    EXPECT_TRUE(output.contains("Test script: \"whole table dialog=true first=true second=true\""))
        << output.toStdString();
    EXPECT_TRUE(output.contains("Test script: \"popup field duplicate=true\""));
}

// The field sends its name when it loses the focus; Apply sends the change.
TEST_F(DesktopEndToEnd, TheIntercomNameChangesOnFocusOutAndApplyClearsItsMarks) {
    Bridge bridge(bridgeHome.path(), port);
    auto desktop = startDesktop(QString(kEntityScript) + R"js(
userActions.intercomConnect("mockdata")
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
reportName("opened")
// What the dialog's field sends when it loses the focus.
appActions.intercomNameAlpha4Changed("E2EN")
testHook.waitFor(function() { return matrix.alpha_4 === "E2EN" && matrix.alpha_4_changed }, 15000)
testHook.sleep(300)
reportName("edited")
testHook.screenshot("intercom-name-edited")
appActions.changeIntercomNames()
testHook.waitFor(function() { return !matrix.alpha_4_changed && app.pendingChangesCount === 0 }, 15000)
reportName("applied")
appActions.showChangeIntercomNameWindow(false)
testHook.quit()
)js");
    ASSERT_EQ(desktop->finish(90000), 0) << desktop->output().toStdString();
    const QString output = desktop->output();
    EXPECT_EQ(reported(output, "intercom name opened", "changed"), "false") << output.toStdString();
    EXPECT_EQ(reported(output, "intercom name edited", "alpha"), "E2EN");
    EXPECT_EQ(reported(output, "intercom name edited", "changed"), "true");
    EXPECT_EQ(reported(output, "intercom name applied", "alpha"), "E2EN");
    EXPECT_EQ(reported(output, "intercom name applied", "changed"), "false");
    EXPECT_EQ(reported(output, "intercom name applied", "total"), "0");
    EXPECT_TRUE(QFileInfo::exists(ARDO_SCREENSHOT_DIR "/intercom-name-edited.png"));
}

// A names workbook as a spreadsheet program writes it (Debian's openpyxl):
// port 1 renamed, port 2 with a name too long for its column.
bool writeNamesWorkbook(const QString& path) {
    // Debian's own interpreter, which the package's module belongs to.
    const QString interpreter = QFileInfo::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
    QProcess python;
    python.start(interpreter, {"-c", R"py(
import sys, openpyxl
book = openpyxl.Workbook()
sheet = book.active
sheet.title = "PP"
sheet.append(["Number", "Name 4"])
sheet.append([1, "XLS1"])
sheet.append([2, "TOOLONG"])
book.save(sys.argv[1])
)py",
                               path});
    return python.waitForFinished(30000) && python.exitStatus() == QProcess::NormalExit && python.exitCode() == 0;
}

TEST_F(DesktopEndToEnd, AnImportedWorkbookMarksItsNamesAndARefusedOneShowsItsError) {
    const QString workbook = desktopHome.path() + "/names.xlsx";
    if (!writeNamesWorkbook(workbook)) GTEST_SKIP() << "python3 with openpyxl is needed to write the workbook";
    const QString notAWorkbook = desktopHome.path() + "/broken.xlsx";
    QFile broken(notAWorkbook);
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("this is not a workbook");
    broken.close();
    Bridge bridge(bridgeHome.path(), port);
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
window.nameEditorDock.close()
testHook.quit()
)js")
                                    .arg(workbook, notAWorkbook));
    ASSERT_EQ(desktop->finish(90000), 0) << desktop->output().toStdString();
    const QString output = desktop->output();
    EXPECT_EQ(reported(output, "import workbook", "alpha"), "XLS1") << output.toStdString();
    EXPECT_EQ(reported(output, "import workbook", "changed"), "true");
    EXPECT_GE(reported(output, "import workbook", "pending").toInt(), 2);
    // The name cut to its column is reported.
    EXPECT_EQ(reported(output, "import workbook", "dialog"), "true");
    EXPECT_GE(reported(output, "import workbook", "entries").toInt(), 1);
    EXPECT_EQ(reported(output, "import refused", "dialog"), "true");
    EXPECT_EQ(reported(output, "import refused", "entries"), "1");
    EXPECT_EQ(reported(output, "import refused", "pending"), "0");
    EXPECT_TRUE(QFileInfo::exists(ARDO_SCREENSHOT_DIR "/names-imported.png"));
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
