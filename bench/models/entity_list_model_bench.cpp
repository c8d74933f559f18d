// The list model behind the desktop's long lists, at 30,000 rows: what one
// update costs when one entity changes, when a filter drops or restores half
// the rows (in one block, or every other row), and when the rows are sorted
// by a text.
#include "desktop/models/resource_search_term.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

using tavro_desktopclient::ResourceSearchTerm;
using tavro_desktopclient::ResourceSearchTermProxyListModel;

constexpr int rowCount = 30000;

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

// 30,000 terms whose texts are in a scrambled order, each with its number.
struct Fixture {
    Fixture() {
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

    QList<QSharedPointer<ResourceSearchTerm>> terms;
    QHash<const ResourceSearchTerm*, int> numbers;
    ResourceSearchTermProxyListModel model;
};

void BM_OneEntityLeavesAndReturns(benchmark::State& state) {
    Fixture f;
    const ResourceSearchTerm* chosen = f.terms.at(rowCount / 2).data();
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
BENCHMARK(BM_OneEntityLeavesAndReturns)->Unit(benchmark::kMillisecond);

void BM_OneEntityMovesInTheSortOrder(benchmark::State& state) {
    Fixture f;
    f.model.setComparator(
        [](const ResourceSearchTerm* a, const ResourceSearchTerm* b) { return a->searchTerm() < b->searchTerm(); });
    f.model.updateNow();
    ResourceSearchTerm* chosen = f.terms.at(rowCount / 3).data();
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
BENCHMARK(BM_OneEntityMovesInTheSortOrder)->Unit(benchmark::kMillisecond);

// Arg 0: the second half as one block; arg 1: every other row.
void BM_RefilterHalf(benchmark::State& state) {
    Fixture f;
    const bool alternate = state.range(0) == 1;
    bool half = false;
    f.model.setFilter([&](ResourceSearchTerm* t) {
        if (!half) return true;
        const int n = f.number(t);
        return alternate ? n % 2 == 0 : n < rowCount / 2;
    });
    RowCounter counter(f.model);
    for (auto _ : state) {
        half = !half; // drops half the rows, then restores them, on alternate updates
        f.model.updateNow();
    }
    state.SetLabel(alternate ? "every other row" : "one block");
    state.counters["rows_per_update"] = double(counter.rows) / double(state.iterations());
}
BENCHMARK(BM_RefilterHalf)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_SortByText(benchmark::State& state) {
    Fixture f;
    const auto byText = [](const ResourceSearchTerm* a, const ResourceSearchTerm* b) {
        return a->searchTerm() < b->searchTerm();
    };
    for (auto _ : state) {
        state.PauseTiming();
        f.model.setComparator({});
        f.model.updateNow(); // back to the scrambled insertion order
        f.model.setComparator(byText);
        state.ResumeTiming();
        f.model.updateNow();
    }
}
BENCHMARK(BM_SortByText)->Unit(benchmark::kMillisecond);

} // namespace
