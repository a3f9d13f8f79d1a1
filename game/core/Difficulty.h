#pragma once

#include "game/core/EnumNames.h"

namespace game {

// How hard the bots contest a level. Classic is the game as first tuned: its bots, rules and
// random draws stay exactly so. Normal and Hard add rival brains, growing pressure and an ending
// won by the ranking's leader.
enum class Difficulty { Classic = 0, Normal = 1, Hard = 2 };

inline constexpr auto kDifficultyNames =
    MakeEnumNames<Difficulty>(std::pair{Difficulty::Classic, std::string_view("classic")},
                              std::pair{Difficulty::Normal, std::string_view("normal")},
                              std::pair{Difficulty::Hard, std::string_view("hard")});

}  // namespace game
