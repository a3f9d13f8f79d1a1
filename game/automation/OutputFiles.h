#pragma once

#include <filesystem>
#include <string>

#include "game/automation/RunOptions.h"

namespace game {

// The output options (--trace, --record, --screenshot, --write-icon) may name no file the game
// keeps or reads: the profile database and its journals, the analytics outbox, the window
// settings, the recording played back, the content, nor each other. Written over, any of them
// would be lost. Files compare by identity (device and inode) when both exist, so a link, a hard
// link or another spelling of the same file is caught, and by their canonical paths otherwise.
// Empty when every output is free; else the error to print.
std::string OutputFilesProblem(const RunOptions& options,
                               const std::filesystem::path& dataDirectory);

}  // namespace game
