#include "game/leaderboard/LevelSort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <random>

#include "game/core/KrakenData.h"

namespace game {
namespace {

// The ranking's tie order is part of the game (ties take turns on the top list), so the sort
// must give exactly what a stable sort gives, whatever the levels: narrow, negative, far apart.
TEST(LevelSortTest, OrdersAsAStableSortByLevel) {
    struct Case {
        const char* name;
        int count;
        int low;
        int high;
    };
    const Case cases[] = {
        {"empty", 0, 0, 0},        {"one", 1, 3, 3},
        {"all tied", 12, 4, 4},    {"a bot's levels", 1000, 0, 10},
        {"below zero", 50, -3, 2}, {"far apart", 40, -100000, 100000},
    };
    std::mt19937 gen(5);
    LevelSort sort;
    for (const Case& c : cases) {
        std::deque<KrakenData> records(static_cast<size_t>(c.count));
        std::uniform_int_distribution<int> level(c.low, c.high);
        std::vector<KrakenData*> list;
        for (KrakenData& r : records) {
            r.Level = level(gen);
            list.push_back(&r);
        }
        std::vector<KrakenData*> expected = list;
        std::stable_sort(
            expected.begin(), expected.end(),
            [](const KrakenData* a, const KrakenData* b) { return a->Level < b->Level; });
        // Twice with one sorter: the lists it keeps from the last sort must not leak into this one.
        for (int round = 0; round < 2; ++round) {
            std::vector<KrakenData*> got = list;
            sort.Sort(got);
            EXPECT_EQ(got, expected) << c.name << ", round " << round;
        }
    }
}

}  // namespace
}  // namespace game
