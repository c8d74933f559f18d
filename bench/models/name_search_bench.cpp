// The names table's search at 30,000 rows, as each keystroke re-filters it,
// beside a plain substring pass over the same names: the search compiles
// its pattern once per query, so it stays within a small factor of the pass.
// The keystroke sequences type a query, take a letter back and clear it: the
// per_keystroke counter is the time of one keystroke.
#include "desktop/models/intercom_manager_item_view_model.h"
#include "desktop/models/key_assignment_resource.h"
#include "desktop/models/name_model_proxy_list_model.h"
#include "desktop/models/name_table_proxy_models.h"
#include "framework/model/entity_context.h"
#include "testing/name-fixture/synthetic_name_intercom.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

using namespace tavro_desktopclient;

constexpr int kRows = 30000;
const QStringList kQueries = {QStringLiteral("PO"), QStringLiteral("POR"), QStringLiteral("PORT"),
                              QStringLiteral("PORT 1"), QStringLiteral("12")};

struct NameSearchFixture {
    NameSearchFixture() : intercom(context, kRows) {
        static int argc = 1;
        static char name[] = "models_bench";
        static char* argv[] = {name, nullptr};
        static QCoreApplication application(argc, argv);
        intercom.fillNameModels(table);
        table.updateNow();
        search.setSourceModel(&table);
        search.setMinSearchLength(2);
        search.setSearchByPortNumber(true);
        search.setIs4CharNamesEnabled(true);
        search.setIs6CharNamesEnabled(true);
        search.setIs8CharNamesEnabled(true);
    }
    dravikclient::EntityContext context;
    ardo_testing::SyntheticNameIntercom intercom;
    NameModelProxyListModel table;
    NameSearchProxyModel search;
};

void BM_NameSearchPerKeystroke(benchmark::State& state) {
    NameSearchFixture fixture;
    int query = 0;
    for (auto _ : state) {
        fixture.search.setSearchQuery(kQueries[query++ % kQueries.size()]);
        benchmark::DoNotOptimize(fixture.search.rowCount());
    }
}
BENCHMARK(BM_NameSearchPerKeystroke)->Unit(benchmark::kMillisecond);

// The same names and numbers, matched by a case-insensitive substring test.
void BM_PlainSubstringPass(benchmark::State& state) {
    NameSearchFixture fixture;
    int query = 0;
    for (auto _ : state) {
        const QString text = kQueries[query++ % kQueries.size()];
        int matched = 0;
        for (const auto& row : fixture.intercom.rows()) {
            const KeyAssignmentResource* r = row->intercomManagerItemViewModel()->keyAssignmentResource();
            matched += QString::number(r->keyAssignmentIndex()).contains(text) ||
                       r->alpha_4().contains(text, Qt::CaseInsensitive) ||
                       r->alpha_6().contains(text, Qt::CaseInsensitive) ||
                       r->alpha_8().contains(text, Qt::CaseInsensitive);
        }
        benchmark::DoNotOptimize(matched);
    }
}
BENCHMARK(BM_PlainSubstringPass)->Unit(benchmark::kMillisecond);

// Arg: the sequence typed.
const QList<QStringList> kKeystrokes = {
    {QStringLiteral("M"), QStringLiteral("MI"), QStringLiteral("MIC"), QStringLiteral("MI"), QString()},
    {QStringLiteral("P"), QStringLiteral("PO"), QStringLiteral("POR"), QStringLiteral("PO"), QString()}};

void perKeystroke(benchmark::State& state, const QStringList& keys) {
    state.SetLabel(keys.join(QLatin1Char(',')).toStdString());
    state.counters["per_keystroke"] = benchmark::Counter(
        double(keys.size()), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_NameSearchKeystrokes(benchmark::State& state) {
    NameSearchFixture fixture;
    fixture.search.setMinSearchLength(0);
    const QStringList& keys = kKeystrokes.at(state.range(0));
    for (auto _ : state) {
        for (const QString& key : keys) {
            fixture.search.setSearchQuery(key);
            benchmark::DoNotOptimize(fixture.search.rowCount());
        }
    }
    perKeystroke(state, keys);
}
BENCHMARK(BM_NameSearchKeystrokes)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

// Every row's searched texts tested for each keystroke of the sequence.
void BM_NamePlainPassKeystrokes(benchmark::State& state) {
    NameSearchFixture fixture;
    const QStringList& keys = kKeystrokes.at(state.range(0));
    for (auto _ : state) {
        for (const QString& text : keys) {
            int matched = 0;
            for (const auto& row : fixture.intercom.rows()) {
                const KeyAssignmentResource* r = row->intercomManagerItemViewModel()->keyAssignmentResource();
                matched += QString::number(r->keyAssignmentIndex()).contains(text) ||
                           r->alpha_4().contains(text, Qt::CaseInsensitive) ||
                           r->alpha_6().contains(text, Qt::CaseInsensitive) ||
                           r->alpha_8().contains(text, Qt::CaseInsensitive);
            }
            benchmark::DoNotOptimize(matched);
        }
    }
    perKeystroke(state, keys);
}
BENCHMARK(BM_NamePlainPassKeystrokes)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

} // namespace
