#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/Component.h"
#include "engine/tween/TweenManager.h"
#include "game/core/Enums.h"
#include "game/player/IBoss.h"

namespace engine {
class Collider;
class ParticleSystem;
}  // namespace engine

namespace game {

class BossName;
class DependencyContainer;
class EnemyStorage;
class Kraken;
struct Boss;

// A boss standing asleep in the level. It knocks back, and costs progress to, a kraken too small
// for it that touches it (the player when the boss is at least two levels above it, a bot when
// at least one), and flies into the mouth of a player big enough to eat it.
//
// Knock-backs are horizontal: a push with height in it could put a kraken under the floor it
// stands on.
class EnemyBoss : public engine::Component, public IBoss {
public:
    BossType LocalBossType = BossType::JellyFish;
    int Level = 0;
    game::LevelStage LevelStage = LevelStage::Down;
    EnemyStorage* enemyStorageSO = nullptr;
    DependencyContainer* DependencyContainerSO = nullptr;
    BossName* BossNameContainer = nullptr;
    engine::ParticleSystem* SleepParticle = nullptr;
    float timeToDestruct = 0.3f;
    // How long it stays awake after a knock-back before it dozes off again (its wake-up
    // animation); 0 keeps it awake.
    float awakeSeconds = 4.0f;
    const Boss* BossData = nullptr;
    bool IsBusy = false;

    engine::Collider* BossCollider() const { return collider_; }

    void Config();
    void Reserve();
    void Destruct(glm::vec3 target) override;
    int BossLevel() const override { return Level; }
    std::string_view ShownName() const override;
    void EnemySleep();
    void EnemyAwaken();

    void Awake() override;
    void LateUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;

protected:
    virtual void OnDestruct() {}
    virtual void OnConfig() {}

private:
    // The kraken behind a body it touched, or null.
    Kraken* KrakenOf(engine::Collider& other) const;
    bool Push(engine::Collider& other);
    glm::vec3 PushVector(engine::Collider& other) const;

    engine::Collider* collider_ = nullptr;
    engine::Tween dozeOff_;
};

}  // namespace game
