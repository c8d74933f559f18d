// The inline block: insertions anywhere keep the order, inside the block and
// across the spill into its vector.

#include "gateway/model/inline_block.h"

#include <gtest/gtest.h>

#include <vector>

namespace ArdoVizedo::Model {
namespace {

struct Entry {
    Entry(int v) : value(v) {}
    int value;
};

std::vector<int> valuesOf(const InlineBlock<Entry, 3>& block) {
    std::vector<int> values;
    for (const Entry& entry : block) values.push_back(entry.value);
    return values;
}

TEST(InlineBlockTest, InsertionsKeepTheirPlacesInsideAndAfterTheSpill) {
    InlineBlock<Entry, 3> block;
    EXPECT_TRUE(block.empty());
    block.emplace_back(2);
    block.emplace(block.begin(), 0);
    EXPECT_EQ(block.emplace(block.begin() + 1, 1).value, 1);
    EXPECT_FALSE(block.isSpilled());
    EXPECT_EQ(valuesOf(block), (std::vector<int>{0, 1, 2}));
    // The fourth goes in the middle as the block spills, the fifth at the front after.
    EXPECT_EQ(block.emplace(block.begin() + 2, 5).value, 5);
    EXPECT_TRUE(block.isSpilled());
    block.emplace(block.begin(), -1);
    block.emplace_back(9);
    EXPECT_EQ(valuesOf(block), (std::vector<int>{-1, 0, 1, 5, 2, 9}));
    EXPECT_EQ(block.size(), 6u);
}

TEST(InlineBlockTest, AnElementOfTheBlockMayBeCopiedIntoIt) {
    for (int filled : {2, 3}) {
        InlineBlock<Entry, 3> block;
        for (int value = 0; value < filled; ++value) block.emplace_back(value + 1);
        block.emplace(block.begin(), *(block.end() - 1));
        EXPECT_EQ(block.begin()->value, filled);
        EXPECT_EQ(static_cast<int>(block.size()), filled + 1);
    }
}

} // namespace
} // namespace ArdoVizedo::Model
