#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace app {

// The user's pictures folder as `xdg-user-dir PICTURES` finds it: $XDG_PICTURES_DIR, else the
// XDG_PICTURES_DIR line of $XDG_CONFIG_HOME/user-dirs.dirs (~/.config when unset), else
// ~/Pictures. Created when missing; unset with a reason when there is no home or no way to
// create it.
std::optional<std::filesystem::path> PicturesDirectory(std::string& problem);

// The value of XDG_PICTURES_DIR in the text of a user-dirs.dirs file, with $HOME expanded;
// unset when the file does not name it.
std::optional<std::filesystem::path> PicturesDirFromUserDirs(const std::string& text,
                                                             const std::filesystem::path& home);

}  // namespace app
