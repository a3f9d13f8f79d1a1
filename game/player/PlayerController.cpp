/*
 * Drives the player's kraken: turns joystick input into movement each frame, and the rules'
 * callbacks into camera, fog, HUD, animation and vibration. Awake finds the Kraken component and
 * attaches this object as its driver, and the kraken reports back through overridden hooks such as
 * LevelChanged and Dying. Prepare resets the kraken for the lobby and holds it still;
 * PrepareToLevel registers it and lets it move. They share the flag isMove_: while it is false
 * LateUpdate does nothing, and preparation, surfacing, pushes and death switch it.
 */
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
#include "game/core/GameStorage.h"
#include "game/core/KrakenData.h"
#include "game/core/KrakenSignals.h"
#include "game/core/LevelController.h"
#include "game/leaderboard/KrakensController.h"
#include "game/player/AnimationController.h"
#include "game/player/KrakenBody.h"
#include "game/player/KrakenGrowth.h"
#include "game/player/PlayerTrigger.h"
#include "game/profile/PlayerStorage.h"
#include "game/skins/KrakenSkinSettings.h"
#include "game/world/ParticleController.h"

namespace game {

namespace {

// Seconds the death shrink takes; the level is reported lost only when it ends.
constexpr float kTweenTime = 0.4f;
constexpr long kVibrationMs = 50;

}  // namespace

// Must run before anything else here is used: kraken_ and krakenData_ are set only in this method,
// and accessors such as IsDestructed dereference them unchecked. Both components have to sit on
// this same game object.
void PlayerController::Awake() {
    if (dependencyContainerSO) dependencyContainerSO->PlayerController = this;
    krakenData_ = gameObject().GetComponent<game::KrakenData>();
    kraken_ = gameObject().GetComponent<Kraken>();
    kraken_->Attach(*this, KrakenRules::Player,
                    {playerBodyContainer, playerTriggerContainer, playerShiled});
    kraken_->EnableShiel(false);
}

// The events are static and outlive this component, so each handler added here has its matching
// Remove in OnDisable; one left behind would be called on an object that is gone.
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
    // The skin can be asked for before everything is wired up; then nothing changes and a later
    // call applies it.
    if (!krakenData_ || !krakenData_->KrakenSkinSettings || !playerStorageSO) return;
    const SkinType skin =
        DependencyContainer::SelectedPlayerSkin(playerStorageSO->ConcretePlayer());
    krakenData_->KrakenSkinSettings->SetSkin(skin, false);
    // The look also depends on the level, which is why PlayerLevelUp calls this method again after
    // each change.
    krakenData_->KrakenSkinSettings->SetIterationSkin(skin, krakenData_->Level, false);
}

void PlayerController::LateUpdate() {
    // Standing still by isMove_ skips the gravity below as well, so a tween that moves the root is
    // not pulled down meanwhile.
    if (!dependencyContainerSO || !dependencyContainerSO->CurrencyJpystick || !isMove_) return;
    if (!characterController) return;
    const PlayerParams& params = playerStorageSO->PlayerParams();
    const float dt = scene().time.deltaTime;
    const engine::FloatingJoystick& joystick = *dependencyContainerSO->CurrencyJpystick;
    const glm::vec3 input(joystick.Horizontal(), 0.0f, joystick.Vertical());

    groundedPlayer = characterController->isGrounded();
    // Fall speed gathered in the air is dropped on landing; without this it would keep growing on
    // the ground and the next drop would start at full speed. An upward velocity is kept.
    if (groundedPlayer && playerVelocity.y < 0) playerVelocity.y = 0;

    // The share of the gap to the joystick closed this frame: at 0.02 s it is 0.1, so a tenth.
    // From 0.2 s upwards the clamp holds it at 1, so a long frame reaches the input without
    // overshooting.
    const float t = std::clamp(dt * 5.0f, 0.0f, 1.0f);
    moveVector += (input - moveVector) * t;
    const float speed = kraken_->SwimSpeed(params.BaseSpeed());
    const float speedScalar = kraken_->speedScalar;
    characterController->Move(moveVector * dt * speed * speedScalar);

    // A vector of almost no length gives no direction to look in, so the kraken keeps its last
    // heading. The limit is on the squared length, which means a length of 0.00001.
    if (glm::dot(moveVector, moveVector) >= 1e-10f) {
        transform().SetLocalRotation(engine::Transform::LookRotation(moveVector));
    }

    // Swimming speed relative to the base speed picks the animation state, capped by maxMoveSpeed,
    // which PlayerLevelUp lowers as the kraken grows. The velocity is read before the gravity move
    // below is made.
    const float blend =
        glm::length(characterController->velocity()) / params.BaseSpeed() * speedScalar;
    if (animatorController) animatorController->SetState(std::clamp(blend, 0.0f, maxMoveSpeed));

    // Velocity gains gravity times dt and the move multiplies by dt again: from rest at 0.02 s
    // that is about -0.196 units per second and a step of -0.004 units. It runs after the reset
    // above, so a grounded kraken is still pressed down a little each frame.
    playerVelocity.y += gravityValue * dt;
    characterController->Move(playerVelocity * dt);
}

