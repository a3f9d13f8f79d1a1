#pragma once

#include <functional>

#include <glm/vec3.hpp>

#include "engine/core/Event.h"
#include "engine/core/FunctionRef.h"
#include "engine/scene/Component.h"
#include "engine/tween/TweenManager.h"
#include "game/core/Enums.h"
#include "game/player/IKraken.h"
#include "game/player/KrakenBody.h"

namespace engine {
class CharacterController;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class AnimationController;
class DependencyContainer;
class GameStorage;
class KrakenData;
class PlayerStorage;
class PlayerTrigger;

// The player's kraken: steering from the joystick, placement by the level, growth by level, and
// what eating, damage and boosters do to its progress and level.
class PlayerController : public engine::Component, public IKraken {
public:
    static inline engine::Event<glm::vec3, float, std::function<void()>> ChangePlayerPositionAction{
        "PlayerController.ChangePlayerPositionAction"};
    static inline engine::Event<> UpdateKrakenSkinAction{"PlayerController.UpdateKrakenSkinAction"};
    static inline engine::Event<int> PlayerLevelChangedAction{
        "PlayerController.PlayerLevelChangedAction"};

    DependencyContainer* dependencyContainerSO = nullptr;
    PlayerStorage* playerStorageSO = nullptr;
    GameStorage* gameStorageSO = nullptr;
    bool groundedPlayer = false;
    engine::CharacterController* characterController = nullptr;
    float levelProgress = 0;
    game::AnimationController* animatorController = nullptr;
    engine::Transform* playerBodyContainer = nullptr;
    engine::Transform* playerTriggerContainer = nullptr;
    PlayerTrigger* playerTrigger = nullptr;
    engine::Transform* waterParticleContainer = nullptr;
    engine::GameObject* playerShiled = nullptr;
    engine::Transform* crownPoint = nullptr;

    float gravityValue = -9.81f;
    glm::vec3 playerVelocity{0.0f};
    float maxMoveSpeed = 1;
    glm::vec3 moveVector{0.0f};
    float speedScalar = 1;
    engine::Tween speedBoosterTween;
    engine::Tween shieldBoosterTween;

    bool IsMove() const { return isMove_; }
    // Eaten: shrinking away until the level is lost. A dead kraken eats, grows and is pushed no
    // more; the next level preparation brings it back.
    bool IsDestructed() const { return destructed_; }
    // Swimming up to the surface layer: the sequence runs to its end whatever pushes it.
    bool IsSurfacing() const { return surfacing_; }
    game::AnimationController* AnimationController() const { return animatorController; }
    game::KrakenData& KrakenData() const { return *krakenData_; }
    engine::Transform* CrownPoint() const override { return crownPoint; }
    void SetCrownPoint(engine::Transform* point) override { crownPoint = point; }

    // Event handlers.
    void GameStarted();
    void Prepare();
    void PrepareToLevel();
    void ChangePlayerPosition(glm::vec3 pos, float duration, std::function<void()> callback);
    void UpdateKrakenSkin();

    // Called by the level.
    void LevelStageChanged(LevelStage stage);
    void EnabledWaterParticles(bool enabled);

    // Growth.
    void PlayerLevelUp();
    void ResizePlayer();
    void PrepareToChangeStage();

    // Eating, damage and boosters.
    void PickUpObject(int propLevel, engine::FunctionRef<void()> callback);
    void PickUpObject(int propLevel) {
        PickUpObject(propLevel, [] {});
    }
    void UpdatePlayerProgress();
    void AddLevel(int addLevel);
    void PlayHealthBooster(float healthBoost);
    void PlaySpeedBooster();
    void PlayShieldBooster();
    void Push(glm::vec3 direction, float damage);
    void Destruct();
    void EnableShiel(bool enable);
    void GetDamage(float damage);
    int GetMinLevelForCurrencyStage() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    KrakenBody Body() const { return {playerBodyContainer, playerTriggerContainer, playerShiled}; }
    void StartSurfacing();
    void ReportProgressAgain();
    // The level's sizes at once, for a kraken that is not seen growing (a new level).
    void SetSizeAtOnce();

    game::KrakenData* krakenData_ = nullptr;
    bool isMove_ = true;
    bool destructed_ = false;
    bool surfacing_ = false;
};

}  // namespace game
