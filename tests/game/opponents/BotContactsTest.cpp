// What bosses and boosters do to bots.
#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "game/boosters/Booster.h"
#include "game/boosters/BoostersController.h"
#include "game/core/GameStorage.h"
#include "game/opponents/BossesController.h"
#include "game/opponents/EnemyBoss.h"
#include "game/opponents/EnemyStorage.h"
#include "tests/game/opponents/BotFixture.h"

namespace game {
namespace {

using testing::BotFixture;

// Puts bots and bosses or boosters together in a running level with the player out of reach, so a
// change in a bot's progress comes from the staged contact.
class BotContactsTest : public BotFixture {
protected:
    // Bosses and boosters get their 0.7 s to be placed before the level starts and the bots are
    // filled in.
    void Ready(uint64_t seed = 1) {
        BuildLobby(seed);
        StepSeconds(0.7);
        StartLevelWithBots();
        // The player far off, out of every contact.
        player().transform().SetPosition(glm::vec3(45, 0, 45));
    }
    EnemyBoss& DeepBoss(int level) {
        for (EnemyBoss* b : world->worldObjects.bossesController->bossesPool.Pool()) {
            // IsBusy skips the spares of the pool. Only Level is changed on the boss found.
            if (b->IsBusy && b->LevelStage == LevelStage::Down) {
                b->Level = level;
                return *b;
            }
        }
        ADD_FAILURE() << "no deep boss placed";
        return *world->worldObjects.bossesController->bossesPool.Pool().front();
    }
};

TEST_F(BotContactsTest, ALevelFiveBossPushesABotOneLevelBelowButNotItsEqualOrAShieldedOne) {
    struct Case {
        const char* name;
        int botLevel;
        bool shielded;
        bool pushed;
    };
    // Bots are pushed from one level below the boss, while a player one level below is left alone.
    // Level 4 is therefore pushed here, and level 5 or a shield prevents it.
    const Case cases[] = {
        {"one below", 4, false, true},
        {"equal", 5, false, false},
        {"shielded", 4, true, false},
    };
    // No prop to land on: the progress moves by the push alone.
    content.level.props.clear();
    for (const Case& c : cases) {
        Ready();
        EnemyBoss& boss = DeepBoss(5);
        EnemyController& e = bot(0);
        ParkOthers({&e});
        e.KrakenData().Level = c.botLevel;
        e.KrakenData().Shilded = c.shielded;
        e.SetLevelProgress(0.5f);
        // Park also stops the bot's own movement and clears its target, so the distance measured
        // below is the push and not its steering.
        Park(e, boss.transform().position() - glm::vec3(1.5f, 0, 0));
        const glm::vec3 from = e.transform().position();
        Step(2);
        StepSeconds(0.45);
        const float moved = glm::distance(e.transform().position(), from);
        if (c.pushed) {
            EXPECT_GT(moved, boss.BossData->PushForce * 0.8f) << c.name;
            EXPECT_LT(e.transform().position().x, from.x) << c.name << ": away from the boss";
            EXPECT_NEAR(e.LevelProgress(), 0.5f - boss.BossData->Damage, 1e-5f) << c.name;
            EXPECT_FALSE(boss.SleepParticle->isEmitting()) << c.name;
        } else {
            // A shift below half a unit still counts as standing still.
            EXPECT_LT(moved, 0.5f) << c.name;
            EXPECT_FLOAT_EQ(e.LevelProgress(), 0.5f) << c.name;
            EXPECT_TRUE(boss.SleepParticle->isEmitting()) << c.name;
        }
        // The next case builds a new world, and the static actions must not keep anything from
        // this one.
        world.reset();
        ResetGameStatics();
    }
}

TEST_F(BotContactsTest, ABotTouchingAHealthBoosterGainsTheRewardAndItIsNotReplaced) {
    Booster* health = nullptr;
    // The seed decides which boosters are placed, so seeds are tried until one puts a health
    // booster in the deep layer. The world of that seed is kept, and each earlier one is torn down
    // first.
    for (uint64_t seed = 1; seed < 30 && !health; ++seed) {
        if (world) {
            world.reset();
            ResetGameStatics();
        }
        Ready(seed);
        for (Booster* b : world->worldObjects.boostersController->boostesPool.Pool()) {
            if (b->IsBusy && b->BoosterType == BoosterType::Health &&
                b->LevelStage == LevelStage::Down)
                health = b;
        }
    }
    ASSERT_NE(health, nullptr);
    // Boosters have a size once the player has a level.
    data().Level = 2;
    // The field alone is not enough: the action tells listeners of the new level, and 0.3 s lets
    // the size follow.
    PlayerController::PlayerLevelChangedAction.Raise(2);
    StepSeconds(0.3);
    EnemyController& e = bot(0);
    ParkOthers({&e});
    e.KrakenData().Level = 1;
    e.SetLevelProgress(0.2f);
    Park(e, health->transform().position() - glm::vec3(0, 1, 0));
    Step(2);
    // The bot stays at level 1, so the whole reward shows as progress on top of the 0.2 it started
    // with.
    EXPECT_NEAR(e.LevelProgress(), 0.2f + world->gameStorage.GameParameters().HealthBoosterReward(),
                1e-5f);
    // The collider goes off on the touch itself, while the booster is freed only within the next
    // half second.
    EXPECT_FALSE(health->BoosterCollider()->enabled());
    StepSeconds(0.5);
    EXPECT_FALSE(health->IsBusy);
    // One more second gives a replacement time to appear, if there were one.
    StepSeconds(1);
    EXPECT_FALSE(health->IsBusy) << "not replaced during the level";
}

TEST_F(BotContactsTest, ABoosterIsTakenOnlyOnceThePlayersLevelGivesItASize) {
    Ready();
    Booster* booster = nullptr;
    for (Booster* b : world->worldObjects.boostersController->boostesPool.Pool()) {
        if (b->IsBusy && b->LevelStage == LevelStage::Down) booster = b;
    }
    ASSERT_NE(booster, nullptr);
    // The test rests on the player still being at level 0, where boosters have size 0.
    ASSERT_EQ(data().Level, 0);
    EnemyController& e = bot(0);
    ParkOthers({&e});
    e.KrakenData().Level = 1;
    Park(e, booster->transform().position() - glm::vec3(0, 1, 0));
    Step(2);
    StepSeconds(0.5);
    EXPECT_TRUE(booster->IsBusy) << "neither seen nor touched at size 0";
    EXPECT_TRUE(booster->gameObject().activeSelf());

    data().Level = 2;
    PlayerController::PlayerLevelChangedAction.Raise(2);
    StepSeconds(0.3);
    // Once it has a size, the next touch takes it.
    const glm::vec3 under = e.transform().position();
    // The bot is moved 8 units away and stepped there, so that coming back makes a new contact
    // instead of continuing the old overlap.
    Park(e, under + glm::vec3(0, 0, 8));
    Step(2);
    Park(e, under);
    Step(2);
    EXPECT_FALSE(booster->BoosterCollider()->enabled()) << "taken once it has a size";
    StepSeconds(0.5);
    EXPECT_FALSE(booster->IsBusy);
}

}  // namespace
}  // namespace game
