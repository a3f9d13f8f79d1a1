#pragma once

#include <functional>
#include <glm/vec3.hpp>
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace game {

class PlayerController : public engine::Component {
public:
    static inline engine::Event<glm::vec3, float, std::function<void()>> ChangePlayerPositionAction{
        "PlayerController.ChangePlayerPositionAction"};
    static inline engine::Event<> UpdateKrakenSkinAction{"PlayerController.UpdateKrakenSkinAction"};
    static inline engine::Event<int> PlayerLevelChangedAction{
        "PlayerController.PlayerLevelChangedAction"};
};

}  // namespace game
