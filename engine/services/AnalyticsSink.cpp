#include "engine/services/AnalyticsSink.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

constexpr size_t kMaxPending = 1 << 20;

std::string Failure(const std::filesystem::path& file, std::string_view action, int error) {
    return "analytics outbox \"" + file.string() + "\": cannot " + std::string(action) + ": " +
           std::strerror(error);
}

}  // namespace

void MemoryAnalyticsSink::ReportEvent(std::string_view name, const AnalyticsParams& params) {
    events.push_back({std::string(name), params});
}

std::unique_ptr<FileAnalyticsSink> FileAnalyticsSink::Open(const std::filesystem::path& file,
                                                           Sync sync) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) throw StorageError(Failure(file, "open it for appending", errno));
    return std::unique_ptr<FileAnalyticsSink>(new FileAnalyticsSink(file, fd, sync));
}

FileAnalyticsSink::FileAnalyticsSink(std::filesystem::path file, int fd, Sync sync)
    : file_(std::move(file)), fd_(fd) {
    if (sync == Sync::Behind) syncer_ = std::thread([this] { SyncLoop(); });
}

FileAnalyticsSink::~FileAnalyticsSink() {
    // Best effort: a destructor cannot report a full disk, and losing analytics is harmless.
    try {
        SendEventsBuffer();
    } catch (const StorageError&) {
    }
    if (syncer_.joinable()) {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_one();
        // The thread syncs what was asked before it stops.
        syncer_.join();
    }
    ::close(fd_);
}

void FileAnalyticsSink::SyncLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || asked_ > done_; });
        if (asked_ == done_) return;  // stopping, and everything sent is synced
        const uint64_t upTo = asked_;
        lock.unlock();
        // One sync covers every send made before it began.
        const int result = ::fsync(fd_);
        const int error = errno;
        lock.lock();
        done_ = upTo;
        if (result != 0) failure_ = Failure(file_, "sync it", error);
        synced_.notify_all();
    }
}

void FileAnalyticsSink::ThrowFailure() {
    const std::string message = std::move(*failure_);
    failure_.reset();
    throw StorageError(message);
}

void FileAnalyticsSink::Flush() {
    std::unique_lock lock(mutex_);
    synced_.wait(lock, [this] { return done_ == asked_; });
    if (failure_) ThrowFailure();
}

std::string FileAnalyticsSink::FormatEvent(std::string_view name, const AnalyticsParams& params) {
    nlohmann::ordered_json object;
    object["name"] = name;
    nlohmann::ordered_json& fields = object["params"] = nlohmann::ordered_json::object();
    for (const auto& [key, value] : params)
        fields[key] = value;
    // Bytes that are not UTF-8 become U+FFFD instead of making the writer throw.
    return object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void FileAnalyticsSink::ReportEvent(std::string_view name, const AnalyticsParams& params) {
    // While the file takes nothing (a full disk), what waits is bounded: later events are lost,
    // as a phone's outbox drops them, rather than the memory growing for the whole session.
    if (pending_.size() > kMaxPending) return;
    pending_ += FormatEvent(name, params);
    pending_ += '\n';
}

void FileAnalyticsSink::SendEventsBuffer() {
    if (pending_.empty()) return;
    // Where the file ended, so that a send cut short takes back what it wrote: an uploader must
    // never meet half a line.
    const off_t end = ::lseek(fd_, 0, SEEK_END);
    size_t written = 0;
    while (written < pending_.size()) {
        const ssize_t n = ::write(fd_, pending_.data() + written, pending_.size() - written);
        if (n < 0) {
            const int error = errno;
            if (error == EINTR) continue;
            if (written > 0 && (end < 0 || ::ftruncate(fd_, end) != 0)) {
                // The part could not be taken back: drop it from what waits, so a retry does
                // not write it twice.
                pending_.erase(0, written);
            }
            throw StorageError(Failure(file_, "append to it", error));
        }
        written += static_cast<size_t>(n);
    }
    pending_.clear();
    if (!syncer_.joinable()) {
        if (::fsync(fd_) != 0) throw StorageError(Failure(file_, "sync it", errno));
        return;
    }
    {
        std::lock_guard lock(mutex_);
        ++asked_;
        if (failure_) {
            wake_.notify_one();
            ThrowFailure();
        }
    }
    wake_.notify_one();
}

}  // namespace engine
