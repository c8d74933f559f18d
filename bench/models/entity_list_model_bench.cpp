// The list model behind the desktop's long lists, at 30,000 rows and at the
// sizes of a 2400-port intercom (2,400 ports, 9,600 page-search entries of
// its fullest port): what one update costs when one entity changes, when a
// filter drops or restores half the rows (in one block, or every other row),
// and when the rows are sorted by a text; and filling a port editor's page
// search, which must be one update within the 16 ms re-filter target.
#include "desktop/models/port_editor_view_model.h"
#include "desktop/models/resource_search_term.h"
#include "testing/port-fixture/synthetic_port_intercom.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using tavro_desktopclient::ResourceSearchTerm;
using tavro_desktopclient::ResourceSearchTermProxyListModel;

// Row counts: the names of a large intercom, and the port fixture's sizes.
void rowCounts(benchmark::internal::Benchmark* b) {
    for (const int rows : {30000, 9600, 2400}) b->Arg(rows);
}

void ensureApplication() {
    static int argc = 1;
    static char name[] = "models_bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
}

// Rows signalled to views by the model's updates.
struct RowCounter {
    explicit RowCounter(QAbstractItemModel& model) {
        QObject::connect(&model, &QAbstractItemModel::rowsInserted,
                         [this](const QModelIndex&, int first, int last) { rows += last - first + 1; });
        QObject::connect(&model, &QAbstractItemModel::rowsRemoved,
                         [this](const QModelIndex&, int first, int last) { rows += last - first + 1; });
        QObject::connect(&model, &QAbstractItemModel::layoutChanged, [this] { ++layouts; });
    }
    long rows = 0;
    long layouts = 0;
};

// rowCount terms whose texts are in a scrambled order, each with its number.
struct Fixture {
    explicit Fixture(int rows) : rowCount(rows) {
        ensureApplication();
        terms.reserve(rowCount);
        for (int i = 0; i < rowCount; ++i) {
            auto term = ResourceSearchTerm::create();
            term->setSearchTerm(QStringLiteral("RES %1").arg((i * 7919) % rowCount, 5, 10, QLatin1Char('0')));
            numbers.insert(term.data(), i);
            terms.append(term);
            model.add(term);
        }
        model.updateNow();
    }
    int number(const ResourceSearchTerm* term) const { return numbers.value(term); }

    const int rowCount;
    QList<QSharedPointer<ResourceSearchTerm>> terms;
    QHash<const ResourceSearchTerm*, int> numbers;
    ResourceSearchTermProxyListModel model;
};

bool byText(const ResourceSearchTerm* a, const ResourceSearchTerm* b) { return a->searchTerm() < b->searchTerm(); }

void sortByText(Fixture& f) {
    f.model.setComparator(byText);
    f.model.updateNow();
}

void BM_OneEntityLeavesAndReturns(benchmark::State& state) {
    Fixture f(int(state.range(0)));
    const ResourceSearchTerm* chosen = f.terms.at(f.rowCount / 2).data();
    bool hidden = false;
    f.model.setFilter([&](ResourceSearchTerm* t) { return !(hidden && t == chosen); });
    RowCounter counter(f.model);
    long updates = 0;
    for (auto _ : state) {
        hidden = !hidden;
        f.model.updateNow();
        ++updates;
    }
    state.counters["rows_per_update"] = double(counter.rows) / double(updates);
}
BENCHMARK(BM_OneEntityLeavesAndReturns)->Apply(rowCounts)->Unit(benchmark::kMillisecond);

void BM_OneEntityMovesInTheSortOrder(benchmark::State& state) {
    Fixture f(int(state.range(0)));
    sortByText(f);
    ResourceSearchTerm* chosen = f.terms.at(f.rowCount / 3).data();
    const QString original = chosen->searchTerm();
    RowCounter counter(f.model);
    long updates = 0;
    bool moved = false;
    for (auto _ : state) {
        moved = !moved;
        chosen->setSearchTerm(moved ? QStringLiteral("AAA") : original);
        f.model.updateNow();
        ++updates;
    }
    state.counters["rows_per_update"] = double(counter.rows) / double(updates);
    state.counters["layouts_per_update"] = double(counter.layouts) / double(updates);
}
BENCHMARK(BM_OneEntityMovesInTheSortOrder)->Apply(rowCounts)->Unit(benchmark::kMillisecond);

