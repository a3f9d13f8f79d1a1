#pragma once

#include <array>
#include <functional>
#include <memory>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/tween/TweenManager.h"
#include "game/core/Enums.h"
#include "game/leaderboard/IKraken.h"
#include "game/opponents/BotBrain.h"
#include "game/opponents/BotsAhead.h"
#include "game/opponents/DifficultyBalance.h"
#include "game/player/IEnemy.h"
#include "game/player/Kraken.h"

namespace engine {
class Collider;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class AnimationController;
class DependencyContainer;
class EnemiesController;
class EnemyStorage;
class EnemyTrigger;
class GameStorage;
class KrakenData;
class NickNameController;
class PlayerParams;
class PlayerStorage;
class PropsObject;
class Target;

// A bot's driver of its kraken: it wanders from prop to prop, rises to the surface when big
// enough, and goes back to the roster's pool when eaten. The rules are the kraken's own.
class EnemyController : public engine::Component,
                        public IEnemy,
                        public IKraken,
                        public KrakenDriver {
public:
    DependencyContainer* dependencyContainerSO = nullptr;
    EnemyStorage* enemyStorageSO = nullptr;
    // The roster that made it: its grid of what is near is the rivals' sight.
    EnemiesController* roster = nullptr;
    PlayerStorage* playerStorageSO = nullptr;
    GameStorage* gameStorageSO = nullptr;
    EnemyTrigger* enemyTrigger = nullptr;
    engine::Transform* enemyBodyTransform = nullptr;
    engine::Transform* enemyTransform = nullptr;
    engine::Transform* enemyBodyRotator = nullptr;
    engine::Transform* triggerContainer = nullptr;
    game::AnimationController* animationController = nullptr;
    Target* enemyTargetOffsetScreen = nullptr;
    NickNameController* nickNameController = nullptr;
    engine::GameObject* playerShiled = nullptr;
    engine::Transform* crownPoint = nullptr;
    // The body's own collider (tag "Enemy"): off while the bot dies, so nobody eats it twice.
    engine::Collider* bodyCollider = nullptr;

    engine::Transform* enemyTarget = nullptr;
    // Chooses the targets and where to head in Classic; the builder gives each bot its own.
    std::unique_ptr<BotBrain> brain;
    engine::RoutineHandle enemyScenarioRoutine;
    float animSpeed = 0;
    SkinType currencySkinType = SkinType::Default;
    bool IsMove = false;

    // IEnemy.
    game::KrakenData& KrakenData() override { return *krakenData_; }
    engine::Transform& GetEnemyBodyTransform() override { return *enemyBodyTransform; }
    glm::vec4 EnemyColor() const override { return enemyColor_; }
    Kraken& Rules() override { return *kraken_; }
    void Release(int startLevel, engine::Transform* spawnPoint,
                 const std::function<void(bool)>& callback) override;
    void Reserve() override;

    // The rules, as a bot's kraken follows them.
    float LevelProgress() const { return kraken_->levelProgress; }
    void SetLevelProgress(float progress) { kraken_->levelProgress = progress; }
    void Push(glm::vec3 direction, float damage) { kraken_->Push(direction, damage); }
    // Dies as of damage, shrinking towards targetPos.
    void Destruct(glm::vec3 targetPos) { kraken_->Die(nullptr, targetPos); }
    void PlayHealthBooster(float healthBoost) { kraken_->PlayHealthBooster(healthBoost); }
    void PlayShieldBooster() { kraken_->PlayShieldBooster(); }
    void PlaySpeedBooster() { kraken_->PlaySpeedBooster(); }
    void GetDamage(float damage) { kraken_->GetDamage(damage); }
    int GetMinLevelForCurrencyStage() const { return kraken_->GetMinLevelForCurrencyStage(); }
    void EnableShiel(bool enable) { kraken_->EnableShiel(enable); }

    // IKraken.
    engine::Transform* CrownPoint() const override { return crownPoint; }
    void SetCrownPoint(engine::Transform* point) override { crownPoint = point; }

    game::AnimationController* AnimationController() const { return animationController; }
    // The brain at work this life: Classic's own, or the rival brain Normal and Hard drew.
    BotBrain* Brain() const { return rival_ ? rivalBrain_ : brain.get(); }
    // Released in Normal or Hard: a rival brain, faster, kept inside the arena.
    bool IsRival() const { return rival_; }
    BrainKind Kind() const { return kind_; }
    float SpeedFactor() const { return speedFactor_; }
    // The game time of this life's release.
    float ReleasedAt() const { return releasedAt_; }
    // The record, for code that only reads it.
    const game::KrakenData& Data() const { return *krakenData_; }
    // Eaten or shrinking away by damage: out of every contact until the next release.
    bool IsDying() const { return kraken_->IsDead(); }
    // Swimming up to the surface layer: the rise runs to its end whatever pushes it.
    bool IsRising() const { return kraken_->IsChangingLayer(); }

    // Its place in the roster, which works moves out ahead by it.
    size_t rosterSlot = static_cast<size_t>(-1);
    // Heading for a target this frame: what LateUpdate moves.
    bool Swimming() const;
    // How far it swims this frame.
    float StepLength() const;
    // This frame's move worked out ahead by the roster, or null.
    const BotsAhead::Move* AheadMove() const;

    // The brain's choice of a target now.
    engine::Transform* FindNearTarget();
    engine::Routine EnemyScenario();
    // The mouth ate a prop of that level.
    void PickUpObject(int propLevel);
    void LevelUp();
    void ResizeBody() { kraken_->Resize(); }
    void UpdateSkin();
    void ChangeEnemyColor();
    void SetOffsetScrennindicator();
    SkinType GetRandomSkinType();

    // KrakenDriver.
    LevelStage Layer() const override;
    void LevelChanged() override { LevelUp(); }
    void ReachedSurfacingLevel() override { RiseToSurface(); }
    // Nowhere left to grow: it stands where it is until something pushes it.
    void ReachedTopLevel() override { IsMove = false; }
    void Damaged() override;
    void PushStarted() override;
    void PushEnded() override { IsMove = true; }
    void Dying(game::KrakenData* eater, glm::vec3 target) override;
    void Ate() override;
    // Out of the roster at once: the ranking and every other mouth see it gone while it shrinks.
    void Eaten() override;

    void Awake() override;
    void LateUpdate() override;

private:
    const PlayerParams& Params() const;
    void RiseToSurface();
    void StopAllTweens();
    // Normal and Hard: the brain, speed and looks of this life, drawn from the difficulty's row
    // at the player's mission.
    void SetUpRival();
    void KeepInsideArena();

    game::KrakenData* krakenData_ = nullptr;
    Kraken* kraken_ = nullptr;
    glm::vec4 enemyColor_{0.0f};
    bool rival_ = false;
    BrainKind kind_ = BrainKind::PropSeeker;
    float speedFactor_ = 1;
    float releasedAt_ = 0;
    BotBrain* rivalBrain_ = nullptr;
    // Made once per kind and kept: a release allocates nothing once each kind was used.
    std::array<std::unique_ptr<BotBrain>, 4> rivalBrains_;
    const DifficultyBalance* rivalRow_ = nullptr;
};

}  // namespace game
