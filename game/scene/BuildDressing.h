#pragma once

#include <vector>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

struct DressingContent;

// The scenery nobody eats, each piece under its layer's container, with the idle motion its
// content gives it.
void BuildDressing(engine::Scene& scene, const std::vector<DressingContent>& dressing,
                   engine::GameObject& deep, engine::GameObject& up);

}  // namespace game
