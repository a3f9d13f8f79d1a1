#include "game/core/DependencyContainer.h"
#include "game/profile/Player.h"

// The shared rules that read the profile record live with it, so core needs no profile type.
namespace game {

bool DependencyContainer::SkinAvailable(const Player& player, SkinType skinType) {
    for (const HeroSkin& skin : player.AvialableSkins()) {
        if (skin.SkinType() == skinType) return true;
    }
    return false;
}

bool DependencyContainer::LastMoney(const Player& player, int Price) {
    // The balance a running count is heading to: coins already spent are not spent again.
    return player.CoinsToSave() >= Price;
}

SkinType DependencyContainer::SelectedPlayerSkin(const Player& player) {
    return player.CurrencySkin;
}

}  // namespace game
