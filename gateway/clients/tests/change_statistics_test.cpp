// Change statistics from preview items: the totals, the per-resource counts
// (input alphas with their ports) and the per-type name counts.

#include "gateway/clients/change_statistics.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace ArdoVizedo {
namespace {

using Model::PreviewChangeItem;
using Model::PreviewChangeItems;
using QuenbyMessages::Data::ChangeStatistics;
using QuenbyMessages::Data::ResourceAddress;
using QuenbyMessages::Data::ResourceChangeCount;
using QuenbyMessages::Data::ResourceTypeChangeCount;

/// A name item (item type 1) and a function property item (type 2).
PreviewChangeItem nameItem(std::uint8_t functionType, int index) { return {1, functionType, index, "name"}; }
// It has the same function type and index as a name item, so only the item type keeps it out of
// the name counts.
PreviewChangeItem functionItem(std::uint8_t functionType, int index) { return {2, functionType, index, "flag"}; }
/// An item of another kind about one index.
PreviewChangeItem indexItem(int itemType, int index) { return {itemType, index, "item"}; }

// Eleven items, four of them names (function types 0, 10, 1 and 7). The first five belong to port
// 5, which is the 5 expected below under type 0 as well as type 10. A new item here shifts these
// totals and the expected counts of the cases.
const PreviewChangeItems kItems{
    nameItem(0, 5),        // port 5's name
    nameItem(10, 5),       // port 5's input alpha
    functionItem(0, 5),    // a port 5 scroll flag
    indexItem(4, 5),       // a port 5 key
    indexItem(5, 5),       // a port 5 setting
    indexItem(4, 6),       // another port
    nameItem(1, 5),        // party line 5's name
    indexItem(6, 5),       // party line 5's members
    indexItem(7, 5),       // IFB 5
    nameItem(7, 0),        // a matrix name
    {11, "configuration"}, // intercom-wide
};

// The count is the one the entry holds before the fill, so a case can show whether an old number
// is replaced or left alone.
ResourceChangeCount entry(int matrix, int type, int index, int count) {
    ResourceChangeCount change;
    change.SetResourceAddress(ResourceAddress(matrix, type, index));
    change.SetPendingChangeCount(count);
    return change;
}

struct Case {
    const char* name;
    PreviewChangeItems items;
    std::vector<ResourceChangeCount> entries;
    // Type entries that are already there when the fill starts.
    std::vector<ResourceTypeChangeCount> typesBefore;
    // One count for each entry, in the order of the entries, because the fill updates them in
    // place and adds none.
    std::vector<int> expectedCounts;
    std::vector<ResourceTypeChangeCount> expectedTypes;
};

TEST(ChangeStatisticsTest, CountsPerResourceAndPerType) {
    const std::vector<Case> cases{
        {"no pending items", {}, {entry(0, 1, 3, 9), entry(0, 2, 3, 9)}, {}, {0, 0}, {{1, 0}, {2, 0}}},
        {"input alpha counts with its port", kItems, {entry(0, 10, 5, 0)}, {}, {5}, {{0, 2}}},
        {"port and input alpha share one type entry",
         kItems,
         {entry(0, 0, 5, 0), entry(0, 10, 6, 0)},
         {},
         {5, 1},
         {{0, 2}}},
        {"party line and IFB",
         kItems,
         {entry(0, 1, 5, 0), entry(0, 2, 5, 0), entry(0, 1, 4, 7)},
         {},
         {2, 1, 0},
         {{1, 1}, {2, 0}}},
        {"another matrix keeps its count and adds no type", kItems, {entry(1, 1, 5, 7)}, {}, {7}, {}},
        {"matrix names keep their count but get a type entry", kItems, {entry(0, 7, 0, 3)}, {}, {3}, {{7, 1}}},
        {"an existing type entry is neither recounted nor repeated",
         kItems,
         {entry(0, 1, 5, 0)},
         {{1, 42}},
         {2},
         {{1, 42}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ChangeStatistics statistics;
        // Entries must be in place before the fill, since they select which resources and types
        // are counted.
        statistics.GetResourceChanges() = c.entries;
        statistics.GetResourceTypeChanges() = c.typesBefore;
        FillChangeStatistics(statistics, c.items);

        // The total includes items that match no entry, such as the intercom-wide one.
        EXPECT_EQ(statistics.GetPendingChangeCount(), static_cast<int>(c.items.size()));
        std::vector<int> counts;
        for (const auto& change : statistics.GetResourceChanges()) counts.push_back(change.GetPendingChangeCount());
        EXPECT_EQ(counts, c.expectedCounts);
        EXPECT_EQ(statistics.GetResourceTypeChanges(), c.expectedTypes);
    }
}

// With no entries set, the totals still come out, so they depend on the items alone.
TEST(ChangeStatisticsTest, TotalsCountEveryItemAndTheNameItems) {
    ChangeStatistics statistics;
    FillChangeStatistics(statistics, kItems);
    EXPECT_EQ(statistics.GetPendingChangeCount(), 11);
    EXPECT_EQ(statistics.GetNameEditorChangeCount(), 4);
    EXPECT_EQ(CountPreviewItems(kItems), std::make_pair(11, 4));
    EXPECT_EQ(CountPreviewItems({{11, "configuration"}}), std::make_pair(1, 0));
}

// Item types 1, 2 and 3 take the resource type from their function type. Types 4 to 10 have a
// fixed one, for example 6 gives 1 and 9 gives 14. Items 11 and 12 belong to no single resource
// and give 255.
TEST(ChangeStatisticsTest, ItemResourceTypes) {
    const std::vector<std::pair<PreviewChangeItem, int>> table{
        {nameItem(3, 0), 3},    {functionItem(9, 0), 9}, {{3, std::uint8_t{10}, 0, "x"}, 10},
        {indexItem(4, 0), 0},   {indexItem(5, 0), 0},    {indexItem(6, 0), 1},
        {indexItem(7, 0), 2},   {indexItem(8, 0), 3},    {indexItem(9, 0), 14},
        {indexItem(10, 0), 13}, {{11, "x"}, 255},        {indexItem(12, 0), 255},
    };
    for (const auto& [item, type] : table) EXPECT_EQ(item.GetResourceType(), type) << "item type " << item.itemType;
}

} // namespace
} // namespace ArdoVizedo
