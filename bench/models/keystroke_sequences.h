#pragma once
// The keystroke sequences the search benchmarks type over their rows: a query
// typed letter by letter, one letter taken back, then cleared. The
// per_keystroke counter gives the time of one keystroke.
#include <QString>
#include <QStringList>

#include <benchmark/benchmark.h>

namespace models_bench {

// Arg of a keystroke benchmark: the sequence typed.
inline const QList<QStringList>& keystrokeSequences() {
    static const QList<QStringList> sequences = {
        {QStringLiteral("M"), QStringLiteral("MI"), QStringLiteral("MIC"), QStringLiteral("MI"), QString()},
        {QStringLiteral("P"), QStringLiteral("PO"), QStringLiteral("POR"), QStringLiteral("PO"), QString()}};
    return sequences;
}

// Runs typed(key) for each key of the state's sequence, every iteration.
template <class Typed>
void typeEachKey(benchmark::State& state, const Typed& typed) {
    const QStringList& keys = keystrokeSequences().at(state.range(0));
    for (auto _ : state)
        for (const QString& key : keys) typed(key);
    state.SetLabel(keys.join(QLatin1Char(',')).toStdString());
    state.counters["per_keystroke"] = benchmark::Counter(
        double(keys.size()), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

} // namespace models_bench
