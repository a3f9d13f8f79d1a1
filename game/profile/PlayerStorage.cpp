#include "game/profile/PlayerStorage.h"

#include <iostream>
#include <vector>

#include "game/audio/SoundManager.h"
#include "game/audio/VibrationController.h"
#include "game/core/GameManager.h"
#include "game/core/LevelController.h"
#include "game/profile/PlayerJson.h"
#include "game/ui/UIController.h"

namespace game {

void PlayerStorage::SavePlayer() {
    store->Set(playerSaveKeyString, PlayerJson::Write(concretePlayer));
}

void PlayerStorage::LoadPlayer() {
    const std::string text = store->Get(playerSaveKeyString).value_or("");
    Player fresh;
    if (!text.empty()) {
        std::string error;
        std::vector<std::string> adjusted;
        if (!PlayerJson::Read(text, fresh, error, adjusted)) {
            // Keep the only copy out of the way of the next save before starting afresh.
            store->Set(UnreadableKey(), text);
            std::ostream& out = warnings ? *warnings : std::cerr;
            out << "warning: the saved profile under \"" << playerSaveKeyString
                << "\" could not be read (" << error << "); starting a new profile, the old "
                << "record is kept under \"" << UnreadableKey() << "\"\n";
        } else if (!adjusted.empty()) {
            std::ostream& out = warnings ? *warnings : std::cerr;
            out << "warning: the saved profile under \"" << playerSaveKeyString
                << "\" holds values out of range, read as the nearest sound ones:";
            for (size_t i = 0; i < adjusted.size(); ++i)
                out << (i ? "; " : " ") << adjusted[i];
            out << "\n";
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
    const int64_t last = JsonDateTime::Nearest(concretePlayer.DateLastRateTry.value);
    if (last == 0) return true;
    // In file-time ticks: the clock and a date a profile may hold are never far enough apart
    // to overflow.
    const int64_t ticks = JsonDateTime(now()).value - last;
    return static_cast<double>(ticks) / 1e7 >= base.ReRateUsDelta();
}

}  // namespace game
