#pragma once

#include "game/world/Booster.h"

namespace game {

// The shield booster: the kraken that takes it gets a shield for a while.
class ShieldBooster : public Booster {
public:
    void OnBoosterTriggered(Kraken& kraken) override;
};

}  // namespace game
