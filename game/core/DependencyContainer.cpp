/*
 * Settles whether one kraken may hurt another: equal levels block both ways, and the damager's own
 * shield plays no part.
 */
#include "game/core/DependencyContainer.h"

#include "game/core/KrakenData.h"

namespace game {

bool DependencyContainer::CanDamage(const KrakenData& reciver, const KrakenData& damager) {
    return reciver.Level < damager.Level && !reciver.Shilded;
}

}  // namespace game
