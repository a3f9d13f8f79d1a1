#pragma once

#include <glm/vec4.hpp>

#include "engine/scene/Component.h"
#include "engine/tween/TweenManager.h"

namespace engine {
class Collider;
class MeshRenderer;
}  // namespace engine

namespace game {

class DependencyContainer;
class EnemyController;
class GameStorage;
class Kraken;

// A bot's mouth: the props, the player and the smaller bots it touches are eaten, in that order
// of rules.
class EnemyTrigger : public engine::Component {
public:
    DependencyContainer* dependencyContainerSO = nullptr;
    EnemyController* enemyController = nullptr;
    GameStorage* gameStorageSO = nullptr;
    engine::MeshRenderer* triggerMeshRenderer = nullptr;
    engine::Collider* triggerCollider = nullptr;
    engine::Tween updateTrigger;

    // Off for 0.2 s after a size change, so everything the new mouth overlaps reports afresh.
    void UpdateTrigger();
    // The mouth closed for good (a dying bot): no re-arm pending, collider off.
    void Disarm();
    // Open at once (a released bot).
    void Arm();
    void ChangeTriggerColor(glm::vec4 color);

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void EatProp(engine::Collider& other);
    void EatKraken(Kraken& prey);
};

}  // namespace game
