#include "game/automation/LevelStats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/core/KrakenSignals.h"
#include "game/leaderboard/TopListLevelEnd.h"
#include "game/ui/ResultPanelController.h"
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

struct LeadCase {
    const char* what;
    double leadAt;   // seconds into the level a bot takes the lead
    double leadFor;  // and how long it keeps it
    bool counted;
};

class LevelStatsLeadTest : public LevelStatsTest, public ::testing::WithParamInterface<LeadCase> {};

// The ranking's order only changes when a kraken's level does, so the lead is judged at each
// change.
TEST_P(LevelStatsLeadTest, ABotLeadCountsWhenItHoldsAfterTheOpening) {
    const LeadCase& c = GetParam();
    BuildLobby();
    game::LevelStats stats(*world, nullptr);
    StartLevel();
    data().Level = 3;
    KrakenData* rival = AddKraken("Rival", 1).data;
    StepSeconds(c.leadAt);
    rival->Level = 6;
    game::KrakenSignals::LevelChanged.Emit(rival, 6);
    StepSeconds(c.leadFor);
    rival->Level = 1;
    game::KrakenSignals::LevelChanged.Emit(rival, 1);
    StepSeconds(1);
    game::GameManager::FinishLevelOnce(world->dependencyContainer, game::LevelResult::Lose);
    EXPECT_EQ(stats.finished()["botLedAfter10s"], c.counted) << stats.finished().dump();
    EXPECT_EQ(stats.finished()["botHigherAfter10s"], c.counted) << "the lead was by a level";
}

INSTANTIATE_TEST_SUITE_P(Leads, LevelStatsLeadTest,
                         ::testing::Values(LeadCase{"InTheOpeningOnly", 2, 5, false},
                                           LeadCase{"LastingPastTheOpening", 8, 4, true},
                                           LeadCase{"TakenLater", 20, 1, true}),
                         [](const ::testing::TestParamInfo<LeadCase>& info) {
                             return std::string(info.param.what);
                         });

TEST_F(LevelStatsTest, TheLineNamesTheEaterTheDifficultyTheMissionAndASharedFirstPlace) {
    BuildLobby();
    game::LevelStats stats(*world, nullptr);
    world->dependencyContainer.difficulty = game::Difficulty::Hard;
    world->playerStorage.ConcretePlayer().PlayerCurrentMission = 4;
    StartLevel();
    data().Level = 4;
    AddKraken("Low", 0);
    KrakenData* rival = AddKraken("Rival", 4).data;
    game::KrakenSignals::Died.Emit(&data(), rival);
    game::GameManager::FinishLevelOnce(world->dependencyContainer, game::LevelResult::Lose);
    const auto& line = stats.finished();
    EXPECT_EQ(line["difficulty"], "hard");
    EXPECT_EQ(line["mission"], 4);
    EXPECT_EQ(line["eatenBy"], "Rival");
    EXPECT_EQ(line["firstShared"], true) << "the player and the rival share level 4";
    EXPECT_EQ(line["cause"], "eaten by a bot");
}

TEST_F(LevelStatsTest, ALevelNobodyAteThePlayerInSaysSo) {
    BuildLobby();
    game::LevelStats stats(*world, nullptr);
    StartLevel();
    data().Level = 4;
    AddKraken("Low", 1);
    game::GameManager::FinishLevelOnce(world->dependencyContainer, game::LevelResult::Lose);
    EXPECT_TRUE(stats.finished()["eatenBy"].is_null());
    EXPECT_EQ(stats.finished()["firstShared"], false);
    EXPECT_EQ(stats.finished()["difficulty"], "classic");
}

}  // namespace
