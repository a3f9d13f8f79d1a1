#pragma once

#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/tween/TweenManager.h"
#include "game/core/Enums.h"
#include "game/profile/HeroSkin.h"
#include "game/profile/JsonDateTime.h"

namespace game {

class PlayerJson;

// The player's profile: coins, level number, skins, switches and the rate prompt's state.
// One instance lives for the whole run and is shared by reference; it is never copied.
class Player {
public:
    static inline engine::Event<> PlayerChangeCoinAction{"Player.PlayerChangeCoinAction"};
    static inline engine::Event<> PlayerBuyBoxAction{"Player.PlayerBuyBoxAction"};
    static inline engine::Event<> PlayerBuySellCarrAction{"Player.PlayerBuySellCarrAction"};

    Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;
    // Replaces the record's contents in place, so every holder of a reference sees the new one.
    void Assign(Player&& other);

    int PlayerCoins() const { return playerCoins; }
    int PlayerCurrentMission = 1;
    game::World PlayerWorld = World::City;
    SkinType CurrencySkin = SkinType::Default;
    const std::vector<HeroSkin>& AvialableSkins() const { return avialableSkins; }
    const std::optional<game::ProgressSkin>& ProgressSkin() const { return progressSkin; }
    bool IsMusicOn() const { return isMusicOn; }
    bool IsSoundOn() const { return isSoundOn; }
    bool IsVibrationcOn() const { return isVibrationcOn; }
    bool IsRateUs = false;
    JsonDateTime DateLastRateTry;
    JsonDateTime TimeLastSession;
    bool IsBuyADSOffer() const { return isBuyADSOffer; }

    // Adds coins (negative to spend), counting on screen over 0.5 s; a running count jumps to
    // its end first. Without a tween manager the balance changes at once.
    void ChangeCoins(int coin);
    // The balance to store: where a running count is heading, not the number on screen.
    int CoinsToSave() const;

    void SetSoundStatus(bool on) { isSoundOn = on; }
    void SetMusicStatus(bool on) { isMusicOn = on; }
    void SetVibrationtatus(bool on) { isVibrationcOn = on; }
    void AddNewSkin(SkinType skinType);
    void SetSkin(SkinType skinType);

    void AttachTweens(engine::TweenManager* tweens) { tweens_ = tweens; }

private:
    friend class PlayerJson;

    int playerCoins = 0;
    std::vector<HeroSkin> avialableSkins;
    std::optional<game::ProgressSkin> progressSkin;
    bool isMusicOn = true;
    bool isSoundOn = true;
    bool isVibrationcOn = true;
    bool isBuyADSOffer = false;

    engine::Tween coinsTween;
    int coinsTarget_ = 0;
    engine::TweenManager* tweens_ = nullptr;
};

}  // namespace game
