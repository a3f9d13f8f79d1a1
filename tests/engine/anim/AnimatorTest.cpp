/*
 * Checks how an Animator stores parameter values that an AnimatorController declares. The fixture
 * declares four parameters on one controller and gives the animator its address, and the tests
 * then set and read them by name or by hashed id. The controller holds names, types and defaults,
 * while current values belong to the animator. That split decides what survives when controllers
 * are swapped.
 */
#include "engine/anim/Animator.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/scene/Scene.h"

namespace engine {
namespace {

// Hashed at compile time from the same names that the string calls take, so an id and its name
// reach the same parameter.
constexpr int kMoveBlend = Animator::StringToHash("MoveBlend");
constexpr int kAttack = Animator::StringToHash("Attack");
constexpr int kSwimUp = Animator::StringToHash("SwimUp");
constexpr int kEat = Animator::StringToHash("Eat");

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        down.AddFloat("MoveBlend", 0.25f).AddTrigger("Attack").AddBool("SwimUp").AddBool("Eat");
        animator = &scene.CreateObject("kraken").AddComponent<Animator>(&down);
    }

    Scene scene;
    AnimatorController down{"Down"};
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, ParametersHoldValuesByNameOrId) {
    EXPECT_NE(kMoveBlend, kAttack);
    EXPECT_NE(kSwimUp, kEat);
    EXPECT_FLOAT_EQ(animator->GetFloat(kMoveBlend), 0.25f) << "starts at its default";
    animator->SetFloat("MoveBlend", 0.7f);
    EXPECT_FLOAT_EQ(animator->GetFloat(kMoveBlend), 0.7f);
    animator->SetBool(kEat, true);
    EXPECT_TRUE(animator->GetBool("Eat"));
    EXPECT_FALSE(animator->GetBool(kSwimUp));
}

TEST_F(AnimatorTest, TriggerStaysSetUntilResetOrConsumed) {
    animator->SetTrigger(kAttack);
    EXPECT_TRUE(animator->GetTrigger(kAttack));
    EXPECT_TRUE(animator->GetTrigger(kAttack)) << "reading does not consume";
    // Consuming reports whether the trigger was set and clears it in the same call, which is why
    // the second call gives false.
    EXPECT_TRUE(animator->ConsumeTrigger(kAttack));
    EXPECT_FALSE(animator->ConsumeTrigger(kAttack));
    animator->SetTrigger("Attack");
    animator->ResetTrigger("Attack");
    EXPECT_FALSE(animator->GetTrigger(kAttack));
}

TEST_F(AnimatorTest, UndeclaredOrMistypedParametersAreIgnored) {
    animator->SetFloat("Speed", 3.0f);
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.0f);
    EXPECT_FALSE(animator->HasParameter(Animator::StringToHash("Speed")));
    // MoveBlend is declared as a float and Eat as a bool, so setters of another type must leave
    // both at their defaults.
    animator->SetBool(kMoveBlend, true);
    animator->SetTrigger(kEat);
    EXPECT_FLOAT_EQ(animator->GetFloat(kMoveBlend), 0.25f);
    EXPECT_FALSE(animator->GetBool(kEat));

    // With no controller nothing is declared: writes are dropped, and reads give zero or false
    // even for ids that worked a moment ago.
    animator->SetRuntimeAnimatorController(nullptr);
    animator->SetFloat(kMoveBlend, 1.0f);
    EXPECT_FLOAT_EQ(animator->GetFloat(kMoveBlend), 0.0f);
    EXPECT_FALSE(animator->ConsumeTrigger(kAttack));
}

TEST_F(AnimatorTest, SwappingSetsKeepsSharedParametersAndDefaultsTheRest) {
    AnimatorController up("Up");
    // A value is carried over only if the new set declares the same name with the same type.
    // MoveBlend and Eat qualify, Attack turns from a trigger into a float, and SwimUp is absent.
    up.AddFloat("MoveBlend").AddBool("Eat").AddFloat("Dive", 3.0f).AddFloat("Attack");
    animator->SetFloat(kMoveBlend, 0.6f);
    animator->SetBool(kEat, true);
    animator->SetBool(kSwimUp, true);
    animator->SetTrigger(kAttack);

    animator->SetRuntimeAnimatorController(&up);
    EXPECT_EQ(animator->runtimeAnimatorController(), &up);
    EXPECT_FLOAT_EQ(animator->GetFloat(kMoveBlend), 0.6f);
    EXPECT_TRUE(animator->GetBool(kEat));
    EXPECT_FLOAT_EQ(animator->GetFloat("Dive"), 3.0f);
    EXPECT_FLOAT_EQ(animator->GetFloat(kAttack), 0.0f) << "same name, other type: a new value";
    EXPECT_FALSE(animator->GetBool(kSwimUp));

    // SwimUp was true before the first swap. It comes back false because its value was dropped
    // when the other set came in.
    animator->SetRuntimeAnimatorController(&down);
    EXPECT_FALSE(animator->GetBool(kSwimUp)) << "a set keeps no values of its own";
    EXPECT_FALSE(animator->GetTrigger(kAttack));
    EXPECT_FLOAT_EQ(animator->GetFloat(kMoveBlend), 0.6f);
}

TEST_F(AnimatorTest, ParametersDeclaredAfterAssignmentAreSeen) {
    // The animator already holds this controller, so the new parameter must be found without
    // assigning the controller again.
    down.AddFloat("Late", 2.0f);
    EXPECT_FLOAT_EQ(animator->GetFloat("Late"), 2.0f);
    animator->SetFloat("Late", 5.0f);
    EXPECT_FLOAT_EQ(animator->GetFloat("Late"), 5.0f);
}

TEST_F(AnimatorTest, ControllerRejectsNamelessAndRepeatedParameters) {
    EXPECT_THROW(down.AddBool("Eat"), std::invalid_argument);
    EXPECT_THROW(down.AddFloat("Eat"), std::invalid_argument);
    EXPECT_THROW(down.AddTrigger(""), std::invalid_argument);
    // Names are unique across types, and a rejected call adds nothing: the four from SetUp remain.
    EXPECT_EQ(down.parameters().size(), 4u);
}

}  // namespace
}  // namespace engine
