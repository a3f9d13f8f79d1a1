/*
 * Runs the level's two layers: it finds the prop behind a collider, hands out enemy spawn points
 * and switches fog, light, containers and prop renderers when the player changes layer. Awake
 * checks the authored props and builds the lookup tables, and events subscribed in OnEnable drive
 * the rest. Going down happens within one call. Going up is a chain from Surface to
 * SurfaceLightened, where each step passes the next as a callback and the surfacing members carry
 * the state between them.
 */
#include "game/core/LevelController.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <unordered_set>

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/camera/CineCameraController.h"
#include "game/core/DependencyContainer.h"
#include "game/core/GameManager.h"
#include "game/opponents/BossesController.h"
#include "game/opponents/EnemyStorage.h"
#include "game/player/PlayerController.h"
#include "game/ui/BackgroundController.h"
#include "game/ui/UIController.h"
#include "game/world/PropsObject.h"

namespace game {

namespace {

constexpr float kSwimUpSeconds = 2.5f;
constexpr float kSurfacingFog = 0.02f;

// A null container is skipped, so a level may leave one out.
void SetActive(engine::Transform* t, bool active) {
    if (t) t->gameObject().SetActive(active);
}

}  // namespace

void LevelController::Awake() {
    if (dependencyContainerSO) dependencyContainerSO->CurrencyLevel = this;
    propsComponents_.clear();
    // The checks below throw on a null entry, which is why PrepareLevel and DisablePropsRenderer
    // use these pointers without testing them.
    authoredProps_ = propsObjects;
    // The first prop in list order that has no collider or lists one an earlier prop listed is
    // the one named.
    std::vector<std::pair<const engine::Collider*, size_t>> byCollider;
    // Pairs each collider with its prop's place in the list. Sorting by collider and then by place
    // puts repeats side by side, earliest first.
    byCollider.reserve(propsObjects.size());
    size_t missing = propsObjects.size();
    for (size_t i = 0; i < propsObjects.size(); ++i) {
        const PropsObject* prop = propsObjects[i];
        if (!prop || !prop->PropColllider) {
            missing = i;
            break;
        }
        byCollider.emplace_back(prop->PropColllider, i);
    }
    std::sort(byCollider.begin(), byCollider.end());
    size_t repeated = missing;
    // For colliders A, B, A, B the sorted pairs are A0, A2, B1, B3; the repeats are 2 and 3, and
    // the smaller, 2, is reported. With no repeat the value stays equal to missing.
    for (size_t k = 1; k < byCollider.size(); ++k) {
        if (byCollider[k].first == byCollider[k - 1].first)
            repeated = std::min(repeated, byCollider[k].second);
    }
    // The scan stopped at the first prop without a collider, so a repeat found here comes earlier
    // in the list and is reported first.
    if (repeated < missing) {
        throw std::logic_error("level: two props list the same collider (" +
                               propsObjects[repeated]->gameObject().name + ")");
    }
    if (missing < propsObjects.size()) {
        throw std::logic_error("level: a prop has no collider (PropColllider)");
    }
    // Two parallel arrays in collider order: the same position gives a collider and its prop.
    // GetPropsObject's binary search depends on that order, so neither may be changed alone.
    authoredColliders_.clear();
    authoredByCollider_.clear();
    authoredColliders_.reserve(byCollider.size());
    authoredByCollider_.reserve(byCollider.size());
    for (const auto& [collider, index] : byCollider) {
        authoredColliders_.push_back(collider);
        authoredByCollider_.push_back(propsObjects[index]);
    }
    ResetSpawnPoints();
}

// OnDisable must remove exactly what is added here, or an event would still call into this object
// after it is switched off.
void LevelController::OnEnable() {
    GameManager::PrepareLevelAction.Add(this, &LevelController::PrepareLevel);
    UpdateLevelFogAction.Add(this, &LevelController::UpdateLevelFog);
    ChangeLevelTypeAction.Add(this, &LevelController::ChangeLevelType);
}

void LevelController::OnDisable() {
    GameManager::PrepareLevelAction.Remove(this, &LevelController::PrepareLevel);
    UpdateLevelFogAction.Remove(this, &LevelController::UpdateLevelFog);
    ChangeLevelTypeAction.Remove(this, &LevelController::ChangeLevelType);
}

void LevelController::PrepareLevel() {
    for (PropsObject* prop : authoredProps_)
        prop->Config();
    if (enemyStorageSO) enemyStorageSO->Init();
}

void LevelController::UpdateLevelFog(float fogValue) {
    // The upper layer has no fog: a value of 0.05 is used as it is below and becomes 0 above.
    scene().renderSettings.fogDensity = currencyLevelStage == LevelStage::Down ? fogValue : 0.0f;
}

// Tries the sorted authored props, then the props found earlier, and only then asks the game
// object. Returns null for a collider without a prop; such a miss is not remembered, so it is
// looked up again next time.
PropsObject* LevelController::GetPropsObject(engine::Collider& collider) {
    const auto at =
        std::lower_bound(authoredColliders_.begin(), authoredColliders_.end(), &collider);
    if (at != authoredColliders_.end() && *at == &collider)
        return authoredByCollider_[static_cast<size_t>(at - authoredColliders_.begin())];
    if (auto it = propsComponents_.find(&collider); it != propsComponents_.end()) return it->second;
    PropsObject* prop = collider.gameObject().GetComponent<PropsObject>();
    if (prop) propsComponents_.emplace(&collider, prop);
    return prop;
}

// The cursor only moves forward, so taken points are not scanned again. With three points, three
// calls return them in order and the fourth returns null. Clearing a taken flag behind the cursor
// does not offer that point again; ResetSpawnPoints does.
engine::Transform* LevelController::GetFreeSpawnPoint() {
    for (; firstFreePoint_ < freeEnemySpawnPoints.size(); ++firstFreePoint_) {
        auto& [point, taken] = freeEnemySpawnPoints[firstFreePoint_];
        if (taken) continue;
        taken = true;
        return point;
    }
    return nullptr;
}

void LevelController::ResetSpawnPoints() {
    freeEnemySpawnPoints.clear();
    firstFreePoint_ = 0;
    // A point listed twice is offered once, in the place of its first listing.
    std::unordered_set<const engine::Transform*> listed;
    listed.reserve(enemiesSpawnPoints.size());
    for (engine::Transform* point : enemiesSpawnPoints) {
        if (listed.insert(point).second) freeEnemySpawnPoints.emplace_back(point, false);
    }
}

// Gives the first entry for the layer that has a point, or throws, so callers may use the point
// without a null test.
const SpawnPoint& LevelController::SpawnPointOf(LevelStage stage) const {
    for (const SpawnPoint& s : spawnPoints) {
        if (s.levelStage == stage && s.point) return s;
    }
    throw std::logic_error(std::string("level: no player spawn point for the layer ") +
                           std::string(ToString(stage)));
}

// The layer is stored first because UpdateLevelFog and DisablePropsRenderer read it. The callback
// belongs to the surfacing; the way down does not use it.
void LevelController::ChangeLevelType(LevelStage levelStage, std::function<void()> callback) {
    currencyLevelStage = levelStage;
    if (levelStage == LevelStage::Up) {
        Surface(std::move(callback));
        return;
    }
    surfacing_ = false;
    PlayerController* player = dependencyContainerSO->PlayerController;
    SetActive(upWorldContainer, false);
    const SpawnPoint& s = SpawnPointOf(levelStage);
    if (player) player->transform().SetEulerAngles(s.point->eulerAngles());
    // A duration of 0 and no callback: the steps below follow directly instead of waiting for a
    // swim as in Surface.
    PlayerController::ChangePlayerPositionAction.Raise(s.point->position(), 0.0f, nullptr);
    if (player) player->EnabledWaterParticles(true);
    SetActive(waterLightContainer, true);
    scene().renderSettings.fog = true;
    if (player) player->LevelStageChanged(LevelStage::Down);
    DisablePropsRenderer();
}

// The surfacing sequence: a 2.5 s swim up (A), then the screen darkens for 0.1 s (B), stays dark
// for 1 s (C) and lightens in 0.1 s (D). Movement comes back at A, the HUD only at D.
void LevelController::Surface(std::function<void()> callback) {
    PlayerController* player = dependencyContainerSO->PlayerController;
    // Both layers stay visible during the swim; the lower one is switched off in SurfaceDarkened,
    // behind the dark screen.
    SetActive(upWorldContainer, true);
    SetActive(downWaterContainer, true);
    BackgroundController::EnableTitleAction.Raise(true);
    UIController::ShowUIPanelAloneAction.Raise(UIPanelType::None);
    BossesController::HideBossesAction.Raise(LevelStage::Down);
    // Read before the swim starts. The camera goes 25 ahead of the player and 15 above: from (10,
    // 0, 0) facing +z that is (10, 15, 25). Without a player the origin and +z stand in.
    const glm::vec3 p = player ? player->transform().position() : glm::vec3(0.0f);
    const glm::vec3 f = player ? player->transform().forward() : glm::vec3(0, 0, 1);
    CineCameraController::ChangeCameraPositionAction.Raise(
        CameraType::LevelUp, p + f * 25.0f + glm::vec3(0, 1, 0) * 15.0f);
    CineCameraController::ChangeCameraAction.Raise(CameraType::LevelUp, 0.0f, nullptr);
    const SpawnPoint& s = SpawnPointOf(LevelStage::Up);
    // Set directly, because the layer is already Up and UpdateLevelFog would turn any value into
    // 0.
    scene().renderSettings.fogDensity = kSurfacingFog;

    // Stored before the swim is raised, since SurfaceSwamUp reads these members when it ends.
    surfaceCallback_ = std::move(callback);
    surfacingPlayer_ = player;
    surfacing_ = true;
    // Only the height changes: from (4, -20, 7) to a spawn point at height 0 the target is (4, 0,
    // 7).
    PlayerController::ChangePlayerPositionAction.Raise(glm::vec3(p.x, s.point->position().y, p.z),
                                                       kSwimUpSeconds, [this] { SurfaceSwamUp(); });
    DisablePropsRenderer();
}

void LevelController::SurfaceSwamUp() {
    PlayerController* player = surfacingPlayer_;
    // Moved out while it runs, and back unless it started another surfacing.
    std::function<void()> callback = std::move(surfaceCallback_);
    // A moved-from std::function has no guaranteed state, so it is emptied here; the test after
    // the call can then tell whether a new callback was stored meanwhile.
    surfaceCallback_ = nullptr;
    if (callback) callback();
    if (!surfaceCallback_) surfaceCallback_ = std::move(callback);
    if (player) player->LevelStageChanged(LevelStage::Up);
    BackgroundController::DarkenAction.Raise(true, 0.1f, [this] { SurfaceDarkened(); });
    CineCameraController::ChangeCameraAction.Raise(CameraType::Game, 0.5f, nullptr);
    if (player) player->EnabledWaterParticles(false);
    SetActive(waterLightContainer, false);
    scene().renderSettings.fog = false;
}

void LevelController::SurfaceDarkened() {
    SetActive(downWaterContainer, false);
    BackgroundController::DarkenAction.Raise(true, 1.0f, [this] { SurfaceStayedDark(); });
}

void LevelController::SurfaceStayedDark() {
    BackgroundController::DarkenAction.Raise(false, 0.1f, [this] { SurfaceLightened(); });
}

void LevelController::SurfaceLightened() {
    surfacing_ = false;
    // The screen sequence ends 1.2 seconds after the swim, and the game may be over by then, so
    // the HUD returns only if play is still on.
    if (dependencyContainerSO->InGame)
        UIController::ShowUIPanelAloneAction.Raise(UIPanelType::Game);
}

// Shows the props of the current layer as well as hiding the others, so it must run after
// currencyLevelStage changes. When surfacing, that is at the start of the swim.
void LevelController::DisablePropsRenderer() {
    for (PropsObject* prop : authoredProps_) {
        if (prop->LevelStage == currencyLevelStage) {
            prop->ShowRenderer();
        } else {
            prop->HideRenderer();
        }
    }
}

}  // namespace game
