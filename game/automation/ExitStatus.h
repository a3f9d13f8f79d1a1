#pragma once

#include <functional>
#include <ostream>

namespace game {

// Runs a whole game run and turns what escapes it into the exit status: 2 for bad content or an
// unusable profile store (the message says which), 1 for anything else. The process-wide hooks a
// run installs (the trace observer, the audio backend) are taken down on the way out.
int RunToExitStatus(std::ostream& err, const std::function<int()>& run);

}  // namespace game
