/*
 * Passes vibrations on only while the switch is on and a vibrator is set; Cancel ignores the
 * switch.
 */
#include "game/audio/VibrationController.h"

namespace game {

void VibrationController::Vibrate(long milliseconds) {
    if (!CanVibration || !vibrator) return;
    vibrator->Vibrate(milliseconds);
}

void VibrationController::Vibrate(const std::vector<long>& pattern, int /*repeat*/) {
    if (!CanVibration || !vibrator) return;
    // Odd indexes hold the on durations: {0, 100, 50, 200} sends 100, then 200.
    for (size_t i = 1; i < pattern.size(); i += 2)
        vibrator->Vibrate(pattern[i]);
}

void VibrationController::Cancel() {
    if (vibrator) vibrator->Cancel();
}

}  // namespace game
