/*
 * Runs the player's kraken through real levels in the full scene: steering, growth, damage,
 * pushes, boosters and the ways a level ends. Tests set the level and the bar directly, trigger
 * one event, then step simulated time and read the result just before and just after a deadline.
 * The later group also listens to the level's finish signal and checks that competing endings,
 * late pushes and leftover boosts do not disturb the outcome. Those signals are static, so each
 * probe has to be removed before it goes away.
 */
#include "game/player/PlayerController.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/CharacterController.h"
#include "engine/ui/Text.h"
#include "game/camera/CineCameraController.h"
#include "game/core/GameStorage.h"
#include "game/core/PlayerParams.h"
#include "game/profile/PlayerStorage.h"
#include "game/ui/GamePanelController.h"
#include "tests/game/player/LevelFixture.h"

namespace game {
namespace {

using testing::LevelFixture;

// Keeps the last camera offset broadcast, so that a test can read where a gradual change ended.
struct OffsetProbe {
    glm::vec3 last{0.0f};
    void Offset(glm::vec3 o) { last = o; }
};

// Collects each finish in order, so a second one shows up as an extra entry. `scene` must be set
// before the first finish, because Finish() reads its clock.
struct FinishProbe {
    std::vector<LevelResult> results;
    std::vector<float> times;
    engine::Scene* scene = nullptr;
    void Finish(LevelResult r) {
        results.push_back(r);
        times.push_back(scene->time.time);
    }
};

class PlayerControllerTest : public LevelFixture {};

// The steering vector moves toward the joystick by frame time x 5, at most 1. A 1/60 s frame from
// rest gives 5/60, a 0.2 s frame gives exactly 1 and takes the joystick's value whole, and a 0.1 s
// frame after release halves what is left.
TEST_F(PlayerControllerTest, SteeringSmoothsTheJoystickAndAFrameOfAFifthSecondTakesItWhole) {
    BuildLobby();
    StartLevel();
    const glm::vec3 start = player().transform().position();
    joystick().SetAxisOverride({1, 0});
    Step(1, 1.0 / 60.0);
    EXPECT_NEAR(player().moveVector.x, 5.0f / 60.0f, 1e-5f);
    EXPECT_GT(player().transform().position().x, start.x);
    EXPECT_NEAR(player().transform().forward().x, 1.0f, 1e-4f) << "turns along its steering";

    Step(1, 0.2);
    EXPECT_NEAR(player().moveVector.x, 1.0f, 1e-6f) << "frame time x 5 is clamped to 1";

    // Released: the vector decays by the frame time x 5 and the kraken keeps its heading.
    joystick().SetAxisOverride({0, 0});
    const float before = player().moveVector.x;
    Step(1, 0.1);
    EXPECT_NEAR(player().moveVector.x, before * 0.5f, 1e-5f);
    EXPECT_NEAR(player().transform().forward().x, 1.0f, 1e-4f);
}

TEST_F(PlayerControllerTest, InTheLobbyItNeitherMovesNorFalls) {
    BuildLobby();
    EXPECT_FALSE(player().IsMove());
    // Placed above the floor, so a fall would show in y; the exact comparison below allows no
    // drift at all.
    player().transform().SetPosition({3, 5, 3});
    joystick().SetAxisOverride({0, 1});
    StepSeconds(1);
    EXPECT_EQ(player().transform().position(), glm::vec3(3, 5, 3));

    // The joystick override from the lobby is still set, so steering begins with the level.
    StartLevel();
    StepSeconds(1);
    EXPECT_LT(player().transform().position().y, 5.0f) << "steering brings gravity back";
    EXPECT_GT(player().transform().position().z, 3.0f);
}

TEST_F(PlayerControllerTest, AtLevelFourTheDefaultsGiveTheBookSizesSpeedFogAndCamera) {
    // Set before the lobby is built, because the expected numbers below belong to the default
    // parameters.
    content.playerParams = PlayerParams();
    BuildLobby();
    StartLevel();
    OffsetProbe offset;
    CineCameraController::ChangeCameraOffsetAction.Add(&offset, &OffsetProbe::Offset);
    data().Level = 4;
    player().PlayerLevelUp();
    // Read before any frame is stepped: the body has not begun to grow, so the mover still has the
    // radius of the old scale.
    EXPECT_FLOAT_EQ(player().characterController->radius(), 0.5f)
        << "the mover follows the body's scale before the resize has moved it";
    // Long enough for the gradual changes of body, trigger, fog and camera to reach their final
    // values.
    StepSeconds(1.5);
    EXPECT_NEAR(player().playerBodyContainer->localScale().x, 3.0f, 1e-5f);
    EXPECT_NEAR(player().playerTriggerContainer->localScale().x, 1.0f, 1e-5f);
    EXPECT_NEAR(world->scene.renderSettings.fogDensity, 0.016f, 1e-6f);
    EXPECT_NEAR(offset.last.y, 17.6f, 1e-4f);
    EXPECT_NEAR(offset.last.z, -13.2f, 1e-4f);
    EXPECT_FLOAT_EQ(player().maxMoveSpeed, 0.8f);

    joystick().SetAxisOverride({0, 1});
    // Lets the smoothed steering reach full strength first, so the next second measures steady
    // speed: 4.2 units travelled in 1 s.
    StepSeconds(3);
    const float z0 = player().transform().position().z;
    StepSeconds(1);
    EXPECT_NEAR(player().transform().position().z - z0, 4.2f, 0.05f);
    // The probe lives on this test's stack while the action is static, so it must be taken off
    // before the test returns.
    CineCameraController::ChangeCameraOffsetAction.Remove(&offset, &OffsetProbe::Offset);
}

TEST_F(PlayerControllerTest, LevelZeroHasTheBaseSizesAndPrepareKeepsTheMoverOfTheLastLevel) {
    BuildLobby();
    StartLevel();
    StepSeconds(0.3);
    const PlayerParams& p = world->playerStorage.PlayerParams();
    EXPECT_FLOAT_EQ(player().playerBodyContainer->localScale().x, p.BasePlayerScale());
    EXPECT_FLOAT_EQ(player().playerTriggerContainer->localScale().x, p.BaseTriggerScale());
    data().Level = 2;
    player().PlayerLevelUp();
    StepSeconds(1.5);
    // The mover's radius at level 2. Preparing a level resets the level and the body's scale but
    // leaves this radius alone, so it is compared with the saved value and not with the base one.
    const float radius = player().characterController->radius();
    GameManager::PrepareLevelAction.Raise();
    StepSeconds(1.5);
    EXPECT_EQ(data().Level, 0);
    EXPECT_FLOAT_EQ(player().playerBodyContainer->localScale().x, p.BasePlayerScale());
    EXPECT_FLOAT_EQ(player().characterController->radius(), radius);
}

// 0.2 - 0.5 would drop the kraken under the surface layer's floor. Its level is held at the floor
// with an empty bar, and the loss of movement shows that it is being destroyed.
TEST_F(PlayerControllerTest, InTheSurfaceLayerFallingBelowTheSurfacingLevelDestroys) {
    BuildLobby();
    StartLevel();
    const int floor = world->playerStorage.PlayerParams().LevelToUpWorld() - 1;
    level().currencyLevelStage = LevelStage::Up;
    EXPECT_EQ(player().GetMinLevelForCurrencyStage(), floor);
    data().Level = floor;
    player().Rules().levelProgress = 0.2f;
    player().GetDamage(0.5f);
    EXPECT_EQ(data().Level, floor);
    EXPECT_EQ(player().Rules().levelProgress, 0.0f);
    EXPECT_FALSE(player().IsMove());
}

// The flight lasts 0.4 s, so movement is still held at 0.3 s and back at 0.45 s. The joystick is
// untouched, which allows a tight tolerance on where it lands.
TEST_F(PlayerControllerTest, APushHoldsTheKrakenForItsFlightAndHurtsAtOnce) {
    BuildLobby();
    StartLevel();
    data().Level = 3;
    player().Rules().levelProgress = 0.6f;
    const glm::vec3 start = player().transform().position();
    player().Push({0, 0, 4}, 0.25f);
    EXPECT_FALSE(player().IsMove());
    EXPECT_NEAR(player().Rules().levelProgress, 0.35f, 1e-6f);
    StepSeconds(0.3);
    EXPECT_FALSE(player().IsMove());
    StepSeconds(0.15);
    EXPECT_TRUE(player().IsMove());
    EXPECT_NEAR(player().transform().position().z, start.z - 4, 0.05f);
}

// The boost climbs for 0.4 s, holds for its duration, then falls straight back to 1.
TEST_F(PlayerControllerTest, SpeedBoosterRampsHoldsAndDrops) {
    BuildLobby();
    StartLevel();
    const GameParameters& g = world->gameStorage.GameParameters();
    const float t0 = now();
    player().PlaySpeedBooster();
    StepSeconds(0.2);
    EXPECT_GT(player().Rules().speedScalar, 1.0f);
    EXPECT_LT(player().Rules().speedScalar, g.SpeedBoosterForce());
    StepSeconds(0.25);
    EXPECT_FLOAT_EQ(player().Rules().speedScalar, g.SpeedBoosterForce());
    // Steps to 0.1 s before the hold ends, worked out from the clock at the start so that rounding
    // in the earlier steps does not add up. The 0.2 s that follow end 0.1 s after the drop.
    StepSeconds(t0 + 0.4 + g.SpeedBoosterDuration() - 0.1 - now());
    EXPECT_FLOAT_EQ(player().Rules().speedScalar, g.SpeedBoosterForce());
    StepSeconds(0.2);
    EXPECT_FLOAT_EQ(player().Rules().speedScalar, 1.0f);
}

// The second shield starts halfway through the first. At one and a half durations less 0.1 s the
// first would long be over, so its timer must not switch off the new one.
TEST_F(PlayerControllerTest, AShieldLastsItsDurationAndANewOneRestartsIt) {
    BuildLobby();
    StartLevel();
    const float duration = world->gameStorage.GameParameters().ShieldBoosterDuration();
    player().PlayShieldBooster();
    EXPECT_TRUE(data().Shilded);
    EXPECT_TRUE(player().playerShiled->activeSelf());
    StepSeconds(duration / 2);
    player().PlayShieldBooster();
    StepSeconds(duration - 0.1);
    EXPECT_TRUE(data().Shilded) << "the second shield runs its full time";
    StepSeconds(0.2);
    EXPECT_FALSE(data().Shilded);
    EXPECT_FALSE(player().playerShiled->activeSelf());
}

// Everything a finished level leaves behind: results, analytics records and the finish's
// vibration.
class LevelEndTest : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        BuildLobby();
        StartLevel();
        // Replacing the probe drops results of an earlier round and points it at the new world's
        // clock; this has to precede the subscription.
        finish = FinishProbe{.scene = &world->scene};
        GameManager::LevelFinishAction.Add(&finish, &FinishProbe::Finish);
    }
    void TearDown() override {
        // Unsubscribed before the base class takes the level down, so nothing raised during
        // teardown reaches the probe.
        GameManager::LevelFinishAction.Remove(&finish, &FinishProbe::Finish);
        LevelFixture::TearDown();
    }
    // A running total; tests compare it with a value taken beforehand and do not expect an
    // absolute count.
    long finishRecords() const {
        return std::count_if(analytics.events.begin(), analytics.events.end(),
                             [](const auto& e) { return e.name == "level_finish"; });
    }
    long finishVibrations() const {
        const std::vector<long> calls = vibrator.calls();
        return std::count(calls.begin(), calls.end(), 30L);
    }
    // Steps until the level timer shows its last second.
    void StepToTheTimersLastSecond() {
        const engine::Text& text = *world->ui.gamePanel->timerText;
        // Frames of 0.25 s pass the long part quickly, and default frames take over at 00:02 so
        // that the last second is not stepped over. Both loops are capped, so a timer that stands
        // still fails the assertion below instead of hanging.
        for (int i = 0; i < 1000 && text.text != "00:02"; ++i)
            Step(1, 0.25);  // long frames up to the last seconds
        for (int i = 0; i < 1000 && text.text != "00:01"; ++i)
            Step();
        ASSERT_EQ(text.text, "00:01");
    }
    FinishProbe finish;
};

