#include "game/profile/PlayerStorage.h"

#include <algorithm>
#include <iostream>

#include "game/audio/SoundManager.h"
#include "game/audio/VibrationController.h"
#include "game/core/GameManager.h"
#include "game/core/LevelController.h"
#include "game/profile/PlayerJson.h"
#include "game/ui/UIController.h"

namespace game {

void PlayerStorage::SavePlayer() {
    store->Set(playerSaveKeyString, PlayerJson::Write(concretePlayer, pendingCoins));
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
            // Keep the only copy out of the way of the next save before starting afresh.
            store->Set(UnreadableKey(), text);
            std::ostream& out = warnings ? *warnings : std::cerr;
            out << "warning: the saved profile under \"" << playerSaveKeyString
                << "\" could not be read (" << error << "); starting a new profile, the old "
                << "record is kept under \"" << UnreadableKey() << "\"\n";
        }
    }
    concretePlayer.Assign(std::move(fresh));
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
