// The names table over a synthetic intercom of 15,000 and 30,000 names:
// filling nameModels, reading every cell of its 21 columns, and resetting
// every row. Each should grow linearly with the names; the per_name counter
// (time per name) shows it, and the *Growth benchmarks give each one's ratio
// from runs of both sizes taken in turn, so that the machine's drift between
// two benchmarks does not enter it.
#include "bench/growth_in_turn.h"
#include "desktop/models/name_model_proxy_list_model.h"
#include "framework/model/entity_context.h"
#include "testing/name-fixture/synthetic_name_intercom.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>

namespace name_table_bench {

using tavro_desktopclient::NameModelProxyListModel;

void ensureApplication() {
    static int argc = 1;
    static char name[] = "models_bench";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) static QCoreApplication application(argc, argv);
}

struct Intercom {
    explicit Intercom(int names) : intercom((ensureApplication(), context), names) {}
    dravikclient::EntityContext context;
    ardo_testing::SyntheticNameIntercom intercom;
};

void perName(benchmark::State& state) {
    state.SetComplexityN(state.range(0));
    state.counters["per_name"] = benchmark::Counter(
        double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

using Clock = std::chrono::steady_clock;

// Seconds taken by one of the three measured steps over a fixture; what
// each step needs before it (a filled model, rows linked again) is left out.
double fillSeconds(const Intercom& fixture) {
    NameModelProxyListModel model;
    const auto start = Clock::now();
    fixture.intercom.fillNameModels(model);
    model.updateNow();
    benchmark::DoNotOptimize(model.rowCount());
    const std::chrono::duration<double> taken = Clock::now() - start;
    // The rows' release is not the fill.
    model.clear();
    model.updateNow();
    return taken.count();
}

double readEveryCellSeconds(const NameModelProxyListModel& model) {
    const int rows = model.rowCount();
    const auto start = Clock::now();
    qsizetype characters = 0;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < NameModelProxyListModel::columns; ++column)
            characters +=
                model.data(model.index(row, column), NameModelProxyListModel::TableDataRole).toString().size();
    benchmark::DoNotOptimize(characters);
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double resetAllRowsSeconds(const Intercom& fixture) {
    const auto& rows = fixture.intercom.rows();
    const auto& items = fixture.intercom.items();
    // Every row is linked to its shared item again first.
    for (qsizetype i = 0; i < rows.size(); ++i) rows.at(i)->setIntercomManagerItemViewModel(items.at(i));
    const auto start = Clock::now();
    for (const auto& row : rows) row->reset();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

struct FilledModel {
    explicit FilledModel(const Intercom& fixture) {
        fixture.intercom.fillNameModels(model);
        model.updateNow();
    }
    NameModelProxyListModel model;
};

void BM_FillNameModels(benchmark::State& state) {
    const Intercom fixture(int(state.range(0)));
    for (auto _ : state) state.SetIterationTime(fillSeconds(fixture));
    perName(state);
}

void BM_ReadEveryCell(benchmark::State& state) {
    const Intercom fixture(int(state.range(0)));
    const FilledModel filled(fixture);
    for (auto _ : state) state.SetIterationTime(readEveryCellSeconds(filled.model));
    perName(state);
}

void BM_ResetAllRows(benchmark::State& state) {
    const Intercom fixture(int(state.range(0)));
    for (auto _ : state) state.SetIterationTime(resetAllRowsSeconds(fixture));
    perName(state);
}

// A step at 15,000 and at 30,000 names in turn, every iteration: the
// counter is the ratio of their summed times (linear growth gives 2).
template <class Step>
void growthFrom15000To30000(benchmark::State& state, const Step& step) {
    const Intercom small(15000);
    const Intercom large(30000);
    timeGrowthInTurn(
        state, [&] { return step(small); }, [&] { return step(large); });
}

void BM_FillGrowth(benchmark::State& state) { growthFrom15000To30000(state, fillSeconds); }

void BM_ReadEveryCellGrowth(benchmark::State& state) {
    std::map<const Intercom*, std::unique_ptr<FilledModel>> filled;
    growthFrom15000To30000(state, [&filled](const Intercom& fixture) {
        auto& model = filled[&fixture];
        if (!model) model = std::make_unique<FilledModel>(fixture);
        return readEveryCellSeconds(model->model);
    });
}

void BM_ResetAllRowsGrowth(benchmark::State& state) { growthFrom15000To30000(state, resetAllRowsSeconds); }

BENCHMARK(BM_FillNameModels)->Arg(15000)->Arg(30000)->UseManualTime()->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_ReadEveryCell)->Arg(15000)->Arg(30000)->UseManualTime()->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_ResetAllRows)->Arg(15000)->Arg(30000)->UseManualTime()->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_FillGrowth)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadEveryCellGrowth)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResetAllRowsGrowth)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace name_table_bench
