/*
 * Keeps the coin balance and the owned skins. While a count runs the balance exists twice:
 * playerCoins is the moving number on screen and coinsTarget_ is where it will end. ChangeCoins
 * settles the old count before starting the next, and CoinsToSave picks the target while one is
 * running.
 */
#include "game/profile/Player.h"

#include <algorithm>
#include <cstdint>

#include "game/core/DependencyContainer.h"

namespace game {

Player::Player() {
    avialableSkins.emplace_back(SkinType::Default, false);
}

void Player::Assign(Player&& other) {
    // A count still running would go on writing the old balance over the one assigned below.
    coinsTween.Kill();
    PlayerCurrentMission = other.PlayerCurrentMission;
    PlayerWorld = other.PlayerWorld;
    CurrencySkin = other.CurrencySkin;
    IsRateUs = other.IsRateUs;
    DateLastRateTry = other.DateLastRateTry;
    TimeLastSession = other.TimeLastSession;
    playerCoins = other.playerCoins;
    avialableSkins = std::move(other.avialableSkins);
    progressSkin = other.progressSkin;
    isMusicOn = other.isMusicOn;
    isSoundOn = other.isSoundOn;
    isVibrationcOn = other.isVibrationcOn;
    isBuyADSOffer = other.isBuyADSOffer;
    // tweens_ is deliberately not taken over: this record keeps its own manager.
    coinsTarget_ = playerCoins;
}

void Player::ChangeCoins(int coin) {
    // Starts from the settled balance: adding 20 while 100 counts up to 150 gives 170, not 20 more
    // than the number on screen.
    if (coinsTween.IsActive()) coinsTween.Complete();
    // Saturates rather than wraps: a balance read as 2147483647 stays there.
    coinsTarget_ = static_cast<int>(
        std::clamp<int64_t>(static_cast<int64_t>(playerCoins) + coin, INT32_MIN, INT32_MAX));
    if (!tweens_) {
        playerCoins = coinsTarget_;
        PlayerChangeCoinAction.Raise();
        return;
    }
    coinsTween = tweens_
                     ->To<int>([this] { return playerCoins; },
                               [this](int value) {
                                   playerCoins = value;
                                   PlayerChangeCoinAction.Raise();
                               },
                               coinsTarget_, 0.5f)
                     .SetEase(engine::Ease::Flash);
}

int Player::CoinsToSave() const {
    return coinsTween.IsActive() ? coinsTarget_ : playerCoins;
}

void Player::AddNewSkin(SkinType skinType) {
    for (const HeroSkin& skin : avialableSkins) {
        // An owned skin keeps its IsNew flag, so granting it again does not make it new.
        if (skin.SkinType() == skinType) return;
    }
    avialableSkins.emplace_back(skinType, true);
}

void Player::SetSkin(SkinType skinType) {
    if (!DependencyContainer::SkinAvailable(*this, skinType)) return;
    CurrencySkin = skinType;
    for (HeroSkin& skin : avialableSkins) {
        if (skin.SkinType() == skinType) {
            skin.IsNew = false;
            break;
        }
    }
}

}  // namespace game
