#pragma once

#include <functional>

#include <glm/vec3.hpp>

#include "engine/core/Event.h"
#include "engine/core/FunctionRef.h"
#include "engine/scene/Component.h"
#include "engine/tween/TweenManager.h"
#include "game/core/Enums.h"
#include "game/leaderboard/IKraken.h"
#include "game/player/Kraken.h"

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

// The player's driver of its kraken: steering from the joystick, placement by the level, and what
// the rules' moments show (HUD, camera, fog, vibration). The rules are the kraken's own.
class PlayerController : public engine::Component, public IKraken, public KrakenDriver {
public:
    static inline engine::Event<glm::vec3, float, std::function<void()>> ChangePlayerPositionAction{
        "PlayerController.ChangePlayerPositionAction"};
    static inline engine::Event<> UpdateKrakenSkinAction{"PlayerController.UpdateKrakenSkinAction"};
    static inline engine::Event<int> PlayerLevelChangedAction{
        "PlayerController.PlayerLevelChangedAction"};

    // The HUD the driver feeds: the progress bar, the level-up text, the damage flash. Given by
    // the builder, as the screens sit above the rules; each raises the HUD's own event.
    struct Hud {
        std::function<void(int, float, std::function<void()>)> UpdateProgressContainer;
        std::function<void(bool)> LevelUpText;
        std::function<void()> PlayDamagedEffect;
    };
    Hud hud;

    DependencyContainer* dependencyContainerSO = nullptr;
    PlayerStorage* playerStorageSO = nullptr;
    GameStorage* gameStorageSO = nullptr;
    bool groundedPlayer = false;
    engine::CharacterController* characterController = nullptr;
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

    bool IsMove() const { return isMove_; }
    // Eaten: shrinking away until the level is lost. A dead kraken eats, grows and is pushed no
    // more; the next level preparation brings it back.
    bool IsDestructed() const { return kraken_->IsDead(); }
    // Swimming up to the surface layer: the sequence runs to its end whatever pushes it.
    bool IsSurfacing() const { return kraken_->IsChangingLayer(); }
    Kraken& Rules() const { return *kraken_; }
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
    void PrepareToChangeStage();

    // Eating: `callback` (the bite's own effects) runs first, then the kraken grows.
    void PickUpObject(int propLevel, engine::FunctionRef<void()> callback);
    void PickUpObject(int propLevel) {
        PickUpObject(propLevel, [] {});
    }
    void UpdatePlayerProgress();

    // The rules, as the player's kraken follows them.
    void PlayHealthBooster(float healthBoost) { kraken_->PlayHealthBooster(healthBoost); }
    void PlaySpeedBooster() { kraken_->PlaySpeedBooster(); }
    void PlayShieldBooster() { kraken_->PlayShieldBooster(); }
    void Push(glm::vec3 direction, float damage) { kraken_->Push(direction, damage); }
    void GetDamage(float damage) { kraken_->GetDamage(damage); }
    int GetMinLevelForCurrencyStage() const { return kraken_->GetMinLevelForCurrencyStage(); }
    // Dies where it is, as of damage.
    void Destruct();

    // KrakenDriver.
    LevelStage Layer() const override;
    bool MayGain() const override;
    void LevelSet(bool rose) override;
    void LevelChanged() override { PlayerLevelUp(); }
    void ProgressChanged() override { UpdatePlayerProgress(); }
    void ReachedSurfacingLevel() override { StartSurfacing(); }
    void ReachedTopLevel() override;
    void Damaged() override;
    void PushStarted() override { isMove_ = false; }
    void PushEnded() override { isMove_ = true; }
    void Dying(game::KrakenData* eater, glm::vec3 target) override;
    void Ate() override;
    void Vibrate() override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void StartSurfacing();
    void ReportProgressAgain();

    game::KrakenData* krakenData_ = nullptr;
    Kraken* kraken_ = nullptr;
    bool isMove_ = true;
};

}  // namespace game
