/*
 * Feeds PlayerTrigger props, bots and bosses and checks which of them are eaten and what each bite
 * pays in score, coins and level progress. Most tests hand OnTriggerEnter a collider directly, so
 * no physics is involved; the two that place a prop beside the player step the world and let the
 * overlap report itself. A bite only counts once a level runs, so BuildLobby comes first and then
 * StartLevel or StartLevelWithBots. Level, score and progress are written just before a bite,
 * which keeps the expected sums independent of what the start of the level left there.
 */
#include "game/player/PlayerTrigger.h"

#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "game/core/DependencyContainer.h"
#include "game/core/Tags.h"
#include "game/leaderboard/KrakensController.h"
#include "game/opponents/EnemyBoss.h"
#include "tests/game/opponents/BotFixture.h"

namespace game {
namespace {

using testing::BotFixture;

// Replaces the boss's own Destruct with a counter, so a refused bite reads 0 and an accepted one
// 1, with none of the base class's effects in the way.
class CountingBoss : public EnemyBoss {
public:
    int destructs = 0;
    void Destruct(glm::vec3) override { ++destructs; }
};

// What the result screen would read when the level ends.
struct ResultProbe {
    // Stands in for the ranking, which ends the level when the last bot goes.
    void LastBotGone() { GameManager::LevelFinishAction.Raise(LevelResult::Win); }
    GameWorld* world = nullptr;
    std::vector<std::pair<int, int>> scoreAndCoins;
    std::vector<LevelStage> stages;
    // Copies score and coins at the moment the finish is raised. Reading them after the bite
    // returned could not tell whether they were paid before or after the result.
    void Finish(LevelResult) {
        scoreAndCoins.emplace_back(world->level.playerController->KrakenData().Score,
                                   world->dependencyContainer.RewardedCoins);
    }
    void Stage(LevelStage s, std::function<void()>) { stages.push_back(s); }
};

class PlayerTriggerTest : public BotFixture {
protected:
    PlayerTrigger& trigger() { return *player().playerTrigger; }

    // A real bot of the roster, far from the player, with that level, score and shield.
    engine::Collider& MakeBot(int level, int score, bool shielded = false) {
        // Each call takes the next roster bot, so bots made earlier in a test stay as they were.
        // `victim` follows the newest one: check it before making another.
        EnemyController& e = bot(static_cast<size_t>(next_++));
        Park(e, glm::vec3(30, 0, 30));
        e.KrakenData().Level = level;
        e.KrakenData().Score = score;
        e.EnableShiel(shielded);
        victim = &e;
        return BodyOf(e);
    }

