#include "game/scene/BuildLeaderboard.h"

#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "game/leaderboard/KrakensController.h"

namespace game {

KrakensController& BuildLeaderboard(engine::Scene& scene, DependencyContainer& shared) {
    engine::GameObject& root = scene.CreateObject("KrakensController");
    engine::GameObject& crown = scene.CreateObject("Crown", &root);
    auto& look = crown.AddComponent<engine::MeshRenderer>("crown");
    look.material.SetColor("_Color", glm::vec4(1.0f, 0.82f, 0.2f, 1.0f));
    look.castShadows = false;

    KrakensController& registry = root.AddComponent<KrakensController>();
    registry.dependencyContainerSO = &shared;
    registry.crownTransform = &crown.transform;
    return registry;
}

}  // namespace game
