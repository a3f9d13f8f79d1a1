/*
 * Turns level events into boss placement: waking fills the pool, and each prepare event frees the
 * spawn points and runs a coroutine that draws a type, configures a pooled boss and stands it on a
 * reserved point. The points' busy flags are the state shared between these steps. Hide and
 * layer-change events act on the same pool, so they reach bosses placed so far even while the
 * coroutine is waiting.
 */
#include "game/opponents/BossesController.h"

#include <ostream>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/Boss.h"
#include "game/core/DebugLog.h"
#include "game/core/GameManager.h"
#include "game/core/LevelController.h"
#include "game/opponents/EnemyBoss.h"
#include "game/opponents/EnemyStorage.h"

namespace game {

namespace {

constexpr float kPlacementPace = 0.15f;
constexpr int kPoolPerType = 5;

}  // namespace

void BossesController::Awake() {
    bossTypes = {BossType::JellyFish, BossType::ZombieKiller};
    bossesPool.enemyStorageSO = enemyStorageSO;
    bossesPool.Init(bossTypes, kPoolPerType, &gameObject());
}

void BossesController::OnEnable() {
    GameManager::PrepareLevelAction.Add(this, &BossesController::PrepareBosses);
    HideBossesAction.Add(this, &BossesController::HideBosses);
    LevelController::ChangeLevelTypeAction.Add(this, &BossesController::ChangeLevelType);
}

// The events are static and outlive this component, so each handler added in OnEnable is removed
// here; otherwise an event could call a destroyed object.
void BossesController::OnDisable() {
    GameManager::PrepareLevelAction.Remove(this, &BossesController::PrepareBosses);
    HideBossesAction.Remove(this, &BossesController::HideBosses);
    LevelController::ChangeLevelTypeAction.Remove(this, &BossesController::ChangeLevelType);
}

void BossesController::HideBosses(LevelStage levelStage) {
    bossesPool.HideBosses(levelStage);
}

void BossesController::PrepareBosses() {
    // Points reserved by an earlier or interrupted placement would otherwise still count as taken.
    ResetSpawnPoints();
    // A preparation that overtakes the last one's placement starts it afresh.
    StopCoroutine(placement_);
    placement_ = StartCoroutine(BossSpawner());
}

void BossesController::ResetSpawnPoints() {
    for (SpawnPointSet& p : spawnPoint)
        p.IsBusy = false;
}

BossType BossesController::GetRandomBossType() {
    // The result indexes bossTypes directly, so the upper bound has to be exclusive: with the two
    // types set in Awake, i is 0 or 1.
    const int i = scene().random.Range(0, static_cast<int>(bossTypes.size()));
    const BossType type = bossTypes[static_cast<size_t>(i)];
    if (DebugLog::sink)
        DebugLog::Log("boss index: " + std::to_string(i) + ": " + std::string(ToString(type)));
    return type;
}

SpawnPointSet* BossesController::ReservePoint(LevelStage levelStage) {
    for (SpawnPointSet& p : spawnPoint) {
        if (p.IsBusy || p.LevelStage != levelStage) continue;
        // Marked before the caller uses it, so the next search skips it; the flag stays set until
        // the next preparation.
        p.IsBusy = true;
        return &p;
    }
    return nullptr;
}

engine::Routine BossesController::BossSpawner() {
    bossesPool.ResetBosses();
    const int count = enemyStorageSO ? enemyStorageSO->BossesCountInScene : 0;
    for (int i = 0; i < count; ++i) {
        EnemyBoss* boss = bossesPool.GetFreeBoss(GetRandomBossType());
        // No boss to place ends the whole placement, without a warning.
        if (!boss) co_return;
        boss->Config();
        // The layer comes from the boss's record. A boss without one reserves no point and takes
        // the same exit as a full layer.
        SpawnPointSet* point = boss->BossData ? ReservePoint(boss->BossData->LevelStage) : nullptr;
        if (!point || !point->point) {
            boss->Reserve();
            if (!warned_ && warnings) *warnings << "Free point not finded." << std::endl;
            warned_ = true;
            co_return;
        }
        boss->transform().SetPosition(point->point->position());
        boss->transform().SetEulerAngles(point->point->eulerAngles());
        const glm::vec3 at = point->point->position();
        if (DebugLog::sink)
            DebugLog::Log("boss placed", {{"type", ToString(boss->LocalBossType)},
                                          {"level", boss->Level},
                                          {"stage", ToString(boss->LevelStage)},
                                          {"position", {at.x, at.y, at.z}}});
        // The coroutine yields between bosses, so with a count of 4 the last one appears at least
        // 0.45 s after the first.
        co_await engine::WaitForSeconds(kPlacementPace);
    }
}

void BossesController::ChangeLevelType(LevelStage levelStage, std::function<void()> callback) {
    (void)callback;
    // A switch to Down removes nothing; for another layer, each boss whose LevelStage differs goes
    // back to the pool.
    if (levelStage == LevelStage::Down) return;
    for (EnemyBoss* b : bossesPool.Pool()) {
        if (b->LevelStage != levelStage) b->Reserve();
    }
}

}  // namespace game
