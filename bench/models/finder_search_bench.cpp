// The resource finder's search as each keystroke re-filters it (one
// iteration types the five queries), at 30,000
// rows and at twice as many, beside a plain case-insensitive substring pass
// over the same texts (name, input name, description). The search compiles
// its expressions once per query, so it stays within a small factor of the
// pass, and twice the rows cost about twice the time.
#include "bench/growth_in_turn.h"
#include "bench/models/keystroke_sequences.h"
#include "desktop/models/assignable_resource_proxy_models.h"
#include "desktop/models/input_alpha_resource.h"
#include "desktop/models/intercom_manager_item_view_model.h"
#include "desktop/models/key_assignment_resource.h"
#include "desktop/models/proxy_rules.h"
#include "framework/model/entity_context.h"
#include "testing/name-fixture/synthetic_name_intercom.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using namespace tavro_desktopclient;

const QStringList kFinderQueries = {QStringLiteral("PO"), QStringLiteral("POR"), QStringLiteral("PORT"),
                                    QStringLiteral("PORT 1"), QStringLiteral("12")};

// The finder's chain ends in the search, set as the finder sets it; the
// rows are the intercom manager's items.
struct FinderSearchFixture {
    explicit FinderSearchFixture(int rows, bool sorted = true) : intercom(context, rows) {
        static int argc = 1;
        static char name[] = "models_bench";
        static char* argv[] = {name, nullptr};
        static QCoreApplication application(argc, argv);
        for (int row = 0; row < rows; ++row) items.add(intercom.items().at(row));
        items.flushUpdate();
        search.setSourceModel(&items);
        search.setAlphaFormat(AlphaFormat::ALPHA_8);
        search.setIsDescriptionSearchEnabled(true);
        search.setIsInputAlphasEnabled(true);
        search.setShowAllAlphas(true);
        if (sorted) search.sortList();
    }
    dravikclient::EntityContext context;
    ardo_testing::SyntheticNameIntercom intercom;
    IntercomManagerItemViewModelProxyListModel items;
    AssignableResourceSearchProxyModel search;
};

void BM_FinderSearchPerKeystroke(benchmark::State& state) {
    FinderSearchFixture fixture(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        for (const QString& query : kFinderQueries) {
            fixture.search.setSearchQuery(query);
            benchmark::DoNotOptimize(fixture.search.rowCount());
        }
    }
}
BENCHMARK(BM_FinderSearchPerKeystroke)->Arg(30000)->Arg(60000)->Unit(benchmark::kMillisecond);

