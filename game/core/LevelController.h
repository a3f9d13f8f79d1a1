#pragma once

#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "game/core/Enums.h"
#include "game/core/SpawnPoint.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

namespace game {

class DependencyContainer;
class EnemyStorage;
class PlayerController;
class PropsObject;

// The level: its props, the player's placement per layer, the bots' entry points, the fog, and
// the switch between the deep and the surface layer (at once down, through the surfacing
// sequence up). Declared in core, with forward declarations only, because the rules below
// every other folder read the level and raise its events; defined in scene/, which sees all it
// drives.
class LevelController : public engine::Component {
public:
    static inline engine::Event<LevelStage, std::function<void()>> ChangeLevelTypeAction{
        "LevelController.ChangeLevelTypeAction"};
    static inline engine::Event<float> UpdateLevelFogAction{"LevelController.UpdateLevelFogAction"};

    DependencyContainer* dependencyContainerSO = nullptr;
    EnemyStorage* enemyStorageSO = nullptr;
    LevelStage currencyLevelStage = LevelStage::None;
    std::vector<engine::Transform*> propsContainers;
    // Bots reorder this list in place as they look for targets; the level itself walks its own
    // copy in authored order.
    std::vector<PropsObject*> propsObjects;
    std::vector<SpawnPoint> spawnPoints;
    engine::Transform* enemiesSpawnContainer = nullptr;
    std::vector<engine::Transform*> enemiesSpawnPoints;
    engine::Transform* waterLightContainer = nullptr;
    engine::Transform* upWorldContainer = nullptr;
    engine::Transform* downWaterContainer = nullptr;

    // Bot entry points in authored order, each with its taken flag.
    std::vector<std::pair<engine::Transform*, bool>> freeEnemySpawnPoints;

    LevelStage GetLevelStage() const { return currencyLevelStage; }
    // From the start of the swim up to the end of the darkening.
    bool IsSurfacing() const { return surfacing_; }
    std::vector<PropsObject*>& PropsObjects() { return propsObjects; }
    const std::vector<SpawnPoint>& SpawnPoints() const { return spawnPoints; }

    void PrepareLevel();
    void UpdateLevelFog(float fogValue);
    void ChangeLevelType(LevelStage levelStage, std::function<void()> callback);
    PropsObject* GetPropsObject(engine::Collider& collider);
    engine::Transform* GetFreeSpawnPoint();
    void ResetSpawnPoints();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Surface(std::function<void()> callback);
    // The surfacing's steps after the swim up, in order. Each is handed on as a callback that
    // holds only `this`, which a std::function keeps without a heap block.
    void SurfaceSwamUp();
    void SurfaceDarkened();
    void SurfaceStayedDark();
    void SurfaceLightened();
    void DisablePropsRenderer();
    // Throws std::logic_error when the level lacks a placement for the layer.
    const SpawnPoint& SpawnPointOf(LevelStage stage) const;

    // The authored props' colliders in address order, and the prop of each: a level holds
    // hundreds of thousands of props, which a hash table keeps at three times the room.
    std::vector<const engine::Collider*> authoredColliders_;
    std::vector<PropsObject*> authoredByCollider_;
    // Props found later through their collider's object.
    std::unordered_map<const engine::Collider*, PropsObject*> propsComponents_;
    std::vector<PropsObject*> authoredProps_;
    // What the current surfacing was started with, for its steps.
    std::function<void()> surfaceCallback_;
    PlayerController* surfacingPlayer_ = nullptr;
    bool surfacing_ = false;
    // Points before it are taken: a point is freed only by laying them all out again, so a fill
    // of many bots does not walk the taken ones for each bot.
    size_t firstFreePoint_ = 0;
};

}  // namespace game
