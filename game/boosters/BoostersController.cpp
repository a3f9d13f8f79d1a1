/*
 * Fills a level with boosters from a pool and withdraws those of the wrong layer. Awake takes the
 * types from the kinds table and sizes the pool; each Prepare frees the spawn points and starts
 * ConfigBoosters, a coroutine that pairs a random booster with a random free point until the
 * configured count is reached. The IsBusy flags on the points keep two boosters of one placement
 * from sharing a spot.
 */
#include "game/boosters/BoostersController.h"

#include <ostream>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/boosters/Booster.h"
#include "game/boosters/BoosterKinds.h"
#include "game/boosters/BoostersStorage.h"
#include "game/core/DebugLog.h"
#include "game/core/DependencyContainer.h"
#include "game/core/GameManager.h"
#include "game/core/LevelController.h"

namespace game {

namespace {

constexpr float kPlacementPace = 0.1f;

}  // namespace

void BoostersController::Awake() {
    boosterTypes.clear();
    for (const BoosterKind& kind : BoosterKinds())
        boosterTypes.push_back(kind.type);
    boostesPool.boostersStorageSO = boostersStorageSO;
    // Without a storage the count is 0, here and in ConfigBoosters, so no boosters are placed.
    boostesPool.Init(boosterTypes, boostersStorageSO ? boostersStorageSO->BoostersCountInScene : 0,
                     &gameObject());
}

void BoostersController::OnEnable() {
    GameManager::PrepareLevelAction.Add(this, &BoostersController::Prepare);
    LevelController::ChangeLevelTypeAction.Add(this, &BoostersController::ChangeLevelType);
}

void BoostersController::OnDisable() {
    GameManager::PrepareLevelAction.Remove(this, &BoostersController::Prepare);
    LevelController::ChangeLevelTypeAction.Remove(this, &BoostersController::ChangeLevelType);
}

void BoostersController::Prepare() {
    ResetSpawnPoints();
    // A preparation that overtakes the last one's placement starts it afresh.
    StopCoroutine(placement_);
    placement_ = StartCoroutine(ConfigBoosters());
}

// Taking a booster does not free its point in this class; points become free again here, at the
// next preparation.
void BoostersController::ResetSpawnPoints() {
    for (SpawnPointSet& p : spawnPointSets)
        p.IsBusy = false;
}

// Needs a filled boosterTypes, since the number drawn is used as an index into it.
BoosterType BoostersController::GetRandomBoosterType() {
    const int i = scene().random.Range(0, static_cast<int>(boosterTypes.size()));
    return boosterTypes[static_cast<size_t>(i)];
}

// The pointer leads into spawnPointSets, and the next call shuffles that vector again, so use it
// before reserving another point. ConfigBoosters is done with it before it waits.
SpawnPointSet* BoostersController::ReservePoint() {
    DependencyContainer::Shuffle(spawnPointSets, dependencyContainerSO->shuffleRandom);
    for (SpawnPointSet& p : spawnPointSets) {
        if (p.IsBusy) continue;
        p.IsBusy = true;
        return &p;
    }
    return nullptr;
}

engine::Routine BoostersController::ConfigBoosters() {
    boostesPool.ResetBoosters();
    const int count = boostersStorageSO ? boostersStorageSO->BoostersCountInScene : 0;
    for (int i = 0; i < count; ++i) {
        Booster* booster = boostesPool.GetFreeBooster(GetRandomBoosterType());
        // Running out of boosters of the drawn type ends the whole placement, not just this turn.
        if (!booster) co_return;
        booster->Config();
        SpawnPointSet* point = ReservePoint();
        if (!point || !point->point) {
            booster->Reserve();
            if (!warned_ && warnings) *warnings << "Free point not finded." << std::endl;
            warned_ = true;
            co_return;
        }
        // Recorded so that ChangeLevelType can later tell which layer the booster belongs to.
        booster->LevelStage = point->LevelStage;
        booster->transform().SetPosition(point->point->position());
        booster->transform().SetEulerAngles(point->point->eulerAngles());
        if (DebugLog::sink)
            DebugLog::Log("booster placed",
                          {{"type", ToString(booster->BoosterType)},
                           {"stage", ToString(booster->LevelStage)},
                           {"position",
                            {point->point->position().x, point->point->position().y,
                             point->point->position().z}}});
        // The first booster appears without a wait and the others follow at this pace, so the
        // tenth comes about 0.9 s after the first.
        co_await engine::WaitForSeconds(kPlacementPace);
    }
}

void BoostersController::ChangeLevelType(LevelStage levelStage, std::function<void()> callback) {
    (void)callback;
    // Only a change away from Down clears boosters; on a change to Down they all stay, those of
    // the upper layer included.
    if (levelStage == LevelStage::Down) return;
    for (Booster* b : boostesPool.Pool()) {
        if (b->LevelStage != levelStage) b->Reserve();
    }
}

}  // namespace game