    EnemyController* victim = nullptr;
    int next_ = 0;
};

TEST_F(PlayerTriggerTest, AKrakenEatsPropsUpToOneLevelAboveItsOwn) {
    BuildLobby();
    StartLevel();
    struct Case {
        int level;
        int needLevel;
        bool eaten;
    };
    // The limit is the kraken's level plus one: level 3 eats a prop that needs 4 but not one that
    // needs 5, and level 0 eats 1 but not 2.
    for (const Case c : {Case{3, 4, true}, Case{3, 5, false}, Case{0, 1, true}, Case{0, 2, false},
                         Case{5, 2, true}}) {
        PropsObject& prop = IsolatedProp(c.needLevel);
        prop.Config();
        // Set afresh in every round, because an eaten prop adds score that would carry into the
        // next case.
        data().Level = c.level;
        data().Score = 0;
        trigger().OnTriggerEnter(*prop.PropColllider);
        EXPECT_EQ(prop.IsDestructed(), c.eaten) << c.level << " eats " << c.needLevel;
        // Needing level 4 pays 4 * 3 + 3 = 15, needing 1 pays 6 and needing 2 pays 9; a refused
        // prop leaves the score at 0.
        EXPECT_EQ(data().Score, c.eaten ? c.needLevel * 3 + 3 : 0);
    }
}

TEST_F(PlayerTriggerTest, NothingIsEatenOutsideALevelOrTwice) {
    BuildLobby();
    PropsObject& prop = IsolatedProp(1);
    trigger().OnTriggerEnter(*prop.PropColllider);
    EXPECT_FALSE(prop.IsDestructed()) << "in the lobby";
    StartLevel();
    trigger().OnTriggerEnter(*prop.PropColllider);
    // Taken after the first bite in the level, so the comparison holds whatever one prop is worth.
    const float progress = player().Rules().levelProgress;
    trigger().OnTriggerEnter(*prop.PropColllider);
    EXPECT_FLOAT_EQ(player().Rules().levelProgress, progress)
        << "a prop being eaten gives nothing more";
}

TEST_F(PlayerTriggerTest, TouchingAPropInTheSceneEatsItAndItFliesToTheMouth) {
    BuildLobby();
    StartLevel();
    PropsObject& prop = IsolatedProp(1);
    PlaceBeside(prop);
    Step(3);
    EXPECT_TRUE(prop.IsDestructed());
    EXPECT_GT(player().Rules().levelProgress, 0.0f);
    // The prop counts as destructed at once, but its object stays in the scene for the flight and
    // is only inactive by the end of it.
    StepSeconds(0.6);
    EXPECT_FALSE(prop.PropGameObject()->activeSelf()) << "swallowed";
}

TEST_F(PlayerTriggerTest, TheReArmedTriggerReportsWhatItAlreadyOverlaps) {
    BuildLobby();
    StartLevel();
    PropsObject& prop = IsolatedProp(2);
    PlaceBeside(prop);
    Step(3);
    EXPECT_FALSE(prop.IsDestructed()) << "too big at level 0";
    // Writing the level directly makes the prop small enough (2 is within 1 + 1) but does not
    // re-arm the trigger, and a lasting overlap raises no second enter.
    data().Level = 1;
    Step(3);
    EXPECT_FALSE(prop.IsDestructed()) << "the overlap was reported once";
    // Levelling up switches the trigger off and on again, which makes the old overlap count as a
    // new one. After 0.15 s it is still off; after 0.30 s in all it has reported the prop.
    player().PlayerLevelUp();
    StepSeconds(0.15);
    EXPECT_FALSE(prop.IsDestructed()) << "the trigger is off for 0.2 s";
    StepSeconds(0.15);
    EXPECT_TRUE(prop.IsDestructed());
}

TEST_F(PlayerTriggerTest, SmallerUnshieldedBotsAreEatenForCoinsHalfTheirScoreAndProgress) {
    BuildLobby();
    StartLevelWithBots();
    ParkOthers({});
    data().Level = 3;
    // Bots follow a stricter rule than props: the bot must be strictly lower, so level 3 against
    // level 3 does nothing.
    engine::Collider& same = MakeBot(3, 40);
    trigger().OnTriggerEnter(same);
    EXPECT_TRUE(victim->Data().IsAlive) << "equal levels never eat each other";
    engine::Collider& shielded = MakeBot(1, 40, true);
    trigger().OnTriggerEnter(shielded);
    EXPECT_TRUE(victim->Data().IsAlive);

    engine::Collider& small = MakeBot(2, 5);
    player().Rules().levelProgress = 0.1f;
    trigger().OnTriggerEnter(small);
    EXPECT_FALSE(victim->Data().IsAlive);
    EXPECT_TRUE(victim->IsDying());
    // Half of 5 in whole numbers: the fraction is dropped and 2 is added to a score of 0.
    EXPECT_EQ(data().Score, 2);
    EXPECT_EQ(world->dependencyContainer.RewardedCoins, 150);
    EXPECT_NEAR(player().Rules().levelProgress,
                0.1f + world->gameStorage.GameParameters().RewardHealthFromEnemy() * 2, 1e-5f);

    trigger().OnTriggerEnter(small);
    EXPECT_EQ(world->dependencyContainer.RewardedCoins, 150) << "a bot is eaten once";
    // Long enough for the dying bot to finish; after that its body no longer leads to a controller
    // in the roster.
    StepSeconds(0.4);
    EXPECT_FALSE(victim->gameObject().activeSelf()) << "back in the pool";
    EXPECT_EQ(roster().GetEnemyController(victim->GetEnemyBodyTransform()), nullptr);
}

TEST_F(PlayerTriggerTest, TheWinningBitePaysBeforeTheResultAndGrowsNothingAfterIt) {
    BuildLobby();
    StartLevelWithBots();
    ParkOthers({});
    // The kraken starts one level short of this and the bot is one level lower still, so the bot
    // is edible and a single level gained would reach the surfacing level.
    const int surfacing = world->playerStorage.PlayerParams().LevelToUpWorld() - 1;
    ResultProbe probe{.world = world.get()};
    GameManager::LevelFinishAction.Add(&probe, &ResultProbe::Finish);
    LevelController::ChangeLevelTypeAction.Add(&probe, &ResultProbe::Stage);
    data().Level = surfacing - 1;
    data().Score = 10;
    // Nearly full, so the progress from one bot would be enough to level up if it were still
    // granted.
    player().Rules().levelProgress = 0.9f;
    engine::Collider& last = MakeBot(surfacing - 2, 30);
    // Subscribed only around the bite, so that no earlier update of the list ends the level. The
    // finish is therefore raised while OnTriggerEnter is still running.
    KrakensController::UpdateTopListAction.Add(&probe, &ResultProbe::LastBotGone);
    trigger().OnTriggerEnter(last);
    KrakensController::UpdateTopListAction.Remove(&probe, &ResultProbe::LastBotGone);
    ASSERT_EQ(probe.scoreAndCoins.size(), 1u);
    // The result panel, which handles the finish first, has added the win bonus.
    const int bonus = content.gameStorage.GameBaseParameters().CoinReward();
    // The score is 10 plus half of 30, which makes 25; the bite's 150 coins are already there
    // beside the bonus.
    EXPECT_EQ(probe.scoreAndCoins[0], std::make_pair(25, 150 + bonus))
        << "the result shows the bite";
    EXPECT_EQ(data().Level, surfacing - 1) << "the gain would have surfaced under the result";
    EXPECT_TRUE(probe.stages.empty());
    EXPECT_EQ(level().GetLevelStage(), LevelStage::Down);
    // The actions are static and hold a pointer to the local probe, so it must be removed before
    // it goes out of scope.
    GameManager::LevelFinishAction.Remove(&probe, &ResultProbe::Finish);
    LevelController::ChangeLevelTypeAction.Remove(&probe, &ResultProbe::Stage);
}

TEST_F(PlayerTriggerTest, BossesOfTheKrakensLevelOrBelowAreEatenForCoinsOnly) {
    BuildLobby();
    StartLevel();
    engine::GameObject& o = world->scene.CreateObject("Boss");
    o.tag = Tags::Boss;
    auto& collider = o.AddComponent<engine::SphereCollider>(1.0f);
    auto& boss = o.AddComponent<CountingBoss>();
    o.transform.SetLocalPosition(glm::vec3(-30, 0, -30));
    world->scene.FlushCreated();
    data().Level = 2;
    // Bosses have their own limit: one level above the kraken is refused, unlike a prop, while an
    // equal level is eaten, unlike a bot.
    boss.Level = 3;
    trigger().OnTriggerEnter(collider);
    EXPECT_EQ(boss.destructs, 0);
    boss.Level = 2;
    // A value other than zero, so that both a gain and a reset would show.
    player().Rules().levelProgress = 0.4f;
    trigger().OnTriggerEnter(collider);
    EXPECT_EQ(boss.destructs, 1);
    EXPECT_EQ(world->dependencyContainer.RewardedCoins, 250);
    EXPECT_EQ(data().Score, 0);
    EXPECT_FLOAT_EQ(player().Rules().levelProgress, 0.4f);
}

}  // namespace
}  // namespace game