void PlayerController::ChangePlayerPosition(glm::vec3 pos, float duration,
                                            std::function<void()> callback) {
    if (animatorController) animatorController->SetSwimUp(duration > 0);
    engine::Transform& root = transform();
    // A travel still running would go on writing the position and fight the new placement.
    scene().tweens.Kill(&root);
    // Shared by both ways of arriving, so the swim-up pose ends and the callback runs whether or
    // not there was any travel. The callback may be empty.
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

// Brings the kraken back to its lobby state after a win or a loss. Movement stays off until
// PrepareToLevel.
void PlayerController::Prepare() {
    const PlayerParams& params = playerStorageSO->PlayerParams();
    // Dying shrinks the root to zero, so its scale has to be restored before the kraken can be
    // seen again.
    transform().SetLocalScale(glm::vec3(1.0f));
    kraken_->Revive();
    krakenData_->Level = 0;
    isMove_ = false;
    if (hud.UpdateProgressContainer) hud.UpdateProgressContainer(0, 0.0f, nullptr);
    LevelController::ChangeLevelTypeAction.Raise(LevelStage::Down, nullptr);
    // A boost of the last level ends with it.
    kraken_->EndBoosters();
    // The lobby shows the kraken at its new size from the first frame, not shrinking into it.
    kraken_->SetSizeAtOnce();
    // The level was set to 0 above, so this comes out as the plain base fog.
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
    // From level 3 on each level counts double in the camera offset. With a base y of 10 and a
    // multiplier of 0.5, level 2 gives 11 and level 4 gives 14; z goes the other way, as it is
    // subtracted.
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

// Brings everything that depends on size into line with the new level. It reads the level from
// krakenData_, so that must already hold the new value.
void PlayerController::PlayerLevelUp() {
    const PlayerParams& params = playerStorageSO->PlayerParams();
    const int level = krakenData_->Level;
    const float L = static_cast<float>(level);
    kraken_->Resize();
    // With a multiplier of 0.05, level 4 caps the animation state at 0.8.
    maxMoveSpeed = 1 - params.AnimationSpeedMultiplier() * L;
    if (characterController && playerBodyContainer) {
        // The body's scale before the resize tween has moved it.
        const float y = playerBodyContainer->localScale().y * 0.5f;
        // Centre height and radius are both half the body's scale, so the collider's lowest point
        // stays at the root: a scale of 2 gives centre 1 and radius 1, reaching down to 0.
        characterController->SetCenter(glm::vec3(0.0f, y, 0.0f));
        characterController->SetRadius(y);
    }
    // Something refused at the old level may be edible now, but eating starts only from an enter
    // event, so the trigger has to report its overlaps again.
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
    if (kraken_->IsDead()) return;  // a dead kraken eats nothing
    // Must come before the growth: EatProp's callback scores the bite by the level the kraken had
    // when it bit. It is called here and not kept, so it may refer to the caller's locals.
    callback();
    if (animatorController) animatorController->SetStateEat();
    kraken_->GrowByProp(propLevel);
}

void PlayerController::Ate() {
    if (animatorController) animatorController->SetStateEat();
}

// Both flags are set before the event is raised, so they end up right even if the callback runs at
// once. Steering returns only when that callback is called.
void PlayerController::StartSurfacing() {
    PrepareToChangeStage();
    kraken_->SetChangingLayer(true);
    LevelController::ChangeLevelTypeAction.Raise(LevelStage::Up, [this] {
        kraken_->SetChangingLayer(false);
        isMove_ = true;
    });
}

void PlayerController::UpdatePlayerProgress() {
    if (!hud.UpdateProgressContainer) return;
    // The HUD gets a callback to ask for the figures again. They are read when it runs, not
    // captured now, and the second report passes no callback, so the chain ends there.
    hud.UpdateProgressContainer(krakenData_->Level, kraken_->levelProgress,
                                [this] { ReportProgressAgain(); });
}

void PlayerController::ReportProgressAgain() {
    if (hud.UpdateProgressContainer)
        hud.UpdateProgressContainer(krakenData_->Level, kraken_->levelProgress, nullptr);
}

LevelStage PlayerController::Layer() const {
    const LevelController* level = dependencyContainerSO->CurrencyLevel;
    return level ? level->GetLevelStage() : LevelStage::None;
}

bool PlayerController::MayGain() const {
    // Once the level is over a gain would change level or layer under the result screen.
    return dependencyContainerSO->InGame;
}

void PlayerController::LevelSet(bool rose) {
    if (hud.LevelUpText) hud.LevelUpText(rose);
}

void PlayerController::ReachedTopLevel() {
    PrepareToChangeStage();
    GameManager::FinishLevelOnce(*dependencyContainerSO, LevelResult::Win);
}

void PlayerController::Damaged() {
    UpdatePlayerProgress();
    if (hud.PlayDamagedEffect) hud.PlayDamagedEffect();
    CineCameraController::PlayShakeAction.Raise(ShakeType::Damaged, 0.4f);
    Vibrate();
}

void PlayerController::Vibrate() {
    VibrationController::Vibrate(kVibrationMs);
}

void PlayerController::Destruct() {
    // With no eater given, Dying logs the cause as damage.
    kraken_->Die(nullptr, transform().position());
}

// Stops steering, shrinks the kraken away and only then reports the loss, so the death is seen
// before the level ends. The position passed in is not used.
void PlayerController::Dying(game::KrakenData* eater, glm::vec3) {
    if (DebugLog::sink) {
        if (eater) {
            DebugLog::Log("player dies", {{"cause", "eaten by a bot"}, {"by", eater->Nickname}});
        } else {
            DebugLog::Log("player dies", {{"cause", "damage"}});
        }
    }
    isMove_ = false;
    engine::Transform& root = transform();
    // Ends a travel begun by ChangePlayerPosition, which runs on this same transform.
    scene().tweens.Kill(&root);
    scene().tweens.Scale(root, glm::vec3(0.0f), kTweenTime).OnComplete([this] {
        ParticleController::PlayParticleAction.Raise(transform().position() + glm::vec3(0, 1.5f, 0),
                                                     ParticleType::KrakenDead);
        GameManager::FinishLevelOnce(*dependencyContainerSO, LevelResult::Lose);
        VibrationController::Vibrate(kVibrationMs);
    });
}

}  // namespace game
