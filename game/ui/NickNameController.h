#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace engine {
class Transform;
class WorldLabel;
}  // namespace engine

namespace game {

class DependencyContainer;

// Keeps a bot's floating nickname above it and turned to the camera.
class NickNameController : public engine::Component {
public:
    DependencyContainer* dependencyContainerSO = nullptr;
    engine::WorldLabel* userNameText = nullptr;
    engine::Transform* targetPosition = nullptr;

    void SetName(const std::string& name);

    void LateUpdate() override;
};

}  // namespace game
