#pragma once

#include <functional>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/tween/TweenManager.h"
#include "game/core/Enums.h"
#include "game/opponents/IEnemy.h"
#include "game/player/IKraken.h"
#include "game/player/KrakenBody.h"

namespace engine {
class Collider;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class AnimationController;
class DependencyContainer;
class EnemyStorage;
class EnemyTrigger;
class GameStorage;
class KrakenData;
class NickNameController;
class PlayerParams;
class PlayerStorage;
class PropsObject;
class Target;

// A bot kraken: it wanders from prop to prop, eats what its mouth touches, grows, rises to the
// surface when big enough, and goes back to the roster's pool when eaten.
class EnemyController : public engine::Component, public IEnemy, public IKraken {
public:
    DependencyContainer* dependencyContainerSO = nullptr;
    EnemyStorage* enemyStorageSO = nullptr;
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
    engine::RoutineHandle enemyScenarioRoutine;
    engine::Tween speedBoosterTween;
    engine::Tween shieldBoosterTween;
    float speedScalar = 1;
    float animSpeed = 0;
    SkinType currencySkinType = SkinType::Default;
    bool IsMove = false;

    // IEnemy.
    game::KrakenData& KrakenData() override { return *krakenData_; }
    engine::Transform& GetEnemyBodyTransform() override { return *enemyBodyTransform; }
    glm::vec4 EnemyColor() const override { return enemyColor_; }
    float LevelProgress() const override { return levelProgress_; }
    void SetLevelProgress(float progress) override { levelProgress_ = progress; }
    void Push(glm::vec3 direction, float damage) override;
    void Release(int startLevel, engine::Transform* spawnPoint,
                 const std::function<void(bool)>& callback) override;
    void Reserve() override;
    void Destruct(glm::vec3 targetPos) override;
    void PlayHealthBooster(float healthBoost) override;
    void PlayShieldBooster() override;
    void PlaySpeedBooster() override;

    // IKraken.
    engine::Transform* CrownPoint() const override { return crownPoint; }
    void SetCrownPoint(engine::Transform* point) override { crownPoint = point; }

    game::AnimationController* AnimationController() const { return animationController; }
    // The record, for code that only reads it.
    const game::KrakenData& Data() const { return *krakenData_; }
    // Eaten or shrinking away by damage: out of every contact until the next release.
    bool IsDying() const { return dying_; }
    // Swimming up to the surface layer: the rise runs to its end whatever pushes it.
    bool IsRising() const { return rising_; }

    engine::Transform* FindNearTarget();
    bool IsEnemyTarget(const PropsObject& prop) const;
    bool CorrectTarget() const;
    engine::Routine EnemyScenario();
    // The mouth ate a prop of that level.
    void PickUpObject(int propLevel);
    void LevelUp();
    void ResizeBody();
    void UpdateSkin();
    void ChangeEnemyColor();
    void SetOffsetScrennindicator();
    SkinType GetRandomSkinType();
    void GetDamage(float damage);
    int GetMinLevelForCurrencyStage() const;
    void EnableShiel(bool enable);

    void Awake() override;
    void LateUpdate() override;

private:
    KrakenBody Body() const { return {enemyBodyTransform, triggerContainer, playerShiled}; }
    const PlayerParams& Params() const;
    void RiseToSurface();
    void StopAllTweens();

    game::KrakenData* krakenData_ = nullptr;
    glm::vec4 enemyColor_{0.0f};
    float levelProgress_ = 0;
    bool dying_ = false;
    bool rising_ = false;
};

}  // namespace game
