#include "game/automation/ViewCone.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/camera/Camera.h"
#include "engine/scene/Transform.h"

namespace game {

std::optional<ViewCone> ViewCone::Of(const engine::Camera& camera, float margin) {
    // Where the camera pulls its settings to usable values, the projection is left to decide.
    if (camera.orthographic || !(camera.fieldOfView >= 1.0f && camera.fieldOfView <= 170.0f) ||
        camera.pixelWidth <= 0 || camera.pixelHeight <= 0 || !(margin >= 0.0f))
        return std::nullopt;
    const glm::quat q = glm::normalize(camera.transform().rotation());
    ViewCone cone;
    cone.origin_ = camera.transform().position();
    cone.right_ = q * glm::vec3(1.0f, 0.0f, 0.0f);
    cone.up_ = q * glm::vec3(0.0f, 1.0f, 0.0f);
    cone.forward_ = q * glm::vec3(0.0f, 0.0f, 1.0f);
    // A margin of m beyond each edge is 1 + 2m half-screens from the centre.
    const float tangent =
        std::tan(glm::radians(camera.fieldOfView) * 0.5f) * (1.0f + 2.0f * margin);
    cone.upward_ = tangent;
    cone.across_ = tangent * camera.aspect();
    return cone;
}

}  // namespace game
