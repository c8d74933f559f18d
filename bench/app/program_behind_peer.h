#pragma once
// The built desktop program with a profile of its own, connected to a
// stand-in gateway (the test peer) that this benchmark scripts: the program
// runs a test script of its own, says what it does in "Test script: ..."
// lines, and the benchmark answers each step with the gateway's messages.
// The main thread's heartbeat and the CPU time of the program's threads are
// read while it runs. With a reader, the program runs on a session bus of its
// own with the accessibility bus up and a screen reader's listener registered
// for object events (reader_listener.py), as a desktop with a screen reader
// runs it.
#include "testing/ws-peer/ws_peer.h"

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
#include <QThread>

#include <unistd.h>

#include <map>
#include <string>
#include <vector>

namespace app_bench {

// The CPU seconds of a process's threads, by thread name, from /proc.
inline std::map<std::string, double> threadSeconds(qint64 pid) {
    std::map<std::string, double> seconds;
    const double tick = static_cast<double>(sysconf(_SC_CLK_TCK));
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    for (const QString& task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(tasks + '/' + task + "/stat");
        if (!stat.open(QIODevice::ReadOnly)) continue;
        const QByteArray line = stat.readAll();
        // "pid (name) state ..." where the name may hold blanks and parentheses.
        const qsizetype open = line.indexOf('(');
        const qsizetype close = line.lastIndexOf(')');
        if (open < 0 || close < open) continue;
        const std::string name =
            task.toLongLong() == pid ? std::string("main") : line.mid(open + 1, close - open - 1).toStdString();
        const QList<QByteArray> fields = line.mid(close + 2).split(' ');
        // utime and stime are the 14th and 15th fields, the 12th and 13th after the name.
        if (fields.size() < 13) continue;
        seconds[name] += static_cast<double>(fields[11].toLongLong() + fields[12].toLongLong()) / tick;
    }
    return seconds;
}

inline double sumOf(const std::map<std::string, double>& seconds, const std::string& prefix) {
    double sum = 0;
    for (const auto& [name, value] : seconds)
        if (name.rfind(prefix, 0) == 0) sum += value;
    return sum;
}

class ProgramBehindPeer {
public:
    // Starts the program with `script` after the common part: `entity(kind,
    // alias)` makes an entity's proxy, and `heartbeat` counts the main
    // thread's largest gap between 10 ms beats since its last reset().
    enum class Reader { None, Listening };
    explicit ProgramBehindPeer(const QString& script, Reader reader = Reader::None) {
        QDir().mkpath(home_.path() + "/ardo");
        QFile settings(home_.path() + "/ardo/applicationSettings.conf");
        if (settings.open(QIODevice::WriteOnly))
            settings.write(
                QJsonDocument(QJsonObject{{"vizedoConnectionString", QString::fromStdString(peer_.Endpoint())}})
                    .toJson());
        settings.close();
        const QString path = home_.filePath("script.js");
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write((QString(kCommonScript).arg(home_.filePath("quit")) + script).toUtf8());
        file.close();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOME", home_.path());
        environment.remove("USERPROFILE");
        environment.insert("XDG_RUNTIME_DIR", home_.path());
        environment.insert("QT_QPA_PLATFORM", qEnvironmentVariableIsEmpty("DISPLAY") ? "offscreen" : "xcb");
        environment.insert("ARDO_DESKTOP_TEST_SCRIPT", path);
        environment.insert("ARDO_DESKTOP_TEST_OUTPUT", home_.path());
        program_.setProcessEnvironment(environment);
        program_.setProcessChannelMode(QProcess::MergedChannels);
        if (reader == Reader::None) {
            program_.start(ARDO_DESKTOP_PROGRAM, {});
            return;
        }
        program_.start("dbus-run-session",
                       {"--", "bash", ARDO_SOURCE_DIR "/testing/x-display/with_accessibility_bus.sh",
                        "/usr/bin/python3", ARDO_SOURCE_DIR "/bench/app/reader_listener.py", ARDO_DESKTOP_PROGRAM});
    }
    ~ProgramBehindPeer() {
        QFile(home_.filePath("quit")).open(QIODevice::WriteOnly);
        if (!program_.waitForFinished(20000)) {
            program_.kill();
            program_.waitForFinished(5000);
        }
    }
    ProgramBehindPeer(const ProgramBehindPeer&) = delete;
    ProgramBehindPeer& operator=(const ProgramBehindPeer&) = delete;

