#include "game/profile/Player.h"

#include "game/core/DependencyContainer.h"

namespace game {

Player::Player() {
    avialableSkins.emplace_back(SkinType::Default, false);
}

void Player::Assign(Player&& other) {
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
    coinsTarget_ = playerCoins;
}

void Player::ChangeCoins(int coin) {
    if (coinsTween.IsActive()) coinsTween.Complete();
    coinsTarget_ = playerCoins + coin;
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
