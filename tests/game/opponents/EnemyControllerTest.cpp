/*
 * Checks how a bot picks props, turns bites into progress, levels up, rises to the surface, takes
 * pushes, dies and is released again. The tests share the world of BotFixture and build the lobby
 * and start a level before they touch a bot. Bites and pushes are called directly on the
 * controller, so physics does not decide when they happen. Effects that are immediate are checked
 * right after the call, and those that take time after StepSeconds has moved the clock, so the
 * order of steps and checks is part of each test.
 */
#include "game/opponents/EnemyController.h"

#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>

#include "engine/anim/Animator.h"
#include "game/core/KrakenData.h"
#include "game/leaderboard/KrakensController.h"
#include "game/opponents/EnemyTrigger.h"
#include "game/opponents/OffScreenIndicator.h"
#include "game/opponents/PropSeekingBrain.h"
#include "game/player/AnimationController.h"
#include "game/player/KrakenGrowth.h"
#include "tests/game/opponents/BotFixture.h"
#include "tests/game/support/Recorder.h"

namespace game {
namespace {

using testing::BotFixture;
using testing::Recorder;

class EnemyControllerTest : public BotFixture {
protected:
    const PlayerParams& params() { return world->playerStorage.PlayerParams(); }
    // A bot alone in the deep layer, held still, with that level.
    EnemyController& Alone(int level) {
        // Level and progress are written straight into the bot, so none of the effects of a real
        // level change run: no growth, no mouth re-arm, no rise. Tests that need those effects
        // must fill the bar through PickUpObject.
        EnemyController& e = bot(0);
        ParkOthers({&e});
        Park(e, glm::vec3(0, 0, 20));
        e.KrakenData().Level = level;
        e.SetLevelProgress(0);
        return e;
    }
    // Takes the height of the first spawn point in the upper layer as the surface, and returns 0
    // if the level has none. The rise tests compare a bot's final height with this value.
    float UpHeight() {
        for (const SpawnPoint& s : level().SpawnPoints()) {
            if (s.levelStage == LevelStage::Up) return s.point->position().y;
        }
        return 0;
    }
};

// Aiming depends on two things at once: the prop's level may be at most the bot's level plus one,
// and its layer must match the bot's LevelStage.
TEST_F(EnemyControllerTest, ABotAimsAtPropsUpToOneLevelAboveItsOwnInItsOwnLayer) {
    BuildLobby();
    StartLevelWithBots();
    EnemyController& e = Alone(2);
    struct Case {
        int level;
        int needLevel;
        LevelStage stage;
        bool aimed;
    };
    // A level 2 bot accepts props of levels 3, 2 and 1 but refuses 4, since 4 is more than 2 + 1.
    // The last two cases pass the level limit and are still refused, because the bot is in the
    // lower layer.
    for (const Case c : {Case{2, 3, LevelStage::Down, true}, Case{2, 2, LevelStage::Down, true},
                         Case{2, 1, LevelStage::Down, true}, Case{2, 4, LevelStage::Down, false},
                         Case{5, 6, LevelStage::Up, false}, Case{6, 6, LevelStage::Up, false}}) {
        e.KrakenData().Level = c.level;
        PropsObject& prop = IsolatedProp(c.needLevel, c.stage, 0);
        prop.Config();
        EXPECT_EQ(PropSeekingBrain::IsEnemyTarget(e, prop), c.aimed)
            << c.level << " at " << c.needLevel << " in " << ToString(c.stage) << " from the deep";
    }
    // The level is still 6 from the last case, so the changed layer is what turns the refusal into
    // a match.
    e.KrakenData().LevelStage = LevelStage::Up;
    EXPECT_TRUE(PropSeekingBrain::IsEnemyTarget(e, IsolatedProp(6, LevelStage::Up, 0)))
        << "once risen";
    e.KrakenData().LevelStage = LevelStage::Down;
    e.KrakenData().Level = 2;
    PropsObject& eaten = IsolatedProp(1, LevelStage::Down, 0);
    eaten.PropGameObject()->SetActive(false);
    EXPECT_FALSE(PropSeekingBrain::IsEnemyTarget(e, eaten)) << "a swallowed prop is no target";
    eaten.Config();

    // The choice reorders the level's list, never by distance, and only ever picks what it may.
    const std::vector<PropsObject*> before = level().PropsObjects();
    // The pick is shuffled, so one draw could be legal by luck. Thirty draws make a wrong pick
    // likely to show.
    for (int i = 0; i < 30; ++i) {
        engine::Transform* t = e.FindNearTarget();
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(
            PropSeekingBrain::IsEnemyTarget(e, *t->gameObject().GetComponent<PropsObject>()));
    }
    // Vector comparison looks at order as well as content, so the same pointers in another order
    // count as different. This needs the copy taken before the draws; a reference would be
    // compared with itself.
    EXPECT_NE(level().PropsObjects(), before) << "the shared list was shuffled";
}

// Five seconds of play let the bots reorder the list and eat from it. Preparing the level again
// must then restore each prop in the list, wherever it now stands.
TEST_F(EnemyControllerTest, TheLevelPutsEveryPropBackWhateverOrderTheBotsLeftTheList) {
    BuildLobby();
    StartLevelWithBots();
    StepSeconds(5);
    GameManager::PrepareLevelAction.Raise();
    for (PropsObject* p : level().PropsObjects()) {
        EXPECT_FALSE(p->IsDestructed());
        EXPECT_TRUE(p->PropGameObject()->activeSelf());
    }
}

// The gain is one bite times the prop's level, divided by the bot's level plus one. At level 0 a
// level 1 prop gives a full bite, at level 1 it gives half, and at level 1 a level 2 prop gives
// bite / 2 * 2, a full bite again. Progress is zeroed between bites so that each gain is read
// alone.
TEST_F(EnemyControllerTest, BiteProgressShrinksWithTheBotsLevel) {
    BuildLobby();
    StartLevelWithBots();
    EnemyController& e = Alone(0);
    const float bite = params().BasePlayerProgress() * params().MultiplierPlayerProgress();
    e.PickUpObject(1);
    EXPECT_NEAR(e.LevelProgress(), bite, 1e-5f);
    e.KrakenData().Level = 1;
    e.SetLevelProgress(0);
    e.PickUpObject(1);
    EXPECT_NEAR(e.LevelProgress(), bite / 2, 1e-5f);
    e.SetLevelProgress(0);
    e.PickUpObject(2);
    EXPECT_NEAR(e.LevelProgress(), bite, 1e-5f) << "a prop's level multiplies the gain";
}

// A bite that fills the bar discards the surplus, so progress is exactly 0 at the new level. The
// ranking and arrow events fire within the PickUpObject call, while the mouth and the body change
// over time: the mouth is still off at 0.15 s and on again at 0.25 s, and both scales have settled
// by 1.45 s.
TEST_F(EnemyControllerTest, AFullBarRaisesTheLevelDropsTheRestAndGrowsTheBody) {
    BuildLobby();
    StartLevelWithBots();
    EnemyController& e = Alone(1);
    Recorder<> ranking(KrakensController::UpdateTopListAction);
    Recorder<Target*, bool> arrows(OffScreenIndicator::TargetStateChanged);
    e.SetLevelProgress(0.99f);
    e.PickUpObject(3);
    EXPECT_EQ(e.Data().Level, 2);
    EXPECT_FLOAT_EQ(e.LevelProgress(), 0.0f);
    EXPECT_EQ(ranking.calls.size(), 1u);
    ASSERT_EQ(arrows.calls.size(), 1u);
    EXPECT_EQ(std::get<0>(arrows.calls[0]), e.enemyTargetOffsetScreen);
    EXPECT_TRUE(std::get<1>(arrows.calls[0]));
    EXPECT_FALSE(e.enemyTrigger->triggerCollider->enabled()) << "the mouth re-arms";
    StepSeconds(0.15);
    EXPECT_FALSE(e.enemyTrigger->triggerCollider->enabled());
    StepSeconds(0.1);
    EXPECT_TRUE(e.enemyTrigger->triggerCollider->enabled()) << "after 0.2 s";
    StepSeconds(1.2);
    EXPECT_NEAR(e.enemyBodyTransform->localScale().x, KrakenGrowth::BodyScale(params(), 2), 1e-5f);
    EXPECT_NEAR(e.triggerContainer->localScale().x, KrakenGrowth::TriggerScale(params(), 2), 1e-5f);
}

// The surfacing level is one below LevelToUpWorld. Reaching it switches the layer, stops movement,
// drops the target and starts the swim-up pose within the same call, while the height changes
// gradually. The bot is halfway at 1.25 s and has arrived by 2.55 s, when movement returns and the
// pose ends.
TEST_F(EnemyControllerTest, AtTheSurfacingLevelABotRisesToTheSurfaceAndAimsOnlyThere) {
    BuildLobby();
    StartLevelWithBots();
    const int surfacing = params().LevelToUpWorld() - 1;
    EnemyController& e = Alone(surfacing - 1);
    e.IsMove = true;
    e.SetLevelProgress(0.99f);
    e.PickUpObject(surfacing);
    EXPECT_EQ(e.Data().Level, surfacing);
    EXPECT_EQ(e.Data().LevelStage, LevelStage::Up);
    EXPECT_FALSE(e.IsMove);
    EXPECT_EQ(e.enemyTarget, nullptr);
    EXPECT_TRUE(e.AnimationController()->_animator->GetBool("SwimUp"));
    StepSeconds(1.25);
    const float y = e.transform().position().y;
    EXPECT_GT(y, 1.0f);
    EXPECT_LT(y, UpHeight() - 1.0f) << "on the way up";
    StepSeconds(1.3);
    EXPECT_NEAR(e.transform().position().y, UpHeight(), 1e-3f);
    EXPECT_TRUE(e.IsMove);
    EXPECT_FALSE(e.AnimationController()->_animator->GetBool("SwimUp"));
    // The layer changed during the bite, so draws after arrival must yield upper props, although
    // the same bot aimed at lower ones before.
    for (int i = 0; i < 20; ++i) {
        engine::Transform* t = e.FindNearTarget();
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->gameObject().GetComponent<PropsObject>()->LevelStage, LevelStage::Up);
    }
}

// A rising bot ignores pushes altogether. If the knock-back were allowed to start, it would
// compete with the rise for the position and could leave the bot below the surface, or with its
// movement flag or pose stuck.
TEST_F(EnemyControllerTest, APushDuringTheRiseLeavesTheRiseWhole) {
    BuildLobby();
    StartLevelWithBots();
    const int surfacing = params().LevelToUpWorld() - 1;
    EnemyController& e = Alone(surfacing - 1);
    e.IsMove = true;
    e.SetLevelProgress(0.99f);
    e.PickUpObject(surfacing);
    // The level change left the bar at 0. A half-full bar makes it visible whether the push at 1.5
    // s takes its 0.25.
    e.SetLevelProgress(0.5f);
    StepSeconds(1.5);
    e.Push(glm::vec3(4, 0, 0), 0.25f);
    EXPECT_FLOAT_EQ(e.LevelProgress(), 0.5f) << "no damage on the way up";
    StepSeconds(1.1);
    EXPECT_NEAR(e.transform().position().y, UpHeight(), 1e-3f) << "arrived at the surface";
    EXPECT_TRUE(e.IsMove);
    EXPECT_FALSE(e.AnimationController()->_animator->GetBool("SwimUp"));

    // Pushes hurt again once it is up.
    e.SetLevelProgress(0.5f);
    e.Push(glm::vec3(4, 0, 0), 0.25f);
    EXPECT_FALSE(e.IsMove);
    EXPECT_NEAR(e.LevelProgress(), 0.25f, 1e-6f);
}

// At the top level a further full bar changes nothing, and the bot stands still after arriving
// there.
TEST_F(EnemyControllerTest, ABotThatEatsItsWayToTheTopStopsUntilAPushMovesIt) {
    BuildLobby();
    StartLevelWithBots();
    const int top = params().MaxPlayerLevel();
    EnemyController& e = Alone(top - 1);
    // Set by hand because Alone changes the level but not the layer, and this bot should already
    // be on the surface.
    e.KrakenData().LevelStage = LevelStage::Up;
    e.IsMove = true;
    e.SetLevelProgress(0.99f);
    e.PickUpObject(top);
    EXPECT_EQ(e.Data().Level, top);
    EXPECT_FALSE(e.IsMove) << "it stands where it is";
    e.SetLevelProgress(0.99f);
    e.PickUpObject(top);
    EXPECT_EQ(e.Data().Level, top) << "there is no level above the top";
    StepSeconds(1);
    EXPECT_FALSE(e.IsMove);
    // Zero damage keeps the level out of the matter. The knock-back lasts about 0.4 s, so 0.45 s
    // is enough for its end to switch movement back on.
    e.Push(glm::vec3(1, 0, 0), 0.0f);
    StepSeconds(0.45);
    EXPECT_TRUE(e.IsMove) << "the end of a knock-back frees it";
}

// Release must wipe what a former life left behind, here a score of 40 and a half-full bar, before
// the bot joins the level. The body starts small and is still below its target scale after 0.1 s.
TEST_F(EnemyControllerTest, AReleasedBotStartsFreshAndGrowsToItsStartLevelIn200ms) {
    BuildLobby();
    StartLevel();
    EnemyController& e = bot(0);
    e.KrakenData().Score = 40;
    e.SetLevelProgress(0.5f);
    bool placed = false;
    // The flag is read on the next line with no step between, so Release has to report its result
    // before it returns.
    e.Release(1, level().enemiesSpawnPoints.front(), [&](bool ok) { placed = ok; });
    EXPECT_TRUE(placed);
    EXPECT_TRUE(e.Data().IsAlive);
    EXPECT_EQ(e.Data().Level, 1);
    EXPECT_EQ(e.Data().Score, 0);
    EXPECT_FLOAT_EQ(e.LevelProgress(), 0.0f);
    EXPECT_EQ(e.Data().LevelStage, LevelStage::Down);
    EXPECT_FALSE(e.Data().Nickname.empty());
    const float target = KrakenGrowth::BodyScale(params(), 1);
    StepSeconds(0.1);
    EXPECT_LT(e.enemyBodyTransform->localScale().x, target - 1e-3f) << "still growing";
    StepSeconds(1.3);
    EXPECT_NEAR(e.enemyBodyTransform->localScale().x, target, 1e-5f);

    bool refused = true;
    // Without a spawn point Release reports failure and leaves the object inactive.
    bot(1).Release(0, nullptr, [&](bool ok) { refused = !ok; });
    EXPECT_TRUE(refused);
    EXPECT_FALSE(bot(1).gameObject().activeSelf()) << "no place, no release";
}

// Movement runs at full speed toward the target from the first frame, while the body turns toward
// it gradually. The two are checked separately, because the body starts out facing the opposite
// way.
TEST_F(EnemyControllerTest, ABotSwimsToItsTargetAtItsLevelsSpeedAndTurnsSmoothly) {
    BuildLobby();
    StartLevelWithBots();
    EnemyController& e = Alone(2);
    PropsObject& prop = IsolatedProp(1, LevelStage::Down, 0);
    const glm::vec3 start = prop.PropTransform()->position() + glm::vec3(0, 0, -20);
    Park(e, glm::vec3(start.x, 0, start.z));
    e.IsMove = true;
    e.enemyTarget = prop.PropTransform();
    // Facing away from the prop at first.
    e.transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    e.enemyBodyTransform->SetLocalRotation(glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0)));
    Step(6);
    const float moved = glm::length(e.transform().position() - glm::vec3(start.x, 0, start.z));
    const float base = world->enemyStorage.EnemyBalance.BaseSpeed;
    // The factor 2 is the bot's level: each level adds base times SpeedMultiplier. Six frames of
    // 1/60 s make 0.1 s of travel.
    const float speed = base + base * params().SpeedMultiplier() * 2;
    EXPECT_NEAR(moved, speed * 6 / 60.0f, 0.02f);
    EXPECT_NEAR(e.transform().position().y, 0.0f, 1e-5f) << "only across, never up or down";
    const glm::vec3 facing = e.enemyBodyTransform->forward();
    EXPECT_LT(facing.z, 0.95f) << "the body follows the aim, it does not snap to it";
    StepSeconds(1.5);
    EXPECT_GT(e.enemyBodyTransform->forward().z, 0.99f) << "and ends up facing it";
}

