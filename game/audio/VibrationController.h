#pragma once

#include <vector>

#include "engine/services/Vibrator.h"

namespace game {

// Every vibration of the game passes here, gated by the player's switch.
class VibrationController {
public:
    static inline bool CanVibration = true;
    // The device's vibrator; set by the scene builder. Without one, calls go nowhere.
    static inline engine::Vibrator* vibrator = nullptr;

    static void Vibrate(long milliseconds);
    // Pattern: alternating off and on durations, as phones take them; repeat is the index to
    // loop from, or -1 for once. Only the on durations reach the vibrator.
    static void Vibrate(const std::vector<long>& pattern, int repeat);
    static void Cancel();
    static bool HasVibrator() { return true; }
};

}  // namespace game
