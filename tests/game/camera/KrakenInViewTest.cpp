/*
 * Checks that the player's kraken stays on the screen while the camera changes between lobby, play
 * and surfacing. Each test turns the kraken to a heading, asks for a camera through
 * ChangeCameraAction and steps the world with StepInView, which projects the body's foot and top
 * after every frame. The headings of one test share a single world, so each pass has to leave the
 * level ready for the next.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/scene/GameObject.h"
#include "game/camera/CineCameraController.h"
#include "game/core/PlayerParams.h"
#include "game/profile/PlayerStorage.h"
#include "tests/game/player/LevelFixture.h"

namespace game {
namespace {

using testing::LevelFixture;

// The player's kraken seen through the real camera, as the brain leaves it every frame: in the
// lobby, through the blends, in play and through the surfacing sequence.
class KrakenInViewTest : public LevelFixture {
protected:
    engine::CameraBrain& Brain() { return *world->ui.cameraDirector->brain; }
    // Throws when no setting has the type, so a missing camera ends the test instead of giving it
    // a bad reference.
    engine::VirtualCamera& Virtual(CameraType type) {
        for (const CameraSetting& s : world->ui.cameraDirector->cameraSettings) {
            if (s.cameraType == type) return *s.virtualCamera;
        }
        throw CameraNotFoundError();
    }
    void Face(float yaw) { player().transform().SetEulerAngles({0, yaw, 0}); }

    // The body's foot and its top, projected: both in front of the camera and on the screen.
    ::testing::AssertionResult InView() {
        const engine::Camera& camera = *world->ui.mainCamera;
        const engine::Transform& body = *player().playerBodyContainer;
        // The points are in the body's own space, so the height of 1 grows with the kraken's scale
        // and the check stays true at every level.
        for (const glm::vec3 local : {glm::vec3(0.0f), glm::vec3(0, 1, 0)}) {
            const glm::vec3 s = camera.WorldToScreenPoint(body.TransformPoint(local));
            // Depth is tested against the near plane first, since a point behind the camera can
            // still project to pixels within the screen.
            const bool on = s.z > camera.nearClipPlane && s.x >= 0 && s.y >= 0 &&
                            s.x <= static_cast<float>(camera.pixelWidth) &&
                            s.y <= static_cast<float>(camera.pixelHeight);
            if (!on) {
                return ::testing::AssertionFailure()
                       << "the body's point (" << local.x << ", " << local.y << ", " << local.z
                       << ") is at pixel (" << s.x << ", " << s.y << ") depth " << s.z
                       << ", on a screen of " << camera.pixelWidth << " x " << camera.pixelHeight;
            }
        }
        return ::testing::AssertionSuccess();
    }
    // Steps frame by frame, the kraken in view on every one; returns the frames spent blending.
    int StepInView(double seconds, const std::string& what) {
        int blending = 0;
        const double end = now() + seconds;
        // The small allowance absorbs the rounding of added frame times, which could otherwise let
        // one more frame in.
        for (int frame = 0; now() < end - 1e-6; ++frame) {
            Step();
            blending += Brain().IsBlending() ? 1 : 0;
            EXPECT_TRUE(InView()) << what << ", frame " << frame << " at " << now() << " s";
            // Stops at the first bad frame instead of reporting the hundreds after it. HasFailure
            // covers the whole test, so once something has failed, later calls step a single frame
            // too.
            if (::testing::Test::HasFailure()) break;
        }
        return blending;
    }
    // The game camera's offset as the last level left it, at that level.
    void LeaveGameOffsetAt(int level) {
        const PlayerParams& p = world->playerStorage.PlayerParams();
        const auto L = static_cast<float>(level);
        const glm::vec3 base = p.CameraBaseOffset();
        const glm::vec3 mult = p.CameraMultiplierOffset();
        // Depth is subtracted while the other two axes are added: with a base z of -10 and a
        // multiplier of 1, level 9 leaves z at -19.
        Virtual(CameraType::Game).followOffset =
            glm::vec3(base.x + mult.x * L, base.y + mult.y * L, base.z - mult.z * L);
    }
};

constexpr float kHeadings[] = {0, 30, 90, 180, 270};

TEST_F(KrakenInViewTest, TheLobbyAndTheBlendToPlayKeepTheKrakenInView) {
    BuildLobby();
    // A new game starts from the offset of level 0, a later one from wherever the last level left
    // the camera, so the blend is tried from the lobby to both.
    for (const int lastLevel : {0, 9}) {
        for (const float yaw : kHeadings) {
            const std::string what = "heading " + std::to_string(yaw) + ", game camera of level " +
                                     std::to_string(lastLevel);
            Face(yaw);
            LeaveGameOffsetAt(lastLevel);
            // A blend time of zero cuts to the lobby camera, so nothing of the previous pass's
            // blend is left when the next one starts.
            CineCameraController::ChangeCameraAction.Raise(CameraType::Lobby, 0.0f, nullptr);
            StepInView(0.2, what + ", lobby");
            // What the play tap asks for.
            CineCameraController::ChangeCameraAction.Raise(CameraType::Game, 0.5f, nullptr);
            // Runs 0.1 s past the blend of 0.5 s, so its last frames and the settled game camera
            // are both looked at.
            const int blending = StepInView(0.6, what + ", blend");
            EXPECT_GE(blending, 25) << what << ": every fraction of the blend was looked at";
        }
    }
}

TEST_F(KrakenInViewTest, ThePlayAndTheSurfacingKeepTheKrakenInView) {
    BuildLobby();
    for (const float yaw : kHeadings) {
        const std::string what = "heading " + std::to_string(yaw);
        Face(yaw);
        CineCameraController::ChangeCameraAction.Raise(CameraType::Game, 0.5f, nullptr);
        StepInView(0.6, what + ", blend");
        StartLevel();
        const float rad = glm::radians(yaw);
        // Pushes the stick the way the kraken faces: heading 0 gives (0, 1) and heading 90 gives
        // (1, 0).
        joystick().SetAxisOverride({std::sin(rad), std::cos(rad)});
        StepInView(1, what + ", play");
        joystick().SetAxisOverride({0, 0});
        StepInView(0.5, what + ", coasting");

        // The swim up, the blend back to the game camera and the darkening.
        BiteToSurfacingLevel();
        // Long enough for the whole sequence, as the stage check below needs the surface to have
        // been reached.
        const int blending = StepInView(3.8, what + ", surfacing");
        EXPECT_GE(blending, 25) << what << ": the blend back to play was looked at";
        EXPECT_EQ(level().GetLevelStage(), LevelStage::Up);
        StepInView(1, what + ", on the surface");

        // Puts the level back to its start for the next heading; the frame lets the change take
        // effect before the kraken is turned.
        GameManager::PrepareLevelAction.Raise();
        Step();
    }
}

TEST_F(KrakenInViewTest, TheFirstLobbyFrameAfterALevelShowsTheKrakenAtItsLobbySize) {
    BuildLobby();
    StartLevel();
    // The level is set first, then PlayerLevelUp makes the body grow towards the size for it.
    data().Level = 9;
    player().PlayerLevelUp();
    StepSeconds(1.5);
    const float lobbySize = world->playerStorage.PlayerParams().BasePlayerScale();
    // Without a clearly larger body here, finding the lobby size afterwards would prove nothing.
    ASSERT_GT(player().playerBodyContainer->localScale().x, lobbySize * 2);

    GameManager::PrepareLevelAction.Raise();
    Step();
    // Compared exactly after one frame: the size is set at once, not eased down.
    EXPECT_EQ(player().playerBodyContainer->localScale(), glm::vec3(lobbySize));
    EXPECT_TRUE(InView());
    // As long as the wait for the growth above, so a growth still running from the level would
    // show itself by now.
    StepSeconds(1.5);
    EXPECT_EQ(player().playerBodyContainer->localScale(), glm::vec3(lobbySize))
        << "and it stays so";
}

}  // namespace
}  // namespace game