    // Waits for the script's line that matches `pattern` (past those matched
    // before), and gives its match; no match when the time is up or the
    // program ended.
    QRegularExpressionMatch awaitLine(const QString& pattern, int timeoutMs = 120000) {
        const QRegularExpression expression(QStringLiteral("Test script: \"?") + pattern);
        QElapsedTimer waited;
        waited.start();
        for (;;) {
            const QRegularExpressionMatch match = expression.match(output_, searchedUpTo_);
            if (match.hasMatch()) {
                searchedUpTo_ = match.capturedEnd();
                return match;
            }
            if (waited.elapsed() > timeoutMs || program_.state() == QProcess::NotRunning) return match;
            program_.waitForReadyRead(50);
            output_ += QString::fromUtf8(program_.readAll());
        }
    }
    void send(std::vector<std::string> texts) {
        std::vector<ArdoTesting::WsPeerFrame> frames;
        frames.reserve(texts.size());
        for (std::string& text : texts) frames.push_back(ArdoTesting::WsPeerFrame::text(std::move(text)));
        peer_.Send(std::move(frames));
    }
    std::map<std::string, double> threadSeconds() { return app_bench::threadSeconds(programId()); }
    QString output() const { return output_.right(4000); }

private:
    // The program's own process: the one started, or under a reader the
    // process below it that runs the program.
    qint64 programId() {
        if (programId_ != 0) return programId_;
        const qint64 started = program_.processId();
        const qint64 found = descendantRunning(started, ARDO_DESKTOP_PROGRAM);
        if (found != started || QFileInfo(QStringLiteral("/proc/%1/exe").arg(found)).canonicalFilePath() ==
                                    QFileInfo(ARDO_DESKTOP_PROGRAM).canonicalFilePath())
            programId_ = found;
        return found;
    }
    static qint64 descendantRunning(qint64 root, const QString& executable) {
        const QString wanted = QFileInfo(executable).canonicalFilePath();
        std::map<qint64, qint64> parents;
        for (const QString& entry : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            bool number = false;
            const qint64 pid = entry.toLongLong(&number);
            if (!number) continue;
            QFile stat("/proc/" + entry + "/stat");
            if (!stat.open(QIODevice::ReadOnly)) continue;
            const QByteArray line = stat.readAll();
            const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
            if (fields.size() > 1) parents[pid] = fields[1].toLongLong();
        }
        for (const auto& [pid, parent] : parents) {
            if (QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).canonicalFilePath() != wanted) continue;
            for (qint64 above = pid; above > 1; above = parents.count(above) ? parents[above] : 0)
                if (above == root) return pid;
        }
        return root;
    }

    static constexpr const char* kCommonScript = R"js(
function entity(kind, alias) {
    return Qt.createQmlObject("import App.Entity 1.0\nR" + kind + "Proxy { entityAlias: \"" + alias + "\" }", window)
}
var lastBeat = Date.now()
var largestGap = 0
function resetHeartbeat() { lastBeat = Date.now(); largestGap = 0 }
var heartbeat = Qt.createQmlObject("import QtQuick\nTimer { interval: 10; repeat: true; running: true }", window)
heartbeat.triggered.connect(function() {
    var now = Date.now()
    largestGap = Math.max(largestGap, now - lastBeat)
    lastBeat = now
})
function quitAsked() { return testHook.exists("%1") }
)js";
    QTemporaryDir home_;
    ArdoTesting::WsPeer peer_;
    QProcess program_;
    QString output_;
    qsizetype searchedUpTo_ = 0;
    qint64 programId_ = 0;
};

} // namespace app_bench
