#include "game/profile/PlayerStorage.h"

#include <algorithm>
#include <iostream>
#include <string>

#include "engine/services/StorageError.h"
#include "game/audio/SoundManager.h"
#include "game/audio/VibrationController.h"
#include "game/core/GameManager.h"
#include "game/core/LevelController.h"
#include "game/profile/PlayerJson.h"
#include "game/ui/UIController.h"

namespace game {

void PlayerStorage::SavePlayer() {
    if (!loaded_) return;
    try {
        store->Set(playerSaveKeyString, PlayerJson::Write(concretePlayer, pendingCoins));
        saveFailed_ = false;
    } catch (const engine::StorageError& e) {
        // Said once for a run of failures: the quit alone tries three times.
        if (!saveFailed_) {
            std::ostream& out = warnings ? *warnings : std::cerr;
            out << "error: the profile could not be saved: " << e.what() << "\n";
        }
        saveFailed_ = true;
    }
}

std::string PlayerStorage::UnreadableKey(int copy) const {
    std::string key = playerSaveKeyString + ".unreadable";
    // In two appends: "." + number trips a false GCC 12 warning at -O3.
    if (copy > 1) {
        key += '.';
        key += std::to_string(copy);
    }
    return key;
}

void PlayerStorage::CreditCoins(int coins) {
    concretePlayer.ChangeCoins(coins);
    pendingCoins = std::max(0, pendingCoins - std::max(0, coins));
}

void PlayerStorage::LoadPlayer() {
    const std::string text = store->Get(playerSaveKeyString).value_or("");
    Player fresh;
    if (!text.empty()) {
        std::string error;
        if (!PlayerJson::Read(text, fresh, error)) {
            // Keep the only copy out of the way of the next save before starting afresh, beside
            // any copy kept before.
            int copy = 1;
            while (store->Has(UnreadableKey(copy)))
                ++copy;
            store->Set(UnreadableKey(copy), text);
            std::ostream& out = warnings ? *warnings : std::cerr;
            out << "warning: the saved profile under \"" << playerSaveKeyString
                << "\" could not be read (" << error << "); starting a new profile, the old "
                << "record is kept under \"" << UnreadableKey(copy) << "\"\n";
        }
    }
    concretePlayer.Assign(std::move(fresh));
    loaded_ = true;
    ApplyPlayerSettings();
    GameManager::PlayerLoadedAction.Raise();
    UIController::ShowUIPanelAloneAction.Raise(UIPanelType::Main);
    GameManager::PrepareLevelAction.Raise();
    LevelController::ChangeLevelTypeAction.Raise(LevelStage::Down, nullptr);
}

void PlayerStorage::ApplyPlayerSettings() {
    SoundManager::CanPlayMusic = concretePlayer.IsMusicOn();
    SoundManager::CanPlaySounds = concretePlayer.IsSoundOn();
    VibrationController::CanVibration = concretePlayer.IsVibrationcOn();
}

void PlayerStorage::TryRateUS(RateUsResultType result) {
    concretePlayer.DateLastRateTry = JsonDateTime(now());
    concretePlayer.IsRateUs = result == RateUsResultType::Rate;
}

bool PlayerStorage::PlayerCanRate() const {
    const game::GameBaseParameters& base = gameStorageSO->GameBaseParameters();
    if (concretePlayer.IsRateUs ||
        concretePlayer.PlayerCurrentMission < base.PlayerLevelToRateUs()) {
        return false;
    }
    if (concretePlayer.DateLastRateTry.value == 0) return true;
    const std::chrono::system_clock::time_point last = concretePlayer.DateLastRateTry;
    const double seconds = std::chrono::duration<double>(now() - last).count();
    return seconds >= base.ReRateUsDelta();
}

}  // namespace game
