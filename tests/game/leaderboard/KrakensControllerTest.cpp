/*
 * Checks how the kraken registry ranks its records, seats the crown, passes on the living and ends
 * a level. PlayLevel comes first in a test, because the other helpers read the world it builds.
 * Records then enter through AddKraken, whose event already brings the ranking up to date; later
 * edits to a record count once Update has ranked it again. Results are read from the ranking and
 * the crown's transform, or from listeners that must be attached before the event they are to
 * catch.
 */
#include "game/leaderboard/KrakensController.h"

#include <gtest/gtest.h>

#include "game/core/GameManager.h"
#include "game/leaderboard/TopListController.h"
#include "game/opponents/EnemiesController.h"
#include "game/ui/UIController.h"
#include "tests/game/leaderboard/LeaderboardFixture.h"
#include "tests/game/ui/InterfaceFixture.h"

namespace game {
namespace {

using testing::LeaderboardFixture;
using testing::Recorder;
using testing::StandInKraken;

class KrakensControllerTest : public LeaderboardFixture {};

// The size of 2 after the second start is the player plus Bot: starting a level again does not add
// a second entry for the player's record.
TEST_F(KrakensControllerTest, ThePlayerIsRegisteredOnceAtEachLevelStartAndTheListIsNeverCleared) {
    PlayLevel();
    ASSERT_EQ(ranking().size(), 1u);
    EXPECT_EQ(ranking()[0], &data());
    AddKraken("Bot", 2);
    GameManager::LevelFinishAction.Raise(LevelResult::Lose);
    GameManager::PrepareLevelAction.Raise();
    StartLevel();
    EXPECT_EQ(ranking().size(), 2u) << "a new level keeps every record";
    EXPECT_FALSE(crown().gameObject().activeSelf()) << "preparing a level only hides the crown";
}

TEST_F(KrakensControllerTest, TheLevelAloneRanksAndTiesFlipOnEveryUpdate) {
    PlayLevel();
    StandInKraken& a = AddKraken("A", 3, 10);
    StandInKraken& b = AddKraken("B", 3, 500);
    StandInKraken& rich = AddKraken("Rich", 1, 9000);
    data().Level = 2;
    Update();
    ASSERT_EQ(ranking().size(), 4u);
    const KrakenData* first = ranking()[0];
    const KrakenData* second = ranking()[1];
    // Either order passes here, because each registration ranks the list too and so affects which
    // of the tied pair is in front. The loop below starts from whichever order was found and
    // expects it reversed after each Update.
    EXPECT_TRUE((first == a.data && second == b.data) || (first == b.data && second == a.data));
    EXPECT_EQ(ranking()[2], &data());
    EXPECT_EQ(ranking()[3], rich.data) << "a higher score does not lift a lower level";
    for (int i = 0; i < 3; ++i) {
        Update();
        EXPECT_EQ(ranking()[0], second) << "update " << i;
        EXPECT_EQ(ranking()[1], first);
        std::swap(first, second);
    }
    EXPECT_FALSE(crown().gameObject().activeSelf()) << "a shared top level wears no crown";
}

TEST_F(KrakensControllerTest, TheTopListGetsTheLivingInRankOrder) {
    PlayLevel();
    testing::AliveLists rows;
    AddKraken("Dead", 9, 0, false);
    StandInKraken& top = AddKraken("Top", 5);
    AddKraken("Low", 1);
    ASSERT_FALSE(rows.calls.empty());
    const std::vector<KrakenData*>& alive = rows.calls.back();
    ASSERT_EQ(alive.size(), 3u);
    EXPECT_EQ(alive[0], top.data);
    // Dead leads the ranking, so the living sit one index further down there: alive[0] is
    // ranking()[1] and alive[1] is ranking()[2].
    EXPECT_EQ(alive[1], ranking()[2]);
    EXPECT_EQ(ranking()[0]->Nickname, "Dead") << "the dead keep their place in the registry";
}

TEST_F(KrakensControllerTest, NothingChangesWhileThePlayerIsNotUnderControl) {
    PlayLevel();
    AddKraken("A", 4);
    AddKraken("B", 2);
    const std::vector<KrakenData*> before = ranking();
    const bool crowned = crown().gameObject().activeSelf();
    testing::AliveLists rows;
    Recorder<LevelResult> finish(GameManager::LevelFinishAction);

    player().Push(glm::vec3(0.0f), 0.0f);  // pushed back: not steerable until the push ends
    ASSERT_FALSE(player().IsMove());
    // These edits would show if the update ran: the second record would overtake the first (9
    // against 0), a new list would be sent, and with three records and just the player alive a win
    // would be raised.
    before[0]->Level = 0;
    before[1]->Level = 9;
    for (KrakenData* d : before)
        if (d != &data()) d->IsAlive = false;
    Update();
    EXPECT_EQ(ranking(), before);
    EXPECT_TRUE(rows.calls.empty());
    EXPECT_TRUE(finish.calls.empty());
    EXPECT_EQ(crown().gameObject().activeSelf(), crowned);

    GameManager::LevelFinishAction.Raise(LevelResult::Lose);  // out of play: InGame is false
    // The recorder also caught the Lose raised by the test itself, so it is emptied before the
    // check for a win. One second then lets the push end, which leaves the finished level as the
    // reason for Update to do nothing.
    finish.calls.clear();
    StepSeconds(1);
    ASSERT_TRUE(player().IsMove());
    Update();
    EXPECT_EQ(ranking(), before) << "after the level's end the order stays for the result screen";
    EXPECT_TRUE(finish.calls.empty());
}

TEST_F(KrakensControllerTest, TheLastKrakenAliveWinsOnlyWithThreeRecordsOrMore) {
    PlayLevel();
    Recorder<LevelResult> finish(GameManager::LevelFinishAction);
    StandInKraken& only = AddKraken("OnlyBot", 1);
    only.data->IsAlive = false;
    Update();
    EXPECT_TRUE(finish.calls.empty()) << "the player and one eaten bot are not a contest";

    // Registering a record also runs the win check, so the win arrives without an Update. Second
    // is dead on arrival and makes three records, with the player as the one survivor.
    AddKraken("Second", 0, 0, false);
    ASSERT_EQ(finish.calls.size(), 1u);
    EXPECT_EQ(std::get<0>(finish.calls[0]), LevelResult::Win);
    Update();
    EXPECT_EQ(finish.calls.size(), 1u) << "the win ends play, so it is raised once";
}

TEST_F(KrakensControllerTest, RecordsFromEarlierLevelsCountAndADeadLeaderKeepsTheCrown) {
    PlayLevel();
    StandInKraken& old = AddKraken("Old", 7);
    AddKraken("Older", 1);
    old.data->IsAlive = false;  // eaten; its pooled body is not released again
    GameManager::LevelFinishAction.Raise(LevelResult::Lose);
    GameManager::PrepareLevelAction.Raise();
    // krakens keeps the order of registration, so index 1 is Older. With Old dead too, the new
    // level opens with three records and the player alone alive.
    krakens[1].data->IsAlive = false;

    // Attached after the Lose above, so that the count covers the new level alone.
    Recorder<LevelResult> finish(GameManager::LevelFinishAction);
    StartLevel();
    Update();
    ASSERT_EQ(finish.calls.size(), 1u) << "two dead records of the last level make three";
    EXPECT_EQ(std::get<0>(finish.calls[0]), LevelResult::Win);
    EXPECT_EQ(ranking()[0], old.data);
    EXPECT_TRUE(crown().gameObject().activeSelf());
    EXPECT_EQ(crown().parent(), old.crownPoint) << "the crown sits on the dead leader's anchor";
}

TEST_F(KrakensControllerTest, TheCrownGrowsOnlyWhenItChangesHands) {
    PlayLevel();
    StandInKraken& a = AddKraken("A", 5);
    AddKraken("B", 1);
    ASSERT_EQ(crown().parent(), a.crownPoint);
    EXPECT_EQ(crown().localScale(), glm::vec3(0.0f)) << "a new leader's crown starts from nothing";
    StepSeconds(0.25);
    EXPECT_GT(crown().localScale().x, 0.05f);
    EXPECT_LT(crown().localScale().x, 0.99f);
    StepSeconds(0.3);
    EXPECT_FLOAT_EQ(crown().localScale().x, 1.0f);

    // The crown is shifted and turned by hand to make the re-seating visible: Update must zero
    // both, yet leave the scale at 1, since growing it afresh would start from 0.
    crown().SetLocalPosition(glm::vec3(0.3f, 0.2f, 0.0f));
    crown().SetLocalEulerAngles(glm::vec3(0, 40, 0));
    Update();
    EXPECT_FLOAT_EQ(crown().localScale().x, 1.0f) << "the same leader is not crowned again";
    EXPECT_EQ(crown().localPosition(), glm::vec3(0.0f)) << "only re-seated";
    EXPECT_NEAR(crown().localEulerAngles().y, 0.0f, 1e-3f);

    data().Level = 8;
    Update();
    EXPECT_EQ(crown().parent(), player().CrownPoint());
    EXPECT_EQ(crown().localScale(), glm::vec3(0.0f));
    StepSeconds(0.55);
    // World scales are compared here: at local scale 1 the crown takes on whatever scale its
    // anchor has.
    EXPECT_NEAR(crown().lossyScale().x, player().CrownPoint()->lossyScale().x, 1e-4f);
}

}  // namespace
}  // namespace game
