/*
 * Carries a boss through its life: Config draws a level from the type's data and brings the boss
 * into play, a touch by a kraken small enough pushes that kraken and wakes the boss for a while,
 * and Destruct flies it into the eater's mouth and ends in Reserve. The flight runs as tweens
 * keyed by the boss's own transform, so Config, Reserve and Destruct each kill those before
 * touching scale or position. Touches are ignored while BossData is null.
 */
#include "game/opponents/EnemyBoss.h"

#include <glm/glm.hpp>

#include "engine/camera/Camera.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/camera/CineCameraController.h"
#include "game/core/Boss.h"
#include "game/core/DebugLog.h"
#include "game/core/DependencyContainer.h"
#include "game/core/KrakenData.h"
#include "game/core/Tags.h"
#include "game/opponents/BossName.h"
#include "game/opponents/EnemyStorage.h"
#include "game/player/IEnemy.h"
#include "game/player/IEnemyRoster.h"
#include "game/player/Kraken.h"
#include "game/player/PlayerController.h"

namespace game {

namespace {

constexpr float kBaseScale = 0.4f;
constexpr float kScalePerLevel = 0.15f;

}  // namespace

void EnemyBoss::Awake() {
    collider_ = gameObject().GetComponent<engine::Collider>();
    // Asleep from the start; only a knock-back wakes it.
    EnemySleep();
}

void EnemyBoss::Config() {
    // A death flight still under way would shrink the boss again and put it back.
    scene().tweens.Kill(&transform());
    BossData = enemyStorageSO ? &enemyStorageSO->GetBossData(LocalBossType) : nullptr;
    Level = BossData ? scene().random.Range(BossData->MinBossLevel, BossData->MaxBossLevel) : 0;
    if (BossNameContainer && BossData) BossNameContainer->ChangeBossName(BossData->BossName, Level);
    // Size grows linearly with the level: 2 gives 0.7 and 4 gives 1.0. A level of 0 or less, which
    // includes a boss without data, stays at 0.4.
    const float s =
        Level <= 0 ? kBaseScale : kBaseScale + kScalePerLevel * static_cast<float>(Level);
    transform().SetLocalScale(glm::vec3(s));
    IsBusy = true;
    gameObject().SetActive(true);
    if (collider_) collider_->SetEnabled(true);
    OnConfig();
}

void EnemyBoss::Reserve() {
    scene().tweens.Kill(&transform());
    transform().SetLocalScale(glm::vec3(1.0f));
    gameObject().SetActive(false);
    IsBusy = false;
}

void EnemyBoss::EnemySleep() {
    if (SleepParticle) SleepParticle->Play();
}

void EnemyBoss::EnemyAwaken() {
    if (SleepParticle) SleepParticle->Stop();
}

// The view points into the BossData record and must not outlive it; without data it is empty.
std::string_view EnemyBoss::ShownName() const {
    return BossData ? std::string_view(BossData->BossName) : std::string_view();
}

void EnemyBoss::Destruct(glm::vec3 target) {
    // Eaten once: no second bite (and no second reward) while it flies into the mouth.
    if (collider_) collider_->SetEnabled(false);
    if (DebugLog::sink)
        DebugLog::Log("boss eaten", {{"type", ToString(LocalBossType)}, {"level", Level}});
    engine::TweenManager& tweens = scene().tweens;
    engine::Transform& t = transform();
    tweens.Kill(&t);
    // The shrink starts only once the 0.2 s shake is over, so with timeToDestruct at 0.3 Reserve
    // runs after about 0.5 s. The move below starts at once and has ended by then.
    tweens.ShakeScale(t, 0.2f, glm::vec3(0.4f), 3, 90, true).OnComplete([this, &t] {
        scene().tweens.Scale(t, glm::vec3(0.0f), timeToDestruct).OnComplete([this] { Reserve(); });
    });
    tweens.Move(t, target, timeToDestruct).SetEase(engine::Ease::Flash);
    OnDestruct();
}

void EnemyBoss::LateUpdate() {
    // The name is turned to the camera afresh each frame for the picture alone (nothing under
    // it collides, the pilot reads only its text): where no pictures are made it stays as it is.
    if (!scene().renderSettings.drawn) return;
    if (!BossNameContainer || !BossNameContainer->GetTransform() || !DependencyContainerSO) return;
    const CineCameraController* director = DependencyContainerSO->CameraController;
    if (!director || !director->CurrencyCamera) return;
    BossNameContainer->GetTransform()->LookAt(director->CurrencyCamera->transform().position());
}

// The vector points from the kraken to the boss, not the way the kraken should fly. With the boss
// at the origin and the kraken at (3, 2, 0), the height is dropped and the result is (-1, 0, 0)
// times PushForce. The dead-centre fallback keeps this convention, as if the kraken stood in front
// of the boss.
glm::vec3 EnemyBoss::PushVector(engine::Collider& other) const {
    glm::vec3 d = transform().position() - other.transform().position();
    d.y = 0;
    const float length = glm::length(d);
    // Touching dead centre: away along the boss's own facing.
    d = length > 1e-5f ? d / length : -transform().forward();
    return d * (BossData ? BossData->PushForce : 0.0f);
}

// Reads DependencyContainerSO unchecked; OnTriggerEnter tests it before calling Push.
Kraken* EnemyBoss::KrakenOf(engine::Collider& other) const {
    if (other.CompareTag(Tags::Player)) {
        PlayerController* player = DependencyContainerSO->PlayerController;
        return player ? &player->Rules() : nullptr;
    }
    if (other.CompareTag(Tags::Enemy)) {
        const IEnemyRoster* roster = DependencyContainerSO->EnemiesController;
        IEnemy* enemy = roster ? roster->GetEnemyController(other.transform()) : nullptr;
        return enemy ? &enemy->Rules() : nullptr;
    }
    return nullptr;
}

bool EnemyBoss::Push(engine::Collider& other) {
    Kraken* kraken = KrakenOf(other);
    // False also tells OnTriggerEnter to leave the boss asleep.
    if (!kraken || !kraken->IsPushedBy(Level)) return false;
    const KrakenData& k = kraken->KrakenData();
    if (DebugLog::sink)
        DebugLog::Log("boss push", {{"type", ToString(LocalBossType)},
                                    {"level", Level},
                                    {"who", k.Nickname},
                                    {"whoLevel", k.Level}});
    kraken->Push(PushVector(other), BossData ? BossData->Damage : 0.0f);
    return true;
}

void EnemyBoss::OnTriggerEnter(engine::Collider& other) {
    if (!DependencyContainerSO || !DependencyContainerSO->InGame || !BossData) return;
    if (!Push(other)) return;
    EnemyAwaken();
    // Each push restarts the wait: with awakeSeconds at 4, pushes at 0 s and 3 s let it doze off
    // at 7 s, not at 4 s.
    dozeOff_.Kill();
    if (awakeSeconds > 0)
        dozeOff_ = scene().tweens.DelayedCall(awakeSeconds, [this] { EnemySleep(); });
}

}  // namespace game
