/*
 * Checks where a bot's name label is placed from frame to frame. Each test builds a bot with an
 * anchor two units above it and a separate label object that is given the anchor as its target,
 * then moves the bot, steps the world and compares the places. The label follows only in frames
 * that are drawn, so the renderSettings.drawn flag decides what a step does to it.
 */
#include "game/opponents/NickNameController.h"

#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/render/WorldLabel.h"
#include "engine/scene/GameObject.h"
#include "game/camera/CineCameraController.h"
#include "tests/game/ui/InterfaceFixture.h"

namespace game {
namespace {

class NickNameControllerTest : public testing::InterfaceFixture {};

// The label is drawn turned to the camera by the renderer, so its object keeps its rotation
// while it follows the target under a moving camera.
TEST_F(NickNameControllerTest, TheLabelStaysOverItsTargetWhileTheCameraBlends) {
    Build();
    engine::GameObject& bot = world->scene.CreateObject("Bot");
    engine::GameObject& anchor = world->scene.CreateObject("NameAnchor", &bot);
    anchor.transform.SetLocalPosition({0, 2, 0});
    engine::GameObject& labelObject = world->scene.CreateObject("NickName");
    NickNameController& label = labelObject.AddComponent<NickNameController>();
    label.dependencyContainerSO = &world->dependencyContainer;
    label.userNameText = &labelObject.AddComponent<engine::WorldLabel>();
    // The label is no child of the bot: it reaches its place only by copying the anchor's
    // position, so the target must be set before the first step.
    label.targetPosition = &anchor.transform;
    world->scene.FlushCreated();
    label.SetName("Kraken_42");
    EXPECT_EQ(label.userNameText->text, "Kraken_42");

    // Without this the steps below would leave the label where it was made.
    world->scene.renderSettings.drawn = true;
    bot.transform.SetLocalPosition({5, 0, 30});
    CineCameraController::ChangeCameraAction.Raise(CameraType::Game, 0.5f, nullptr);
    const glm::quat rotation = labelObject.transform.rotation();
    glm::vec3 cameraBefore = world->ui.mainCamera->transform().position();
    int cameraMoves = 0;
    for (int i = 0; i < 20; ++i) {
        // The bot moves before the step, and the label must match the anchor after that same step:
        // a label one frame late would be 0.1 off in x.
        bot.transform.SetLocalPosition({5.0f + 0.1f * static_cast<float>(i), 0, 30});
        Step();
        const glm::vec3 camera = world->ui.mainCamera->transform().position();
        cameraMoves += camera != cameraBefore ? 1 : 0;
        cameraBefore = camera;
        EXPECT_EQ(labelObject.transform.position(), anchor.transform.position()) << i;
        EXPECT_EQ(labelObject.transform.rotation(), rotation) << i;
    }
    // Had the camera stood still, an unchanged rotation would prove nothing.
    EXPECT_GT(cameraMoves, 0);
}

// Nothing but the picture reads the label's place: undrawn it stays where it was, and the first
// drawn frame puts it over its target.
TEST_F(NickNameControllerTest, AnUndrawnLabelStaysAndTheFirstDrawnFrameCatchesUp) {
    Build();
    engine::GameObject& bot = world->scene.CreateObject("Bot");
    engine::GameObject& anchor = world->scene.CreateObject("NameAnchor", &bot);
    anchor.transform.SetLocalPosition({0, 2, 0});
    engine::GameObject& labelObject = world->scene.CreateObject("NickName");
    NickNameController& label = labelObject.AddComponent<NickNameController>();
    label.userNameText = &labelObject.AddComponent<engine::WorldLabel>();
    label.targetPosition = &anchor.transform;
    world->scene.FlushCreated();
    // A place the anchor never passes: its x runs from 0 to 4 and its height is 2, so a label that
    // followed even once would show.
    labelObject.transform.SetLocalPosition({-1, 0, 0});
    for (int i = 0; i < 5; ++i) {
        bot.transform.SetLocalPosition({static_cast<float>(i), 0, 10});
        Step();
        EXPECT_EQ(labelObject.transform.position(), glm::vec3(-1, 0, 0)) << i;
    }
    world->scene.renderSettings.drawn = true;
    Step();
    // The bot's last place (4, 0, 10) plus the anchor's (0, 2, 0).
    EXPECT_EQ(labelObject.transform.position(), glm::vec3(4, 2, 10));
}

}  // namespace
}  // namespace game
