#pragma once

#include <filesystem>
#include <optional>

namespace app {

// Where an installed game keeps its content: ../share/abyss-arena/assets beside the folder of
// the executable (so bin/abyss under any prefix finds it). Unset when the executable does not
// sit in such a layout, as in a build tree, whose own assets the game then uses.
std::optional<std::filesystem::path> InstalledAssetsDirectory(
    const std::filesystem::path& executable);

// The running executable's path, from /proc/self/exe.
std::optional<std::filesystem::path> RunningExecutable();

}  // namespace app
