// The one set of kraken rules, run against the player's kraken and a bot's alike. Where the two
// differ, the row says how.
#include "game/player/Kraken.h"

#include <gtest/gtest.h>

#include "game/core/KrakenData.h"
#include "game/core/KrakenSignals.h"
#include "game/core/PlayerParams.h"
#include "game/opponents/EnemyTrigger.h"
#include "game/player/PlayerTrigger.h"
#include "game/profile/PlayerStorage.h"
#include "tests/game/opponents/BotFixture.h"
#include "tests/game/support/Recorder.h"

namespace game {
namespace {

using testing::BotFixture;
using testing::Recorder;
using testing::SignalRecorder;

// Picks which kraken a row runs on; each test loops over both values so the same steps check both
// sets of expectations.
enum class Who { Player, Bot };

const char* Name(Who who) {
    return who == Who::Player ? "player" : "bot";
}

// Gives each test a kraken to work on through the shared Kraken interface, so the test bodies need
// to tell player and bot apart only where their results differ.
class KrakenTest : public BotFixture {
protected:
    // A level running, the bots parked far away, and the kraken of `who`.
    Kraken& Subject(Who who) {
        // A second call within a test throws the old world away and clears the static state before
        // building anew. References taken from an earlier call are dead after this, so tests fetch
        // the kraken, the prey and the recorders again in each round.
        if (world) {
            world.reset();
            ResetGameStatics();
        }
        BuildLobby();
        StartLevelWithBots();
        ParkOthers({});
        player().transform().SetPosition(glm::vec3(45, 0, 45));
        return who == Who::Player ? player().Rules() : bot(0).Rules();
    }
    // The lowest level allowed in the surface layer, one less than LevelToUpWorld(); rows marked
    // `fromSurfacing` count from here, so they hold for whatever value the parameters carry.
    int Surfacing() { return world->playerStorage.PlayerParams().LevelToUpWorld() - 1; }
};

// What one blow should leave behind. For rows marked `fromSurfacing`, `level` is an offset from
// the surfacing level, which is how a bot's result can read -1.
struct Outcome {
    int level;
    float progress;
    bool dies;
};

TEST_F(KrakenTest, DamageCostsProgressThenOneLevelAndKillsBelowTheLayersFloor) {
    struct Case {
        const char* name;
        LevelStage layer;
        int level;  // from the surfacing level when `fromSurfacing`
        bool fromSurfacing;
        float progress;
        float damage;
        Outcome player;
        Outcome bot;
    };
    // clang-format off
    const Case cases[] = {
        {"within the bar",      LevelStage::Down, 2, false, 0.5f, 0.3f, {2, 0.2f, false}, {2, 0.2f, false}},
        {"within the bar at 4", LevelStage::Down, 4, false, 0.5f, 0.3f, {4, 0.2f, false}, {4, 0.2f, false}},
        {"a level lost",        LevelStage::Down, 4, false, 0.5f, 0.7f, {3, 0.8f, false}, {3, 0.8f, false}},
        // The player's bar shows empty at worst; a bot's goes negative and fills up again.
        {"a blow over a bar",   LevelStage::Down, 3, false, 0.1f, 1.8f, {2, 0.0f, false}, {2, -0.7f, false}},
        {"one level per blow",  LevelStage::Down, 4, false, 0.0f, 2.5f, {3, 0.0f, false}, {3, -1.5f, false}},
        // The player dies at the deep layer's floor; a bot never falls below level 0.
        {"level 0 in the deep", LevelStage::Down, 0, false, 0.2f, 0.5f, {0, 0.0f, true},  {0, 0.7f, false}},
        {"level 0, small blow", LevelStage::Down, 0, false, 0.1f, 0.2f, {0, 0.0f, true},  {0, 0.9f, false}},
        {"surface, above",      LevelStage::Up,   1, true,  0.0f, 0.5f, {0, 0.5f, false}, {0, 0.5f, false}},
        // Below the surface's floor both die: the player held at the floor, a bot a level lower.
        {"surface, below",      LevelStage::Up,   0, true,  0.2f, 0.5f, {0, 0.0f, true},  {-1, 0.7f, true}},
    };
    // clang-format on
    for (const Case& c : cases) {
        for (const Who who : {Who::Player, Who::Bot}) {
            Kraken& k = Subject(who);
            const Outcome& expected = who == Who::Player ? c.player : c.bot;
            // Zero for ordinary rows, so their levels are taken as written.
            const int from = c.fromSurfacing ? Surfacing() : 0;
            SignalRecorder<KrakenData*, KrakenData*> died(KrakenSignals::Died);
            Recorder<LevelResult> finish(GameManager::LevelFinishAction);
            // The layer is set directly, without the swim up, and before the blow, because the
            // floor that decides between losing a level and dying depends on it.
            level().currencyLevelStage = c.layer;
            k.KrakenData().Level = from + c.level;
            k.levelProgress = c.progress;
            const std::string at = std::string(c.name) + ", " + Name(who);
            EXPECT_EQ(k.GetMinLevelForCurrencyStage(), c.layer == LevelStage::Up ? Surfacing() : 0)
                << at;
            k.GetDamage(c.damage);
            EXPECT_EQ(k.KrakenData().Level, from + expected.level) << at;
            EXPECT_NEAR(k.levelProgress, expected.progress, 1e-5f) << at;
            EXPECT_EQ(k.IsDead(), expected.dies) << at;
            // Must be an ASSERT, since the lines below index the first call. A kraken that
            // survives must have raised nothing.
            ASSERT_EQ(died.calls.size(), expected.dies ? 1u : 0u) << at;
            if (!expected.dies) continue;
            EXPECT_EQ(std::get<0>(died.calls[0]), &k.KrakenData()) << at;
            // Death by damage names no eater; the mouth test below expects the eater in this same
            // place.
            EXPECT_EQ(std::get<1>(died.calls[0]), nullptr) << at << ": no eater";
            // The two states part here: IsDead() already holds at the blow, while IsAlive stays
            // set until the shrink is over.
            EXPECT_TRUE(k.KrakenData().IsAlive) << at << ": alive while it shrinks";
            if (who == Who::Player) {
                EXPECT_FALSE(player().IsMove()) << at;
                // The checks at 0.35 s and 0.45 s bracket the 0.4 s shrink, so a finish raised too
                // early fails as well as one raised too late.
                StepSeconds(0.35);
                EXPECT_TRUE(finish.calls.empty()) << at << ": still shrinking";
                StepSeconds(0.1);
                EXPECT_EQ(k.transform().localScale(), glm::vec3(0.0f)) << at;
                ASSERT_EQ(finish.calls.size(), 1u) << at << ": the level is lost in 0.4 s";
                EXPECT_EQ(std::get<0>(finish.calls[0]), LevelResult::Lose);
                GameManager::PrepareLevelAction.Raise();
                EXPECT_EQ(k.transform().localScale(), glm::vec3(1.0f))
                    << at << ": the next level undoes the shrink";
            } else {
                // A bot is already gone at 0.35 s, when the player's kraken is still shrinking.
                StepSeconds(0.35);
                EXPECT_FALSE(k.KrakenData().IsAlive) << at;
                EXPECT_FALSE(k.gameObject().activeSelf()) << at << ": back in the pool";
            }
        }
    }
}

// With the kraken at level 3 the rows offer bosses of level 3, 4 and 5. The shield overrides the
// level difference for both krakens.
TEST_F(KrakenTest, BossesPushKrakensTooSmallForThemAndNoShieldedOne) {
    struct Case {
        const char* name;
        int bossAbove;
        bool shielded;
        bool player;
        bool bot;
    };
    const Case cases[] = {
        {"same level", 0, false, false, false},
        // A bot is pushed by a boss one level above it, the player only by one two above.
        {"one above", 1, false, false, true},
        {"two above", 2, false, true, true},
        {"two above, shielded", 2, true, false, false},
    };
    for (const Who who : {Who::Player, Who::Bot}) {
        Kraken& k = Subject(who);
        k.KrakenData().Level = 3;
        for (const Case& c : cases) {
            k.KrakenData().Shilded = c.shielded;
            EXPECT_EQ(k.IsPushedBy(3 + c.bossAbove), who == Who::Player ? c.player : c.bot)
                << c.name << ", " << Name(who);
        }
    }
}

// Runs push, shield, speed and health boosters in sequence on one kraken, so each part starts from
// the time and state the previous one left.
TEST_F(KrakenTest, APushKnocksBackIn400msAndHurtsAtOnceAndBoostersWorkAlike) {
    for (const Who who : {Who::Player, Who::Bot}) {
        Kraken& k = Subject(who);
        const GameParameters& g = world->gameStorage.GameParameters();
        SignalRecorder<KrakenData*, float> pushed(KrakenSignals::Pushed);
        k.KrakenData().Level = 3;
        k.levelProgress = 0.6f;
        const glm::vec3 start = k.transform().position();
        k.Push({0, 0, 4}, 0.25f);
        // Read before any frame is stepped: 0.6 - 0.25 = 0.35 has to be there at once, not at the
        // end of the flight.
        EXPECT_NEAR(k.levelProgress, 0.35f, 1e-6f) << Name(who);
        ASSERT_EQ(pushed.calls.size(), 1u) << Name(who);
        EXPECT_EQ(std::get<0>(pushed.calls[0]), &k.KrakenData());
        EXPECT_FLOAT_EQ(std::get<1>(pushed.calls[0]), 0.25f);
        StepSeconds(0.45);
        // The push vector is subtracted from the position, so (0, 0, 4) ends 4 units lower in z.
        // The tolerance is wide because 0.05 s more than the flight has been stepped.
        EXPECT_NEAR(k.transform().position().z, start.z - 4, 0.3f) << Name(who);

        k.PlayShieldBooster();
        EXPECT_TRUE(k.KrakenData().Shilded) << Name(who);
        k.PlaySpeedBooster();
        StepSeconds(0.45);
        EXPECT_FLOAT_EQ(k.speedScalar, g.SpeedBoosterForce()) << Name(who);
        // The shield was raised 0.45 s earlier, so stepping its full duration from here carries
        // the clock past its end.
        StepSeconds(g.ShieldBoosterDuration());
        EXPECT_FALSE(k.KrakenData().Shilded) << Name(who);

        // A health gain carries the excess over; exactly a full bar is no level.
        k.KrakenData().Level = 3;
        // 0.95 + 0.08 = 1.03, which makes level 4 with 0.03 on the new bar.
        k.levelProgress = 0.95f;
        k.PlayHealthBooster(0.08f);
        EXPECT_EQ(k.KrakenData().Level, 4) << Name(who);
        EXPECT_NEAR(k.levelProgress, 0.03f, 1e-5f) << Name(who);
        // 0.5 + 0.5 is exactly 1 in floating point, so rounding cannot tip this case to either
        // side.
        k.levelProgress = 0.5f;
        k.PlayHealthBooster(0.5f);
        EXPECT_EQ(k.KrakenData().Level, 4) << Name(who);
    }
}

// The prey must be strictly below the eater's level 3 and unshielded. Each row calls the mouth's
// trigger handler by hand, then checks the score, the bar, the coins and both signals.
TEST_F(KrakenTest, AMouthEatsASmallerUnshieldedKrakenOnceForHalfItsScoreAndTheReward) {
    struct Case {
        const char* name;
        int preyLevel;
        bool shielded;
        bool eaten;
    };
    const Case cases[] = {
        {"smaller", 2, false, true},
        {"equal", 3, false, false},
        {"smaller, shielded", 2, true, false},
    };
    for (const Case& c : cases) {
        for (const Who who : {Who::Player, Who::Bot}) {
            Kraken& k = Subject(who);
            const std::string at = std::string(c.name) + ", " + Name(who);
            EnemyController& prey = bot(1);
            // Parked 30 units away so that the bodies do not touch and the calls below are the
            // contacts being tested.
            Park(prey, k.transform().position() + glm::vec3(0, 0, 30));
            prey.KrakenData().Level = c.preyLevel;
            prey.KrakenData().Score = 5;
            prey.KrakenData().Shilded = c.shielded;
            k.KrakenData().Level = 3;
            k.KrakenData().Score = 0;
            k.levelProgress = 0.1f;
            SignalRecorder<const KrakenAte&> ate(KrakenSignals::Ate);
            SignalRecorder<KrakenData*, KrakenData*> died(KrakenSignals::Died);
            // The two triggers are different classes, so the mouth is held through the component
            // base they share.
            engine::Component& mouth =
                who == Who::Player ? static_cast<engine::Component&>(*player().playerTrigger)
                                   : *bot(0).enemyTrigger;
            // Entered twice with no frame between, as a second contact with the same prey: the
            // second must add no score, signal or coins.
            mouth.OnTriggerEnter(BodyOf(prey));
            mouth.OnTriggerEnter(BodyOf(prey));
            // Eaten prey stops being alive at once, unlike a kraken killed by damage, which stays
            // alive through its shrink.
            EXPECT_EQ(!prey.Data().IsAlive, c.eaten) << at;
            if (!c.eaten) {
                EXPECT_EQ(k.KrakenData().Score, 0) << at;
                EXPECT_TRUE(ate.calls.empty()) << at;
                continue;
            }
            // The prey's score of 5 is odd, so this also fixes the rounding: half of it counts as
            // 2.
            EXPECT_EQ(k.KrakenData().Score, 2) << at << ": half the prey's score, once";
            const float reward = world->gameStorage.GameParameters().RewardHealthFromEnemy() * 2;
            EXPECT_NEAR(k.levelProgress, 0.1f + reward, 1e-5f) << at;
            ASSERT_EQ(ate.calls.size(), 1u) << at;
            const KrakenAte& meal = std::get<0>(ate.calls[0]);
            EXPECT_EQ(meal.eater, &k.KrakenData()) << at;
            EXPECT_EQ(meal.kind, MealKind::Kraken) << at;
            EXPECT_EQ(meal.victim, &prey.KrakenData()) << at;
            // Only the player earns coins.
            EXPECT_EQ(meal.coins, who == Who::Player ? 150 : 0) << at;
            // Subject() has built a new world for this round, so the total holds this meal's coins
            // alone.
            EXPECT_EQ(world->dependencyContainer.RewardedCoins, who == Who::Player ? 150 : 0) << at;
            ASSERT_EQ(died.calls.size(), 1u) << at;
            EXPECT_EQ(std::get<0>(died.calls[0]), &prey.KrakenData()) << at;
            EXPECT_EQ(std::get<1>(died.calls[0]), &k.KrakenData()) << at;
        }
    }
}

// A boss of the player's own level may be eaten, whereas a kraken of equal level may not. For a
// bot the answer is no at each level tried.
TEST_F(KrakenTest, OnlyThePlayerEatsBossesAndOnlyThoseNotAboveItsLevel) {
    struct Case {
        int bossLevel;
        bool player;
        bool bot;
    };
    const Case cases[] = {{2, true, false}, {3, true, false}, {4, false, false}};
    for (const Case& c : cases) {
        for (const Who who : {Who::Player, Who::Bot}) {
            Kraken& k = Subject(who);
            k.KrakenData().Level = 3;
            EXPECT_EQ(k.MayEatBoss(c.bossLevel), who == Who::Player ? c.player : c.bot)
                << "a boss at " << c.bossLevel << ", " << Name(who);
        }
    }
    // This name hides the fixture's player() for the rest of the test. The call also rebuilds the
    // world, so the recorder has to come after it.
    Kraken& player = Subject(Who::Player);
    SignalRecorder<const KrakenAte&> ate(KrakenSignals::Ate);
    // Called directly, with no boss in the scene and no level check first, to test only the signal
    // and the 250 coins.
    player.AteBoss("Zombie Killer", glm::vec3(1, 0, 2));
    ASSERT_EQ(ate.calls.size(), 1u);
    EXPECT_EQ(std::get<0>(ate.calls[0]).kind, MealKind::Boss);
    EXPECT_EQ(std::get<0>(ate.calls[0]).bossName, "Zombie Killer");
    EXPECT_EQ(world->dependencyContainer.RewardedCoins, 250);
}

}  // namespace
}  // namespace game
