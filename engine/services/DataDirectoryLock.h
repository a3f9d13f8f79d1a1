#pragma once

#include <filesystem>

#include "engine/services/StorageError.h"

namespace engine {

// One running game per data directory. Two games on one profile would each write their whole
// record at their own moments, and the one to write last would silently undo the other's
// progress; so the second is refused instead.
//
// The lock is an flock on a file in the directory, held for the life of this object. The
// kernel drops it when the process ends however it ends, so a crash never leaves the directory
// locked. The file holds the holder's process id, only to name it in the refusal.
class DataDirectoryLock {
public:
    static constexpr const char* kFileName = "profile.lock";

    // Throws StorageError naming the directory when another process holds it, or when the lock
    // file cannot be made.
    static DataDirectoryLock Acquire(const std::filesystem::path& directory);

    DataDirectoryLock() = default;
    ~DataDirectoryLock();
    DataDirectoryLock(DataDirectoryLock&& other) noexcept;
    DataDirectoryLock& operator=(DataDirectoryLock&& other) noexcept;
    DataDirectoryLock(const DataDirectoryLock&) = delete;
    DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;

    bool Held() const { return fd_ >= 0; }

private:
    explicit DataDirectoryLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

}  // namespace engine
