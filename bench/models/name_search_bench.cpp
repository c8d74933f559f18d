// The names table's search at 30,000 rows, as each keystroke re-filters it,
// beside a plain substring pass over the same names: the search compiles
// its pattern once per query, so it stays within a small factor of the pass.
// The keystroke sequences (keystroke_sequences.h) run beside the plain pass.
#include "bench/models/keystroke_sequences.h"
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

// The texts the plain pass tests: the number, then the three name forms.
bool plainMatch(const NameModel& row, const QString& text) {
    const KeyAssignmentResource* r = row.intercomManagerItemViewModel()->keyAssignmentResource();
    return QString::number(r->keyAssignmentIndex()).contains(text) ||
           r->alpha_4().contains(text, Qt::CaseInsensitive) || r->alpha_6().contains(text, Qt::CaseInsensitive) ||
           r->alpha_8().contains(text, Qt::CaseInsensitive);
}

int plainPass(const NameSearchFixture& fixture, const QString& text) {
    int matched = 0;
    for (const auto& row : fixture.intercom.rows()) matched += plainMatch(*row, text);
    return matched;
}

// The same names and numbers, matched by a case-insensitive substring test.
void BM_PlainSubstringPass(benchmark::State& state) {
    NameSearchFixture fixture;
    int query = 0;
    for (auto _ : state) benchmark::DoNotOptimize(plainPass(fixture, kQueries[query++ % kQueries.size()]));
}
BENCHMARK(BM_PlainSubstringPass)->Unit(benchmark::kMillisecond);

void BM_NameSearchKeystrokes(benchmark::State& state) {
    NameSearchFixture fixture;
    fixture.search.setMinSearchLength(0);
    models_bench::typeEachKey(state, [&fixture](const QString& key) {
        fixture.search.setSearchQuery(key);
        benchmark::DoNotOptimize(fixture.search.rowCount());
    });
}
BENCHMARK(BM_NameSearchKeystrokes)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

// Every row's searched texts tested for each keystroke of the sequence.
void BM_NamePlainPassKeystrokes(benchmark::State& state) {
    NameSearchFixture fixture;
    models_bench::typeEachKey(state,
                              [&fixture](const QString& key) { benchmark::DoNotOptimize(plainPass(fixture, key)); });
}
BENCHMARK(BM_NamePlainPassKeystrokes)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

} // namespace
