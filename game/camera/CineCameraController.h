#pragma once

#include <functional>
#include <glm/vec3.hpp>
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "game/core/Enums.h"

namespace game {

class CineCameraController : public engine::Component {
public:
    static inline engine::Event<CameraType, float, std::function<void()>> ChangeCameraAction{
        "CineCameraController.ChangeCameraAction"};
    static inline engine::Event<CameraType, engine::Transform*, FollowType>
        ChangeCameraTargetAction{"CineCameraController.ChangeCameraTargetAction"};
    static inline engine::Event<CameraType, glm::vec3> ChangeCameraPositionAction{
        "CineCameraController.ChangeCameraPositionAction"};
    static inline engine::Event<glm::vec3> ChangeCameraOffsetAction{
        "CineCameraController.ChangeCameraOffsetAction"};
    static inline engine::Event<ShakeType, float> PlayShakeAction{
        "CineCameraController.PlayShakeAction"};
};

}  // namespace game
