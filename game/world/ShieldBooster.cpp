/*
 * Starts the shield on the triggering kraken, passing no duration or strength.
 */
#include "game/world/ShieldBooster.h"

#include "game/player/Kraken.h"

namespace game {

void ShieldBooster::OnBoosterTriggered(Kraken& kraken) {
    kraken.PlayShieldBooster();
}

}  // namespace game
