#include "game/leaderboard/Ranking.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "game/core/KrakenData.h"

namespace game {
namespace {

// The ranking as it was first written, kept here as the measure: every update sorts all records
// by level, stable and ascending, and reverses the list.
struct ReferenceRanking {
    std::vector<KrakenData*> order;

    void Add(KrakenData* d) {
        if (std::find(order.begin(), order.end(), d) == order.end()) order.push_back(d);
    }
    void Update() {
        std::stable_sort(order.begin(), order.end(), [](const KrakenData* a, const KrakenData* b) {
            return a->Level < b->Level;
        });
        std::reverse(order.begin(), order.end());
    }
    std::vector<KrakenData*> Alive() const {
        std::vector<KrakenData*> alive;
        for (KrakenData* d : order)
            if (d->IsAlive) alive.push_back(d);
        return alive;
    }
    size_t HoldingFrontLevel() const {
        if (order.empty()) return 0;
        const int top = order.front()->Level;
        return static_cast<size_t>(std::count_if(
            order.begin(), order.end(), [top](const KrakenData* d) { return d->Level == top; }));
    }
};

// Everything a reader of the ranking sees after an update, against the reference.
void ExpectSameAsReference(const Ranking& got, const ReferenceRanking& want,
                           const std::vector<KrakenData*>& alive, const std::string& where) {
    ASSERT_EQ(got.Order(), want.order) << where;
    ASSERT_EQ(got.Front(), want.order.empty() ? nullptr : want.order.front()) << where;
    ASSERT_EQ(got.HoldingFrontLevel(), want.HoldingFrontLevel()) << where;
    ASSERT_EQ(got.AliveCount(), alive.size()) << where;
    std::vector<KrakenData*> listed;
    got.AppendAlive(listed);
    ASSERT_EQ(listed, alive) << where;
    for (size_t i = 0; i < alive.size(); ++i)
        ASSERT_EQ(got.Alive(i), alive[i]) << where << ", living place " << i + 1;
    const auto player = std::find_if(alive.begin(), alive.end(), [](const KrakenData* d) {
        return d->UnitType == UnitType::Player;
    });
    int place = -1;
    KrakenData* const found = got.FirstAlivePlayer(place);
    if (player == alive.end()) {
        ASSERT_EQ(found, nullptr) << where;
        ASSERT_EQ(place, 0) << where;
    } else {
        ASSERT_EQ(found, *player) << where;
        ASSERT_EQ(place, static_cast<int>(player - alive.begin()) + 1) << where;
    }
}

// Random runs of level changes, deaths, revivals, arrivals and repeated registrations, with
// updates among them, checked against the reference after every update and every arrival.
TEST(RankingTest, EveryUpdateOrdersAsTheFullSortAndReversalDid) {
    struct Case {
        const char* name;
        int low;
        int high;
        int records;
        int steps;
    };
    const Case cases[] = {
        {"a level's bots", 0, 10, 60, 4000},      {"all tied", 4, 4, 30, 1500},
        {"two levels", 0, 1, 40, 2000},           {"below zero", -3, 2, 50, 2000},
        {"far apart", -100000, 100000, 40, 1500}, {"a crowd", 0, 25, 600, 3000},
    };
    for (const Case& c : cases) {
        std::mt19937 gen(7);
        std::uniform_int_distribution<int> level(c.low, c.high);
        std::uniform_int_distribution<int> action(0, 99);
        std::deque<KrakenData> records;
        Ranking ranking;
        ReferenceRanking reference;
        std::vector<KrakenData*> alive;  // what the last update handed the top list
        const auto any = [&]() -> KrakenData& {
            return records[std::uniform_int_distribution<size_t>(0, records.size() - 1)(gen)];
        };
        const auto arrive = [&] {
            KrakenData& d = records.emplace_back();
            // Printed, not concatenated: g++ 12 at -O3 warns falsely on joining the strings.
            char name[24];
            std::snprintf(name, sizeof name, "K%zu", records.size());
            d.Nickname = name;
            d.Level = level(gen);
            d.IsAlive = action(gen) < 85;
            d.UnitType = action(gen) < 3 ? UnitType::Player : UnitType::Enemy;
            ranking.Add(&d);
            reference.Add(&d);
        };
        for (int i = 0; i < c.records / 2; ++i)
            arrive();
        for (int step = 0; step < c.steps; ++step) {
            const std::string where = std::string(c.name) + ", step " + std::to_string(step);
            const int roll = action(gen);
            if (roll < 30) {
                any().Level = level(gen);
            } else if (roll < 36) {
                KrakenData& d = any();
                const int was = d.Level;
                d.Level = level(gen);
                d.Level = was;  // and back before the update
            } else if (roll < 44) {
                KrakenData& d = any();
                d.Level = d.Level + (roll % 2 ? 1 : -1);  // one level up or down, as in play
            } else if (roll < 52) {
                any().IsAlive = false;
            } else if (roll < 58) {
                any().Reset();  // revived
            } else if (roll < 64 && static_cast<int>(records.size()) < c.records) {
                arrive();
                ASSERT_EQ(ranking.Order(), reference.order) << where << ": the arrival stands last";
            } else if (roll < 67) {
                KrakenData& d = any();
                EXPECT_EQ(ranking.Add(&d), ranking.KeyOf(&d)) << where;  // registered again
                reference.Add(&d);
            } else {
                ranking.Update();
                reference.Update();
                alive = reference.Alive();
                ExpectSameAsReference(ranking, reference, alive, where);
                if (::testing::Test::HasFatalFailure()) return;
            }
            // Between updates the order stands, whatever was written since.
            ASSERT_EQ(ranking.Order(), reference.order) << where;
            ASSERT_EQ(ranking.HoldingFrontLevel(), reference.HoldingFrontLevel()) << where;
        }
    }
}

// The top list keeps the living of the last update: deaths and level changes since then show
// only at the next one.
TEST(RankingTest, TheLivingAndTheirPlacesAreThoseOfTheLastUpdate) {
    std::deque<KrakenData> records(4);
    Ranking ranking;
    const int levels[] = {5, 3, 1, 0};
    for (size_t i = 0; i < records.size(); ++i) {
        records[i].Level = levels[i];
        records[i].IsAlive = true;
        records[i].UnitType = i == 3 ? UnitType::Player : UnitType::Enemy;
        ranking.Add(&records[i]);
    }
    ranking.Update();
    records[0].IsAlive = false;
    records[3].Level = 9;
    int place = 0;
    EXPECT_EQ(ranking.AliveCount(), 4u);
    EXPECT_EQ(ranking.Alive(0), &records[0]);
    EXPECT_EQ(ranking.FirstAlivePlayer(place), &records[3]);
    EXPECT_EQ(place, 4);
    EXPECT_EQ(ranking.HoldingFrontLevel(), 1u) << "the front's level counted as it is now";

    ranking.Update();
    EXPECT_EQ(ranking.AliveCount(), 3u);
    EXPECT_EQ(ranking.Alive(0), &records[3]);
    EXPECT_EQ(ranking.Alive(1), &records[1]);
    EXPECT_EQ(ranking.FirstAlivePlayer(place), &records[3]);
    EXPECT_EQ(place, 1);
    EXPECT_EQ(ranking.Order()[1], &records[0]) << "the dead keep their place";
}

// A record may go before the ranking or after it: neither tells the other anything after.
TEST(RankingTest, RecordsAndTheRankingMayEndInEitherOrder) {
    auto ranking = std::make_unique<Ranking>();
    auto early = std::make_unique<KrakenData>();
    KrakenData late;
    early->Level = 2;
    late.Level = 1;
    ranking->Add(early.get());
    ranking->Add(&late);
    ranking->Update();
    early->Level = 0;
    early.reset();  // destroyed with its change unread
    late.Level = 4;
    ranking->Update();
    EXPECT_EQ(ranking->Front(), &late);
    EXPECT_EQ(ranking->Order().size(), 2u) << "a destroyed record keeps its place";
    ranking.reset();
    late.Level = 7;  // watched by nobody now
    EXPECT_EQ(late.Watcher(), nullptr);
}

}  // namespace
}  // namespace game
