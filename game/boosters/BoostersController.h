#pragma once

#include <functional>
#include <iosfwd>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "game/boosters/BoostesPool.h"
#include "game/core/Enums.h"
#include "game/world/SpawnPointSet.h"

namespace game {

class BoostersStorage;
class DependencyContainer;

// Places the level's boosters while it is prepared, one every 0.1 s at random free points of
// either layer, and takes away the other layer's boosters when the player surfaces.
//
// When the points run out, the booster just configured is put back in the pool (it must not
// stay where its last level left it), "Free point not finded." is written once to `warnings`,
// and the placement ends. Content keeps this from happening with the shipped files.
class BoostersController : public engine::Component {
public:
    BoostersStorage* boostersStorageSO = nullptr;
    DependencyContainer* dependencyContainerSO = nullptr;
    std::vector<SpawnPointSet> spawnPointSets;
    BoostesPool boostesPool;
    std::vector<BoosterType> boosterTypes;
    std::ostream* warnings = nullptr;

    void Prepare();
    void ChangeLevelType(LevelStage levelStage, std::function<void()> callback);
    BoosterType GetRandomBoosterType();
    // A free point after shuffling them all, marked busy; null when every point is taken.
    SpawnPointSet* ReservePoint();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ResetSpawnPoints();
    engine::Routine ConfigBoosters();

    engine::RoutineHandle placement_;
    bool warned_ = false;
};

}  // namespace game
