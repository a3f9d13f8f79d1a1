/*
 * Checks what happens when a bot's mouth touches a prop, another bot or the player, and what
 * damage, boosters and level changes do to the bot afterwards. Touch hands a collider straight to
 * OnTriggerEnter, so contacts happen at a chosen moment and at any distance; the re-arm test
 * relies on real overlap instead. A contact updates score, progress and events at once, whereas
 * shrinking, growth, shields and re-arming need the clock to advance. Bots are parked first so
 * that no stray contact disturbs the counts.
 */
#include "game/opponents/EnemyTrigger.h"

#include <gtest/gtest.h>

#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "game/core/KrakenData.h"
#include "game/leaderboard/KrakensController.h"
#include "game/leaderboard/TopListController.h"
#include "game/player/KrakenGrowth.h"
#include "game/player/PlayerTrigger.h"
#include "game/skins/KrakenSkinSettings.h"
#include "game/world/ParticleController.h"
#include "tests/game/opponents/BotFixture.h"
#include "tests/game/support/Recorder.h"

namespace game {
namespace {

using testing::BotFixture;
using testing::Recorder;

class EnemyTriggerTest : public BotFixture {
protected:
    const GameParameters& game() { return world->gameStorage.GameParameters(); }
    const PlayerParams& params() { return world->playerStorage.PlayerParams(); }
    // Two bots held still far apart, with those levels.
    void Pair(int eaterLevel, int victimLevel) {
        // Ten units apart, the two bots do not meet on their own, so the contacts under test come
        // from Touch. The levels are written directly and cause no growth or re-arm.
        ParkOthers({});
        Park(eater(), glm::vec3(0, 0, 25));
        Park(victim(), glm::vec3(10, 0, 25));
        eater().KrakenData().Level = eaterLevel;
        victim().KrakenData().Level = victimLevel;
    }
    EnemyController& eater() { return bot(0); }
    EnemyController& victim() { return bot(1); }
    EnemyTrigger& mouth(EnemyController& e) { return *e.enemyTrigger; }
    void Touch(EnemyController& e, engine::Collider& other) { mouth(e).OnTriggerEnter(other); }
};

// The score is three times the bot's level plus one, taken after the bite has been counted. Eating
// a level 2 prop at level 1 gives 6, the same as a level 1 prop.
TEST_F(EnemyTriggerTest, ABiteScoresByTheBotsLevelAfterItWhateverThePropsLevel) {
    BuildLobby();
    StartLevelWithBots();
    ParkOthers({});
    struct Case {
        int level;
        float progress;
        int needLevel;
        int score;
        int levelAfter;
    };
    const float bite = params().BasePlayerProgress() * params().MultiplierPlayerProgress();
    // In the last case a level 1 bot gains bite / 2, which takes the bar from 1 - bite / 2 to
    // full. It becomes level 2 before the score is added, so it gets 3 * (2 + 1) = 9.
    for (const Case c : {Case{0, 0, 1, 3, 0}, Case{1, 0, 1, 6, 1}, Case{1, 0, 2, 6, 1},
                         Case{1, 1 - bite / 2, 1, 9, 2}}) {
        EnemyController& e = eater();
        Park(e, glm::vec3(0, 0, 25));
        e.KrakenData().Level = c.level;
        e.KrakenData().Score = 0;
        e.SetLevelProgress(c.progress);
        mouth(e).Arm();
        PropsObject& prop = IsolatedProp(c.needLevel);
        prop.Config();
        // Both recorders are created anew for each case, so the expected count of one event is per
        // bite.
        Recorder<glm::vec3, ParticleType> particles(ParticleController::PlayParticleAction);
        Recorder<> scores(TopListController::UpdateKrakersScoreAction);
        Touch(e, *prop.PropColllider);
        EXPECT_TRUE(prop.IsDestructed());
        EXPECT_EQ(e.Data().Score, c.score) << c.level << " eats " << c.needLevel;
        EXPECT_EQ(e.Data().Level, c.levelAfter);
        ASSERT_EQ(particles.calls.size(), 1u);
        EXPECT_EQ(std::get<1>(particles.calls[0]), ParticleType::Destroyed);
        EXPECT_EQ(std::get<0>(particles.calls[0]), prop.PropColllider->transform().position());
        EXPECT_EQ(scores.calls.size(), 1u);
    }
}

// The mouth is less strict than the aim: it checks the level limit but not the layer. A bot does
// not choose an upper prop from below, yet it eats one that touches it. Level 4 is still refused
// at level 2.
TEST_F(EnemyTriggerTest, AMouthEatsPropsOneLevelUpOfAnyLayerOrFlag) {
    BuildLobby();
    StartLevelWithBots();
    ParkOthers({});
    EnemyController& e = eater();
    struct Case {
        int level;
        int needLevel;
        LevelStage stage;
        bool eaten;
    };
    for (const Case c : {Case{2, 3, LevelStage::Down, true}, Case{2, 4, LevelStage::Down, false},
                         Case{5, 6, LevelStage::Up, true}}) {
        e.KrakenData().Level = c.level;
        PropsObject& prop = IsolatedProp(c.needLevel, c.stage, 0);
        prop.Config();
        Touch(e, *prop.PropColllider);
        EXPECT_EQ(prop.IsDestructed(), c.eaten) << c.level << " at " << c.needLevel;
    }
}

// Eating another bot takes a strictly higher level, so equal bots do nothing in either direction.
// A shield protects its wearer from being eaten but does not stop it from eating.
TEST_F(EnemyTriggerTest, EqualBotsIgnoreEachOtherAndShieldsHoldAgainstEveryMouth) {
    BuildLobby();
    StartLevelWithBots();
    Pair(3, 3);
    Touch(eater(), BodyOf(victim()));
    Touch(victim(), BodyOf(eater()));
    EXPECT_TRUE(eater().Data().IsAlive);
    EXPECT_TRUE(victim().Data().IsAlive);

    victim().KrakenData().Level = 1;
    victim().PlayShieldBooster();
    Touch(eater(), BodyOf(victim()));
    EXPECT_TRUE(victim().Data().IsAlive) << "no bot eats through a shield";
    // The player now outranks the level 1 victim, so the shield is all that can save it.
    data().Level = 4;
    player().playerTrigger->OnTriggerEnter(BodyOf(victim()));
    EXPECT_TRUE(victim().Data().IsAlive) << "nor the player";
    EXPECT_TRUE(victim().playerShiled->activeSelf());
    PropsObject& prop = IsolatedProp(1);
    prop.Config();
    Touch(victim(), *prop.PropColllider);
    EXPECT_TRUE(prop.IsDestructed()) << "a shielded mouth still eats";

    // With a duration of D, the second shield starts at D - 1. Two seconds later the first would
    // have run out at D, but the second is still on. After another D - 1.5 the second has lasted D
    // + 0.5 and must be over.
    StepSeconds(game().ShieldBoosterDuration() - 1);
    victim().PlayShieldBooster();
    StepSeconds(2);
    EXPECT_TRUE(victim().Data().Shilded) << "a second shield restarts the time";
    StepSeconds(game().ShieldBoosterDuration() - 1.5);
    EXPECT_FALSE(victim().Data().Shilded);
    EXPECT_FALSE(victim().playerShiled->activeSelf());
}

// The victim dies for the rules at once but stays in the scene while it shrinks toward the eater.
// By 0.35 s it is inactive and gone from the roster.
TEST_F(EnemyTriggerTest, ABiggerBotEatsASmallerOneWhichShrinksAwayAndLeavesTheRoster) {
    BuildLobby();
    StartLevelWithBots();
    Pair(4, 3);
    eater().KrakenData().Score = 10;
    victim().KrakenData().Score = 21;
    eater().SetLevelProgress(0.1f);
    const glm::vec3 at = victim().transform().position();
    Recorder<glm::vec3, ParticleType> particles(ParticleController::PlayParticleAction);
    Recorder<> ranking(KrakensController::UpdateTopListAction);
    Touch(eater(), BodyOf(victim()));
    EXPECT_FALSE(victim().Data().IsAlive);
    // 21 / 2 gives 10 in integer division, added to the 10 the eater already had.
    EXPECT_EQ(eater().Data().Score, 20) << "half the victim's score, rounded down";
    // The factor 3 is the victim's level, so a bigger meal fills more of the bar.
    const float reward = game().RewardHealthFromEnemy() * 3;
    EXPECT_NEAR(eater().LevelProgress(), 0.1f + reward, 1e-5f);
    ASSERT_EQ(particles.calls.size(), 1u);
    EXPECT_EQ(std::get<1>(particles.calls[0]), ParticleType::KrakenDead);
    EXPECT_NEAR(glm::distance(std::get<0>(particles.calls[0]), at + glm::vec3(0, 1.5f, 0)), 0.0f,
                1e-4f);
    EXPECT_GE(ranking.calls.size(), 1u);

    // The victim's object is still there, so a second contact is possible. It must not pay out
    // again.
    Touch(eater(), BodyOf(victim()));
    EXPECT_EQ(eater().Data().Score, 20) << "eaten once";
    StepSeconds(0.15);
    EXPECT_LT(victim().transform().localScale().x, 1.0f);
    EXPECT_GT(glm::distance(victim().transform().position(), at), 0.1f) << "pulled to the mouth";
    StepSeconds(0.2);
    EXPECT_FALSE(victim().gameObject().activeSelf());
    EXPECT_EQ(roster().GetEnemyController(victim().GetEnemyBodyTransform()), nullptr);
}

// Progress gained from a kill follows other rules than progress from a bite. The surplus is kept,
// and the mouth, skin and ranking are left as they were, though the body still grows.
TEST_F(EnemyTriggerTest, TheHealthRewardCarriesOverALevelWithoutTheLevelChangesTrimmings) {
    BuildLobby();
    StartLevelWithBots();
    Pair(4, 3);
    const float reward = game().RewardHealthFromEnemy() * 3;
    // Half the reward fills the bar, the other half is left over.
    const float start = 1.0f - reward / 2;
    eater().SetLevelProgress(start);
    const KrakenTexturePreset* preset = eater().Data().KrakenSkinSettings->CurrencyPreset;
    Recorder<> ranking(KrakensController::UpdateTopListAction);
    Touch(eater(), BodyOf(victim()));
    ASSERT_GT(reward, 0.0f);
    EXPECT_EQ(eater().Data().Level, 5);
    EXPECT_NEAR(eater().LevelProgress(), start + reward - 1, 1e-5f) << "the rest is kept";
    EXPECT_TRUE(mouth(eater()).triggerCollider->enabled()) << "no re-arm";
    EXPECT_EQ(eater().Data().KrakenSkinSettings->CurrencyPreset, preset) << "no new skin";
    EXPECT_EQ(ranking.calls.size(), 1u) << "only the victim's death re-ranks";
    StepSeconds(1.3);
    EXPECT_NEAR(eater().enemyBodyTransform->localScale().x, KrakenGrowth::BodyScale(params(), 5),
                1e-5f)
        << "but it grows";

    eater().SetLevelProgress(0.5f);
    // 0.5 + 0.5 is exactly 1 in floating point, so this tests the boundary itself: a health gain
    // has to exceed the bar to raise the level.
    eater().PlayHealthBooster(0.5f);
    EXPECT_EQ(eater().Data().Level, 5) << "exactly a full bar is no level";
}

// The player follows the same strict level rule as a bot. At 2 against 2 nothing happens even
// after half a second; at 3 against 2 the eater gets 9 / 2 = 4 points and a reward for two levels,
// and the loss is raised once within the next half second.
TEST_F(EnemyTriggerTest, ABiggerBotEatsThePlayerAndTheLevelIsLost) {
    BuildLobby();
    StartLevelWithBots();
    ParkOthers({});
    Park(eater(), player().transform().position() + glm::vec3(20, 0, 0));
    Recorder<LevelResult> finish(GameManager::LevelFinishAction);
    data().Level = 2;
    data().Score = 9;
    eater().KrakenData().Level = 2;
    engine::Collider& body = *player().characterController;
    Touch(eater(), body);
    StepSeconds(0.5);
    EXPECT_TRUE(finish.calls.empty()) << "equal levels";
    eater().KrakenData().Level = 3;
    eater().KrakenData().Score = 0;
    eater().SetLevelProgress(0);
    Touch(eater(), body);
    EXPECT_EQ(eater().Data().Score, 4);
    EXPECT_NEAR(eater().LevelProgress(), game().RewardHealthFromEnemy() * 2, 1e-5f);
    StepSeconds(0.5);
    ASSERT_EQ(finish.calls.size(), 1u);
    EXPECT_EQ(std::get<0>(finish.calls[0]), LevelResult::Lose);
}

// Damage that takes the bar below zero costs one level and adds 1 to the bar. For example, 0.5 -
// 0.7 = -0.2 becomes 0.8 one level lower. Level 0 stays at 0 but the bar is still refilled, and a
// blow of 2.5 costs a single level and leaves the bar at -1.5.
TEST_F(EnemyTriggerTest, DamageCostsProgressThenALevelAndKillsOnlyOnTheSurface) {
    BuildLobby();
    StartLevelWithBots();
    ParkOthers({});
    EnemyController& e = eater();
    const int surfacing = params().LevelToUpWorld() - 1;
    struct Case {
        const char* name;
        LevelStage playerStage;
        int level;
        float progress;
        float damage;
        int levelAfter;
        float progressAfter;
        bool dies;
    };
    // The same bot goes through all the cases, so the deadly one has to come last. On the surface
    // the floor is the surfacing level: dropping onto it is survived, dropping below it kills.
    const Case cases[] = {
        {"within the bar", LevelStage::Down, 2, 0.5f, 0.3f, 2, 0.2f, false},
        {"a level lost", LevelStage::Down, 4, 0.5f, 0.7f, 3, 0.8f, false},
        {"level 0 in the deep", LevelStage::Down, 0, 0.2f, 0.5f, 0, 0.7f, false},
        {"one level per blow", LevelStage::Down, 4, 0.0f, 2.5f, 3, -1.5f, false},
        {"surface, above the floor", LevelStage::Up, surfacing + 1, 0.0f, 0.5f, surfacing, 0.5f,
         false},
        {"surface, below the floor", LevelStage::Up, surfacing, 0.0f, 0.5f, surfacing - 1, 0.5f,
         true},
    };
    for (const Case& c : cases) {
        // The layer that decides about death is the level's current one, not the bot's own
        // LevelStage.
        level().currencyLevelStage = c.playerStage;
        e.KrakenData().Level = c.level;
        e.SetLevelProgress(c.progress);
        e.GetDamage(c.damage);
        EXPECT_EQ(e.Data().Level, c.levelAfter) << c.name;
        EXPECT_NEAR(e.LevelProgress(), c.progressAfter, 1e-5f) << c.name;
        EXPECT_EQ(e.IsDying(), c.dies) << c.name;
    }
    EXPECT_TRUE(e.Data().IsAlive) << "a death by damage stays alive while it shrinks";
    StepSeconds(0.35);
    EXPECT_FALSE(e.Data().IsAlive);
    EXPECT_FALSE(e.gameObject().activeSelf());
    level().currencyLevelStage = LevelStage::Down;
}

// The bot moves against the given vector, so (5, 0, 0) takes it 5 units toward negative x. The
// damage is applied before the flight ends: 0.6 - 0.5 leaves 0.1 straight away.
TEST_F(EnemyTriggerTest, APushKnocksTheBotBackIn400msAndDamagesItAtOnce) {
    BuildLobby();
    StartLevelWithBots();
    ParkOthers({});
    EnemyController& e = eater();
    e.IsMove = true;
    e.KrakenData().Level = 3;
    e.SetLevelProgress(0.6f);
    const glm::vec3 at = e.transform().position();
    e.Push(glm::vec3(5, 0, 0), 0.5f);
    EXPECT_FALSE(e.IsMove);
    EXPECT_NEAR(e.LevelProgress(), 0.1f, 1e-5f);
    StepSeconds(0.38);
    EXPECT_FALSE(e.IsMove) << "still flying back";
    StepSeconds(0.04);
    EXPECT_TRUE(e.IsMove);
    // The scenario routine may hand it a new target in the frame it lands: allow a frame's swim.
    EXPECT_NEAR(glm::distance(e.transform().position(), at - glm::vec3(5, 0, 0)), 0.0f, 0.25f);
}

// A booster ramps up for 0.4 s and then holds. With a hold of 4 s, the second starts at 2.5 s and
// the first would end at 4.4 s. The speed must still be full at 6.8 s and back to 1 at 7.0 s,
// since the second ends at 6.9 s.
TEST_F(EnemyTriggerTest, ASecondSpeedBoosterLastsUntilItsOwnHoldEnds) {
    BuildLobby();
    StartLevelWithBots();
    EnemyController& e = eater();
    const float force = game().SpeedBoosterForce();
    const float hold = game().SpeedBoosterDuration();
    e.PlaySpeedBooster();
    StepSeconds(0.2);
    EXPECT_GT(e.Rules().speedScalar, 1.0f);
    EXPECT_LT(e.Rules().speedScalar, force) << "ramping";
    StepSeconds(0.3);
    EXPECT_FLOAT_EQ(e.Rules().speedScalar, force);
    StepSeconds(hold / 2);
    e.PlaySpeedBooster();  // during the first hold, which ends in hold / 2
    StepSeconds(0.4 + hold - 0.1);
    EXPECT_FLOAT_EQ(e.Rules().speedScalar, force)
        << "the later hold still runs past the first one's end";
    StepSeconds(0.2);
    EXPECT_FLOAT_EQ(e.Rules().speedScalar, 1.0f);
}

// An overlap is reported when it begins, and here it begins while the prop is too big. Without
// switching the mouth off and on, the bot would never be told again about a prop it can now eat.
TEST_F(EnemyTriggerTest, AfterALevelChangeTheMouthIsOffFor200msThenEatsWhatItOverlaps) {
    BuildLobby();
    StartLevelWithBots();
    ParkOthers({});
    EnemyController& e = eater();
    PropsObject& prop = IsolatedProp(2);
    const glm::vec3 at = prop.PropTransform()->position();
    e.KrakenData().Level = 0;
    Park(e, glm::vec3(at.x + 0.3f, 0, at.z));
    Step(3);
    ASSERT_FALSE(prop.IsDestructed()) << "too big for level 0";
    e.KrakenData().Level = 1;
    // The level was written by hand, so LevelUp is called to run the re-arm that goes with it. The
    // mouth is off at 0.15 s and on by 0.3 s.
    e.LevelUp();
    StepSeconds(0.15);
    EXPECT_FALSE(prop.IsDestructed()) << "the mouth is off";
    StepSeconds(0.15);
    EXPECT_TRUE(prop.IsDestructed()) << "the re-armed mouth reports the overlap afresh";
}

TEST_F(EnemyTriggerTest, TheMouthWearsTheBotsColourAndAPooledBotTouchesNothing) {
    BuildLobby();
    StartLevelWithBots();
    EnemyController& e = eater();
    EXPECT_EQ(mouth(e).triggerMeshRenderer->material.GetColor("_Color"), e.EnemyColor());

    // A reserved bot has left the roster. The player, level 5 against 1, would otherwise eat it
    // and earn coins.
    e.Reserve();
    data().Level = 5;
    e.KrakenData().Level = 1;
    player().playerTrigger->OnTriggerEnter(BodyOf(e));
    EXPECT_EQ(world->dependencyContainer.RewardedCoins, 0) << "the roster no longer knows it";
    PropsObject& prop = IsolatedProp(1);
    prop.Config();
    // The prop is within reach of a level 1 mouth, so the bot's being in the pool is what stops
    // the bite.
    Touch(e, *prop.PropColllider);
    EXPECT_FALSE(prop.IsDestructed()) << "a pooled bot's mouth eats nothing";
}

}  // namespace
}  // namespace game
