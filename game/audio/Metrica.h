#pragma once

#include "engine/services/AnalyticsSink.h"
#include "game/core/Enums.h"

namespace game {

// The level events for the analytics service. Values are strings; each event is sent at once.
class Metrica {
public:
    // Set by the scene builder. Without one, events go nowhere.
    static inline engine::AnalyticsSink* sink = nullptr;

    static void StartLevelEvent(int _levelNumber);
    static void EndLevelEvent(int _levelNumber, LevelResult _result, int _time);
    static void SkipLevelEvent(int _level, int _numberAttempt, int _levelLoop, LevelResult _result,
                               int _time, int _progress, LevelType _levelType);
};

}  // namespace game
