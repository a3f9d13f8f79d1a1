#pragma once

#include <functional>
#include <iosfwd>
#include <vector>

#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "game/core/Enums.h"
#include "game/opponents/BossesPool.h"
#include "game/world/SpawnPointSet.h"

namespace game {

class EnemyStorage;

// Places the level's bosses while it is prepared, one every 0.15 s at the first free point of
// their record's layer, and takes away the bosses of the other layer when the player surfaces.
//
// When a layer's points run out, the boss just configured is put back in the pool (it must not
// stay where its last level left it), "Free point not finded." is written once to `warnings`,
// and the placement ends. Content keeps this from happening with the shipped files.
class BossesController : public engine::Component {
public:
    static inline engine::Event<LevelStage> HideBossesAction{"BossesController.HideBossesAction"};

    EnemyStorage* enemyStorageSO = nullptr;
    std::vector<SpawnPointSet> spawnPoint;
    BossesPool bossesPool;
    std::vector<BossType> bossTypes;
    std::ostream* warnings = nullptr;

    void PrepareBosses();
    void ChangeLevelType(LevelStage levelStage, std::function<void()> callback);
    BossType GetRandomBossType();
    // The first free point of the layer, marked busy; null when the layer has none left.
    SpawnPointSet* ReservePoint(LevelStage levelStage);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ResetSpawnPoints();
    void HideBosses(LevelStage levelStage);
    engine::Routine BossSpawner();

    engine::RoutineHandle placement_;
    bool warned_ = false;
};

}  // namespace game
