#pragma once

#include <memory_resource>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "game/core/Difficulty.h"
#include "game/opponents/BotSight.h"
#include "game/opponents/BotsAhead.h"
#include "game/opponents/RivalGrid.h"
#include "game/player/IEnemyRoster.h"

namespace engine {
class Transform;
}

namespace game {

class DependencyContainer;
class EnemyController;
class EnemyStorage;
class IEnemy;
class PlayerStorage;

// The bot roster: a pool made from one template that only grows, filled into each level one
// bot every 0.05 s (fillInterval), and the lookup from a touched body to its bot.
class EnemiesController : public engine::Component, public IEnemyRoster {
public:
    static inline engine::Event<> SpawnEnemiesAction{"EnemiesController.SpawnEnemiesAction"};
    static inline engine::Event<> ReservedAllEnemiesAction{
        "EnemiesController.ReservedAllEnemiesAction"};

    // Bots made when the roster is created, whatever the level asks for.
    static constexpr int kInitialPool = 10;
    static constexpr float kSpawnInterval = 0.05f;

    DependencyContainer* dependencyContainerSO = nullptr;
    EnemyStorage* enemyStorageSO = nullptr;
    // The player's mission raises the rivals' start levels.
    PlayerStorage* playerStorageSO = nullptr;
    // Builds one bot under the roster and returns its root, which carries an IEnemy.
    engine::Scene::Template enemyTemplate;

    std::vector<IEnemy*> enemies;
    // Seconds between two bots of a fill; 0 places the whole roster in one frame (a benchmark's
    // crowded arena, which would otherwise take longer to fill than a level lasts).
    float fillInterval = kSpawnInterval;

private:
    // The lookup's entries come back to this pool when a bot leaves: placing a bot again
    // allocates nothing.
    std::pmr::unsynchronized_pool_resource enemyDataNodes_;

public:
    // The bots placed in the current level, by body transform. Only looked up, never walked.
    std::pmr::unordered_map<const engine::Transform*, IEnemy*> enemyDatas{&enemyDataNodes_};

    void SpawnEnemies();
    void ReservedAllEnemies();
    // The bot placed in this level under that body, or null (a prop, the player, a bot in the
    // pool).
    IEnemy* GetEnemyController(const engine::Transform& enemyBodyTransform) const override;
    IEnemy* CreateNewEnemy();
    IEnemy* GetFreeEnemy();
    // Bots a level of the current difficulty fills in.
    int BotCount() const;
    int GetEnemyStartLevel();
    int GetRivalStartLevel(Difficulty difficulty);
    // Where everybody is, for the rivals' eyes, brought up to this frame.
    const RivalGrid& RivalsGrid();
    // The lists every bot's look fills and reads at once.
    BotSight::Seen& SightLists() { return sightLists_; }
    // This frame's bot moves worked out on the worker pool, once the first bot asks; null with
    // one thread or a small roster, where each bot works its own out as it moves.
    const BotsAhead* Ahead();
    // A bot leaving the level (back to the pool) is no longer found by its body.
    void Forget(IEnemy& enemy) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine LoadEnemiesToGame();
    void Placed(IEnemy* enemy, bool placed);

    engine::RoutineHandle fill_;
    // Bots placed by the running fill: one that dies while the fill goes on stays in the pool.
    std::unordered_set<const IEnemy*> placedThisFill_;
    // The bots before it were all placed by the running fill, so no search looks at them again.
    size_t placedPrefix_ = 0;
    RivalGrid rivalGrid_;
    BotSight::Seen sightLists_;
    // The bots by roster slot (null where a bot is not an EnemyController).
    std::vector<EnemyController*> bots_;
    BotsAhead ahead_;
};

}  // namespace game