// One entity's change told to the list (updateEntity) rather than a whole
// update: a term that moves from a third of the way down to the top and back,
// and one whose change keeps its row. Arg: the row count.
void BM_OneEntityMovesTold(benchmark::State& state) {
    Fixture f(int(state.range(0)));
    sortByText(f);
    ResourceSearchTerm* chosen = f.terms.at(f.rowCount / 3).data();
    const QString original = chosen->searchTerm();
    long moves = 0;
    QObject::connect(&f.model, &QAbstractItemModel::rowsMoved, [&moves] { ++moves; });
    RowCounter counter(f.model);
    bool moved = false;
    for (auto _ : state) {
        moved = !moved;
        chosen->setSearchTerm(moved ? QStringLiteral("AAA") : original);
        f.model.updateEntity(chosen);
    }
    state.counters["moves_per_update"] = double(moves) / double(state.iterations());
    state.counters["layouts_per_update"] = double(counter.layouts) / double(state.iterations());
}
BENCHMARK(BM_OneEntityMovesTold)->Arg(30000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_OneEntityKeepsItsRowTold(benchmark::State& state) {
    Fixture f(int(state.range(0)));
    sortByText(f);
    ResourceSearchTerm* chosen = f.terms.at(f.rowCount / 3).data();
    const QString original = chosen->searchTerm();
    RowCounter counter(f.model);
    bool changed = false;
    for (auto _ : state) {
        changed = !changed;
        // A text just after its own: the row keeps its place.
        chosen->setSearchTerm(changed ? original + QLatin1Char('0') : original);
        f.model.updateEntity(chosen);
    }
    state.counters["rows_per_update"] = double(counter.rows) / double(state.iterations());
}
BENCHMARK(BM_OneEntityKeepsItsRowTold)->Arg(30000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Moves at 10,000 and at 30,000 rows in turn, each iteration: the ratio of
// their summed times (a move that costs the same at any size gives 1).
void BM_OneEntityMoveGrowth(benchmark::State& state) {
    Fixture small(10000);
    Fixture large(30000);
    struct Mover {
        Fixture& f;
        ResourceSearchTerm* chosen;
        QString original;
        bool moved = false;
        double seconds = 0;
        void step() {
            moved = !moved;
            const auto start = std::chrono::steady_clock::now();
            chosen->setSearchTerm(moved ? QStringLiteral("AAA") : original);
            f.model.updateEntity(chosen);
            seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
    };
    sortByText(small);
    sortByText(large);
    Mover movers[] = {
        {small, small.terms.at(small.rowCount / 3).data(), small.terms.at(small.rowCount / 3)->searchTerm()},
        {large, large.terms.at(large.rowCount / 3).data(), large.terms.at(large.rowCount / 3)->searchTerm()}};
    for (auto _ : state) {
        for (int i = 0; i < 64; ++i) {
            movers[0].step();
            movers[1].step();
        }
    }
    state.counters["ratio"] = movers[1].seconds / movers[0].seconds;
}
BENCHMARK(BM_OneEntityMoveGrowth)->Unit(benchmark::kMicrosecond);

// Args: the row count; 0 for the second half as one block, 1 for every other row.
void BM_RefilterHalf(benchmark::State& state) {
    Fixture f(int(state.range(0)));
    const bool alternate = state.range(1) == 1;
    bool half = false;
    f.model.setFilter([&](ResourceSearchTerm* t) {
        if (!half) return true;
        const int n = f.number(t);
        return alternate ? n % 2 == 0 : n < f.rowCount / 2;
    });
    RowCounter counter(f.model);
    for (auto _ : state) {
        half = !half; // drops half the rows, then restores them, on alternate updates
        f.model.updateNow();
    }
    state.SetLabel(alternate ? "every other row" : "one block");
    state.counters["rows_per_update"] = double(counter.rows) / double(state.iterations());
}
BENCHMARK(BM_RefilterHalf)->ArgsProduct({{30000, 9600, 2400}, {0, 1}})->Unit(benchmark::kMillisecond);

void BM_SortByText(benchmark::State& state) {
    Fixture f(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        f.model.setComparator({});
        f.model.updateNow(); // back to the scrambled insertion order
        f.model.setComparator(byText);
        state.ResumeTiming();
        f.model.updateNow();
    }
}
BENCHMARK(BM_SortByText)->Apply(rowCounts)->Unit(benchmark::kMillisecond);

// A port editor's page search filled with the fixture's 9,600 entries of its
// fullest port, brought up to date in one update (the time measured).
void BM_FillPageSearch(benchmark::State& state) {
    ensureApplication();
    dravikclient::EntityContext context;
    const ardo_testing::SyntheticPortIntercom intercom(context, 2400);
    const auto entries = intercom.pageSearchEntries();
    long insertions = 0;
    long rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const auto editor = tavro_desktopclient::PortEditorViewModel::create();
        auto* list = editor->pageSearchViewModels();
        for (const auto& entry : entries) list->add(entry);
        QObject::connect(list, &QAbstractItemModel::rowsInserted, [&](const QModelIndex&, int first, int last) {
            ++insertions;
            rows += last - first + 1;
        });
        state.ResumeTiming();
        list->updateNow();
    }
    // One block of rows per fill: views see the whole search appear at once.
    state.counters["insertions_per_fill"] = double(insertions) / double(state.iterations());
    state.counters["rows_per_fill"] = double(rows) / double(state.iterations());
}
BENCHMARK(BM_FillPageSearch)->Unit(benchmark::kMillisecond);

} // namespace
