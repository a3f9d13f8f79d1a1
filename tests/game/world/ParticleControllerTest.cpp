/*
 * Checks the pool behind the particle effects: how many instances exist up front, when one is
 * reused, when the pool grows, and what a play does to the chosen instance. Effects are requested
 * by raising static actions, which hand nothing back, so the tests find the instance by its
 * position through PlayingAt(). For that reason each play within a test gets its own spot.
 * CountOf() then tells reuse from growth.
 */
#include "game/world/ParticleController.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "game/world/ParticleObject.h"
#include "tests/game/player/LevelFixture.h"

namespace game {
namespace {

using testing::LevelFixture;

class ParticleControllerTest : public LevelFixture {
protected:
    ParticleController& controller() { return *world->worldObjects.particleController; }
    // Counts busy and idle instances alike, so the number changes only when the pool itself does.
    int CountOf(ParticleType type) {
        const auto& pool = controller().particleObjects;
        return static_cast<int>(std::count_if(
            pool.begin(), pool.end(), [type](ParticleObject* p) { return p->Type() == type; }));
    }
    // Taken from the loaded content, so the waits follow the data when a duration is edited. A
    // type without an entry gives 0, which makes a wait too short.
    float DurationOf(ParticleType type) {
        for (const EffectContent& e : content.effects.effects) {
            if (e.particleType == type) return e.duration;
        }
        return 0;
    }
    // The instance that plays right now at that place.
    ParticleObject* PlayingAt(glm::vec3 at) {
        for (ParticleObject* p : controller().particleObjects) {
            // Position alone is not enough, because an idle instance can still sit at a place
            // where it played earlier.
            if (p->IsBusy && glm::distance(p->transform().position(), at) < 1e-4f) return p;
        }
        return nullptr;
    }
};

TEST_F(ParticleControllerTest, ThePoolHoldsTenOfEachTypeUpFrontAllIdle) {
    BuildLobby();
    EXPECT_EQ(CountOf(ParticleType::Destroyed), 10);
    EXPECT_EQ(CountOf(ParticleType::KrakenDead), 10);
    for (ParticleObject* p : controller().particleObjects) {
        EXPECT_FALSE(p->IsBusy);
        EXPECT_FALSE(p->ParticleSystem()->isPlaying()) << "nothing plays on creation";
    }
}

TEST_F(ParticleControllerTest, TheEleventhOverlappingEffectGrowsThePoolByOne) {
    BuildLobby();
    // No frame is stepped between the requests, so the first ten are still busy when the eleventh
    // arrives. Using i as x keeps them apart; the eleventh is the one at x = 10.
    for (int i = 0; i < 11; ++i) {
        ParticleController::PlayParticleAction.Raise(glm::vec3(static_cast<float>(i), 1, 0),
                                                     ParticleType::Destroyed);
    }
    EXPECT_EQ(CountOf(ParticleType::Destroyed), 11);
    EXPECT_EQ(CountOf(ParticleType::KrakenDead), 10) << "the other type is untouched";
    ASSERT_NE(PlayingAt(glm::vec3(10, 1, 0)), nullptr);
    EXPECT_TRUE(PlayingAt(glm::vec3(10, 1, 0))->ParticleSystem()->isEmitting());
}

TEST_F(ParticleControllerTest, AnEffectAskedForAfterItsDurationReusesTheSameInstance) {
    BuildLobby();
    ParticleController::PlayParticleAction.Raise(glm::vec3(1, 1, 1), ParticleType::KrakenDead);
    ParticleObject* first = PlayingAt(glm::vec3(1, 1, 1));
    ASSERT_NE(first, nullptr);
    ParticleController::PlayParticleAction.Raise(glm::vec3(2, 1, 1), ParticleType::KrakenDead);
    EXPECT_NE(PlayingAt(glm::vec3(2, 1, 1)), first) << "still busy: the next one is used";

    // The extra 0.05 s carries the clock past the end of the effect, not just up to it.
    StepSeconds(DurationOf(ParticleType::KrakenDead) + 0.05);
    EXPECT_FALSE(first->IsBusy);
    ParticleController::PlayParticleAction.Raise(glm::vec3(3, 1, 1), ParticleType::KrakenDead);
    // Eight of the ten instances have not played yet, but the first one is taken again: a free
    // instance is looked for in a fixed order, not in turn.
    EXPECT_EQ(PlayingAt(glm::vec3(3, 1, 1)), first);
    EXPECT_EQ(CountOf(ParticleType::KrakenDead), 10);
}

TEST_F(ParticleControllerTest, BusyLastsTheDurationInRealTimeWhateverTheGameClock) {
    BuildLobby();
    ParticleController::PlayParticleAction.Raise(glm::vec3(0, 1, 0), ParticleType::Destroyed);
    ParticleObject* p = PlayingAt(glm::vec3(0, 1, 0));
    ASSERT_NE(p, nullptr);
    // Stopped only after the play has begun, so the busy period has to run out with game time
    // standing still.
    world->scene.time.timeScale = 0;
    // Counts frames at 60 a second. The cast drops a fraction, and three more frames make up for
    // it: 0.51 s gives 30.6, cut to 30, and so 33 frames.
    const int frames = static_cast<int>(DurationOf(ParticleType::Destroyed) * 60) + 3;
    Step(frames);
    EXPECT_FALSE(p->IsBusy) << "a stopped game clock does not hold effects back";
    world->scene.time.timeScale = 1;
}

TEST_F(ParticleControllerTest, ATintGivenOnceStaysOnThatInstanceForLaterPlays) {
    BuildLobby();
    const glm::vec4 red(1, 0, 0, 1);
    ParticleController::PlayParticleWitColorAction.Raise(glm::vec3(4, 1, 0),
                                                         ParticleType::Destroyed, red);
    ParticleObject* tinted = PlayingAt(glm::vec3(4, 1, 0));
    ASSERT_NE(tinted, nullptr);
    EXPECT_EQ(tinted->ParticleSystemRenderer()->material.GetColor("_Color"), red);
    // The instance must be idle again, or the next play would go to another one.
    StepSeconds(DurationOf(ParticleType::Destroyed) + 0.05);
    ParticleController::PlayParticleAction.Raise(glm::vec3(5, 1, 0), ParticleType::Destroyed);
    // An assertion, because the colour check below means something only if the untinted play
    // landed on the same instance.
    ASSERT_EQ(PlayingAt(glm::vec3(5, 1, 0)), tinted);
    EXPECT_EQ(tinted->ParticleSystemRenderer()->material.GetColor("_Color"), red);
}

TEST_F(ParticleControllerTest, ARotatedEffectTakesTheRotationBeforeItPlays) {
    BuildLobby();
    ParticleController::PlayParticleRotationAction.Raise(glm::vec3(6, 1, 0), glm::vec3(0, 90, 0),
                                                         ParticleType::Destroyed);
    ParticleObject* p = PlayingAt(glm::vec3(6, 1, 0));
    ASSERT_NE(p, nullptr);
    // A turn of 90 degrees about y carries the forward axis (0, 0, 1) to (1, 0, 0), so x close to
    // 1 proves the rotation was applied.
    const glm::vec3 forward = p->transform().rotation() * glm::vec3(0, 0, 1);
    EXPECT_NEAR(forward.x, 1.0f, 1e-4f);
}

TEST_F(ParticleControllerTest, APropEatenByThePlayerBurstsWhereItStood) {
    BuildLobby();
    StartLevel();
    // Sets the field only; the level event is not raised here.
    data().Level = 3;
    PropsObject& prop = IsolatedProp(2);
    // Copied before the bite, since an eaten prop flies off to the mouth and its transform no
    // longer tells where it stood.
    const glm::vec3 at = prop.PropTransform()->position();
    PlaceBeside(prop);
    Step(3);
    ASSERT_TRUE(prop.IsDestructed());
    ParticleObject* burst = PlayingAt(at);
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->Type(), ParticleType::Destroyed);
    EXPECT_GT(burst->ParticleSystem()->particleCount(), 0);
}

}  // namespace
}  // namespace game
