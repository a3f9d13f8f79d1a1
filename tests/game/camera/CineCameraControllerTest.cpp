/*
 * Drives the camera director inside a built interface world and checks which virtual camera is
 * active, when blend callbacks run, how a shake ends and how targets, positions and offsets
 * change. Most tests raise one of the controller's static actions, advance time with Step or
 * StepSeconds, and then read the director's settings, noise or camera fields. Build has to come
 * first in each test, because the fixture helpers reach the director through world->ui. Checks
 * placed directly after a raise, with no step between, demand that the effect happens inside the
 * call itself.
 */
#include "game/camera/CineCameraController.h"

#include <gtest/gtest.h>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/scene/GameObject.h"
#include "tests/game/ui/InterfaceFixture.h"

namespace game {
namespace {

// The helpers walk the director's live settings on each call, so a test that edits cameraSettings
// sees its edit at once.
class CineCameraControllerTest : public testing::InterfaceFixture {
protected:
    CineCameraController& Director() { return *world->ui.cameraDirector; }
    engine::VirtualCamera* Camera(CameraType type) {
        for (const CameraSetting& s : Director().cameraSettings) {
            if (s.cameraType == type) return s.virtualCamera;
        }
        // A type with no entry gives null, and tests that dereference the result do so unchecked,
        // so ask only for types the built settings hold.
        return nullptr;
    }
    // Collects in settings order, so comparing with a one-element vector proves both that the
    // expected camera is on and that the other listed ones are off.
    std::vector<CameraType> ActiveCameras() {
        std::vector<CameraType> active;
        for (const CameraSetting& s : Director().cameraSettings) {
            if (s.virtualCamera->gameObject().activeSelf()) active.push_back(s.cameraType);
        }
        return active;
    }
    // A shake is recognised by its noise profile alone; at rest the profile is null, whatever the
    // gains say.
    bool Shaking() { return Director().noiseSetting->noiseProfile != nullptr; }
};

TEST_F(CineCameraControllerTest, RegistersAndStartsOnTheLobbyCameraWithRestNoise) {
    Build();
    EXPECT_EQ(world->dependencyContainer.CameraController, &Director());
    EXPECT_EQ(Director().CurrencyCamera, world->ui.mainCamera);
    EXPECT_EQ(ActiveCameras(), std::vector<CameraType>{CameraType::Lobby});
    EXPECT_EQ(Director()._virtualCamera, Camera(CameraType::Lobby));
    // Rest noise is a null profile with both gains at zero, the same state the shake tests expect
    // once a shake has ended.
    EXPECT_EQ(Director().defaultNoiseSetting, nullptr);
    EXPECT_EQ(Director().defaultAmplitudeGain, 0);
    EXPECT_EQ(Director().defaultFrequencyGain, 0);
}

TEST_F(CineCameraControllerTest, ASwitchActivatesAtOnceAndCallsBackOnceWhenTheBlendTimeIsOver) {
    Build();
    Step();
    int calls = 0;
    CineCameraController::ChangeCameraAction.Raise(CameraType::Game, 0.5f, [&] { ++calls; });
    EXPECT_EQ(ActiveCameras(), std::vector<CameraType>{CameraType::Game});
    // The time passed with the action ends up as the brain's default blend time.
    EXPECT_FLOAT_EQ(world->scene.FindObjectOfType<engine::CameraBrain>()->defaultBlend.time, 0.5f);
    // 0.45 s is still short of the 0.5 s blend and the next 0.1 s passes it at 0.55 s; the extra
    // second shows that the callback does not repeat.
    StepSeconds(0.45);
    EXPECT_EQ(calls, 0);
    StepSeconds(0.1);
    EXPECT_EQ(calls, 1);
    StepSeconds(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(CineCameraControllerTest, ASecondSwitchWithinTheBlendDropsTheFirstCallback) {
    Build();
    Step();
    int first = 0, second = 0;
    CineCameraController::ChangeCameraAction.Raise(CameraType::Game, 0.5f, [&] { ++first; });
    StepSeconds(0.2);
    CineCameraController::ChangeCameraAction.Raise(CameraType::LevelUp, 0.5f, [&] { ++second; });
    // The first callback would be due at 0.5 s and the second at 0.7 s. Waiting until 1.7 s shows
    // that the first was dropped, not merely late.
    StepSeconds(1.5);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(ActiveCameras(), std::vector<CameraType>{CameraType::LevelUp});
}

TEST_F(CineCameraControllerTest, AMissingCameraTypeFailsWithCameraNotFindAfterDeactivatingAll) {
    Build();
    auto& settings = Director().cameraSettings;
    std::erase_if(settings,
                  [](const CameraSetting& s) { return s.cameraType == CameraType::LevelUp; });
    // Caught by hand because the message text is checked as well as the type.
    try {
        Director().ChangeCamera(CameraType::LevelUp, 0, nullptr);
        ADD_FAILURE() << "no error";
    } catch (const CameraNotFoundError& e) {
        EXPECT_STREQ(e.what(), "Camera not find.");
    }
    EXPECT_TRUE(ActiveCameras().empty());
    EXPECT_THROW(Director().ChangeCameraPosition(CameraType::LevelUp, {}), CameraNotFoundError);
    EXPECT_THROW(Director().ChangeCameraTarget(CameraType::LevelUp, nullptr, FollowType::All),
                 CameraNotFoundError);
}

TEST_F(CineCameraControllerTest, AnOverlappingShakeEndsOnItsOwnTimeAndSkipsTheFirstReset) {
    Build();
    Step();
    CineCameraController::PlayShakeAction.Raise(ShakeType::Damaged, 0.4f);
    EXPECT_TRUE(Shaking());
    EXPECT_GT(Director().noiseSetting->amplitudeGain, 0);
    StepSeconds(0.1);
    // Raised at 0.1 s for 0.15 s, so the end moves to 0.25 s although the first shake asked for
    // 0.4 s. The checks at 0.23 s and 0.27 s lie on either side of it.
    CineCameraController::PlayShakeAction.Raise(ShakeType::Damaged, 0.15f);
    StepSeconds(0.13);
    EXPECT_TRUE(Shaking()) << "0.23 s after the first shake";
    StepSeconds(0.04);
    EXPECT_FALSE(Shaking()) << "0.27 s: the second shake has ended";
    EXPECT_EQ(Director().noiseSetting->amplitudeGain, 0);
    EXPECT_EQ(Director().noiseSetting->frequencyGain, 0);
}

TEST_F(CineCameraControllerTest, ShakesRunOnRealTimeAndASwitchPutsTheNewCameraToRest) {
    Build();
    Step();
    world->scene.time.timeScale = 0;
    CineCameraController::PlayShakeAction.Raise(ShakeType::Damaged, 0.2f);
    // Fifteen steps of 1/60 s make 0.25 s, enough for a 0.2 s shake to end if it ignores
    // timeScale; on scaled time it would never end here.
    for (int i = 0; i < 15; ++i)
        Step();
    EXPECT_FALSE(Shaking()) << "0.25 s of real time under a paused game";
    world->scene.time.timeScale = 1;

    // With a full second asked for and no step before the switch, only ChangeCamera itself can
    // have ended the shake.
    CineCameraController::PlayShakeAction.Raise(ShakeType::Damaged, 1.0f);
    Director().ChangeCamera(CameraType::Game, 0, nullptr);
    EXPECT_FALSE(Shaking());
    EXPECT_EQ(Camera(CameraType::Game)->noiseProfile, nullptr);
}

TEST_F(CineCameraControllerTest, TargetsFollowTheFollowType) {
    Build();
    engine::Transform& target = world->scene.CreateObject("Target").transform;
    engine::Transform& other = world->scene.CreateObject("Other").transform;
    struct Case {
        FollowType type;
        engine::Transform* follow;
        engine::Transform* lookAt;
    };
    const Case cases[] = {{FollowType::All, &target, &target},
                          {FollowType::Follow, &target, nullptr},
                          {FollowType::LookAt, nullptr, &target}};
    for (const Case& c : cases) {
        engine::VirtualCamera& cam = *Camera(CameraType::Game);
        // Both fields start on another transform, so an expected null proves that the field was
        // cleared and not just left alone.
        cam.Follow = &other;
        cam.LookAt = &other;
        CineCameraController::ChangeCameraTargetAction.Raise(CameraType::Game, &target, c.type);
        EXPECT_EQ(cam.Follow, c.follow) << ToString(c.type);
        EXPECT_EQ(cam.LookAt, c.lookAt) << ToString(c.type);
    }
    CineCameraController::ChangeCameraPositionAction.Raise(CameraType::LevelUp, {1, 2, 3});
    const glm::vec3 p = Camera(CameraType::LevelUp)->transform().position();
    EXPECT_NEAR(glm::distance(p, glm::vec3(1, 2, 3)), 0, 1e-4f);
}

TEST_F(CineCameraControllerTest, ASecondOffsetRequestStartsFromWhereTheFirstHadGot) {
    Build();
    Step();
    engine::VirtualCamera& cam = *Camera(CameraType::Lobby);
    cam.followOffset = glm::vec3(0);
    CineCameraController::ChangeCameraOffsetAction.Raise({0, 10, 0});
    StepSeconds(0.5);
    // Halfway values are strictly between 0 and 10, which shows the offset is moved over time and
    // not set at once.
    const float reached = cam.followOffset.y;
    EXPECT_GT(reached, 0);
    EXPECT_LT(reached, 10);
    // The new goal has y = 0, so y must fall from the value reached. A tween that first completed
    // the old one would jump to 10 and break the next check.
    CineCameraController::ChangeCameraOffsetAction.Raise({0, 0, 4});
    Step();
    EXPECT_LE(cam.followOffset.y, reached + 1e-4f) << "no jump back to the first tween's end";
    EXPECT_GT(cam.followOffset.y, 0);
    // Landing on (0, 0, 4) also shows that the first tween no longer pulls y towards 10.
    StepSeconds(1.1);
    EXPECT_NEAR(glm::distance(cam.followOffset, glm::vec3(0, 0, 4)), 0, 1e-4f);
}

}  // namespace
}  // namespace game
