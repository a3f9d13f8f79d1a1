#pragma once

#include <filesystem>
#include <ostream>

namespace app {

// The program that opens the game's window: `abyss-window` in the folder of `executable`. The
// headless program links no window, sound or GL library and hands a window run to it.
std::filesystem::path WindowProgramBeside(const std::filesystem::path& executable);

// Replaces this process with the window program, given the same arguments and environment.
// Returns only when it could not be started: status 2, with the reason on `err`.
int RunWindowProgram(char** argv, std::ostream& err);

}  // namespace app
