/*
 * Drives the kraken's animator through the player's animation controller in a built lobby and
 * reads back what it was told to show. Stage changes, bites and swims come in as direct calls or a
 * raised action, and stepping simulated time lets the timed poses run out. The checks look at the
 * animator itself, so they cover the whole path from the call to its flags.
 */
#include "game/player/AnimationController.h"

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "tests/game/player/LevelFixture.h"

namespace game {
namespace {

using testing::LevelFixture;

class AnimationControllerTest : public LevelFixture {
protected:
    engine::Animator& animator() { return *player().AnimationController()->_animator; }
};

TEST_F(AnimationControllerTest, EachLayerHasItsSetAndNoLayerMeansTheSurfaceSet) {
    BuildLobby();
    AnimationController& a = *player().AnimationController();
    for (auto [stage, set] : {std::pair{LevelStage::Down, a.animatorOverrideControllerDown},
                              std::pair{LevelStage::Up, a.animatorOverrideControllerUp},
                              std::pair{LevelStage::None, a.animatorOverrideControllerUp}}) {
        player().LevelStageChanged(stage);
        EXPECT_EQ(animator().runtimeAnimatorController(), set) << ToString(stage);
    }
}

TEST_F(AnimationControllerTest, TheEatPoseLastsSixTenthsOfASecondFromTheLastBite) {
    BuildLobby();
    AnimationController& a = *player().AnimationController();
    a.SetStateEat();
    StepSeconds(0.4);
    a.SetStateEat();
    // Now 0.8 s after the first bite but 0.4 s after the second, so the pose holds only because
    // the second bite restarted the 0.6 s.
    StepSeconds(0.4);
    EXPECT_TRUE(animator().GetBool("Eat"));
    StepSeconds(0.25);
    EXPECT_FALSE(animator().GetBool("Eat"));
}

TEST_F(AnimationControllerTest, SwimmingToAPlaceSetsTheSwimUpPoseUntilArrival) {
    BuildLobby();
    PlayerController::ChangePlayerPositionAction.Raise(glm::vec3(0, 10, 0), 1.0f, nullptr);
    EXPECT_TRUE(animator().GetBool("SwimUp"));
    StepSeconds(0.5);
    EXPECT_NEAR(player().transform().position().y, 5.0f, 0.1f) << "linear";
    // 1.05 s in total is past the one-second travel, so the arrival can be compared exactly.
    StepSeconds(0.55);
    EXPECT_FALSE(animator().GetBool("SwimUp"));
    EXPECT_EQ(player().transform().position(), glm::vec3(0, 10, 0));
}

}  // namespace
}  // namespace game
