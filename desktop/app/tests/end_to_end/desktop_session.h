#pragma once
// The two programs of an end-to-end run, each with a profile of its own as
// HOME and its output kept in files, and the X tools a person's session has
// for runs that drive the window system: where the program's windows lie,
// how the window manager stacks them, and clicks where a person clicks.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <chrono>
#include <csignal>
#include <functional>
#include <thread>

#include "testing/support/child_process.h"

namespace tavro_desktopclient::testing {

// Checks after each event and at every tick, sleeping in between: the
// programs under test share the machine's cores with this one.
inline bool waitFor(const std::function<bool()>& condition, int timeoutMs) {
    QElapsedTimer waited;
    waited.start();
    QTimer tick;
    tick.start(20);
    while (waited.elapsed() < timeoutMs) {
        if (condition()) return true;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return condition();
}

inline QString readAll(const QString& path) {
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
        process_.setChildProcessModifier(ArdoTesting::EndingWithThisProcess());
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
    // SIGSTOP is only asked for when kill() returns: each thread stops as it
    // next leaves the kernel, so a test that needs the program still waits
    // until the kernel shows every thread stopped.
    bool stop(int timeoutMs = 10000) {
        signal(SIGSTOP);
        return waitFor([this] { return everyThreadStopped(); }, timeoutMs);
    }
    bool everyThreadStopped() const {
        const QDir tasks(QStringLiteral("/proc/%1/task").arg(process_.processId()));
        const QStringList threads = tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        if (threads.isEmpty()) return false;
        for (const QString& thread : threads) {
            // The state follows the command's closing parenthesis: "pid (comm) T ...".
            const QString stat = readAll(tasks.filePath(thread + "/stat"));
            const qsizetype end = stat.lastIndexOf(QLatin1Char(')'));
            if (end < 0 || end + 2 >= stat.size() || stat.at(end + 2).toLower() != QLatin1Char('t')) return false;
        }
        return true;
    }
    qint64 pid() const { return process_.processId(); }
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

// Runs the tool to its end; one that hangs past the time is killed, and
// that is false.
inline bool ranToEnd(QProcess& tool, const QString& program, const QStringList& arguments, int timeoutMs = 10000) {
    tool.setChildProcessModifier(ArdoTesting::EndingWithThisProcess());
    tool.start(program, arguments);
    if (tool.waitForFinished(timeoutMs)) return true;
    tool.kill();
    tool.waitForFinished(2000);
    return false;
}

// The X tools a person's session has, for runs that drive the window system.
inline QString runTool(const QString& program, const QStringList& arguments) {
    QProcess tool;
    if (!ranToEnd(tool, program, arguments)) return {};
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

// The windows xdotool finds by those criteria, one id a line. Its search
// reads every window on the display and dies of an X error on one that
// closes while it reads (a chooser just closed, a tooltip): ask again then.
inline QString searchWindows(const QStringList& criteria) {
    for (int attempt = 0; attempt < 20; ++attempt) {
        QProcess tool;
        if (!ranToEnd(tool, "xdotool", QStringList{"search"} + criteria)) return {};
        if (!tool.readAllStandardError().contains("X Error"))
            return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return {};
}

// Whether a window manager runs on the display: floating windows' stacking
// and focus are its to decide.
inline bool windowManagerRuns() {
    return runTool("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"}).contains("window id");
}

// The program's mapped top-level windows, bottom to top as the manager stacks them.
inline QStringList stackedWindows(qint64 pid) {
    const QStringList mine =
        searchWindows({"--onlyvisible", "--pid", QString::number(pid), ""}).split('\n', Qt::SkipEmptyParts);
    const QString stack = runTool("xprop", {"-root", "_NET_CLIENT_LIST_STACKING"});
    QStringList stacked;
    for (const QString& id : stack.section('#', 1).split(',', Qt::SkipEmptyParts)) {
        bool read = false;
        const qulonglong window = id.trimmed().toULongLong(&read, 16);
        if (read && mine.contains(QString::number(window))) stacked.append(QString::number(window));
    }
    return stacked;
}

inline QRect windowGeometry(const QString& window) {
    QRect geometry;
    for (const QString& line : runTool("xdotool", {"getwindowgeometry", "--shell", window}).split('\n')) {
        const QString value = line.section('=', 1);
        if (line.startsWith("X=")) geometry.moveLeft(value.toInt());
        if (line.startsWith("Y=")) geometry.moveTop(value.toInt());
        if (line.startsWith("WIDTH=")) geometry.setWidth(value.toInt());
        if (line.startsWith("HEIGHT=")) geometry.setHeight(value.toInt());
    }
    return geometry;
}

// The window's own area on the screen, without the window manager's frame
// (xdotool counts a reparented window's place from its frame's).
inline QRect clientGeometry(const QString& window) {
    QRect inner;
    for (const QString& line : runTool("xwininfo", {"-id", window}).split('\n')) {
        const int value = line.section(':', 1).trimmed().toInt();
        const QString name = line.section(':', 0, 0).trimmed();
        if (name == "Absolute upper-left X") inner.moveLeft(value);
        if (name == "Absolute upper-left Y") inner.moveTop(value);
        if (name == "Width") inner.setWidth(value);
        if (name == "Height") inner.setHeight(value);
    }
    return inner;
}

// The window with the frame the window manager draws around it, on the screen.
inline QRect frameGeometry(const QString& window) {
    const QRect inner = clientGeometry(window);
    const QStringList extents =
        runTool("xprop", {"-id", window, "_NET_FRAME_EXTENTS"}).section('=', 1).split(',', Qt::SkipEmptyParts);
    if (extents.size() != 4) return inner;
    return inner.adjusted(-extents.at(0).toInt(), -extents.at(2).toInt(), extents.at(1).toInt(), extents.at(3).toInt());
}

// A click of the pointer where a person would click: on whatever window is there.
inline void clickAt(const QPoint& point) {
    runTool("xdotool", {"mousemove", QString::number(point.x()), QString::number(point.y()), "click", "1"});
}

} // namespace tavro_desktopclient::testing
