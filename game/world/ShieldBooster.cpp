/*
 * Hands the pickup straight to whoever took it, player or enemy, with no parameters of its own.
 */
#include "game/world/ShieldBooster.h"

#include "game/opponents/IEnemy.h"
#include "game/player/PlayerController.h"

namespace game {

void ShieldBooster::OnBoosterTriggered(PlayerController& player) {
    player.PlayShieldBooster();
}

void ShieldBooster::OnBoosterTriggered(IEnemy& enemy) {
    enemy.PlayShieldBooster();
}

}  // namespace game
