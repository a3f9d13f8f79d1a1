#pragma once

#include <ostream>

#include "game/automation/RunOptions.h"

namespace app {

// Runs the game in a window until it is closed (or, with --screenshot, until the picture is
// taken). Same exit statuses as the headless run; no display is status 1 with a one-line hint.
int RunWindow(const game::RunOptions& options, std::ostream& out, std::ostream& err);

}  // namespace app
