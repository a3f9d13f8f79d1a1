#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/TweenManager.h"
#include "game/core/Enums.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

namespace game {

class DependencyContainer;
class GameStorage;
class Kraken;

// A pick-up floating at a spawn point: it bobs and turns while it waits, takes its size from the
// player's level, and the first kraken whose body touches it takes its effect.
class Booster : public engine::Component {
public:
    DependencyContainer* dependencyContainerSO = nullptr;
    GameStorage* gameStorageSO = nullptr;
    engine::Transform* boosterBodytransform = nullptr;
    game::BoosterType BoosterType = BoosterType::Speed;
    bool IsBusy = false;
    game::LevelStage LevelStage = LevelStage::Down;

    engine::Collider* BoosterCollider() const { return boosterCollider_; }

    // What the booster's kind does to the kraken that takes it.
    void OnBoosterTriggered(Kraken& kraken);

    void Config();
    void Reserve();
    void Destruct();
    void PlayTween();
    void StopTween();
    void PlayerLevelChanged(int playerLevel);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Collider* boosterCollider_ = nullptr;
    engine::Sequence boosterSequence_;
    // The player's level its size follows: at 0 it has none.
    int sizeLevel_ = 0;
};

}  // namespace game
