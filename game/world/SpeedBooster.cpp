#include "game/world/SpeedBooster.h"

#include "game/player/PlayerController.h"

namespace game {

void SpeedBooster::OnBoosterTriggered(PlayerController& player) {
    player.PlaySpeedBooster();
}

void SpeedBooster::OnBoosterTriggered(IEnemy& enemy) {
    (void)enemy;
}

}  // namespace game
