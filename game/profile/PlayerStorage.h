#pragma once

#include <chrono>
#include <functional>
#include <iosfwd>
#include <string>

#include "engine/services/KeyValueStore.h"
#include "game/core/Enums.h"
#include "game/player/GameStorage.h"
#include "game/player/PlayerParams.h"
#include "game/profile/Player.h"

namespace game {

// Owns the live profile: loads it at start-up, saves it on request, applies its switches and
// keeps the rate prompt's answers.
class PlayerStorage {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    GameStorage* gameStorageSO = nullptr;
    std::string playerSaveKeyString = "_playerSave_template";
    engine::KeyValueStore* store = nullptr;
    // Current UTC time; tests set a fixed clock.
    Clock now = [] { return std::chrono::system_clock::now(); };
    // Where warnings about the stored record go.
    std::ostream* warnings = nullptr;

    Player& ConcretePlayer() { return concretePlayer; }
    const Player& ConcretePlayer() const { return concretePlayer; }
    const game::PlayerParams& PlayerParams() const { return playerParams; }
    void SetPlayerParams(const game::PlayerParams& params) { playerParams = params; }

    // Coins of a finished level that its coin flight has not credited yet. A save stores them
    // with the balance, so a game closed on the result screen keeps them.
    int pendingCoins = 0;
    // Adds coins to the balance, counting up on screen, and settles that much of what is pending.
    void CreditCoins(int coins);

    void SavePlayer();
    void LoadPlayer();
    void ApplyPlayerSettings();
    void TryRateUS(RateUsResultType result);
    bool PlayerCanRate() const;
    bool PlayerCanViewInterstitial() const { return false; }

    // Where an unreadable record is kept before a new profile replaces it.
    std::string UnreadableKey() const { return playerSaveKeyString + ".unreadable"; }

private:
    Player concretePlayer;
    game::PlayerParams playerParams;
};

}  // namespace game
