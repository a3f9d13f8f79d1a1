#pragma once

#include <ostream>

#include "game/automation/RunOptions.h"

namespace app {

// Plays a recording back without a window, frame by frame as it was recorded, to its end. Same
// exit statuses as a headless run; a recording of another build or other content is status 2.
int RunReplayHeadless(const game::RunOptions& options, std::ostream& out, std::ostream& err);

}  // namespace app
