#pragma once

#include "game/world/Booster.h"

namespace game {

// The shield booster: the kraken that takes it gets a shield for a while.
class ShieldBooster : public Booster {
public:
    void OnBoosterTriggered(PlayerController& player) override;
    void OnBoosterTriggered(IEnemy& enemy) override;
};

}  // namespace game
