#pragma once

#include <vector>

#include "game/core/Enums.h"

namespace engine {
class GameObject;
}

namespace game {

class Booster;
class BoostersStorage;

// The booster instances of a level, made from the storage's templates under one parent. Grows
// when one preparation asks for more of a type than are free; never shrinks.
class BoostesPool {
public:
    BoostersStorage* boostersStorageSO = nullptr;

    const std::vector<Booster*>& Pool() const { return pool_; }

    void Init(const std::vector<BoosterType>& boosterTypes, int count, engine::GameObject* parent);
    // The first free booster of the type, else a new one; null only when the type has no
    // template.
    Booster* GetFreeBooster(BoosterType boosterType);
    Booster* CreateNewBooster(BoosterType boosterType);
    void ResetBoosters();

private:
    std::vector<Booster*> pool_;
    engine::GameObject* parent_ = nullptr;
};

}  // namespace game
