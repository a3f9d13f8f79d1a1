#include "game/world/ShieldBooster.h"

#include "game/player/PlayerController.h"

namespace game {

void ShieldBooster::OnBoosterTriggered(PlayerController& player) {
    player.PlayShieldBooster();
}

void ShieldBooster::OnBoosterTriggered(IEnemy& enemy) {
    (void)enemy;
}

}  // namespace game
