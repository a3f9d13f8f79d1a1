/*
 * Loads the player's profile from the key-value store, holds the live copy and writes it back as
 * JSON. LoadPlayer has to come first: until it sets loaded_, both ways of saving do nothing.
 * SavePlayer writes at once and without comparing, while SaveSoon queues a record only if it
 * differs from the last one handed over. The rate prompt and coin credits change the live profile
 * and then go through SaveSoon.
 */
#include "game/profile/PlayerStorage.h"

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "engine/services/StorageError.h"
#include "game/audio/SoundManager.h"
#include "game/audio/VibrationController.h"
#include "game/profile/PlayerJson.h"

namespace game {

void PlayerStorage::SavePlayer() {
    if (!loaded_) return;
    try {
        std::string record = PlayerJson::Write(concretePlayer, pendingCoins);
        store->Set(playerSaveKeyString, record);
        // Updated only after Set has returned, so a record first tried here and refused is not
        // taken for a saved one by SaveSoon.
        lastSaved_ = std::move(record);
        saveFailed_ = false;
    } catch (const engine::StorageError& e) {
        ReportSaveFailure(e);
    }
}

void PlayerStorage::SaveSoon() {
    if (!loaded_) return;
    std::string record = PlayerJson::Write(concretePlayer, pendingCoins);
    if (record == lastSaved_) return;
    // Remembered before the call, because SetSoon can throw over an earlier write while still
    // queueing this record.
    lastSaved_ = std::move(record);
    try {
        store->SetSoon(playerSaveKeyString, lastSaved_);
    } catch (const engine::StorageError& e) {
        // An earlier write behind the frame failed; this one is queued all the same.
        ReportSaveFailure(e);
    }
}

void PlayerStorage::ReportSaveFailure(const engine::StorageError& e) {
    // Said once for a run of failures: the quit alone tries three times.
    if (!saveFailed_) {
        std::ostream& out = warnings ? *warnings : std::cerr;
        out << "error: the profile could not be saved: " << e.what() << "\n";
    }
    saveFailed_ = true;
}

// Copy 1 ends in ".unreadable", copy 2 in ".unreadable.2".
std::string PlayerStorage::UnreadableKey(int copy) const {
    std::string key = playerSaveKeyString;
    key += ".unreadable";
    if (copy > 1) {
        key += '.';
        key += std::to_string(copy);
    }
    return key;
}

void PlayerStorage::CreditCoins(int coins) {
    concretePlayer.ChangeCoins(coins);
    // Settled before the save, or the record would count the credited coins twice. With 50
    // pending, crediting 20 leaves 30, crediting 80 leaves 0, and a negative amount leaves 50.
    pendingCoins = std::max(0, pendingCoins - std::max(0, coins));
    SaveSoon();
}

void PlayerStorage::LoadPlayer() {
    // A missing key and an empty record are treated alike: a new profile, with no warning.
    const std::string text = store->Get(playerSaveKeyString).value_or("");
    Player fresh;
    if (!text.empty()) {
        std::string error;
        std::vector<std::string> adjusted;
        if (!PlayerJson::Read(text, fresh, error, adjusted, JsonDateTime(now()).value)) {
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
    loaded_ = true;
    // No record is empty, so the first SaveSoon after a load is sure to write, which also stores
    // any adjusted values.
    lastSaved_.clear();
    ApplyPlayerSettings();
    // Comes last, so the callback finds the profile in place and the sound and vibration switches
    // applied.
    if (onLoaded) onLoaded();
}

void PlayerStorage::ApplyPlayerSettings() {
    SoundManager::CanPlayMusic = concretePlayer.IsMusicOn();
    SoundManager::CanPlaySounds = concretePlayer.IsSoundOn();
    VibrationController::CanVibration = concretePlayer.IsVibrationcOn();
}

void PlayerStorage::TryRateUS(RateUsResultType result) {
    // The date is kept for any answer, so a refusal starts the waiting time anew.
    concretePlayer.DateLastRateTry = JsonDateTime(now());
    concretePlayer.IsRateUs = result == RateUsResultType::Rate;
    SaveSoon();
}

bool PlayerStorage::PlayerCanRate() const {
    const game::GameBaseParameters& base = gameStorageSO->GameBaseParameters();
    if (concretePlayer.IsRateUs ||
        concretePlayer.PlayerCurrentMission < base.PlayerLevelToRateUs()) {
        return false;
    }
    const int64_t last = JsonDateTime::Nearest(concretePlayer.DateLastRateTry.value);
    // Zero stands for never asked, so there is no wait.
    if (last == 0) return true;
    // In file-time ticks: the clock and a date a profile may hold are never far enough apart
    // to overflow.
    const int64_t ticks = JsonDateTime(now()).value - last;
    // A file-time tick is 100 ns, so 1e7 make a second and the delta is compared in seconds. The
    // cast keeps fractions: 15000000 ticks are 1.5.
    return static_cast<double>(ticks) / 1e7 >= base.ReRateUsDelta();
}

}  // namespace game