// Each row starts one ending and lets another follow before the first is done. Whatever comes
// second, there must be one result, one analytics record and one vibration.
TEST_F(LevelEndTest, ALevelFinishesOnceWhateverEndsItNext) {
    const int top = world->playerStorage.PlayerParams().MaxPlayerLevel();
    struct Case {
        const char* what;
        std::function<void()> play;
        LevelResult result;
    };
    const Case cases[] = {
        {"eaten, then the timer runs out during the shrink",
         [this] {
             StepToTheTimersLastSecond();
             // About 0.2 s remain on the timer when the kraken is eaten, so time runs out in the
             // middle of the 0.4 s shrink.
             StepSeconds(0.8);
             player().Destruct();
             StepSeconds(0.5);
         },
         LevelResult::Lose},
        {"eaten, then a bite to the top level during the shrink",
         [this, top] {
             // Sets up a kraken that a single bite would carry to the top level. The bite and the
             // booster come 0.2 s into the shrink, when a win must no longer count.
             data().Level = top - 1;
             level().currencyLevelStage = LevelStage::Up;
             player().Rules().levelProgress = 0.99f;
             player().Destruct();
             StepSeconds(0.2);
             player().PickUpObject(top);
             player().PlayHealthBooster(0.5f);
             StepSeconds(0.5);
         },
         LevelResult::Lose},
        {"eaten twice",
         [this] {
             player().Destruct();
             StepSeconds(0.2);
             player().Destruct();
             // A second shrink begun at 0.2 s would end at 0.6 s; waiting until 0.8 s would catch
             // its finish as well.
             StepSeconds(0.6);
         },
         LevelResult::Lose},
        {"won, then eaten",
         [this, top] {
             data().Level = top - 1;
             level().currencyLevelStage = LevelStage::Up;
             player().Rules().levelProgress = 0.9f;
             // 0.9 + 0.2 overfills the bar and reaches the top level, so the win comes first and
             // the Destruct() after it must not add a loss.
             player().PlayHealthBooster(0.2f);
             player().Destruct();
             StepSeconds(0.5);
         },
         LevelResult::Win},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // SetUp() has already run once for the test and TearDown() runs again at its end, so
        // calling them in this order keeps the pairs matched and gives each row a new level.
        TearDown();
        SetUp();
        // Taken after the rebuild, so only what this row adds is counted.
        const long records = finishRecords();
        const long vibrations = finishVibrations();
        c.play();
        EXPECT_EQ(finish.results, std::vector<LevelResult>{c.result});
        EXPECT_EQ(finishRecords() - records, 1);
        EXPECT_EQ(finishVibrations() - vibrations, 1);
        EXPECT_FALSE(world->dependencyContainer.InGame);
    }
}

