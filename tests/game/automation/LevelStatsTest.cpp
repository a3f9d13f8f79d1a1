#include "game/automation/LevelStats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "game/ui/ResultPanelController.h"
#include "game/ui/TopListLevelEnd.h"
#include "tests/game/leaderboard/LeaderboardFixture.h"

namespace {

using game::KrakenData;

class LevelStatsTest : public game::testing::LeaderboardFixture {};

// The player shares the top level with a bot that the standings list first: the level's line
// says second place, as the result screen shows it, not first.
TEST_F(LevelStatsTest, ThePlaceIsTheRowTheStandingsShow) {
    BuildLobby();
    game::LevelStats stats(*world, nullptr);
    StartLevel();
    data().Level = 4;
    AddKraken("Low", 0);
    KrakenData* rival = AddKraken("Rival", 4).data;
    // Each update of the ranking turns ties round; one more when the player would be first.
    game::LevelSort sort;
    std::vector<KrakenData*> order;
    game::TopListLevelEnd::OrderStandings(ranking(), sort, order);
    if (order.front() != rival) Update();

    game::GameManager::LevelFinishAction.Raise(game::LevelResult::Lose);
    const auto& rows = world->ui.resultPanel->topListLevelEnd->Standings();
    ASSERT_EQ(rows.size(), 3u);
    ASSERT_EQ(rows.front(), rival) << "the fixture's tie puts the bot first";
    EXPECT_EQ(rows[1], &data());
    EXPECT_EQ(stats.finished()["place"], 2) << stats.finished().dump();
}

}  // namespace
