#pragma once

#include <chrono>
#include <functional>
#include <iosfwd>
#include <string>

#include "engine/services/KeyValueStore.h"
#include "engine/services/StorageError.h"
#include "game/core/Enums.h"
#include "game/core/GameStorage.h"
#include "game/core/PlayerParams.h"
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
    // What the game does once the profile is in (it opens the lobby): given by the builder, as
    // storage knows nothing of the screens.
    std::function<void()> onLoaded;

    Player& ConcretePlayer() { return concretePlayer; }
    const Player& ConcretePlayer() const { return concretePlayer; }
    const game::PlayerParams& PlayerParams() const { return playerParams; }
    void SetPlayerParams(const game::PlayerParams& params) { playerParams = params; }

    // Coins of a finished level that its coin flight has not credited yet. A save stores them
    // with the balance, so a game closed on the result screen keeps them.
    int pendingCoins = 0;
    // Adds coins to the balance, counting up on screen, and settles that much of what is pending.
    void CreditCoins(int coins);

    // Writes the live profile, but only once it was loaded (or made new): a quit during the
    // loading splash must not put a new profile over the stored one. A store that refuses the
    // write is reported on `warnings` and remembered, never thrown: saves run at teardown.
    void SavePlayer();
    // Saves at a moment that settles something a crash must not take back: a level's coins and
    // its advance, a skin bought or selected, a switch, a rate answer. The store writes it off
    // the frame where it can; the same record twice in a row is written once.
    void SaveSoon();
    void LoadPlayer();
    bool Loaded() const { return loaded_; }
    // The last save failed; the next successful one clears it.
    bool SaveFailed() const { return saveFailed_; }
    void ApplyPlayerSettings();
    void TryRateUS(RateUsResultType result);
    bool PlayerCanRate() const;
    bool PlayerCanViewInterstitial() const { return false; }

    // Where the first unreadable record is kept before a new profile replaces it; later ones go
    // to the same key numbered from 2, so no kept copy is ever written over.
    std::string UnreadableKey(int copy = 1) const;

private:
    void ReportSaveFailure(const engine::StorageError& e);

    bool loaded_ = false;
    bool saveFailed_ = false;
    // The record last handed to the store.
    std::string lastSaved_;
    Player concretePlayer;
    game::PlayerParams playerParams;
};

}  // namespace game
