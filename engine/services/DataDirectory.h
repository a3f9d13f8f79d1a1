#pragma once

#include <filesystem>
#include <optional>

#include "engine/services/StorageError.h"

namespace engine {

// The application's directory name under the user's data home.
inline constexpr const char* kDataDirectoryName = "abyss-arena";

// Where the profile database and the analytics outbox live: the override when given, else
// $XDG_DATA_HOME/abyss-arena (when set to an absolute path), else $HOME/.local/share/abyss-arena.
// The directory is created when missing, and checked to be writable by creating and removing a
// probe file. Throws StorageError naming the directory and the cause when it cannot be found,
// created or written.
std::filesystem::path ResolveDataDirectory(const std::optional<std::filesystem::path>& override);

// Where ResolveDataDirectory would look, without creating or checking anything; none when the
// environment names no place.
std::optional<std::filesystem::path> DataDirectoryLocation(
    const std::optional<std::filesystem::path>& override);

}  // namespace engine