// The position is recorded after the finish event, so the two seconds that follow must add no
// movement and choose no target.
TEST_F(EnemyControllerTest, OutsideALevelBotsNeitherChooseNorMove) {
    BuildLobby();
    StartLevelWithBots();
    EnemyController& e = bot(0);
    GameManager::LevelFinishAction.Raise(LevelResult::Lose);
    const glm::vec3 at = e.transform().position();
    StepSeconds(2);
    EXPECT_EQ(e.enemyTarget, nullptr);
    EXPECT_EQ(e.transform().position(), at);
}

// Each case starts something that runs over time, then kills the bot 0.2 s into it. Anything left
// running would move the pooled object, bring back its speed or shield, or leak into its next
// life.
TEST_F(EnemyControllerTest, ABotEatenWhileRisingOrKnockedBackLeavesNothingRunning) {
    BuildLobby();
    StartLevelWithBots();
    const int surfacing = params().LevelToUpWorld() - 1;
    struct Case {
        const char* name;
        std::function<void(EnemyController&)> start;
    };
    const Case cases[] = {
        {"rising",
         [&](EnemyController& e) {
             e.KrakenData().Level = surfacing - 1;
             e.SetLevelProgress(0.99f);
             e.PickUpObject(surfacing);
         }},
        {"knocked back", [](EnemyController& e) { e.Push(glm::vec3(4, 0, 0), 0.1f); }},
        {"boosted",
         [](EnemyController& e) {
             e.PlaySpeedBooster();
             e.PlayShieldBooster();
         }},
    };
    size_t index = 0;
    for (const Case& c : cases) {
        // Each case takes a fresh bot, since the previous one has already been through the pool.
        EnemyController& e = bot(index++);
        e.IsMove = true;
        c.start(e);
        StepSeconds(0.2);
        e.KrakenData().IsAlive = false;
        e.Destruct(e.transform().position());
        // A push on a dying bot must be ignored. A knock-back started here would last longer than
        // the shrinking and would switch movement on again at its end.
        e.Push(glm::vec3(4, 0, 0), 5.0f);
        StepSeconds(0.35);
        EXPECT_FALSE(e.gameObject().activeSelf()) << c.name << ": back in the pool";
        const glm::vec3 at = e.transform().position();
        StepSeconds(3);
        EXPECT_EQ(e.transform().position(), at) << c.name << ": no tween moves it any more";
        EXPECT_FALSE(e.IsMove) << c.name;
        EXPECT_FLOAT_EQ(e.Rules().speedScalar, 1.0f) << c.name;
        EXPECT_FALSE(e.Data().Shilded) << c.name;
        EXPECT_EQ(roster().GetEnemyController(e.GetEnemyBodyTransform()), nullptr) << c.name;
        e.Release(0, level().enemiesSpawnPoints.front(), nullptr);
        EXPECT_FALSE(e.AnimationController()->_animator->GetBool("SwimUp"))
            << c.name << ": the next life starts with no swim-up pose";
    }
}

}  // namespace
}  // namespace game
