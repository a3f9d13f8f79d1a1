#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/TweenManager.h"

namespace engine {
class Collider;
}

namespace game {

class DependencyContainer;
class GameStorage;
class PlayerController;

// The player's eating trigger: props, smaller bots and small bosses it touches are eaten.
class PlayerTrigger : public engine::Component {
public:
    DependencyContainer* dependencyContainerSO = nullptr;
    PlayerController* playerController = nullptr;
    GameStorage* gameStorageSO = nullptr;

    // Switches the trigger off for 0.2 s, so everything it overlaps afterwards reports afresh.
    void UpdateTrigger();

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void EatProp(engine::Collider& other);
    void EatEnemy(engine::Collider& other);
    void EatBoss(engine::Collider& other);

    engine::Collider* triggerCollider_ = nullptr;
    engine::Tween updateTrigger_;
};

}  // namespace game
