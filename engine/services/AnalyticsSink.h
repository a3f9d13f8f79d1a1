#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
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
// SendEventsBuffer appends them and syncs the file to disk, and the destructor sends what is left.
class FileAnalyticsSink : public AnalyticsSink {
public:
    // Creates the file when it does not exist; never truncates it.
    static std::unique_ptr<FileAnalyticsSink> Open(const std::filesystem::path& file);

    ~FileAnalyticsSink() override;
    FileAnalyticsSink(const FileAnalyticsSink&) = delete;
    FileAnalyticsSink& operator=(const FileAnalyticsSink&) = delete;

    void ReportEvent(std::string_view name, const AnalyticsParams& params) override;
    void SendEventsBuffer() override;

    const std::filesystem::path& file() const { return file_; }

    // The line written for one event, without its newline.
    static std::string FormatEvent(std::string_view name, const AnalyticsParams& params);

private:
    FileAnalyticsSink(std::filesystem::path file, int fd);

    std::filesystem::path file_;
    int fd_ = -1;
    std::string pending_;
};

}  // namespace engine
