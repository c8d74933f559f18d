// The chunked row list against a plain list: every way of putting in, taking
// out and moving a row, at the edges of chunks and across many of them,
// leaves the same rows in the same order.
#include "desktop/models/chunked_row_list.h"
#include "desktop/models/resource_search_term.h"

#include <gtest/gtest.h>

#include <random>

namespace tavro_desktopclient {
namespace {

using Entry = ChunkedRowList::Entry;

QList<Entry> entriesOf(const ChunkedRowList& list) {
    QList<Entry> entries;
    for (qsizetype row = 0; row < list.size(); ++row) entries.append(list.at(row));
    return entries;
}

TEST(ChunkedRowList, EveryChangeLeavesThePlainListsRows) {
    std::mt19937 random(63);
    QList<Entry> expected;
    for (int i = 0; i < 1500; ++i) expected.append(ResourceSearchTerm::create());
    ChunkedRowList list;
    list.assign(expected);
    ASSERT_EQ(entriesOf(list), expected);
    // Rows at the first, a chunk's first and last, and the last place, and
    // anywhere, while the list grows and shrinks across chunk boundaries.
    const auto rowNear = [&](qsizetype size) {
        const qsizetype edges[] = {0, 127, 128, 511, 512, size - 1};
        std::uniform_int_distribution<qsizetype> any(0, size - 1);
        std::uniform_int_distribution<int> pick(0, 7);
        const int choice = pick(random);
        const qsizetype row = choice < 6 ? edges[choice] : any(random);
        return std::clamp<qsizetype>(row, 0, size - 1);
    };
    std::uniform_int_distribution<int> operation(0, 9);
    for (int step = 0; step < 6000; ++step) {
        // Assigned anew half-way: the rows are cut into chunks again.
        if (step == 3000) list.assign(expected);
        const bool growing = (step / 1500) % 2 == 0;
        const int op = operation(random);
        if (expected.isEmpty() || (growing ? op < 4 : op < 2)) {
            const qsizetype row = expected.isEmpty() ? 0 : rowNear(expected.size() + 1);
            const Entry entry = ResourceSearchTerm::create();
            expected.insert(row, entry);
            list.insert(row, entry);
        } else if (op < 5) {
            const Entry entry = ResourceSearchTerm::create();
            expected.append(entry);
            list.append(entry);
        } else if (growing ? op < 7 : op < 8) {
            const qsizetype row = rowNear(expected.size());
            expected.removeAt(row);
            list.removeAt(row);
        } else {
            const qsizetype from = rowNear(expected.size());
            const qsizetype to = rowNear(expected.size());
            expected.move(from, to);
            list.move(from, to);
        }
        ASSERT_EQ(list.size(), expected.size()) << step;
        if (step % 97 == 0) {
            ASSERT_EQ(entriesOf(list), expected) << step;
        }
    }
    EXPECT_EQ(entriesOf(list), expected);
    EXPECT_EQ(list.take(), expected);
    EXPECT_TRUE(list.isEmpty());
    // Rows assigned as a whole and appended to, never cut into chunks.
    list.assign(expected);
    const Entry last = ResourceSearchTerm::create();
    list.append(last);
    expected.append(last);
    EXPECT_EQ(entriesOf(list), expected);
    EXPECT_EQ(list.take(), expected);
}

} // namespace
} // namespace tavro_desktopclient
