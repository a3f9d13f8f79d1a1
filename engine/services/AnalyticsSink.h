#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "engine/services/StorageError.h"

namespace engine {

// An event's parameters, in the order the caller added them; the order is kept all the way out.
using AnalyticsParams = std::vector<std::pair<std::string, std::string>>;

// Where analytics events go: an event name with string parameters, buffered until sent.
class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    virtual void ReportEvent(std::string_view name, const AnalyticsParams& params) = 0;
    // Sends the buffered events at once.
    virtual void SendEventsBuffer() = 0;
    // Waits until what was sent is kept for good; throws what kept it from being so.
    virtual void Flush() {}
};

// Keeps what it is told, for tests.
class MemoryAnalyticsSink : public AnalyticsSink {
public:
    struct Entry {
        std::string name;
        AnalyticsParams params;
    };
    std::vector<Entry> events;
    int sends = 0;

    void ReportEvent(std::string_view name, const AnalyticsParams& params) override;
    void SendEventsBuffer() override { ++sends; }
};

// Appends each event as one JSON line {"name":...,"params":{...}} to a file (analytics.ndjson in
// the data directory): the outbox an uploader would drain. Reported events wait in memory;
// SendEventsBuffer appends them at once (a crash of the game loses no sent line) and syncs the
// file to disk. With Sync::Behind a thread of the sink's own syncs it, so that no frame waits for
// the disk: each send is synced a moment later, a failed sync is thrown by the next send or by
// Flush, which waits for the syncs asked so far. Sync::OnSend syncs before the send returns and
// starts no thread, for platforms without threads. The destructor sends what is left and waits
// for its sync.
class FileAnalyticsSink : public AnalyticsSink {
public:
    enum class Sync { OnSend, Behind };

    // Creates the file when it does not exist; never truncates it.
    static std::unique_ptr<FileAnalyticsSink> Open(const std::filesystem::path& file,
                                                   Sync sync = Sync::OnSend);

    ~FileAnalyticsSink() override;
    FileAnalyticsSink(const FileAnalyticsSink&) = delete;
    FileAnalyticsSink& operator=(const FileAnalyticsSink&) = delete;

    void ReportEvent(std::string_view name, const AnalyticsParams& params) override;
    void SendEventsBuffer() override;
    void Flush() override;

    const std::filesystem::path& file() const { return file_; }

    // The line written for one event, without its newline.
    static std::string FormatEvent(std::string_view name, const AnalyticsParams& params);

private:
    FileAnalyticsSink(std::filesystem::path file, int fd, Sync sync);
    void SyncLoop();
    void ThrowFailure();  // with mutex_ held

    std::filesystem::path file_;
    int fd_ = -1;
    std::string pending_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable synced_;
    // Syncs asked for and done, counted from the start: every send up to `done_` is on the disk.
    uint64_t asked_ = 0;
    uint64_t done_ = 0;
    bool stopping_ = false;
    std::optional<std::string> failure_;
    std::thread syncer_;
};

}  // namespace engine
