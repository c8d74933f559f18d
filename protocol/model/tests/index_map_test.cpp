/*
 * Runs IndexMap side by side with std::map, which serves as the model for return values, order and
 * contents. One table of steps is applied to both maps through the same template, and the results
 * are compared after each step. Further tests cover what the step table leaves out: gaps, range
 * insertion, dense filling and conversion from a std::map.
 */
#include "protocol/model/index_map.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace Tessel::Model {
namespace {

using Flat = IndexMap<std::uint16_t, int>;
using Reference = std::map<std::uint16_t, int>;
using Entries = std::vector<std::pair<std::uint16_t, int>>;

// Copies in iteration order, so comparing two results checks the order of keys as well as the
// contents.
template <typename Map>
Entries entries(const Map& map) {
    return Entries(map.begin(), map.end());
}

enum class Op { Insert, TryEmplace, Emplace, EmplaceHint, Subscript, InsertOrAssign, EraseKey, EraseFound };

struct Step {
    Op op;
    std::uint16_t key;
    int value;
};

/// Applies one step; returns what the call reports (inserted, erased count
/// or the value reached) so both maps can be compared on it.
template <typename Map>
int apply(Map& map, const Step& step) {
    switch (step.op) {
    case Op::Insert: return map.insert({step.key, step.value}).second;
    case Op::TryEmplace: return map.try_emplace(step.key, step.value).second;
    case Op::Emplace: return map.emplace(step.key, step.value).second;
    // The end is passed as hint whatever the key, so a wrong hint must not misplace the entry. An
    // existing key yields the value already held: key 0 with 99 reports 1.
    case Op::EmplaceHint: return map.emplace_hint(map.end(), step.key, step.value)->second;
    // The step's value is unused here: an absent key is created with 0, a present one returns what
    // it holds.
    case Op::Subscript: return map[step.key];
    case Op::InsertOrAssign: return map.insert_or_assign(step.key, step.value).second;
    case Op::EraseKey: return static_cast<int>(map.erase(step.key));
    // The outcomes stay distinct because keys are unsigned: -1 for an absent key, -2 when the
    // erased entry was the last, otherwise the key that follows. With 0, 2, 3, 5, 7 and 9 held,
    // erasing 5 reports 7 and erasing 9 then reports -2.
    case Op::EraseFound: {
        const auto found = map.find(step.key);
        if (found == map.end()) return -1;
        const auto next = map.erase(found);
        return next == map.end() ? -2 : next->first;
    }
    }
    return -3;
}

TEST(IndexMap, BehavesAsStdMapStepByStep) {
    // The order matters, since later steps rely on what earlier ones left. Key 1 is erased and
    // later put back, and key 4 is added below 2399, so insertion in the middle is covered too.
    const Step steps[] = {
        {Op::Insert, 5, 50},      {Op::Insert, 1, 10},         {Op::TryEmplace, 3, 30},     {Op::Emplace, 0, 1},
        {Op::EmplaceHint, 9, 90}, {Op::Insert, 3, 99}, // existing keeps value
        {Op::TryEmplace, 5, 99},  {Op::Emplace, 1, 99},        {Op::EmplaceHint, 0, 99},    {Op::Subscript, 7, 0},
        {Op::Subscript, 9, 0},    {Op::InsertOrAssign, 3, 33}, {Op::InsertOrAssign, 2, 20}, {Op::EraseKey, 4, 0},
        {Op::EraseKey, 1, 0},     {Op::EraseFound, 5, 0},      {Op::EraseFound, 9, 0},      {Op::EraseFound, 4, 0},
        {Op::TryEmplace, 1, 11},  {Op::Insert, 2399, 1},       {Op::Insert, 4, 40},
    };
    Flat flat;
    Reference reference;
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        EXPECT_EQ(apply(flat, steps[i]), apply(reference, steps[i]));
        // Stops at the first difference, because further steps on unequal maps would only report
        // its consequences.
        ASSERT_EQ(entries(flat), entries(reference));
        // Probing never inserts, present or not.
        for (const std::uint16_t probe : {0, 1, 4, 5, 6, 8, 2399, 65535}) {
            EXPECT_EQ(flat.contains(probe), reference.contains(probe)) << probe;
            EXPECT_EQ(flat.count(probe), reference.count(probe)) << probe;
            EXPECT_EQ(flat.find(probe) == flat.end(), reference.find(probe) == reference.end()) << probe;
        }
        EXPECT_EQ(flat.size(), reference.size());
    }
}

