#include "game/player/PlayerController.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "engine/physics/CharacterController.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/FloatingJoystick.h"
#include "game/audio/VibrationController.h"
#include "game/camera/CineCameraController.h"
#include "game/core/DependencyContainer.h"
#include "game/core/GameManager.h"
#include "game/core/LevelController.h"
#include "game/leaderboard/KrakensController.h"
#include "game/player/AnimationController.h"
#include "game/player/GameStorage.h"
#include "game/player/KrakenData.h"
#include "game/player/PlayerTrigger.h"
#include "game/profile/PlayerStorage.h"
#include "game/skins/KrakenSkinSettings.h"
#include "game/ui/GamePanelController.h"
#include "game/world/ParticleController.h"

namespace game {

namespace {

constexpr float kTweenTime = 0.4f;
constexpr long kVibrationMs = 50;

}  // namespace

void PlayerController::Awake() {
    if (dependencyContainerSO) dependencyContainerSO->PlayerController = this;
    krakenData_ = gameObject().GetComponent<game::KrakenData>();
    EnableShiel(false);
}

void PlayerController::OnEnable() {
    GameManager::LevelStartAction.Add(this, &PlayerController::PrepareToLevel);
    GameManager::GameStartAction.Add(this, &PlayerController::GameStarted);
    GameManager::PrepareLevelAction.Add(this, &PlayerController::Prepare);
    ChangePlayerPositionAction.Add(this, &PlayerController::ChangePlayerPosition);
    UpdateKrakenSkinAction.Add(this, &PlayerController::UpdateKrakenSkin);
}

void PlayerController::OnDisable() {
    GameManager::LevelStartAction.Remove(this, &PlayerController::PrepareToLevel);
    GameManager::GameStartAction.Remove(this, &PlayerController::GameStarted);
    GameManager::PrepareLevelAction.Remove(this, &PlayerController::Prepare);
    ChangePlayerPositionAction.Remove(this, &PlayerController::ChangePlayerPosition);
    UpdateKrakenSkinAction.Remove(this, &PlayerController::UpdateKrakenSkin);
}

void PlayerController::GameStarted() {
    CineCameraController::ChangeCameraTargetAction.Raise(CameraType::Lobby, playerBodyContainer,
                                                         FollowType::All);
    CineCameraController::ChangeCameraTargetAction.Raise(CameraType::Game, playerBodyContainer,
                                                         FollowType::All);
    UpdateKrakenSkin();
}

void PlayerController::UpdateKrakenSkin() {
    if (!krakenData_ || !krakenData_->KrakenSkinSettings || !playerStorageSO) return;
    const SkinType skin =
        DependencyContainer::SelectedPlayerSkin(playerStorageSO->ConcretePlayer());
    krakenData_->KrakenSkinSettings->SetSkin(skin, false);
    krakenData_->KrakenSkinSettings->SetIterationSkin(skin, krakenData_->Level, false);
}

void PlayerController::LateUpdate() {
    if (!dependencyContainerSO || !dependencyContainerSO->CurrencyJpystick || !isMove_) return;
    if (!characterController) return;
    const PlayerParams& params = playerStorageSO->PlayerParams();
    const float dt = scene().time.deltaTime;
    const engine::FloatingJoystick& joystick = *dependencyContainerSO->CurrencyJpystick;
    const glm::vec3 input(joystick.Horizontal(), 0.0f, joystick.Vertical());

    groundedPlayer = characterController->isGrounded();
    if (groundedPlayer && playerVelocity.y < 0) playerVelocity.y = 0;

    const float t = std::clamp(dt * 5.0f, 0.0f, 1.0f);
    moveVector += (input - moveVector) * t;
    const float level = static_cast<float>(krakenData_->Level);
    const float speed = params.BaseSpeed() * params.SpeedMultiplier() * level + params.BaseSpeed();
    characterController->Move(moveVector * dt * speed * speedScalar);

    if (glm::dot(moveVector, moveVector) >= 1e-10f) {
        transform().SetLocalRotation(engine::Transform::LookRotation(moveVector));
    }

    const float blend =
        glm::length(characterController->velocity()) / params.BaseSpeed() * speedScalar;
    if (animatorController) animatorController->SetState(std::clamp(blend, 0.0f, maxMoveSpeed));

    playerVelocity.y += gravityValue * dt;
    characterController->Move(playerVelocity * dt);
}

void PlayerController::ChangePlayerPosition(glm::vec3 pos, float duration,
                                            std::function<void()> callback) {
    if (animatorController) animatorController->SetSwimUp(duration > 0);
    engine::Transform& root = transform();
    scene().tweens.Kill(&root);
    auto arrive = [this, callback = std::move(callback)] {
        if (animatorController) animatorController->SetSwimUp(false);
        if (callback) callback();
    };
    if (duration <= 0) {
        // A placement without travel happens at once, not on the next tween step.
        root.SetPosition(pos);
        arrive();
        return;
    }
    scene()
        .tweens.Move(root, pos, duration)
        .SetEase(engine::Ease::Linear)
        .OnComplete(std::move(arrive));
}

void PlayerController::Prepare() {
    const PlayerParams& params = playerStorageSO->PlayerParams();
    transform().SetLocalScale(glm::vec3(1.0f));
    krakenData_->Level = 0;
    isMove_ = false;
    levelProgress = 0;
    GamePanelController::UpdateProgressContainerAction.Raise(0, 0.0f, nullptr);
    LevelController::ChangeLevelTypeAction.Raise(LevelStage::Down, nullptr);
    shieldBoosterTween.Kill();
    EnableShiel(false);
    ResizePlayer();
    LevelController::UpdateLevelFogAction.Raise(params.BaseFog() -
                                                params.FogMultiplier() * krakenData_->Level);
    CineCameraController::ChangeCameraAction.Raise(CameraType::Lobby, 0.0f, nullptr);
    PrepareToChangeStage();
}

void PlayerController::PrepareToLevel() {
    const PlayerParams& params = playerStorageSO->PlayerParams();
    krakenData_->Reset();
    KrakensController::AddKrakenAction.Raise(this, krakenData_);
    isMove_ = true;
    const float level = static_cast<float>(krakenData_->Level);
    const float k = krakenData_->Level < 3 ? 1.0f : 2.0f;
    const glm::vec3 base = params.CameraBaseOffset();
    const glm::vec3 mult = params.CameraMultiplierOffset();
    CineCameraController::ChangeCameraOffsetAction.Raise(glm::vec3(
        base.x + k * mult.x * level, base.y + k * mult.y * level, base.z - k * mult.z * level));
    UpdateKrakenSkin();
}

void PlayerController::PrepareToChangeStage() {
    if (animatorController) animatorController->SetState(0);
    isMove_ = false;
}

void PlayerController::LevelStageChanged(LevelStage stage) {
    if (animatorController) animatorController->SetAnimatorController(stage);
}

void PlayerController::EnabledWaterParticles(bool enabled) {
    if (waterParticleContainer) waterParticleContainer->gameObject().SetActive(enabled);
}

void PlayerController::ResizePlayer() {
    const PlayerParams& params = playerStorageSO->PlayerParams();
    engine::TweenManager& tweens = scene().tweens;
    const int level = krakenData_->Level;
    float body = params.BasePlayerScale();
    float trigger = params.BaseTriggerScale();
    if (level > 0) {
        body += params.MultiplierPlayerScale() * static_cast<float>(level);
        trigger += params.MultiplierTriggerScale() * static_cast<float>(level);
    }
    if (playerBodyContainer) {
        engine::Transform& b = *playerBodyContainer;
        tweens.Kill(&b);
        tweens.Scale(b, glm::vec3(body), 0.2f)
            .SetEase(engine::Ease::Flash)
            .OnComplete([this, &b, body, level] {
                scene()
                    .tweens
                    .ShakeScale(b, 1.0f, glm::vec3(static_cast<float>(level) * 0.4f), 5, 10, true)
                    .OnComplete([&b, body] { b.SetLocalScale(glm::vec3(body)); });
            });
    }
    if (playerTriggerContainer) {
        engine::Transform& tr = *playerTriggerContainer;
        tweens.Kill(&tr);
        tweens.Scale(tr, glm::vec3(trigger), 0.2f);
    }
}

void PlayerController::PlayerLevelUp() {
    const PlayerParams& params = playerStorageSO->PlayerParams();
    const int level = krakenData_->Level;
    const float L = static_cast<float>(level);
    ResizePlayer();
    maxMoveSpeed = 1 - params.AnimationSpeedMultiplier() * L;
    if (characterController && playerBodyContainer) {
        // The body's scale before the resize tween has moved it.
        const float y = playerBodyContainer->localScale().y * 0.5f;
        characterController->SetCenter(glm::vec3(0.0f, y, 0.0f));
        characterController->SetRadius(y);
    }
    if (playerTrigger) playerTrigger->UpdateTrigger();
    LevelController::UpdateLevelFogAction.Raise(params.BaseFog() - params.FogMultiplier() * L);
    const glm::vec3 base = params.CameraBaseOffset();
    const glm::vec3 mult = params.CameraMultiplierOffset();
    CineCameraController::ChangeCameraOffsetAction.Raise(
        glm::vec3(base.x + mult.x * L, base.y + mult.y * L, base.z - mult.z * L));
    KrakensController::UpdateTopListAction.Raise();
    CineCameraController::PlayShakeAction.Raise(ShakeType::Damaged, 0.15f);
    UpdateKrakenSkin();
    PlayerLevelChangedAction.Raise(krakenData_->Level);
}

void PlayerController::PickUpObject(int propLevel, engine::FunctionRef<void()> callback) {
    const PlayerParams& params = playerStorageSO->PlayerParams();
    callback();
    if (animatorController) animatorController->SetStateEat();
    levelProgress += params.BasePlayerProgress() / static_cast<float>(krakenData_->Level + 1) *
                     params.MultiplierPlayerProgress() * static_cast<float>(propLevel);
    UpdatePlayerProgress();
    if (levelProgress < DependencyContainer::MAX_PLAYER_PROGRESS) return;
    if (!dependencyContainerSO->InGame) {
        // The level is over: the result screen stays as it is.
        levelProgress = std::min(levelProgress, DependencyContainer::MAX_PLAYER_PROGRESS);
        return;
    }
    AddLevel(1);
    levelProgress = 0;
    PlayerLevelUp();
    VibrationController::Vibrate(kVibrationMs);
    const LevelController* level = dependencyContainerSO->CurrencyLevel;
    if (krakenData_->Level >= params.LevelToUpWorld() - 1 && level &&
        level->GetLevelStage() == LevelStage::Down) {
        StartSurfacing();
        return;
    }
    if (krakenData_->Level == params.MaxPlayerLevel()) {
        PrepareToChangeStage();
        GameManager::LevelFinishAction.Raise(LevelResult::Win);
    }
}

void PlayerController::StartSurfacing() {
    PrepareToChangeStage();
    LevelController::ChangeLevelTypeAction.Raise(LevelStage::Up, [this] { isMove_ = true; });
}

void PlayerController::UpdatePlayerProgress() {
    GamePanelController::UpdateProgressContainerAction.Raise(krakenData_->Level, levelProgress,
                                                             [this] { ReportProgressAgain(); });
}

void PlayerController::ReportProgressAgain() {
    GamePanelController::UpdateProgressContainerAction.Raise(krakenData_->Level, levelProgress,
                                                             nullptr);
}

void PlayerController::AddLevel(int addLevel) {
    const int old = krakenData_->Level;
    krakenData_->Level = old + addLevel;
    GamePanelController::LevelUpTextAction.Raise(old < krakenData_->Level);
}

void PlayerController::PlayHealthBooster(float healthBoost) {
    const PlayerParams& params = playerStorageSO->PlayerParams();
    // Once the level is over a gain would change level or layer under the result screen.
    if (!dependencyContainerSO->InGame) return;
    levelProgress += healthBoost;
    if (levelProgress > DependencyContainer::MAX_PLAYER_PROGRESS) {
        AddLevel(1);
        levelProgress -= 1;
        ResizePlayer();
        if (krakenData_->Level == params.LevelToUpWorld() - 1) {
            StartSurfacing();
        } else if (krakenData_->Level == params.MaxPlayerLevel()) {
            PrepareToChangeStage();
            GameManager::LevelFinishAction.Raise(LevelResult::Win);
        }
    }
    UpdatePlayerProgress();
    VibrationController::Vibrate(kVibrationMs);
}

void PlayerController::PlaySpeedBooster() {
    const GameParameters& game = gameStorageSO->GameParameters();
    speedBoosterTween.Kill();
    const float force = game.SpeedBoosterForce();
    const float hold = game.SpeedBoosterDuration();
    auto get = [this] { return speedScalar; };
    auto set = [this](float v) { speedScalar = v; };
    speedBoosterTween =
        scene().tweens.To(get, set, force, kTweenTime).OnComplete([this, force, hold] {
            scene()
                .tweens
                .To([this] { return speedScalar; }, [this](float v) { speedScalar = v; }, force,
                    hold)
                .OnComplete([this] { speedScalar = 1; });
        });
    VibrationController::Vibrate(kVibrationMs);
}

void PlayerController::PlayShieldBooster() {
    shieldBoosterTween.Kill();
    EnableShiel(true);
    shieldDummy_ = 0;
    shieldBoosterTween =
        scene()
            .tweens
            .To([this] { return shieldDummy_; }, [this](float v) { shieldDummy_ = v; }, 1.0f,
                gameStorageSO->GameParameters().ShieldBoosterDuration())
            .OnComplete([this] { EnableShiel(false); });
    VibrationController::Vibrate(kVibrationMs);
}

void PlayerController::EnableShiel(bool enable) {
    if (krakenData_) krakenData_->Shilded = enable;
    if (playerShiled) playerShiled->SetActive(enable);
}

void PlayerController::Push(glm::vec3 direction, float damage) {
    isMove_ = false;
    engine::Transform& root = transform();
    scene().tweens.Kill(&root);
    scene()
        .tweens.Move(root, root.position() - direction, kTweenTime)
        .SetEase(engine::Ease::Flash)
        .OnComplete([this] { isMove_ = true; });
    GetDamage(damage);
}

void PlayerController::GetDamage(float damage) {
    if (damage <= levelProgress) {
        levelProgress -= damage;
    } else {
        // One level at most per hit; a blow bigger than a whole bar leaves an empty bar.
        levelProgress = std::max(0.0f, levelProgress - damage + 1);
        AddLevel(-1);
        const int minimum = GetMinLevelForCurrencyStage();
        if (krakenData_->Level < minimum) {
            krakenData_->Level = minimum;
            levelProgress = 0;
            Destruct();
        } else {
            PlayerLevelUp();
        }
    }
    UpdatePlayerProgress();
    GamePanelController::PlayDamagedEffectAction.Raise();
    CineCameraController::PlayShakeAction.Raise(ShakeType::Damaged, 0.4f);
    VibrationController::Vibrate(kVibrationMs);
}

int PlayerController::GetMinLevelForCurrencyStage() const {
    const LevelController* level = dependencyContainerSO->CurrencyLevel;
    if (level && level->GetLevelStage() == LevelStage::Down) return 0;
    return playerStorageSO->PlayerParams().LevelToUpWorld() - 1;
}

void PlayerController::Destruct() {
    isMove_ = false;
    engine::Transform& root = transform();
    scene().tweens.Kill(&root);
    scene().tweens.Scale(root, glm::vec3(0.0f), kTweenTime).OnComplete([this] {
        ParticleController::PlayParticleAction.Raise(transform().position() + glm::vec3(0, 1.5f, 0),
                                                     ParticleType::KrakenDead);
        GameManager::LevelFinishAction.Raise(LevelResult::Lose);
        VibrationController::Vibrate(kVibrationMs);
    });
}

}  // namespace game
