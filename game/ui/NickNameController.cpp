/*
 * Each late update turns the label to the currency camera and then places it at the target's
 * position; a step whose object is not set is skipped. The text changes only when SetName is
 * called.
 */
#include "game/ui/NickNameController.h"

#include "engine/camera/Camera.h"
#include "engine/render/WorldLabel.h"
#include "engine/scene/Transform.h"
#include "game/camera/CineCameraController.h"
#include "game/core/DependencyContainer.h"

namespace game {

void NickNameController::SetName(const std::string& name) {
    if (userNameText) userNameText->text = name;
}

void NickNameController::LateUpdate() {
    engine::Transform& t = transform();
    const CineCameraController* director =
        dependencyContainerSO ? dependencyContainerSO->CameraController : nullptr;
    if (director && director->CurrencyCamera) {
        t.LookAt(director->CurrencyCamera->transform().position());
    }
    if (targetPosition) t.SetPosition(targetPosition->position());
}

}  // namespace game
