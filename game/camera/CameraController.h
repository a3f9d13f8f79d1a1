#pragma once

#include <functional>
#include <glm/vec3.hpp>
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace game {

class CameraController : public engine::Component {
public:
    static inline engine::Event<engine::Transform*> SetTargetAction{
        "CameraController.SetTargetAction"};
    static inline engine::Event<glm::vec3, glm::vec3, std::function<void()>>
        SetTweenCameraPositionAction{"CameraController.SetTweenCameraPositionAction"};
    static inline engine::Event<glm::vec3, glm::vec3> SetCameraPositionAction{
        "CameraController.SetCameraPositionAction"};
    static inline engine::Event<bool> SetOrthographicAction{
        "CameraController.SetOrthographicAction"};
    static inline engine::Event<float, std::function<void()>> SetOrthographicSizeAction{
        "CameraController.SetOrthographicSizeAction"};
};

}  // namespace game
