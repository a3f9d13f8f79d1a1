#pragma once

#include <string>

#include <glm/vec4.hpp>

#include "engine/scene/Component.h"

namespace engine {
class Transform;
class WorldLabel;
}  // namespace engine

namespace game {

class DependencyContainer;
class KrakenData;

// Keeps a bot's floating nickname above it (drawn turned to the camera), led by the threat's mark
// and coloured by the arrows' rule (danger, equal, prey), so a bigger bot reads as one on screen.
class NickNameController : public engine::Component {
public:
    DependencyContainer* dependencyContainerSO = nullptr;
    engine::WorldLabel* userNameText = nullptr;
    engine::Transform* targetPosition = nullptr;
    // The bot the name belongs to.
    const KrakenData* krakenData = nullptr;
    glm::vec4 dangerColor{1.0f, 0.0f, 0.0f, 1.0f};
    glm::vec4 equalColor{0.5f, 0.5f, 0.5f, 1.0f};
    glm::vec4 preyColor{0.0f, 1.0f, 0.0f, 1.0f};

    void SetName(const std::string& name);

    void LateUpdate() override;

private:
    void ShowThreat();

    std::string name_;
    // What the label shows, so an unchanged threat writes nothing: -1 for the plain name.
    int shownThreat_ = -2;
    // The scene's "drawn", found once: headless, a frame's only question is this one, and
    // reaching the scene through the label's object each frame missed the cache for each bot.
    const bool* drawn_ = nullptr;
};

}  // namespace game
