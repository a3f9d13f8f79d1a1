#pragma once

#include "game/world/Booster.h"

namespace game {

// The speed booster: the kraken that takes it gets a burst of speed.
class SpeedBooster : public Booster {
public:
    void OnBoosterTriggered(Kraken& kraken) override;
};

}  // namespace game
