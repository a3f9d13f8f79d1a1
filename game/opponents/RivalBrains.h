#pragma once

#include <memory>

#include "game/opponents/BotBrain.h"
#include "game/opponents/DifficultyBalance.h"

namespace game {

// The brain of a kind for Normal and Hard: every kind seeks props from what it sees; a hunter
// also chases smaller krakens, a wary one turns from bigger ones, a wary hunter does both (the
// danger first).
std::unique_ptr<BotBrain> MakeRivalBrain(BrainKind kind, const DifficultyBalance& eyes);

}  // namespace game
