/*
 * Lends out boss instances by type. A boss is free while IsBusy is false, which Reserve sets and
 * Config undoes, so a caller has to configure the boss it got before asking for another of that
 * type. Init must come first, since new instances need its parent.
 */
#include "game/opponents/BossesPool.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/opponents/EnemyBoss.h"
#include "game/opponents/EnemyStorage.h"

namespace game {

void BossesPool::Init(const std::vector<BossType>& bossTypes, int count,
                      engine::GameObject* parent) {
    parent_ = parent;
    for (BossType type : bossTypes) {
        for (int i = 0; i < count; ++i)
            CreateNewBoss(type);
    }
}

EnemyBoss* BossesPool::CreateNewBoss(BossType bossType) {
    if (!enemyStorageSO || !parent_) return nullptr;
    const Boss& data = enemyStorageSO->GetBossData(bossType);
    if (!data.BossTemplate) return nullptr;
    engine::GameObject& o = parent_->scene().Instantiate(data.BossTemplate, parent_);
    auto* boss = o.GetComponent<EnemyBoss>();
    if (!boss) return nullptr;
    // Put away before it joins the pool, so a fresh instance is inactive and free until
    // configured.
    boss->Reserve();
    pool_.push_back(boss);
    return boss;
}

EnemyBoss* BossesPool::GetFreeBoss(BossType bossType) {
    for (EnemyBoss* b : pool_) {
        if (!b->IsBusy && b->LocalBossType == bossType) return b;
    }
    // Null when storage, parent, template or the EnemyBoss component is lacking.
    return CreateNewBoss(bossType);
}

void BossesPool::ResetBosses() {
    for (EnemyBoss* b : pool_)
        b->Reserve();
}

void BossesPool::HideBosses(LevelStage levelStage) {
    for (EnemyBoss* b : pool_) {
        if (b->LevelStage == levelStage) b->Reserve();
    }
}

}  // namespace game
