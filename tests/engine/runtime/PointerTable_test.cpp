/*
 * Runs a pointer-keyed table and a std::unordered_map through the same random sets and erases, and
 * requires equal sizes after every round and equal lookups. A second test covers a table that has
 * never held anything.
 */
#include "reef/runtime/PointerTable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <unordered_map>
#include <vector>

namespace {

struct Item {
    int id = 0;
};

// The action manager's table of nodes: every answer must be a map's, through growth and
// removals in the middle of runs (the moves that keep probing short).
TEST(PointerTable, AnswersAsAMapDoesThroughRandomAddsAndRemovals) {
    std::vector<Item> keys(3000);
    std::vector<Item> values(16);
    reef::PointerTable<Item, Item> table;
    std::unordered_map<const Item*, Item*> expected;
    std::mt19937 random(7);
    for (int round = 0; round < 60000; ++round) {
        // The first 20000 rounds use only 300 keys, so keys are often set again, erased and
        // brought back; later rounds draw from all 3000, which makes the table grow.
        const Item* key = &keys[random() % (round < 20000 ? 300 : keys.size())];
        Item* value = &values[random() % values.size()];
        switch (random() % 3) {
            case 0:
                table.set(key, value);
                expected[key] = value;
                break;
            case 1:
                table.erase(key);
                expected.erase(key);
                break;
            default: {
                auto found = expected.find(key);
                ASSERT_EQ(table.find(key), found == expected.end() ? nullptr : found->second)
                    << "round " << round;
            }
        }
        ASSERT_EQ(table.size(), expected.size());
    }
    // Random lookups may miss a lost entry, so this last pass asks for each key, present or not.
    for (const Item& key : keys) {
        auto found = expected.find(&key);
        ASSERT_EQ(table.find(&key), found == expected.end() ? nullptr : found->second);
    }
}

TEST(PointerTable, AnEmptyTableFindsAndErasesNothing) {
    reef::PointerTable<Item, Item> table;
    Item key;
    EXPECT_EQ(table.find(&key), nullptr);
    table.erase(&key);
    EXPECT_EQ(table.size(), 0u);
}

}  // namespace
