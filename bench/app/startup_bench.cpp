// Start-up of the desktop program on one core (of those this benchmark may
// use, the one idlest when it starts: on a shared host a fixed core is often
// the busiest one): from exec to the main
// window's first frame, with the program's own QML_DISABLE_DISK_CACHE, on
// the offscreen platform (or X when a display is set), without a gateway.
// The program logs the time of its first swapped frame from a test script;
// the pictures it shows are embedded at build time, so the time holds no
// rendering of them (the count of embedded pictures is reported alongside).
// Target: at most 0.8 s in every repetition ("mean_ms" of its five
// start-ups, "worst_ms" the slowest of them).
//
// On a shared 15-core host (taskset -c 12,13,14, the program on the idlest
// of them), two rounds: mean 565-568 ms, slowest 683-702 ms, where the
// program made every editor and the configuration dialog at start-up
// (1,060-1,224 ms beside it). The views are compiled from their text at
// every start (QML_DISABLE_DISK_CACHE also keeps the engine from the byte
// code built into the program): most of what is left.
#include "bench/app/bench_application.h"
#include "testing/support/child_process.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <sched.h>

#include <map>
#include <utility>

namespace {

using app_bench::ensureApplication;

// Every window frame after the script starts proves a first frame has
// been drawn: asking for one more covers a first frame already swapped.
constexpr char firstFrameScript[] = R"(
window.frameSwapped.connect(function() {
    testHook.log("first frame at " + Date.now())
    testHook.quit()
})
window.requestUpdate()
)";

QString cpuModel() {
    QFile cpuinfo("/proc/cpuinfo");
    if (!cpuinfo.open(QIODevice::ReadOnly)) return "unknown";
    static const QRegularExpression model(R"(model name\s*:\s*(.+))");
    const QRegularExpressionMatch match = model.match(QString::fromUtf8(cpuinfo.readAll()));
    return match.hasMatch() ? match.captured(1).trimmed() : "unknown";
}

int embeddedPictures() {
    int count = 0;
    QDirIterator pictures(":/qml", {"*.png", "*.svg"}, QDir::Files);
    while (pictures.hasNext()) {
        pictures.next();
        ++count;
    }
    return count;
}

// Idle and total ticks per core, from /proc/stat.
std::map<int, std::pair<quint64, quint64>> coreTicks() {
    std::map<int, std::pair<quint64, quint64>> ticks;
    QFile stat("/proc/stat");
    if (!stat.open(QIODevice::ReadOnly)) return ticks;
    static const QRegularExpression core(R"(^cpu(\d+)\s+(.*)$)");
    for (const QByteArray& line : stat.readAll().split('\n')) {
        const QRegularExpressionMatch match = core.match(QString::fromLatin1(line));
        if (!match.hasMatch()) continue;
        const QStringList fields = match.captured(2).split(' ', Qt::SkipEmptyParts);
        quint64 total = 0;
        for (const QString& field : fields) total += field.toULongLong();
        // Idle and I/O wait, the fourth and fifth fields.
        const quint64 idle = fields.size() > 4 ? fields[3].toULongLong() + fields[4].toULongLong() : 0;
        ticks[match.captured(1).toInt()] = {idle, total};
    }
    return ticks;
}

// Of the cores this benchmark may run on, the one idlest over a short look;
// -1 when the allowed set cannot be read (the program then runs unpinned).
int quietestAllowedCore() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof(allowed), &allowed) != 0) return -1;
    const auto before = coreTicks();
    QThread::msleep(300);
    const auto after = coreTicks();
    int chosen = -1;
    double idlest = -1;
    for (int core = 0; core < CPU_SETSIZE; ++core) {
        if (!CPU_ISSET(core, &allowed)) continue;
        const auto was = before.find(core);
        const auto is = after.find(core);
        double idle = 0;
        if (was != before.end() && is != after.end() && is->second.second > was->second.second)
            idle = static_cast<double>(is->second.first - was->second.first) /
                   static_cast<double>(is->second.second - was->second.second);
        if (idle > idlest) {
            idlest = idle;
            chosen = core;
        }
    }
    return chosen;
}

// Milliseconds from exec to the logged first frame on `core` (unpinned when
// negative), or a negative number with the program's output in `output`.
double startOnce(int core, QString& output) {
    QTemporaryDir home;
    const QString script = home.filePath("first_frame.js");
    QFile file(script);
    if (!file.open(QIODevice::WriteOnly)) return -1;
    file.write(firstFrameScript);
    file.close();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", home.path());
    environment.insert("XDG_RUNTIME_DIR", home.path());
    environment.insert("QT_QPA_PLATFORM", qEnvironmentVariableIsEmpty("DISPLAY") ? "offscreen" : "xcb");
    environment.insert("ARDO_DESKTOP_TEST_SCRIPT", script);
    environment.insert("ARDO_DESKTOP_TEST_OUTPUT", home.path());
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::MergedChannels);
    // One core, as the slowest machine the program is meant for has.
    program.setChildProcessModifier([core, endWithThisProcess = ArdoTesting::EndingWithThisProcess()] {
        endWithThisProcess();
        if (core < 0) return;
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(core, &one);
        sched_setaffinity(0, sizeof(one), &one);
    });
    const qint64 started = QDateTime::currentMSecsSinceEpoch();
    program.start(ARDO_DESKTOP_PROGRAM, {});
    static const QRegularExpression firstFrame(R"(first frame at (\d+))");
    qint64 framed = -1;
    while (framed < 0 && program.waitForReadyRead(30000)) {
        output += QString::fromUtf8(program.readAll());
        const QRegularExpressionMatch match = firstFrame.match(output);
        if (match.hasMatch()) framed = match.captured(1).toLongLong();
    }
    if (!program.waitForFinished(20000)) {
        program.kill();
        program.waitForFinished(5000);
    }
    return framed < 0 ? -1.0 : static_cast<double>(framed - started);
}

// The machine, in the report's header (written before any benchmark runs).
const bool machineReported = [] {
    benchmark::AddCustomContext("startup_cpu", cpuModel().toStdString());
    benchmark::AddCustomContext("startup_host",
                                (QSysInfo::prettyProductName() + ", kernel " + QSysInfo::kernelVersion() + ", " +
                                 QString::number(QThread::idealThreadCount()) + " cores, run on 1")
                                    .toStdString());
    return true;
}();

void BM_StartUpToFirstFrame(benchmark::State& state) {
    ensureApplication();
    const int core = quietestAllowedCore();
    double total = 0;
    double worst = 0;
    for (auto _ : state) {
        QString output;
        const double milliseconds = startOnce(core, output);
        if (milliseconds < 0) {
            state.SkipWithError(("no first frame; the program wrote:\n" + output.right(2000)).toStdString().c_str());
            return;
        }
        state.SetIterationTime(milliseconds / 1000.0);
        total += milliseconds;
        worst = std::max(worst, milliseconds);
    }
    state.counters["worst_ms"] = worst;
    state.counters["mean_ms"] = total / static_cast<double>(state.iterations());
    state.counters["target_ms"] = 800;
    state.counters["pictures_embedded"] = embeddedPictures();
    state.counters["core"] = core;
}
BENCHMARK(BM_StartUpToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
