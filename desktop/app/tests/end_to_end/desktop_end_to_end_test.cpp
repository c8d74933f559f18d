// The built desktop program against a real ardo-bridge, each with a profile
// of its own, on the X display that xvfb-run gives the test: first attempts
// failing until the gateway listens, the certificate pinned, kept and
// refused when renewed, and the ways out.
#include "protocol/file/configuration_file_block.h"
#include "protocol/file/setup_file.h"
#include "protocol/model/capability_requirements.h"
#include "protocol/model/configuration_model_set.h"
#include "protocol/model/enumerations.h"
#include "protocol/model/function_records.h"
#include "protocol/model/port_records.h"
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
