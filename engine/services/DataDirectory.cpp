/*
 * Chooses the directory for the game's data and proves it usable before anything is stored there.
 * ResolveDataDirectory takes the override or falls back to the environment, then creates the
 * directory and probes it, and each failure on the way becomes a StorageError.
 * DataDirectoryLocation shares the same environment lookup but leaves the disk alone, and turns
 * the lookup's exception into an empty result.
 */
#include "engine/services/DataDirectory.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace engine {
namespace {

std::optional<std::filesystem::path> FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    // A variable set to nothing counts as unset, so an empty HOME ends in the error below instead
    // of a path relative to the working directory.
    if (!value || !*value) return std::nullopt;
    return std::filesystem::path(value);
}

std::filesystem::path DefaultLocation() {
    // Relative XDG paths are to be ignored, as the base-directory convention says.
    if (auto xdg = FromEnvironment("XDG_DATA_HOME"); xdg && xdg->is_absolute()) {
        return *xdg / kDataDirectoryName;
    }
    if (auto home = FromEnvironment("HOME")) {
        return *home / ".local" / "share" / kDataDirectoryName;
    }
    throw StorageError(
        "cannot find a data directory: neither XDG_DATA_HOME nor HOME is set; set one of them or "
        "give the data directory explicitly");
}

std::string Quoted(const std::filesystem::path& path) {
    return "\"" + path.string() + "\"";
}

void EnsureWritable(const std::filesystem::path& dir) {
    // The pid keeps two instances starting together from tripping over each other's probe.
    const std::filesystem::path probe = dir / (".write-probe-" + std::to_string(::getpid()));
    // Without O_EXCL, a probe left by an earlier process that had the same pid is opened again
    // instead of failing the check.
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        throw StorageError("data directory " + Quoted(dir) +
                           " is not writable: " + std::strerror(errno));
    }
    ::close(fd);
    if (::unlink(probe.c_str()) != 0) {
        throw StorageError("data directory " + Quoted(dir) +
                           ": cannot remove the probe file: " + std::strerror(errno));
    }
}

}  // namespace

std::filesystem::path ResolveDataDirectory(const std::optional<std::filesystem::path>& override) {
    // An empty override is refused rather than replaced by the default, which would put the data
    // somewhere the caller did not name.
    if (override && override->empty()) {
        throw StorageError("the data directory given is empty; give a directory path");
    }
    const std::filesystem::path dir = override ? *override : DefaultLocation();

    std::error_code error;
    // When the path cannot be examined, exists returns false and create_directories below reports
    // the cause.
    if (std::filesystem::exists(dir, error) && !std::filesystem::is_directory(dir, error)) {
        throw StorageError("data directory " + Quoted(dir) + " exists but is not a directory");
    }
    std::filesystem::create_directories(dir, error);
    // The error code decides, not the return value, which is also false when the directory was
    // already there.
    if (error) {
        throw StorageError("cannot create data directory " + Quoted(dir) + ": " + error.message());
    }
    EnsureWritable(dir);
    return dir;
}

std::optional<std::filesystem::path> DataDirectoryLocation(
    const std::optional<std::filesystem::path>& override) {
    if (override) return *override;
    try {
        return DefaultLocation();
    } catch (const StorageError&) {
        return std::nullopt;
    }
}

}  // namespace engine
