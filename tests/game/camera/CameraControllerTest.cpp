/*
 * Raises the camera's static actions and checks the rig after some simulated time: where it
 * stands, its field of view, its projection, and how often completion callbacks run.
 */
#include "game/camera/CameraController.h"

#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/scene/GameObject.h"
#include "tests/game/ui/InterfaceFixture.h"

namespace game {
namespace {

class CameraControllerTest : public testing::InterfaceFixture {
protected:
    CameraController& Rig() { return *world->ui.cameraRig; }
};

TEST_F(CameraControllerTest, WithoutATargetItStaysWhereItIs) {
    Build();
    const glm::vec3 start = Rig().transform().position();
    StepSeconds(1);
    EXPECT_EQ(Rig().transform().position(), start);
    EXPECT_EQ(Rig().currencyCamera, Rig().gameObject().GetComponent<engine::Camera>());
}

TEST_F(CameraControllerTest, ThePortraitReferenceScreenLeavesTheLensAlmostAsItWas) {
    Build();
    // Read before the first step, which is when the lens is adapted to the screen.
    const float before = Rig().currencyCamera->fieldOfView;
    Step();
    // 1920/1080 is about 1.778, and divided by 1.77 that gives about 1.0044. A field of view of 60
    // would become about 60.26, well within the one percent allowed below.
    EXPECT_NEAR(Rig().currencyCamera->fieldOfView, before * (1920.0f / 1080.0f / 1.77f), 1e-4f);
    EXPECT_NEAR(Rig().currencyCamera->fieldOfView, before, before * 0.01f);
}

TEST_F(CameraControllerTest, ANewTargetCompletesTheRunningFlyToFirst) {
    Build();
    Step();
    int done = 0;
    CameraController::SetTweenCameraPositionAction.Raise({10, 0, 0}, {0, 90, 0}, [&] { ++done; });
    // Leaves the flight unfinished, so the callback and the end pose below can only come from the
    // new target.
    StepSeconds(0.3);
    engine::Transform& target = world->scene.CreateObject("Target").transform;
    target.SetLocalPosition({0, 0, 20});
    CameraController::SetTargetAction.Raise(&target);
    // Exactly one call: the flight is completed, neither dropped nor reported twice.
    EXPECT_EQ(done, 1);
    EXPECT_NEAR(glm::distance(Rig().transform().position(), glm::vec3(10, 0, 0)), 0, 1e-3f)
        << "at the fly-to's end pose when following starts";
    StepSeconds(2);
    EXPECT_NEAR(glm::distance(Rig().transform().position(), target.position()), 0, 0.01f);
}

TEST_F(CameraControllerTest, ProjectionSwitchAndSizeTween) {
    Build();
    CameraController::SetOrthographicAction.Raise(true);
    EXPECT_TRUE(Rig().currencyCamera->orthographic);
    EXPECT_EQ(Rig().currencyCamera->orthographicSize, Rig().orthographicSize);
    int done = 0;
    CameraController::SetOrthographicSizeAction.Raise(30, [&] { ++done; });
    StepSeconds(0.6);
    EXPECT_FLOAT_EQ(Rig().currencyCamera->orthographicSize, 30);
    // The callback has run once by the time the size arrives.
    EXPECT_EQ(done, 1);
}

}  // namespace
}  // namespace game
