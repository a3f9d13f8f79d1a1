/*
 * Passes the configured health reward to the triggering kraken; without a storage it does nothing.
 */
#include "game/world/HealthBooster.h"

#include "game/player/GameStorage.h"
#include "game/player/Kraken.h"

namespace game {

void HealthBooster::OnBoosterTriggered(Kraken& kraken) {
    if (gameStorageSO)
        kraken.PlayHealthBooster(gameStorageSO->GameParameters().HealthBoosterReward());
}

}  // namespace game
