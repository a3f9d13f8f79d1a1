/*
 * Holds the table that ties each booster type to its effect on a kraken.
 */
#include "game/boosters/BoosterKinds.h"

#include "game/core/GameParameters.h"
#include "game/player/Kraken.h"

namespace game {

namespace {

// The lambdas capture nothing, which lets them convert to the plain function pointers BoosterKind
// stores; what an effect needs must come through its two arguments.
constexpr BoosterKind kKinds[] = {
    {BoosterType::Speed, [](Kraken& k, const GameParameters&) { k.PlaySpeedBooster(); }},
    {BoosterType::Health,
     [](Kraken& k, const GameParameters& g) { k.PlayHealthBooster(g.HealthBoosterReward()); }},
    {BoosterType::Shield, [](Kraken& k, const GameParameters&) { k.PlayShieldBooster(); }},
};

}  // namespace

std::span<const BoosterKind> BoosterKinds() {
    return kKinds;
}

const BoosterKind* FindBoosterKind(BoosterType type) {
    for (const BoosterKind& k : kKinds)
        if (k.type == type) return &k;
    return nullptr;
}

}  // namespace game
