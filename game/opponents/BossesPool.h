#pragma once

#include <vector>

#include "game/core/Enums.h"

namespace engine {
class GameObject;
}

namespace game {

class EnemyBoss;
class EnemyStorage;

// The boss instances, made from their records' templates under one parent; grows when one
// preparation needs more of a type than are free, never shrinks.
class BossesPool {
public:
    EnemyStorage* enemyStorageSO = nullptr;

    const std::vector<EnemyBoss*>& Pool() const { return pool_; }

    void Init(const std::vector<BossType>& bossTypes, int count, engine::GameObject* parent);
    EnemyBoss* GetFreeBoss(BossType bossType);
    EnemyBoss* CreateNewBoss(BossType bossType);
    void ResetBosses();
    void HideBosses(LevelStage levelStage);

private:
    std::vector<EnemyBoss*> pool_;
    engine::GameObject* parent_ = nullptr;
};

}  // namespace game
