/*
 * Keeps a second game out of a data directory with a non-blocking exclusive flock, owned by a
 * move-only object that wraps the descriptor. Acquire opens the file, locks it and only then
 * writes its pid, so a refused process reads the holder's note and never overwrites it. The file
 * stays behind after release: its presence does not mean that the directory is in use.
 */
#include "engine/services/DataDirectoryLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

namespace engine {
namespace {

std::string Quoted(const std::filesystem::path& path) {
    return "\"" + path.string() + "\"";
}

// The holder's process id as it wrote it, or empty when the file says nothing readable.
std::string HolderOf(int fd) {
    std::array<char, 24> text{};
    const ssize_t n = ::pread(fd, text.data(), text.size() - 1, 0);
    if (n <= 0) return {};
    std::string pid(text.data(), static_cast<size_t>(n));
    while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' '))
        pid.pop_back();
    // One foreign character rejects the whole text: "4217\n" gives "4217", while "42x7" gives
    // nothing and the refusal names no process.
    for (char c : pid)
        if (c < '0' || c > '9') return {};
    return pid;
}

}  // namespace

DataDirectoryLock DataDirectoryLock::Acquire(const std::filesystem::path& directory) {
    const std::filesystem::path file = directory / kFileName;
    // No O_TRUNC, since the lock is not held yet and truncating would wipe a running holder's pid.
    // O_CLOEXEC keeps a program started by the game from inheriting the descriptor and the lock
    // with it.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        throw StorageError("data directory " + Quoted(directory) + ": cannot make the lock file " +
                           Quoted(file) + ": " + std::strerror(errno));
    }
    // Owns the descriptor before the lock is tried, so the throws below close it.
    DataDirectoryLock lock(fd);
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        if (errno != EWOULDBLOCK) {
            throw StorageError("data directory " + Quoted(directory) + ": cannot lock " +
                               Quoted(file) + ": " + std::strerror(errno));
        }
        const std::string holder = HolderOf(fd);
        throw StorageError("data directory " + Quoted(directory) +
                           " is in use by another running game" +
                           (holder.empty() ? std::string() : " (process " + holder + ")") +
                           "; close that game first, or give this one another data directory");
    }
    // Only a note for the message above: a failure to write it does not weaken the lock.
    const std::string pid = std::to_string(::getpid()) + "\n";
    // Emptied first, because a shorter pid would leave old digits behind: "99\n" over "12345\n"
    // reads "99\n45\n", which HolderOf rejects.
    if (::ftruncate(fd, 0) == 0) {
        [[maybe_unused]] const ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
    }
    return lock;
}

DataDirectoryLock::~DataDirectoryLock() {
    // Closing the last descriptor of the open file releases the flock.
    if (fd_ >= 0) ::close(fd_);
}

DataDirectoryLock::DataDirectoryLock(DataDirectoryLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)) {}

DataDirectoryLock& DataDirectoryLock::operator=(DataDirectoryLock&& other) noexcept {
    // Without this test a self-move would close the descriptor and drop the lock.
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

}  // namespace engine
