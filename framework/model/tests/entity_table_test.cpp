#include "framework/model/entity_table.h"

#include <gtest/gtest.h>

#include <QSharedPointer>
#include <QUuid>

#include <cstdint>
#include <map>
#include <random>
#include <vector>

namespace {

using dravikclient::Entity;
using dravikclient::EntityTable;

// The id table alone, from its smallest index: it grows many times over, and
// its runs often wrap round the index's end. Random inserts, repeats and
// removals are checked against a plain map.
TEST(EntityTableRandomised, FindsExactlyWhatItHoldsThroughGrowthRemovalsAndWraps) {
    std::mt19937 random(63);
    const auto pick = [&random](std::size_t count) {
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
    };
    for (int round = 0; round < 40; ++round) {
        EntityTable table;
        std::map<QUuid, std::uint32_t> held; // id -> slot
        std::vector<QUuid> ids;              // every id used, some gone
        for (int step = 0; step < 3000; ++step) {
            const std::size_t action = pick(10);
            if (action < 6 || ids.empty()) {
                const QUuid id = QUuid::createUuid();
                ids.push_back(id);
                const auto [slot, fresh] = table.findOrInsert(id);
                ASSERT_TRUE(fresh) << step;
                table.at(slot).entity = QSharedPointer<Entity>::create(id);
                held[id] = slot;
            } else if (const QUuid id = ids[pick(ids.size())]; action < 9) {
                if (const auto entry = held.find(id); entry != held.end()) {
                    ASSERT_EQ(table.take(entry->second)->id(), id) << step;
                    held.erase(entry);
                }
            } else if (const auto entry = held.find(id); entry != held.end()) {
                ASSERT_EQ(table.findOrInsert(id), std::make_pair(entry->second, false)) << step;
            }
            if (step % 100 == 99) {
                ASSERT_EQ(table.size(), held.size()) << step;
                for (const QUuid& each : ids) {
                    const auto entry = held.find(each);
                    ASSERT_EQ(table.find(each), entry == held.end() ? EntityTable::none : entry->second) << step;
                }
            }
        }
    }
}

} // namespace
