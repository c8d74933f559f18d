// Select-all on the names table and the selection text the name editor's
// actions take, at 20,000 and 40,000 rows with every optional column shown:
// twice the rows should cost about twice the time.
#include "desktop/app/adapters/qml_name_table_view_item_selection_model.h"
#include "desktop/app/adapters/qml_table_view_selection_adapter.h"

#include "bench/app/bench_application.h"
#include <QAbstractTableModel>

#include <QCoreApplication>
#include <QMetaProperty>
#include <QUuid>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using app_bench::ensureApplication;

// The names table's shape: one id per row, answered for every column.
class NamesTable : public QAbstractTableModel {
public:
    // The ids are random and made here, before a benchmark enters its timed loop, so filling the
    // model is not measured.
    explicit NamesTable(int rows) : ids_(static_cast<std::size_t>(rows)) {
        for (QUuid& id : ids_) id = QUuid::createUuid();
    }
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(ids_.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : QmlNameTableViewItemSelectionModel::columnCount;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        // Other roles get an empty QVariant, and so does an invalid index, whose row of -1 must
        // not reach the vector.
        if (role != 260 || !index.isValid()) return {};
        return ids_[static_cast<std::size_t>(index.row())];
    }

private:
    std::vector<QUuid> ids_;
};

void showEveryColumn(QmlNameTableViewItemSelectionModel& selection) {
    const QMetaObject* meta = selection.metaObject();
    // Starting at propertyOffset() skips the properties inherited from base classes, such as
    // objectName, and writes true only to those the class declares itself.
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) meta->property(i).write(&selection, true);
}

void BM_SelectAll(benchmark::State& state) {
    ensureApplication();
    NamesTable model(static_cast<int>(state.range(0)));
    QmlNameTableViewItemSelectionModel selection;
    selection.setModel(&model);
    showEveryColumn(selection);
    QmlTableViewSelectionAdapter adapter;
    for (auto _ : state) {
        adapter.selectAll(&selection);
        benchmark::DoNotOptimize(selection.hasSelection());
        // The next pass must start from an empty selection again; this runs inside the timed loop,
        // so its cost is part of the result.
        selection.clearSelection();
    }
    // Counts rows, not cells: 10 iterations over 20,000 rows give 200,000 items, so linear growth
    // shows as the same items per second at both sizes.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SelectAll)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);

void BM_SelectAllAndItsText(benchmark::State& state) {
    ensureApplication();
    NamesTable model(static_cast<int>(state.range(0)));
    QmlNameTableViewItemSelectionModel selection;
    selection.setModel(&model);
    showEveryColumn(selection);
    QmlTableViewSelectionAdapter adapter;
    for (auto _ : state) {
        adapter.selectAll(&selection);
        // Has to come before the selection is cleared; the time beyond BM_SelectAll's at the same
        // row count is roughly the cost of this text.
        const QString text = adapter.convertItemSelectionModelToString(&selection);
        benchmark::DoNotOptimize(text.size());
        selection.clearSelection();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SelectAllAndItsText)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);

} // namespace