TEST_F(LevelEndTest, ADeadKrakenIsNotPushedBackToLife) {
    data().Level = 3;
    player().Rules().levelProgress = 0.5f;
    const glm::vec3 at = player().transform().position();
    player().Destruct();
    StepSeconds(0.1);
    player().Push({0, 0, 4}, 0.2f);
    EXPECT_NEAR(player().Rules().levelProgress, 0.5f, 1e-6f) << "no damage either";
    // Checked frame by frame, because a push that moved the kraken or freed it for a moment might
    // not show at the end.
    for (int frame = 0; frame < 40; ++frame) {
        Step();
        ASSERT_FALSE(player().IsMove()) << "frame " << frame;
        ASSERT_EQ(player().transform().position(), at) << "frame " << frame;
    }
    EXPECT_EQ(player().transform().localScale(), glm::vec3(0.0f));
    EXPECT_EQ(finish.results, std::vector<LevelResult>{LevelResult::Lose});

    GameManager::PrepareLevelAction.Raise();
    StartLevel();
    // Even a push without damage holds the kraken, which shows that preparing the level has
    // cleared the dead state.
    player().Push({0, 0, 4}, 0.0f);
    EXPECT_FALSE(player().IsMove()) << "the next level's kraken is pushed again";
}

// A push 1 s into the swim must cost no progress and leave the swim's course alone. The kraken is
// at the surface and free to move by 2.6 s, and the HUD is back by 3.9 s.
TEST_F(LevelEndTest, APushDuringTheSwimUpLeavesTheSurfacingWhole) {
    const float surface = level().SpawnPoints()[1].point->position().y;
    BiteToSurfacingLevel();
    // Read after the bite, since the level gained has changed the bar.
    const float progress = player().Rules().levelProgress;
    StepSeconds(1);
    player().Push({0, 0, 4}, 0.5f);
    EXPECT_EQ(player().Rules().levelProgress, progress);
    StepSeconds(1.6);
    EXPECT_NEAR(player().transform().position().y, surface, 1e-3f) << "arrived at the surface";
    EXPECT_TRUE(player().IsMove());
    EXPECT_EQ(level().GetLevelStage(), LevelStage::Up);
    StepSeconds(1.3);
    EXPECT_TRUE(world->ui.gamePanel->panelContainer->activeInHierarchy()) << "the HUD is back";
    EXPECT_TRUE(finish.results.empty());

    // Pushes hurt again once the sequence is over.
    player().Rules().levelProgress = 0.5f;
    // 0.5 - 0.25 = 0.25: damage and hold both apply again, so the protection ended with the
    // surfacing.
    player().Push({0, 0, 4}, 0.25f);
    EXPECT_FALSE(player().IsMove());
    EXPECT_NEAR(player().Rules().levelProgress, 0.25f, 1e-6f);
}

TEST_F(LevelEndTest, ASpeedBoostEndsWithItsLevel) {
    const GameParameters& g = world->gameStorage.GameParameters();
    for (const float into : {0.2f, 1.0f}) {  // during the ramp, during the hold
        SCOPED_TRACE(into);
        player().PlaySpeedBooster();
        StepSeconds(into);
        ASSERT_GT(player().Rules().speedScalar, 1.0f);
        GameManager::PrepareLevelAction.Raise();
        EXPECT_EQ(player().Rules().speedScalar, 1.0f);
        // Waits longer than the boost would have lasted, so a ramp or timer left running from the
        // old level would show as a change of speed.
        StepSeconds(g.SpeedBoosterDuration() + 0.5);
        EXPECT_EQ(player().Rules().speedScalar, 1.0f);
        // The next round needs a running level again, because this one ended with the lobby
        // prepared.
        StartLevel();
    }
}

}  // namespace
}  // namespace game
