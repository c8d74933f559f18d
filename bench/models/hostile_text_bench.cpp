// Outside text of any characters as a view gets it: the time to prepare its
// shown form (hidden characters marked, the text cut) and to lay that form
// out as a text item does, per kilobyte of the text as it came (UTF-8). A
// 90 KB name must be shown within 0.5 s on the main thread, whatever it holds.
#include "desktop/models/outside_text.h"

#include <QFont>
#include <QGuiApplication>
#include <QTextLayout>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using tavro_desktopclient::shownOutsideText;
using Clock = std::chrono::steady_clock;

// Laying text out needs the fonts of a GUI application; the other
// benchmarks of this program make a core one, so this one runs alone
// (--benchmark_filter=HostileText) or reports the preparation only.
bool ensureGuiApplication() {
    static int argc = 1;
    static char name[] = "models_bench";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        static QGuiApplication application(argc, argv);
    }
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

// About 90 KB of UTF-8 of each kind a hostile gateway sent.
QString hostileText(int kind) {
    switch (kind) {
    case 0: return QString::fromUtf16(u"\u202E\u202C").repeated(15000);
    case 1: return u'A' + QString(45000, QChar(0x0301));
    case 2: return QString(30000, QChar(0x200B));
    default: return QString(90000, u'W');
    }
}

// One line of an item 200 pixels wide, elided: the layout a cell makes.
void layOut(const QString& text) {
    QTextLayout layout(text, QFont());
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) line.setLineWidth(200);
    layout.endLayout();
    benchmark::DoNotOptimize(layout.boundingRect());
}

void BM_HostileTextShown(benchmark::State& state) {
    const bool gui = ensureGuiApplication();
    const QString text = hostileText(static_cast<int>(state.range(0)));
    const double kilobytes = static_cast<double>(text.toUtf8().size()) / 1024.0;
    double preparing = 0;
    double layingOut = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        const QString shown = shownOutsideText(text);
        const Clock::time_point prepared = Clock::now();
        if (gui) layOut(shown);
        const Clock::time_point laidOut = Clock::now();
        preparing += std::chrono::duration<double, std::micro>(prepared - start).count();
        layingOut += std::chrono::duration<double, std::micro>(laidOut - prepared).count();
        state.SetIterationTime(std::chrono::duration<double>(laidOut - start).count());
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["textKB"] = kilobytes;
    state.counters["prepareUsPerKB"] = preparing / iterations / kilobytes;
    state.counters["layoutUsPerKB"] = gui ? layingOut / iterations / kilobytes : -1;
    static const char* const kinds[] = {"bidi control pairs", "combining marks", "zero-width spaces",
                                        "plain characters"};
    state.SetLabel(kinds[state.range(0)]);
}
BENCHMARK(BM_HostileTextShown)->DenseRange(0, 3)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
