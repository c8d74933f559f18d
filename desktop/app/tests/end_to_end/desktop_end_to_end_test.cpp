// The built desktop program against a real ardo-bridge, each with a profile
// of its own, on the X display that xvfb-run gives the test: first attempts
// failing until the gateway listens, the certificate pinned, kept and
// refused when renewed, and the ways out.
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
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <memory>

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
    Bridge(const QString& home, int port) : Program(home, ARDO_BRIDGE_PATH, {QStringLiteral("--port=%1").arg(port)}) {}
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
    std::unique_ptr<Program> startDesktop(const QString& script = {}) {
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

} // namespace
} // namespace tavro_desktopclient::testing
