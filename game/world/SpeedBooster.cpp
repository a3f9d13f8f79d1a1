/*
 * Starts the speed boost on the taker, with one overload for the player and one for enemies.
 */
#include "game/world/SpeedBooster.h"

#include "game/opponents/IEnemy.h"
#include "game/player/PlayerController.h"

namespace game {

void SpeedBooster::OnBoosterTriggered(PlayerController& player) {
    player.PlaySpeedBooster();
}

void SpeedBooster::OnBoosterTriggered(IEnemy& enemy) {
    enemy.PlaySpeedBooster();
}

}  // namespace game