// The five queries at 30,000 and at 60,000 rows in turn, so neither size
// keeps the caches warm for itself nor meets another minute of the host:
// "ratio" is the growth for twice the rows (target at most 2.2).
void BM_FinderSearchGrowth(benchmark::State& state) {
    FinderSearchFixture small(30000);
    FinderSearchFixture large(60000);
    const auto typeQueries = [](FinderSearchFixture& fixture) {
        const auto start = std::chrono::steady_clock::now();
        for (const QString& query : kFinderQueries) {
            fixture.search.setSearchQuery(query);
            benchmark::DoNotOptimize(fixture.search.rowCount());
        }
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    timeGrowthInTurn(
        state, [&] { return typeQueries(small); }, [&] { return typeQueries(large); });
}
BENCHMARK(BM_FinderSearchGrowth)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_FinderSearchUnsorted(benchmark::State& state) {
    FinderSearchFixture fixture(static_cast<int>(state.range(0)), false);
    for (auto _ : state) {
        for (const QString& query : kFinderQueries) {
            fixture.search.setSearchQuery(query);
            benchmark::DoNotOptimize(fixture.search.rowCount());
        }
    }
}
BENCHMARK(BM_FinderSearchUnsorted)->Arg(30000)->Arg(60000)->Unit(benchmark::kMillisecond);

// The texts the plain pass tests: the input name, the name, the description.
bool plainMatch(const IntercomManagerItemViewModel& item, const QString& text) {
    const KeyAssignmentResource* r = item.keyAssignmentResource();
    const InputAlphaResource* input = item.inputAlphaResource();
    return (input && input->alpha_8().contains(text, Qt::CaseInsensitive)) ||
           r->alpha_8().contains(text, Qt::CaseInsensitive) || r->description().contains(text, Qt::CaseInsensitive);
}

// The same rows read from the list and their texts matched by contains().
void BM_FinderPlainSubstringPass(benchmark::State& state) {
    FinderSearchFixture fixture(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        for (const QString& text : kFinderQueries) {
            int matched = 0;
            for (int row = 0; row < fixture.items.rowCount(); ++row)
                matched += plainMatch(*proxy_rules::rowObject<IntercomManagerItemViewModel>(&fixture.items, row), text);
            benchmark::DoNotOptimize(matched);
        }
    }
}
BENCHMARK(BM_FinderPlainSubstringPass)->Arg(30000)->Arg(60000)->Unit(benchmark::kMillisecond);

// The keystroke sequences (keystroke_sequences.h) over 30,000 rows.
void BM_FinderSearchKeystrokes(benchmark::State& state) {
    FinderSearchFixture fixture(30000);
    models_bench::typeEachKey(state, [&fixture](const QString& key) {
        fixture.search.setSearchQuery(key);
        benchmark::DoNotOptimize(fixture.search.rowCount());
    });
}
BENCHMARK(BM_FinderSearchKeystrokes)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

// The rows' searched texts tested for each keystroke, the rows read from the
// intercom as the search's own pass reads them once.
void BM_FinderPlainPassKeystrokes(benchmark::State& state) {
    FinderSearchFixture fixture(30000);
    models_bench::typeEachKey(state, [&fixture](const QString& key) {
        int matched = 0;
        for (const auto& item : fixture.intercom.items()) matched += plainMatch(*item, key);
        benchmark::DoNotOptimize(matched);
    });
}
BENCHMARK(BM_FinderPlainPassKeystrokes)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

// One row's pending count turns on and off in the finder ordered by
// changes, so the row moves to the top and back: told to the list
// (updateEntity; the search re-places that row alone) or, as answers did
// before, by the whole re-filter and re-sort a view runs on resort. Arg: the row count;
// second arg 1 for the told change, 0 for the re-sort.
void BM_FinderRowMovesByItsPendingCount(benchmark::State& state) {
    FinderSearchFixture fixture(static_cast<int>(state.range(0)));
    const bool told = state.range(1) == 1;
    fixture.search.setSortByChanged(true);
    IntercomManagerItemViewModel* row = fixture.intercom.items().at(fixture.items.rowCount() / 3).data();
    long layouts = 0;
    QObject::connect(&fixture.search, &QAbstractItemModel::layoutChanged, [&layouts] { ++layouts; });
    for (auto _ : state) {
        row->setChangeCount(row->changeCount() == 0 ? 1 : 0);
        if (told)
            fixture.items.updateEntity(row);
        else
            fixture.search.invalidateList();
        // A row read, as a view reads it after the change.
        benchmark::DoNotOptimize(fixture.search.index(0, 0));
    }
    state.SetLabel(told ? "told" : "re-sort");
    state.counters["layouts_per_change"] = double(layouts) / double(state.iterations());
}
BENCHMARK(BM_FinderRowMovesByItsPendingCount)->ArgsProduct({{10000, 30000}, {1, 0}})->Unit(benchmark::kMicrosecond);

// One row of a finder ordered by changes, behind the matrix and kind
// filters as the finder chains them, told to the list with a pending count
// that either moves it (0 and 1 in turn: to the top and back) or keeps its
// place (1 and 2 in turn), timed at 10,000 and 30,000 rows in turn: the
// counter "ratio" is 1 for a change that costs the same at any list size.
struct ToldRowChange {
    ToldRowChange(int rows, int low, int high) : fixture(rows), low(low), high(high) {
        // The finder lists the resources a key may hold.
        for (const auto& item : fixture.intercom.items()) item->keyAssignmentResource()->setIsAssignable(true);
        fixture.items.flushUpdate();
        matrices.setSourceModel(&fixture.items);
        kinds.setSourceModel(&matrices);
        fixture.search.setSourceModel(&kinds);
        fixture.search.setSortByChanged(true);
        row = fixture.intercom.items().at(rows / 2).data(); // a shared resource, not a special function
        row->setChangeCount(low);
        fixture.items.updateEntity(row);
        benchmark::DoNotOptimize(fixture.search.index(0, 0));
        QObject::connect(&fixture.search, &QAbstractItemModel::layoutChanged, [this] { ++layouts; });
    }
    double seconds() {
        const auto start = std::chrono::steady_clock::now();
        row->setChangeCount(row->changeCount() == low ? high : low);
        fixture.items.updateEntity(row);
        benchmark::DoNotOptimize(fixture.search.index(0, 0));
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    FinderSearchFixture fixture;
    MatrixFilterProxyModel matrices;
    AssignableResourceFilterProxyModel kinds;
    const int low;
    const int high;
    IntercomManagerItemViewModel* row = nullptr;
    long layouts = 0;
};

// Arg: 1 for a change that moves the row, 0 for one that keeps its place.
void BM_FinderToldRowGrowth(benchmark::State& state) {
    const bool moves = state.range(0) == 1;
    ToldRowChange small(10000, moves ? 0 : 1, moves ? 1 : 2);
    ToldRowChange large(30000, moves ? 0 : 1, moves ? 1 : 2);
    // All rows but the special functions pass the filters.
    if (small.fixture.search.rowCount() < 9900 || large.fixture.search.rowCount() < 29900) {
        state.SkipWithError("the filters dropped rows");
        return;
    }
    timeGrowthInTurn(
        state, [&small] { return small.seconds(); }, [&large] { return large.seconds(); });
    state.SetLabel(moves ? "moves" : "keeps its place");
    state.counters["layouts"] = double(small.layouts + large.layouts);
}
BENCHMARK(BM_FinderToldRowGrowth)->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
