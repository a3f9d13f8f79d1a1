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

TEST_F(NickNameControllerTest, TheLabelStaysOverItsTargetAndFacesTheCameraWhileItBlends) {
    Build();
    engine::GameObject& bot = world->scene.CreateObject("Bot");
    engine::GameObject& anchor = world->scene.CreateObject("NameAnchor", &bot);
    anchor.transform.SetLocalPosition({0, 2, 0});
    engine::GameObject& labelObject = world->scene.CreateObject("NickName");
    NickNameController& label = labelObject.AddComponent<NickNameController>();
    label.dependencyContainerSO = &world->dependencyContainer;
    label.userNameText = &labelObject.AddComponent<engine::WorldLabel>();
    label.targetPosition = &anchor.transform;
    world->scene.FlushCreated();
    label.SetName("Kraken_42");
    EXPECT_EQ(label.userNameText->text, "Kraken_42");

    bot.transform.SetLocalPosition({5, 0, 30});
    CineCameraController::ChangeCameraAction.Raise(CameraType::Game, 0.5f, nullptr);
    for (int i = 0; i < 20; ++i) {
        Step();
        const glm::vec3 camera = world->ui.mainCamera->transform().position();
        const glm::vec3 at = labelObject.transform.position();
        EXPECT_NEAR(glm::distance(at, glm::vec3(5, 2, 30)), 0, 1e-4f);
        const glm::vec3 toCamera = glm::normalize(camera - at);
        // It turns before it moves, so the first frame faces the camera from where it stood.
        if (i > 0) {
            EXPECT_GT(glm::dot(labelObject.transform.forward(), toCamera), 0.99f) << i;
        }
    }
}

}  // namespace
}  // namespace game
