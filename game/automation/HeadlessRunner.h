#pragma once

#include <ostream>

#include "game/automation/RunOptions.h"

namespace game {

// Runs the game scene with no window at a fixed frame time until the time or level limit, then
// quits as a person closing the app would. Prints one JSON line per finished level to `out`.
// Returns the exit status: 0 done, 2 bad input or content, 1 internal error.
int RunHeadless(const RunOptions& options, std::ostream& out, std::ostream& err);

}  // namespace game
