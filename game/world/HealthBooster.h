#pragma once

#include "game/world/Booster.h"

namespace game {

class GameStorage;

// The health booster: the kraken that takes it gets level progress.
class HealthBooster : public Booster {
public:
    GameStorage* gameStorageSO = nullptr;

    void OnBoosterTriggered(Kraken& kraken) override;
};

}  // namespace game
