/*
 * Runs a pick-up through its cycle: Config wakes it, OnTriggerEnter hands its effect to a kraken,
 * Destruct shrinks it away and Reserve puts it to rest until the next Config. Two transforms are
 * scaled separately: the component's own follows the player's level, while the body's goes from 1
 * to 0 when the booster is taken. A level change therefore does not disturb the shrinking.
 */
#include "game/boosters/Booster.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/audio/SoundManager.h"
#include "game/boosters/BoosterKinds.h"
#include "game/core/DebugLog.h"
#include "game/core/DependencyContainer.h"
#include "game/core/GameStorage.h"
#include "game/core/KrakenData.h"
#include "game/core/KrakenSignals.h"
#include "game/core/Tags.h"
#include "game/player/IEnemy.h"
#include "game/player/IEnemyRoster.h"
#include "game/player/Kraken.h"
#include "game/player/PlayerController.h"

namespace game {

namespace {

constexpr float kRestHeight = 0.5f;
constexpr float kTopHeight = 1.5f;
constexpr float kBobSeconds = 1.0f;
constexpr float kSizePerLevel = 0.45f;
constexpr float kResizeSeconds = 0.25f;
constexpr float kShrinkSeconds = 0.4f;

}  // namespace

void Booster::Awake() {
    boosterCollider_ = gameObject().GetComponent<engine::Collider>();
}

// Level changes are heard only while enabled, which is why Config reads the current level itself.
void Booster::OnEnable() {
    PlayerController::PlayerLevelChangedAction.Add(this, &Booster::PlayerLevelChanged);
}

void Booster::OnDisable() {
    PlayerController::PlayerLevelChangedAction.Remove(this, &Booster::PlayerLevelChanged);
}

void Booster::Config() {
    gameObject().SetActive(true);
    IsBusy = true;
    // Undoes the zero scale that Reserve leaves on the body.
    if (boosterBodytransform) boosterBodytransform->SetLocalScale(glm::vec3(1.0f));
    if (boosterCollider_) boosterCollider_->SetEnabled(true);
    PlayTween();
    const PlayerController* player =
        dependencyContainerSO ? dependencyContainerSO->PlayerController : nullptr;
    // Without a player the level counts as 0, which scales the booster to nothing and makes
    // OnTriggerEnter ignore contacts.
    PlayerLevelChanged(player ? player->KrakenData().Level : 0);
}

// Stopping first puts the body back in its rest pose, so the endless loop always swings between
// heights 0.5 and 1.5, one second each way.
void Booster::PlayTween() {
    StopTween();
    if (!boosterBodytransform) return;
    engine::TweenManager& tweens = scene().tweens;
    engine::Transform& body = *boosterBodytransform;
    boosterSequence_ = tweens.NewSequence();
    boosterSequence_.Append(tweens.LocalMoveY(body, kTopHeight, kBobSeconds))
        .Join(tweens.LocalRotate(body, glm::vec3(0, 350, 0), kBobSeconds,
                                 engine::RotateMode::FastBeyond360))
        .SetLoops(-1, engine::LoopType::Yoyo);
}

void Booster::StopTween() {
    boosterSequence_.Kill();
    if (!boosterBodytransform) return;
    scene().tweens.Kill(boosterBodytransform);
    boosterBodytransform->SetLocalEulerAngles(glm::vec3(0.0f));
    boosterBodytransform->SetLocalPosition(glm::vec3(0, kRestHeight, 0));
}

void Booster::PlayerLevelChanged(int playerLevel) {
    sizeLevel_ = playerLevel;
    engine::TweenManager& tweens = scene().tweens;
    tweens.Kill(&transform());
    tweens.Scale(transform(), static_cast<float>(playerLevel) * kSizePerLevel, kResizeSeconds);
}

void Booster::OnTriggerEnter(engine::Collider& other) {
    // Neither seen nor touched until it has a size.
    if (!dependencyContainerSO || sizeLevel_ <= 0) return;
    Kraken* kraken = nullptr;
    bool player = false;
    if (other.CompareTag(Tags::Player)) {
        PlayerController* p = dependencyContainerSO->PlayerController;
        kraken = p ? &p->Rules() : nullptr;
        player = true;
    } else if (other.CompareTag(Tags::Enemy)) {
        const IEnemyRoster* roster = dependencyContainerSO->EnemiesController;
        IEnemy* enemy = roster ? roster->GetEnemyController(other.transform()) : nullptr;
        kraken = enemy ? &enemy->Rules() : nullptr;
    }
    // Other tags, and krakens that cannot be found, leave the booster in place for the next
    // contact.
    if (!kraken) return;
    KrakenData& data = kraken->KrakenData();
    if (DebugLog::sink)
        DebugLog::Log("booster taken", {{"type", ToString(BoosterType)},
                                        {"by", player ? std::string("Player") : data.Nickname}});
    OnBoosterTriggered(*kraken);
    KrakenSignals::TookBooster.Emit(&data, BoosterType);
    if (player) SoundManager::PlaySomeSoundOnce.Raise(SoundType::BoosterPickUp);
    Destruct();
}

// A type without an entry, or a missing game storage, has no effect here; the caller still uses
// the booster up.
void Booster::OnBoosterTriggered(Kraken& kraken) {
    const BoosterKind* kind = FindBoosterKind(BoosterType);
    if (kind && gameStorageSO) kind->Play(kraken, gameStorageSO->GameParameters());
}

void Booster::Destruct() {
    // At once, so that one booster goes to one kraken.
    if (boosterCollider_) boosterCollider_->SetEnabled(false);
    // Must come before the shrink starts, since StopTween kills the tweens on the body and would
    // end the shrink too.
    StopTween();
    if (!boosterBodytransform) {
        Reserve();
        return;
    }
    // IsBusy stays true during these 0.4 s; only Reserve clears it.
    scene().tweens.Scale(*boosterBodytransform, glm::vec3(0.0f), kShrinkSeconds).OnComplete([this] {
        Reserve();
    });
}

// Serves both as the end of Destruct and as a direct way to withdraw a booster without the shrink,
// so it repeats the collider and tween clean-up that Destruct may have done already.
void Booster::Reserve() {
    gameObject().SetActive(false);
    IsBusy = false;
    if (boosterCollider_) boosterCollider_->SetEnabled(false);
    StopTween();
    if (boosterBodytransform) boosterBodytransform->SetLocalScale(glm::vec3(0.0f));
}

}  // namespace game
