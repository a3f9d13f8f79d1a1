#include "game/player/PlayerController.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "engine/physics/CharacterController.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/FloatingJoystick.h"
#include "game/audio/VibrationController.h"
#include "game/camera/CineCameraController.h"
#include "game/core/DebugLog.h"
#include "game/core/DependencyContainer.h"
#include "game/core/GameManager.h"
#include "game/core/KrakenSignals.h"
#include "game/core/LevelController.h"
#include "game/leaderboard/KrakensController.h"
#include "game/player/AnimationController.h"
#include "game/player/GameStorage.h"
#include "game/player/KrakenBody.h"
#include "game/player/KrakenData.h"
#include "game/player/KrakenGrowth.h"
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
    // The surfacing camera stands where the level puts it and turns to watch the kraken rise.
    CineCameraController::ChangeCameraTargetAction.Raise(CameraType::LevelUp, playerBodyContainer,
                                                         FollowType::LookAt);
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
    destructed_ = false;
    surfacing_ = false;
    krakenData_->Level = 0;
    isMove_ = false;
    levelProgress = 0;
    GamePanelController::UpdateProgressContainerAction.Raise(0, 0.0f, nullptr);
    LevelController::ChangeLevelTypeAction.Raise(LevelStage::Down, nullptr);
    shieldBoosterTween.Kill();
    EnableShiel(false);
    // A boost of the last level ends with it: the ramp and the hold both.
    scene().tweens.Kill(&speedScalar);
    speedScalar = 1;
    // The lobby shows the kraken at its new size from the first frame, not shrinking into it.
    SetSizeAtOnce();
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

void PlayerController::SetSizeAtOnce() {
    Body().SetSize(scene().tweens, playerStorageSO->PlayerParams(), krakenData_->Level);
}

void PlayerController::ResizePlayer() {
    Body().Resize(scene().tweens, playerStorageSO->PlayerParams(), krakenData_->Level);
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
    if (destructed_) return;  // a dead kraken eats nothing
    const PlayerParams& params = playerStorageSO->PlayerParams();
    callback();
    if (animatorController) animatorController->SetStateEat();
    levelProgress += KrakenGrowth::PropProgress(params, krakenData_->Level, propLevel);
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
        GameManager::FinishLevelOnce(*dependencyContainerSO, LevelResult::Win);
    }
}

void PlayerController::StartSurfacing() {
    PrepareToChangeStage();
    surfacing_ = true;
    LevelController::ChangeLevelTypeAction.Raise(LevelStage::Up, [this] {
        surfacing_ = false;
        isMove_ = true;
    });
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
    // Once the level is over a gain would change level or layer under the result screen; a dead
    // kraken gains nothing.
    if (!dependencyContainerSO->InGame || destructed_) return;
    levelProgress += healthBoost;
    if (levelProgress > DependencyContainer::MAX_PLAYER_PROGRESS) {
        AddLevel(1);
        levelProgress -= 1;
        ResizePlayer();
        if (krakenData_->Level == params.LevelToUpWorld() - 1) {
            StartSurfacing();
        } else if (krakenData_->Level == params.MaxPlayerLevel()) {
            PrepareToChangeStage();
            GameManager::FinishLevelOnce(*dependencyContainerSO, LevelResult::Win);
        }
    }
    UpdatePlayerProgress();
    VibrationController::Vibrate(kVibrationMs);
}

void PlayerController::PlaySpeedBooster() {
    const GameParameters& game = gameStorageSO->GameParameters();
    StartSpeedBoost(scene().tweens, speedScalar, speedBoosterTween, game.SpeedBoosterForce(),
                    game.SpeedBoosterDuration());
    VibrationController::Vibrate(kVibrationMs);
}

void PlayerController::PlayShieldBooster() {
    shieldBoosterTween.Kill();
    EnableShiel(true);
    // A timer: nothing to ease each frame while the shield lasts.
    shieldBoosterTween = scene().tweens.DelayedCall(
        gameStorageSO->GameParameters().ShieldBoosterDuration(), [this] { EnableShiel(false); });
    VibrationController::Vibrate(kVibrationMs);
}

void PlayerController::EnableShiel(bool enable) {
    Body().EnableShield(krakenData_, enable);
}

void PlayerController::Push(glm::vec3 direction, float damage) {
    // A push would kill the tween that carries the death shrink or the swim to the surface.
    if (destructed_ || surfacing_) return;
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
            if (DebugLog::sink && !destructed_) DebugLog::Log("player dies", {{"cause", "damage"}});
            // ui branch: raised here for the result's verdict until the kraken rules raise it.
            if (!destructed_) KrakenSignals::Died.Emit(krakenData_, nullptr);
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
    return KrakenGrowth::MinLevelForStage(playerStorageSO->PlayerParams(),
                                          level ? level->GetLevelStage() : LevelStage::Up);
}

void PlayerController::Destruct() {
    // Eaten once: a second bite during the shrink would start it again.
    if (destructed_) return;
    destructed_ = true;
    isMove_ = false;
    engine::Transform& root = transform();
    scene().tweens.Kill(&root);
    scene().tweens.Scale(root, glm::vec3(0.0f), kTweenTime).OnComplete([this] {
        ParticleController::PlayParticleAction.Raise(transform().position() + glm::vec3(0, 1.5f, 0),
                                                     ParticleType::KrakenDead);
        GameManager::FinishLevelOnce(*dependencyContainerSO, LevelResult::Lose);
        VibrationController::Vibrate(kVibrationMs);
    });
}

}  // namespace game
