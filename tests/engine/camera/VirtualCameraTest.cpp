/*
 * Checks the pose a virtual camera computes from the target it follows, the target it aims at and
 * its noise. Tests set those inputs, call UpdateState with a time step and read the result from
 * State, while the camera's own transform supplies whatever the targets do not. Damping and noise
 * carry over from one update to the next, so the number and size of the steps matter to the
 * expected values.
 */
#include "engine/camera/VirtualCamera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/Scene.h"

namespace engine {
namespace {

class VirtualCameraTest : public ::testing::Test {
protected:
    Scene scene;
    GameObject& target = scene.CreateObject("target");
    VirtualCamera& vcam = scene.CreateObject("vcam").AddComponent<VirtualCamera>();

    void Run(VirtualCamera& v, float seconds, float dt) {
        // The small margin stops rounding in the summed t from adding a step: 0.5 seconds at 0.1
        // must give five updates, not six.
        for (float t = 0; t + 1e-6f < seconds; t += dt)
            v.UpdateState(dt);
    }
};

void ExpectVecNear(glm::vec3 a, glm::vec3 b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST_F(VirtualCameraTest, FollowOffsetIsAddedInWorldSpace) {
    target.transform.SetLocalPosition({3, 0, 5});
    target.transform.SetLocalEulerAngles({0, 90, 0});  // must not swing the offset round
    vcam.Follow = &target.transform;
    vcam.followOffset = {0, 10, -8};
    vcam.UpdateState(0.1f);
    // An offset turned with the target would give (-5, 10, 5) instead.
    ExpectVecNear(vcam.State().position, {3, 10, -3}, 1e-5f);

    target.transform.SetLocalPosition({-4, 2, 0});
    vcam.UpdateState(0.1f);
    ExpectVecNear(vcam.State().position, {-4, 12, -8}, 1e-5f);
}

TEST_F(VirtualCameraTest, AimsAtLookAtTargetOrKeepsItsOwnRotation) {
    vcam.transform().SetLocalPosition({0, 10, -10});
    const glm::quat own = Transform::QuatFromEuler({10, 20, 0});
    vcam.transform().SetLocalRotation(own);
    vcam.UpdateState(0.1f);
    // A quaternion and its negation are the same rotation, so the dot product is compared without
    // its sign.
    EXPECT_GT(std::abs(glm::dot(vcam.State().rotation, own)), 0.99999f);

    target.transform.SetLocalPosition({0, 0, 0});
    vcam.LookAt = &target.transform;
    vcam.lookAtOffset = {0, 0, 10};  // aim 10 units beyond the target
    vcam.UpdateState(0.1f);
    const glm::vec3 forward = vcam.State().rotation * glm::vec3(0, 0, 1);
    // The aim point is (0, 0, 10) and the camera sits at (0, 10, -10), which makes the direction
    // (0, -10, 20) before normalising.
    ExpectVecNear(forward, glm::normalize(glm::vec3(0, -10, 20)), 1e-5f);
    const glm::vec3 up = vcam.State().rotation * glm::vec3(0, 1, 0);
    EXPECT_GT(up.y, 0) << "aiming keeps the world's up";
}

TEST_F(VirtualCameraTest, FollowDampingLagsThenSettlesAtAnyFrameRate) {
    VirtualCamera& other = scene.CreateObject("other").AddComponent<VirtualCamera>();
    for (VirtualCamera* v : {&vcam, &other}) {
        v->Follow = &target.transform;
        v->followOffset = {0, 5, 0};
        v->followDamping = 1.0f;
        v->UpdateState(0.1f);  // the first update jumps onto the target
        ExpectVecNear(v->State().position, {0, 5, 0}, 1e-5f);
    }
    target.transform.SetLocalPosition({10, 0, 0});
    vcam.UpdateState(0.1f);
    const float x = vcam.State().position.x;
    EXPECT_GT(x, 0.5f);
    EXPECT_LT(x, 9.5f);

    // Both cameras now reach 0.6 seconds after the move, vcam in six steps and other in three.
    // They agree if the remaining distance shrinks by a factor that depends on elapsed time, since
    // two steps of 0.1 then equal one of 0.2.
    Run(vcam, 0.5f, 0.1f);
    Run(other, 0.6f, 0.2f);
    EXPECT_NEAR(vcam.State().position.x, other.State().position.x, 1e-3f);

    Run(vcam, 1.0f, 0.1f);
    // After 1.6 seconds less than 1% of the 10 units may be left, and the approach must not
    // overshoot.
    EXPECT_GT(vcam.State().position.x, 9.9f);
    EXPECT_LE(vcam.State().position.x, 10.0f);
}

TEST_F(VirtualCameraTest, NoiseWithoutGainOrProfileLeavesThePoseAlone) {
    vcam.transform().SetLocalPosition({1, 2, 3});
    vcam.transform().SetLocalRotation(Transform::QuatFromEuler({0, 30, 0}));
    const NoiseProfile shake = NoiseProfile::SixDShake();
    struct Case {
        const NoiseProfile* profile;
        float amplitudeGain;
    };
    for (Case c : {Case{&shake, 0.0f}, Case{nullptr, 1.0f}}) {
        vcam.noiseProfile = c.profile;
        vcam.amplitudeGain = c.amplitudeGain;
        for (int i = 0; i < 50; ++i) {
            vcam.UpdateState(0.037f);
            EXPECT_EQ(vcam.State().position, glm::vec3(1, 2, 3));
            EXPECT_GT(std::abs(glm::dot(vcam.State().rotation, vcam.transform().rotation())),
                      0.999999f);
        }
    }
}

TEST_F(VirtualCameraTest, NoiseShakesWithinTheProfileAndRepeatsForTheSameTime) {
    const NoiseProfile shake = NoiseProfile::SixDShake();
    // The twin gets the same steps, so equal poses show that noise depends on the elapsed time and
    // settings, not on the instance.
    VirtualCamera& twin = scene.CreateObject("twin").AddComponent<VirtualCamera>();
    const float gain = 2.0f;
    for (VirtualCamera* v : {&vcam, &twin}) {
        v->noiseProfile = &shake;
        v->amplitudeGain = gain;
    }
    float positionBound = 0;
    // The channels are taken as perpendicular axes, so the farthest offset is the root of the
    // summed squares.
    for (const NoiseChannel& c : shake.position)
        positionBound += c.amplitude * c.amplitude;
    positionBound = std::sqrt(positionBound) * gain;
    float angleBound = 0;
    // Turns made one after another cannot exceed the sum of their angles.
    for (const NoiseChannel& c : shake.rotation)
        angleBound += c.amplitude;
    angleBound *= gain;

    float largest = 0;
    for (int i = 0; i < 200; ++i) {
        vcam.UpdateState(0.02f);
        twin.UpdateState(0.02f);
        const CameraState s = vcam.State();
        const CameraState t = twin.State();
        EXPECT_EQ(s.position, t.position);
        EXPECT_EQ(s.rotation, t.rotation);
        // Nothing is followed and the transform stays at the origin, so this position is the noise
        // alone.
        const float moved = glm::length(s.position);
        EXPECT_LE(moved, positionBound + 1e-5f);
        EXPECT_LE(glm::degrees(glm::angle(s.rotation)), angleBound + 1e-3f);
        largest = std::max(largest, moved);
    }
    EXPECT_GT(largest, 0.1f * positionBound) << "the shake must actually move";
    EXPECT_EQ(vcam.transform().position(), glm::vec3(0)) << "noise stays out of the transform";
}

TEST_F(VirtualCameraTest, GainsScaleNoiseSizeAndSpeed) {
    const NoiseProfile handheld = NoiseProfile::Handheld();
    VirtualCamera& fast = scene.CreateObject("fast").AddComponent<VirtualCamera>();
    vcam.noiseProfile = &handheld;
    fast.noiseProfile = &handheld;
    fast.frequencyGain = 2.0f;
    fast.amplitudeGain = 3.0f;
    // 26 steps at speed 1 and 13 steps at speed 2 both reach noise time 2.6, so the two positions
    // differ only by the amplitude gain of 3.
    Run(vcam, 2.6f, 0.1f);
    Run(fast, 1.3f, 0.1f);
    EXPECT_NEAR(vcam.noiseTime(), fast.noiseTime(), 1e-4f);
    ExpectVecNear(fast.State().position, vcam.State().position * 3.0f, 1e-5f);
}

TEST(NoiseProfileTest, BuiltInsAreFoundByName) {
    for (const char* name : {"6D Shake", "Handheld"}) {
        const NoiseProfile* p = NoiseProfile::Find(name);
        ASSERT_NE(p, nullptr) << name;
        EXPECT_EQ(p->name, name);
        EXPECT_EQ(p, NoiseProfile::Find(name)) << "one shared instance";
    }
    // Lookup is case-sensitive, and a name without a match gives null.
    EXPECT_EQ(NoiseProfile::Find("6d shake"), nullptr);
    EXPECT_EQ(NoiseProfile::Find(""), nullptr);
}

}  // namespace
}  // namespace engine
