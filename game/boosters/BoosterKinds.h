#pragma once

#include <span>

#include "game/core/Enums.h"

namespace game {

class GameParameters;
class Kraken;

// One kind of booster: its type (the name content and the trace know it by comes with the
// type) and what it does to the kraken that takes it.
struct BoosterKind {
    BoosterType type;
    void (*Play)(Kraken& kraken, const GameParameters& game);
};

// Every kind, in the order a level draws them from. A new kind is an entry here, its name in
// BoosterType, its look in assets/boosters.json and its mesh; nothing else lists the kinds.
std::span<const BoosterKind> BoosterKinds();
// The kind of that type, or null for a type with no entry.
const BoosterKind* FindBoosterKind(BoosterType type);

}  // namespace game