TEST(IndexMap, PresenceIsApartFromValue) {
    IndexMap<std::uint16_t, bool> members;
    EXPECT_TRUE(members.empty());
    // Subscripting value-initialises the new entry, which for bool is false; key 3 shows that
    // nothing is created below it.
    members[4]; // a writer creating the entry: present, and false
    EXPECT_TRUE(members.contains(4));
    EXPECT_FALSE(members.at(4));
    EXPECT_FALSE(members.contains(3));
    // The const reference selects the const lookups, which cannot create an entry.
    const auto& constMembers = members;
    EXPECT_EQ(constMembers.find(3), constMembers.end());
    EXPECT_EQ(members.size(), 1u);
    // Written out with try and catch because the text of the exception is checked along with its
    // type.
    try {
        constMembers.at(3);
        ADD_FAILURE() << "at() of an absent key must throw";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "invalid map<K, T> key");
    }
}

TEST(IndexMap, FindsAfterGapsAndErasures) {
    // Indexes 0..9 sit at their own positions until 4 is erased; the
    // lookups past the gap must still find their entries, not a neighbour.
    Flat map;
    for (std::uint16_t k = 0; k < 10; ++k) map[k] = k * 10;
    map.erase(4);
    for (std::uint16_t k = 0; k < 10; ++k) {
        if (k == 4)
            EXPECT_FALSE(map.contains(k));
        else
            EXPECT_EQ(map.at(k), k * 10) << k;
    }
    // With 4 gone, the lower bound is the next larger key and not the end.
    EXPECT_EQ(map.lower_bound(4)->first, 5);
    EXPECT_EQ(map.rbegin()->first, 9);
}

TEST(IndexMap, RangeInsertKeepsExistingEntries) {
    struct Case {
        const char* name;
        Entries held;
        Entries added;
        Entries expected;
    };
    // In the merged case key 1 keeps its 9 although the range brings 0, while 0, 2 and 6 are added
    // around it. In the last case the range is not sorted and holds 4 twice, and the value 1 that
    // comes first stays.
    const Case cases[] = {
        {"into empty", {}, {{0, 1}, {1, 2}}, {{0, 1}, {1, 2}}},
        {"appended above", {{0, 9}}, {{1, 1}, {2, 2}}, {{0, 9}, {1, 1}, {2, 2}}},
        {"merged around", {{1, 9}, {5, 9}}, {{0, 0}, {1, 0}, {2, 0}, {6, 0}}, {{0, 0}, {1, 9}, {2, 0}, {5, 9}, {6, 0}}},
        {"unordered, first of equal keys wins", {{3, 9}}, {{4, 1}, {0, 1}, {4, 2}, {3, 1}}, {{0, 1}, {3, 9}, {4, 1}}},
    };
    for (const Case& c : cases) {
        Flat flat(c.held);
        Reference reference(c.held.begin(), c.held.end());
        flat.insert(c.added.begin(), c.added.end());
        // The same range goes into a std::map, so the expected lists are themselves held against
        // the standard container.
        reference.insert(c.added.begin(), c.added.end());
        EXPECT_EQ(entries(flat), c.expected) << c.name;
        EXPECT_EQ(entries(reference), c.expected) << c.name;
    }
}

TEST(IndexMap, AssignEveryReplacesTheEntriesWithADenseRun) {
    Flat map{{3, 9}, {2399, 1}};
    // Keys run from 0 to the count minus one, and earlier entries go away: 2399 is gone and 3
    // changes from 9 to 30.
    map.assignEvery(5, [](std::uint16_t key) { return key * 10; });
    EXPECT_EQ(entries(map), (Entries{{0, 0}, {1, 10}, {2, 20}, {3, 30}, {4, 40}}));
    EXPECT_FALSE(map.contains(2399));
    map.assignEvery(0, [](std::uint16_t) { return 1; });
    EXPECT_TRUE(map.empty());
    // Keys are narrowed from the count: a run longer than the key range is refused.
    IndexMap<std::uint8_t, int> small;
    // 256 entries just fit, with keys 0 to 255. One more would need key 256, which narrows to 0 in
    // eight bits, so 257 throws.
    small.assignEvery(256, [](std::uint8_t key) { return key; });
    EXPECT_EQ(small.rbegin()->first, 255);
    EXPECT_THROW(small.assignEvery(257, [](std::uint8_t key) { return key; }), std::length_error);
}

TEST(IndexMap, TakesAStdMapAndComparesByContent) {
    const Reference source{{2399, 1}, {3, 0}};
    const Flat converted = source;
    EXPECT_EQ(entries(converted), (Entries{{3, 0}, {2399, 1}}));
    EXPECT_EQ(converted, (Flat{{3, 0}, {2399, 1}}));
    // Equality looks at values as well as keys: the keys match here and only the value of 3
    // differs.
    EXPECT_NE(converted, (Flat{{3, 1}, {2399, 1}}));
    // Clearing the copy must leave its origin untouched, so the two may not share storage.
    Flat cleared = converted;
    cleared.clear();
    EXPECT_TRUE(cleared.empty());
    EXPECT_FALSE(converted.empty());
}

} // namespace
} // namespace Tessel::Model
