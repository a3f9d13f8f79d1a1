#pragma once

#include <string_view>

#include <glm/vec3.hpp>

#include "engine/core/Signal.h"
#include "game/core/Enums.h"

namespace game {

class KrakenData;

// What a kraken ate.
enum class MealKind { Prop, Kraken, Boss };

struct KrakenAte {
    KrakenData* eater = nullptr;
    MealKind kind = MealKind::Prop;
    // The kraken eaten, for MealKind::Kraken; null otherwise.
    KrakenData* victim = nullptr;
    // The boss's shown name, for MealKind::Boss; empty otherwise.
    std::string_view bossName;
    // Coins this meal earned the player (0 for a bot's meal and for props).
    int coins = 0;
    // Where the meal was when the mouth took it.
    glm::vec3 at{0.0f};
};

// Signals every kraken, player or bot, raises through its rules. They are not bus events: the
// trace never sees them, so a listener (the level stats, the HUD's feed) changes no recorded run.
// Listeners connect when they are made and disconnect when they go; ResetKrakenSignals empties
// every list at teardown.
struct KrakenSignals {
    static inline engine::Signal<const KrakenAte&> Ate;
    // The kraken and its new level.
    static inline engine::Signal<KrakenData*, int> LevelChanged;
    // The kraken pushed back and the damage it took.
    static inline engine::Signal<KrakenData*, float> Pushed;
    static inline engine::Signal<KrakenData*, BoosterType> TookBooster;
    // The kraken that died and the one that ate it (null when damage or a boss ended it).
    static inline engine::Signal<KrakenData*, KrakenData*> Died;
};

inline void ResetKrakenSignals() {
    KrakenSignals::Ate.Clear();
    KrakenSignals::LevelChanged.Clear();
    KrakenSignals::Pushed.Clear();
    KrakenSignals::TookBooster.Clear();
    KrakenSignals::Died.Clear();
}

}  // namespace game
