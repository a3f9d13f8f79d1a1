/*
 * Passes the reward from the game parameters on to whoever took the booster, player or enemy,
 * through one overload for each. Without a storage the pickup gives nothing.
 */
#include "game/world/HealthBooster.h"

#include "game/opponents/IEnemy.h"
#include "game/player/GameStorage.h"
#include "game/player/PlayerController.h"

namespace game {

void HealthBooster::OnBoosterTriggered(PlayerController& player) {
    if (gameStorageSO)
        player.PlayHealthBooster(gameStorageSO->GameParameters().HealthBoosterReward());
}

void HealthBooster::OnBoosterTriggered(IEnemy& enemy) {
    if (gameStorageSO)
        enemy.PlayHealthBooster(gameStorageSO->GameParameters().HealthBoosterReward());
}

}  // namespace game
