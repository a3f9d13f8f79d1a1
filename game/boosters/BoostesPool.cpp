/*
 * Hands out boosters by type, reusing one whose IsBusy is false before building another from the
 * storage's template. Init stores the parent that new instances are placed under, so it has to run
 * before the first request.
 */
#include "game/boosters/BoostesPool.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/boosters/Booster.h"
#include "game/boosters/BoostersStorage.h"

namespace game {

void BoostesPool::Init(const std::vector<BoosterType>& boosterTypes, int count,
                       engine::GameObject* parent) {
    parent_ = parent;
    for (BoosterType type : boosterTypes) {
        for (int i = 0; i < count; ++i)
            CreateNewBooster(type);
    }
}

Booster* BoostesPool::CreateNewBooster(BoosterType boosterType) {
    const engine::Scene::Template* build =
        boostersStorageSO ? boostersStorageSO->GetBoosterSet(boosterType) : nullptr;
    // Null also comes back while no parent or no storage is set.
    if (!build || !parent_) return nullptr;
    engine::GameObject& o = parent_->scene().Instantiate(*build, parent_);
    auto* booster = o.GetComponent<Booster>();
    if (!booster) return nullptr;
    booster->BoosterType = boosterType;
    // ResetBoosters makes the same call, so a new booster starts out as a reset one does.
    booster->Reserve();
    pool_.push_back(booster);
    return booster;
}

Booster* BoostesPool::GetFreeBooster(BoosterType boosterType) {
    for (Booster* b : pool_) {
        if (!b->IsBusy && b->BoosterType == boosterType) return b;
    }
    return CreateNewBooster(boosterType);
}

void BoostesPool::ResetBoosters() {
    for (Booster* b : pool_)
        b->Reserve();
}

}  // namespace game
