/*
 * Builds whole levels through LevelFixture and checks the life of a booster: put on a free spawn
 * point, growing with the player's level, bobbing, touched once, then shrinking back into the
 * pool. Tests drive it as play does, by raising the static events for level, stage and preparation
 * and by stepping frames, and read the result from IsBusy on the pooled boosters. Which booster
 * lands where depends on the seed, so tests that need a certain type or stage search for a seed
 * first.
 */
#include "game/boosters/BoostersController.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <tuple>

#include "engine/physics/Collider.h"
#include "game/boosters/Booster.h"
#include "game/boosters/BoostersStorage.h"
#include "tests/game/player/LevelFixture.h"

namespace game {
namespace {

using testing::LevelFixture;

class BoostersControllerTest : public LevelFixture {
protected:
    BoostersController& controller() { return *world->worldObjects.boostersController; }
    // Lobby shown and the placement done.
    void Prepared(uint64_t seed = 1) {
        // The first booster comes out soon after the lobby and the others follow a tenth of a
        // second apart, so 0.6 s leaves room for about six more. Stepping for less would hand the
        // test a level only partly filled.
        BuildLobby(seed);
        StepSeconds(0.6);
    }
    // The pool also holds idle instances, so IsBusy picks the ones in the level. A booster that
    // was touched still counts until its shrinking ends. The pointers die with the world and must
    // not be kept across world.reset().
    std::vector<Booster*> Placed() {
        std::vector<Booster*> out;
        for (Booster* b : controller().boostesPool.Pool()) {
            if (b->IsBusy) out.push_back(b);
        }
        return out;
    }
    // Looks through the current level first and, when nothing matches, rebuilds the world with the
    // next seed: seed 1 misses, seed 2 is built, and so on. A rebuild makes every earlier
    // reference into the world stale, so call this before StartLevel and before taking references.
    // If no level matches, the test is failed and the first placed booster is returned only so
    // that there is something to refer to.
    Booster& PlacedOf(BoosterType type, LevelStage stage = LevelStage::Down) {
        for (uint64_t seed = 1; seed < 40; ++seed) {
            for (Booster* b : Placed()) {
                if (b->BoosterType == type && b->LevelStage == stage) return *b;
            }
            // The world goes before the statics: events such as PlayerLevelChangedAction outlive
            // it, and the next level has to start without what the last one left in them.
            world.reset();
            ResetGameStatics();
            Prepared(seed + 1);
        }
        ADD_FAILURE() << "no seed places that booster";
        return *Placed().front();
    }
    // The player's level as eating sets it, with the event boosters follow.
    void SetPlayerLevel(int level) {
        // Stored before the event is raised, so a listener that reads the level from the data sees
        // the same number it is passed.
        data().Level = level;
        PlayerController::PlayerLevelChangedAction.Raise(level);
    }
    int count() const { return world->boostersStorage.BoostersCountInScene; }
};

TEST_F(BoostersControllerTest, APreparedLevelHoldsItsBoostersEachAtItsOwnPoint) {
    for (uint64_t seed : {1u, 2u, 3u, 7u}) {
        Prepared(seed);
        std::map<BoosterType, int> perType;
        // Counts idle instances too. A type with more than count() of them would mean that the
        // pool had to grow during placement.
        for (Booster* b : controller().boostesPool.Pool())
            ++perType[b->BoosterType];
        for (auto [type, n] : perType)
            EXPECT_EQ(n, count()) << "the pool holds its first instances only";
        const auto placed = Placed();
        ASSERT_EQ(static_cast<int>(placed.size()), count()) << "seed " << seed;
        // Positions are compared exactly, so two boosters on one point collapse into a single
        // entry and the size falls below count().
        std::set<std::tuple<float, float, float>> places;
        for (Booster* b : placed) {
            EXPECT_TRUE(b->gameObject().activeSelf());
            EXPECT_TRUE(b->BoosterCollider()->enabled());
            const glm::vec3 p = b->transform().position();
            places.insert({p.x, p.y, p.z});
            bool atAPoint = false;
            for (const SpawnPointSet& s : controller().spawnPointSets) {
                // Matched by distance because a booster keeps no link to its point here. The point
                // must be of the booster's own stage and marked as taken.
                if (glm::distance(s.point->position(), p) < 1e-4f) {
                    atAPoint = true;
                    EXPECT_EQ(s.LevelStage, b->LevelStage);
                    EXPECT_TRUE(s.IsBusy);
                }
            }
            EXPECT_TRUE(atAPoint);
        }
        EXPECT_EQ(static_cast<int>(places.size()), count()) << "no two share a point";
        world.reset();
        ResetGameStatics();
    }
}

TEST_F(BoostersControllerTest, PlacedOneEveryTenthOfASecond) {
    BuildLobby();
    // The lobby came a frame ago: the first is out, the rest follow.
    EXPECT_LT(static_cast<int>(Placed().size()), count());
    StepSeconds(0.6);
    EXPECT_EQ(static_cast<int>(Placed().size()), count());
}

TEST_F(BoostersControllerTest, ABoosterHasNoSizeAtPlayerLevelZeroAndGrowsAtLevelOne) {
    Prepared();
    ASSERT_EQ(data().Level, 0);
    Booster& b = *Placed().front();
    EXPECT_EQ(b.transform().localScale(), glm::vec3(0.0f)) << "neither seen nor touched";
    SetPlayerLevel(1);
    StepSeconds(0.1);
    EXPECT_GT(b.transform().localScale().x, 0.0f);
    // A tenth of a second in, the growth is still under way; by 0.3 s it has ended. The final size
    // is 0.45 per level, so level 4 gives 4 * 0.45 = 1.8.
    EXPECT_LT(b.transform().localScale().x, 0.45f);
    StepSeconds(0.2);
    EXPECT_NEAR(b.transform().localScale().x, 0.45f, 1e-5f);
    SetPlayerLevel(4);
    StepSeconds(0.3);
    EXPECT_NEAR(b.transform().localScale().x, 1.8f, 1e-5f);
}

TEST_F(BoostersControllerTest, AWaitingBoosterBobsBetweenItsHeightsAndTurns) {
    Prepared();
    Booster& b = *Placed().front();
    engine::Transform& body = *b.boosterBodytransform;
    // Both start outside the range of heights, so the first frame replaces them.
    float low = 10, high = -10;
    float maxTurn = 0;
    for (int i = 0; i < 150; ++i) {
        Step();
        low = std::min(low, body.localPosition().y);
        high = std::max(high, body.localPosition().y);
        maxTurn = std::max(maxTurn, std::abs(body.localEulerAngles().y));
    }
    EXPECT_NEAR(low, 0.5f, 0.05f);
    EXPECT_NEAR(high, 1.5f, 0.05f);
    EXPECT_GT(maxTurn, 20.0f);
}

TEST_F(BoostersControllerTest, ThePlayerTouchingAHealthBoosterGainsTheRewardAndItShrinksAway) {
    Prepared();
    Booster& b = PlacedOf(BoosterType::Health);
    StartLevel();
    // At level 0 the booster has no size and cannot be touched. The wait lets it finish growing
    // before the player is moved onto it.
    SetPlayerLevel(2);
    StepSeconds(0.3);
    const float before = player().Rules().levelProgress;
    player().transform().SetPosition(b.transform().position());
    Step(2);
    EXPECT_NEAR(player().Rules().levelProgress,
                before + world->gameStorage.GameParameters().HealthBoosterReward(), 1e-5f);
    EXPECT_FALSE(b.BoosterCollider()->enabled()) << "taken once, by one kraken";
    EXPECT_TRUE(b.IsBusy) << "still shrinking";
    StepSeconds(0.45);
    EXPECT_FALSE(b.IsBusy);
    EXPECT_FALSE(b.gameObject().activeSelf());
    StepSeconds(1.0);
    // The extra second is far longer than the gap between placements, so a replacement would have
    // shown up.
    EXPECT_EQ(static_cast<int>(Placed().size()), count() - 1) << "not replaced";
}

TEST_F(BoostersControllerTest, ShieldAndSpeedBoostersGiveThePlayerTheirEffects) {
    Prepared();
    Booster& shield = PlacedOf(BoosterType::Shield);
    StartLevel();
    SetPlayerLevel(2);
    StepSeconds(0.3);
    player().transform().SetPosition(shield.transform().position());
    Step(2);
    EXPECT_TRUE(data().Shilded);
    world.reset();
    ResetGameStatics();

    Prepared();
    Booster& speed = PlacedOf(BoosterType::Speed);
    StartLevel();
    SetPlayerLevel(2);
    StepSeconds(0.3);
    player().transform().SetPosition(speed.transform().position());
    Step(2);
    StepSeconds(0.5);
    EXPECT_GT(player().Rules().speedScalar, 1.5f);
}

TEST_F(BoostersControllerTest, SurfacingTakesTheDeepBoostersAwayAndLeavesTheSurfaceOnes) {
    Prepared();
    // The search guarantees at least one surface booster, so the checks below cannot pass on an
    // empty list.
    Booster& up = PlacedOf(BoosterType::Speed, LevelStage::Up);
    (void)up;
    int deep = 0;
    for (Booster* b : Placed())
        deep += b->LevelStage == LevelStage::Down;
    const int surface = count() - deep;
    LevelController::ChangeLevelTypeAction.Raise(LevelStage::Up, nullptr);
    // No frame is stepped after the event: the deep boosters are released within Raise itself.
    for (Booster* b : Placed())
        EXPECT_EQ(b->LevelStage, LevelStage::Up);
    EXPECT_EQ(static_cast<int>(Placed().size()), surface);
    LevelController::ChangeLevelTypeAction.Raise(LevelStage::Down, nullptr);
    EXPECT_EQ(static_cast<int>(Placed().size()), surface) << "going down changes nothing";
}

TEST_F(BoostersControllerTest, WithTooFewPointsTheUnplacedBoosterIsPutBackAndOneLineSaysSo) {
    BuildLobby();
    StepSeconds(0.6);
    BoostersController& c = controller();
    // Cut only after the first placement has ended, so the shortage meets the later rounds alone.
    c.spawnPointSets.resize(2);
    // The second round shows that two boosters are still placed when the level is prepared again,
    // and that the warning is not repeated.
    for (int round = 0; round < 2; ++round) {
        GameManager::PrepareLevelAction.Raise();
        StepSeconds(0.6);
        const auto placed = Placed();
        EXPECT_EQ(placed.size(), 2u) << "round " << round;
        for (Booster* b : c.boostesPool.Pool()) {
            if (!b->IsBusy) {
                EXPECT_FALSE(b->gameObject().activeSelf());
            }
        }
    }
    const std::string said = warnings.str();
    const std::string line = "Free point not finded.\n";
    ASSERT_NE(said.find(line), std::string::npos) << said;
    EXPECT_EQ(said.find(line), said.rfind(line)) << "written once";
}

}  // namespace
}  // namespace game
