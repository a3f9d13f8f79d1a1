/*
 * Starts the speed boost on the triggering kraken, passing no amounts.
 */
#include "game/world/SpeedBooster.h"

#include "game/player/Kraken.h"

namespace game {

void SpeedBooster::OnBoosterTriggered(Kraken& kraken) {
    kraken.PlaySpeedBooster();
}

}  // namespace game
