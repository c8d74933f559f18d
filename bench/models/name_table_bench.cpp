// The names table over a synthetic intercom of 15,000 and 30,000 names:
// filling nameModels, reading every cell of its 21 columns, and resetting
// every row. Each should grow linearly with the names; the per_name counter
// (time per name) shows it.
#include "desktop/models/name_model_proxy_list_model.h"
#include "framework/model/entity_context.h"
#include "testing/name-fixture/synthetic_name_intercom.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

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

void BM_FillNameModels(benchmark::State& state) {
    Intercom fixture(int(state.range(0)));
    for (auto _ : state) {
        NameModelProxyListModel model;
        fixture.intercom.fillNameModels(model);
        model.updateNow();
        benchmark::DoNotOptimize(model.rowCount());
        state.PauseTiming(); // the rows' release is not the fill
        model.clear();
        model.updateNow();
        state.ResumeTiming();
    }
    perName(state);
}

void BM_ReadEveryCell(benchmark::State& state) {
    Intercom fixture(int(state.range(0)));
    NameModelProxyListModel model;
    fixture.intercom.fillNameModels(model);
    model.updateNow();
    const int rows = model.rowCount();
    for (auto _ : state) {
        qsizetype characters = 0;
        for (int row = 0; row < rows; ++row)
            for (int column = 0; column < NameModelProxyListModel::columns; ++column)
                characters +=
                    model.data(model.index(row, column), NameModelProxyListModel::TableDataRole).toString().size();
        benchmark::DoNotOptimize(characters);
    }
    perName(state);
}

void BM_ResetAllRows(benchmark::State& state) {
    Intercom fixture(int(state.range(0)));
    const auto& rows = fixture.intercom.rows();
    const auto& items = fixture.intercom.items();
    for (auto _ : state) {
        state.PauseTiming(); // link every row to its shared item again
        for (qsizetype i = 0; i < rows.size(); ++i) rows.at(i)->setIntercomManagerItemViewModel(items.at(i));
        state.ResumeTiming();
        for (const auto& row : rows) row->reset();
    }
    perName(state);
}

BENCHMARK(BM_FillNameModels)->Arg(15000)->Arg(30000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_ReadEveryCell)->Arg(15000)->Arg(30000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_ResetAllRows)->Arg(15000)->Arg(30000)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace name_table_bench
