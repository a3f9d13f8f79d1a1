/*
 * Applies the same 20,000 random inserts, overwrites and erases to a TargetTable and a std::map
 * and compares the two at intervals.
 */
#include "engine/tween/TargetTable.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

namespace engine {
namespace {

TEST(TargetTableTest, AgreesWithAMapThroughInsertsAndErasesThatWrapAround) {
    // Many keys in a small table: long probe runs that wrap past the end, erased in random order.
    std::vector<int> objects(300);
    std::map<const void*, uint32_t> reference;
    TargetTable table;
    table.Reserve(4);
    std::mt19937 rng(5);
    for (int round = 0; round < 20000; ++round) {
        const void* key = &objects[rng() % objects.size()];
        // About one round in three erases, often a key that isn't there, which must do no harm.
        if (rng() % 3 == 0) {
            table.Erase(key);
            reference.erase(key);
        } else {
            // The round number differs on every write, so an outdated entry shows up as a
            // mismatch.
            table.FindOrAdd(key).first = static_cast<uint32_t>(round);
            reference[key] = static_cast<uint32_t>(round);
        }
        if (round % 97 == 0) {
            ASSERT_EQ(table.size(), reference.size());
            // Goes through all 300 objects, so absent keys are checked too.
            for (const int& o : objects) {
                const TargetTable::Chain* chain = table.Find(&o);
                auto it = reference.find(&o);
                ASSERT_EQ(chain != nullptr, it != reference.end());
                if (chain) {
                    ASSERT_EQ(chain->first, it->second);
                }
            }
        }
    }
    EXPECT_EQ(table.Find(nullptr), nullptr);
}

}  // namespace
}  // namespace engine
