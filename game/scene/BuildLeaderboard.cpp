/*
 * Builds the registry object with the crown beneath it, then wires the registry to the shared
 * container, the crown's transform and a callback that tells whether the player is moving.
 */
#include "game/scene/BuildLeaderboard.h"

#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "game/core/DependencyContainer.h"
#include "game/leaderboard/KrakensController.h"
#include "game/player/PlayerController.h"

namespace game {

KrakensController& BuildLeaderboard(engine::Scene& scene, DependencyContainer& shared) {
    engine::GameObject& root = scene.CreateObject("KrakensController");
    engine::GameObject& crown = scene.CreateObject("Crown", &root);
    // The model sits under the crown, whose own scale grows it onto a new leader.
    engine::GameObject& model = scene.CreateObject("CrownModel", &crown);
    model.transform.SetLocalPosition(glm::vec3(0.0f, 0.15f, 0.0f));
    model.transform.SetLocalScale(glm::vec3(0.9f));
    auto& look = model.AddComponent<engine::MeshRenderer>("crown");
    look.material.SetColor("_Color", glm::vec4(1.0f, 0.82f, 0.2f, 1.0f));
    look.castShadows = false;

    KrakensController& registry = root.AddComponent<KrakensController>();
    registry.dependencyContainerSO = &shared;
    // Looks the player up on each call, so the registry can be built before the player exists; a
    // null PlayerController counts as not moving. The lambda captures shared by reference, so the
    // container must outlive it.
    registry.playerMoves = [&shared] {
        return shared.PlayerController && shared.PlayerController->IsMove();
    };
    registry.crownTransform = &crown.transform;
    return registry;
}

}  // namespace game
