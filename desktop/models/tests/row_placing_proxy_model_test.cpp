// The row placing proxy against a plain filter and sort of its source: after
// every kind of source change (rows put in, taken out, moved, changed, the
// source re-sorted or reset) and every re-filter, across many chunks of its
// row table, it shows exactly the accepted rows, in order, with indexes that
// map both ways, and a persistent index that still stands on its row.
#include "desktop/models/row_placing_proxy_model.h"

#include <QAbstractItemModelTester>
#include <QStringListModel>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>

namespace tavro_desktopclient {
namespace {

int valueOf(const QModelIndex& index) { return index.data().toString().toInt(); }

// Rows whose value is not a multiple of `divisor`, ordered by value / 10:
// many equal rows.
class EveryFewProxy : public RowPlacingProxyModel {
public:
    using RowPlacingProxyModel::RowPlacingProxyModel;
    void setDivisor(int divisor) {
        m_divisor = divisor;
        invalidateFilter();
    }
    bool accepts(int value) const { return value % m_divisor != 0; }
    static int key(int value) { return value / 10; }

protected:
    bool acceptsRow(int sourceRow, const QModelIndex& parent) const override {
        return accepts(valueOf(sourceModel()->index(sourceRow, 0, parent)));
    }
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override {
        return key(valueOf(left)) < key(valueOf(right));
    }

private:
    int m_divisor = 3;
};

// What the proxy shows against the source: the accepted rows, each once, in
// its order (unsorted: the source's), every index mapping back to itself.
void expectShowsTheAcceptedRowsInOrder(const EveryFewProxy& proxy, const QStringListModel& source,
                                       const std::string& step) {
    QList<int> expected;
    for (int row = 0; row < source.rowCount(); ++row)
        if (proxy.accepts(valueOf(source.index(row, 0)))) expected << row;
    QList<int> shown;
    for (int row = 0; row < proxy.rowCount(); ++row) {
        const QModelIndex sourceIndex = proxy.mapToSource(proxy.index(row, 0));
        ASSERT_EQ(proxy.mapFromSource(sourceIndex).row(), row) << step;
        shown << sourceIndex.row();
        if (row == 0) continue;
        const QModelIndex previous = proxy.mapToSource(proxy.index(row - 1, 0));
        const int before = proxy.sortColumn() < 0 ? previous.row() : EveryFewProxy::key(valueOf(previous));
        const int self = proxy.sortColumn() < 0 ? sourceIndex.row() : EveryFewProxy::key(valueOf(sourceIndex));
        ASSERT_TRUE(proxy.sortOrder() == Qt::AscendingOrder ? before <= self : before >= self)
            << step << " row " << row;
    }
    std::sort(shown.begin(), shown.end());
    ASSERT_EQ(shown, expected) << step;
}

// Random source changes and re-filters of `rows` rows, `steps` times, the
// rows shown checked every `checkEvery` steps (a table gone wrong stays
// wrong); a model tester (which checks every signal against the rows, a pass
// over all of them each time) follows a small list only.
void changeAtRandom(int rows, int steps, int checkEvery, bool tested) {
    std::mt19937 random(static_cast<unsigned>(rows));
    std::uniform_int_distribution<int> value(0, 99999);
    QStringList values;
    for (int i = 0; i < rows; ++i) values << QString::number(value(random));
    QStringListModel source(values);
    EveryFewProxy proxy;
    std::optional<QAbstractItemModelTester> tester;
    if (tested) tester.emplace(&proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);
    proxy.setSourceModel(&source);
    ASSERT_NO_FATAL_FAILURE(expectShowsTheAcceptedRowsInOrder(proxy, source, "unsorted"));
    proxy.sort(0, Qt::AscendingOrder);
    ASSERT_NO_FATAL_FAILURE(expectShowsTheAcceptedRowsInOrder(proxy, source, "sorted"));

    QPersistentModelIndex held = proxy.index(proxy.rowCount() / 2, 0);
    const auto rowNear = [&](int size) {
        std::uniform_int_distribution<int> any(0, std::max(size - 1, 0));
        return std::uniform_int_distribution<int>(0, 3)(random) == 0 ? 0 : any(random);
    };
    Qt::SortOrder order = Qt::AscendingOrder;
    for (int step = 0; step < steps; ++step) {
        const int size = source.rowCount();
        const int op = std::uniform_int_distribution<int>(0, 11)(random);
        const QString heldValue = held.data().toString();
        // Whether every row stays, and whether the held row keeps its value.
        bool everyRowStays = true;
        bool heldKeepsItsValue = true;
        std::string name;
        if (op < 3 || size < 10) {
            name = "insert";
            const int row = rowNear(size + 1);
            const int count = 1 + std::uniform_int_distribution<int>(0, 40)(random) / 10 * 10;
            source.insertRows(row, count);
            for (int i = 0; i < count; ++i) source.setData(source.index(row + i, 0), QString::number(value(random)));
        } else if (op < 5) {
            name = "remove";
            const int row = rowNear(size);
            source.removeRows(row,
                              std::min(size - row, 1 + std::uniform_int_distribution<int>(0, 30)(random) / 10 * 10));
            everyRowStays = false;
        } else if (op < 9) {
            name = "change";
            const QModelIndex changed = source.index(rowNear(size), 0);
            heldKeepsItsValue = changed != proxy.mapToSource(held);
            everyRowStays = false;
            source.setData(changed, QString::number(value(random)));
        } else if (op == 9) {
            name = "move";
            const int from = rowNear(size);
            const int to = rowNear(size + 1);
            if (to < from || to > from + 1) source.moveRows({}, from, 1, {}, to);
        } else if (op == 10) {
            name = "refilter";
            proxy.setDivisor(2 + std::uniform_int_distribution<int>(0, 3)(random));
            everyRowStays = false;
        } else if (step % 50 == 11) {
            name = "reset";
            source.setStringList(source.stringList());
            everyRowStays = false;
        } else if (step % 2) {
            name = "re-sort of the source";
            source.sort(0, step % 4 == 1 ? Qt::AscendingOrder : Qt::DescendingOrder);
        } else {
            name = "re-sort of the proxy";
            order = order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
            proxy.sort(0, order);
        }
        const std::string stepName = name + " at step " + std::to_string(step);
        if (step % checkEvery == 0 || step + 1 == steps) {
            ASSERT_NO_FATAL_FAILURE(expectShowsTheAcceptedRowsInOrder(proxy, source, stepName));
        }
        EXPECT_TRUE(held.isValid() || heldValue.isEmpty() || !everyRowStays) << stepName;
        if (held.isValid() && heldKeepsItsValue) {
            EXPECT_EQ(held.data().toString().toStdString(), heldValue.toStdString()) << stepName;
        }
        if (!held.isValid() || !heldKeepsItsValue) held = proxy.index(rowNear(proxy.rowCount()), 0);
    }
}

// Many chunks of the proxy's row table, and a small list under the tester.
TEST(RowPlacingProxyModelTest, EverySourceChangeLeavesTheAcceptedRowsInOrder) {
    changeAtRandom(1500, 1500, 10, false);
    changeAtRandom(120, 300, 1, true);
}

} // namespace
} // namespace tavro_desktopclient
