/*
 * Finds the content that belongs to an installed executable by going from the program's own path
 * to the share folder next to its bin folder.
 */
#include "app/platform/InstalledAssets.h"

#include <system_error>

namespace app {

std::optional<std::filesystem::path> InstalledAssetsDirectory(
    const std::filesystem::path& executable) {
    // /usr/bin/abyss gives /usr/share/abyss-arena/assets.
    const std::filesystem::path dir =
        (executable.parent_path() / ".." / "share" / "abyss-arena" / "assets").lexically_normal();
    // With an error code, a failed lookup counts as not installed instead of throwing.
    std::error_code ec;
    // The balance file is one every content folder has.
    if (!std::filesystem::is_regular_file(dir / "balance.json", ec)) return std::nullopt;
    return dir;
}

std::optional<std::filesystem::path> RunningExecutable() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return std::nullopt;
    return exe;
}

}  // namespace app
