#pragma once

#include "game/opponents/EnemyBoss.h"

namespace engine {
class Animator;
}

namespace game {

// The zombie-killer boss: its animation plays "Destruct" when it is eaten.
class ZombieKiller : public EnemyBoss {
public:
    engine::Animator* animator = nullptr;

protected:
    void OnConfig() override;
    void OnDestruct() override;
};

}  // namespace game
