#include "game/world/HealthBooster.h"

#include "game/player/GameStorage.h"
#include "game/player/PlayerController.h"

namespace game {

void HealthBooster::OnBoosterTriggered(PlayerController& player) {
    if (gameStorageSO)
        player.PlayHealthBooster(gameStorageSO->GameParameters().HealthBoosterReward());
}

void HealthBooster::OnBoosterTriggered(IEnemy& enemy) {
    (void)enemy;
}

}  // namespace game
