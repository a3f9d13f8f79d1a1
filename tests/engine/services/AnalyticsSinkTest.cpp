/*
 * Exercises the analytics sinks from the formatting of one event up to delivery on disk. An event
 * is turned into one line of JSON, waits in the sink after ReportEvent, and reaches the file on
 * SendEventsBuffer or when the sink is destroyed. The file tests read the file back between those
 * steps, so the order of report, send, flush and close is what they check. Failures are provoked
 * with unusable paths, a process file size limit and a device that cannot sync, and are expected
 * as StorageError. The in-memory sink is checked last, through its public fields.
 */
#include "engine/services/AnalyticsSink.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"

namespace engine {
namespace {

using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

// A closing newline adds no empty entry, so "a\nb\n" gives two lines. Text after the last newline
// still counts as a line, which means a half-written event would raise the count.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(FileAnalyticsSinkTest, WritesOneCompactLinePerEventWithParamsInOrder) {
    EXPECT_EQ(
        FileAnalyticsSink::FormatEvent("level_finish",
                                       {{"level_number", "3"}, {"result", "win"}, {"time", "95"}}),
        R"({"name":"level_finish","params":{"level_number":"3","result":"win","time":"95"}})");
    // Keys out of alphabetical order keep the caller's order.
    EXPECT_EQ(FileAnalyticsSink::FormatEvent("e", {{"z", "1"}, {"a", "2"}, {"m", "3"}}),
              R"({"name":"e","params":{"z":"1","a":"2","m":"3"}})");
    EXPECT_EQ(FileAnalyticsSink::FormatEvent("level_start", {}),
              R"({"name":"level_start","params":{}})");
}

TEST(FileAnalyticsSinkTest, EscapesAwkwardTextSoEachEventStaysOneLine) {
    const std::string name = "quote\" back\\slash";
    const AnalyticsParams params = {{"new\nline", "tab\there"},
                                    {"control", std::string("\x01\x1f", 2)},
                                    {"unicode", "Кракен 🐙"}};
    const std::string line = FileAnalyticsSink::FormatEvent(name, params);
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    EXPECT_NE(line.find(R"("control":"\u0001\u001f")"), std::string::npos) << line;

    // The ordered parser matters here: plain nlohmann::json sorts object keys, which would put
    // "control" before "new\nline" and make the comparison with params fail although the text was
    // right.
    const auto parsed = nlohmann::ordered_json::parse(line);
    EXPECT_EQ(parsed["name"], name);
    std::vector<std::pair<std::string, std::string>> back;
    for (const auto& [key, value] : parsed["params"].items())
        back.emplace_back(key, value);
    EXPECT_EQ(back, params);
}

// Each stray byte becomes its own U+FFFD, so the two bytes \xff\xfe come back as two replacement
// characters after the intact "ok".
TEST(FileAnalyticsSinkTest, BytesThatAreNotUtf8AreReplacedNotFatal) {
    const std::string line = FileAnalyticsSink::FormatEvent("e", {{"k", "ok\xff\xfe"}});
    EXPECT_EQ(nlohmann::json::parse(line)["params"]["k"], "ok\uFFFD\uFFFD");
}

TEST(FileAnalyticsSinkTest, EventsReachTheFileWhenSentAndAppendToWhatIsThere) {
    TempDir dir;
    const auto file = dir / "analytics.ndjson";
    // The seeded line ends in a newline, so the first appended event starts on a line of its own.
    WriteFile(file, "{\"name\":\"from_last_run\",\"params\":{}}\n");

    auto sink = FileAnalyticsSink::Open(file);
    sink->ReportEvent("level_start", {{"level_number", "12"}});
    // The one line counted is the seeded one.
    EXPECT_EQ(Lines(ReadFile(file)).size(), 1u) << "reported events wait for the send";

    sink->SendEventsBuffer();
    sink->ReportEvent("level_finish", {{"level_number", "12"}, {"result", "lose"}, {"time", "0"}});
    sink->ReportEvent("level_start", {{"level_number", "13"}});
    sink->SendEventsBuffer();
    sink->SendEventsBuffer();  // nothing new: nothing written twice

    EXPECT_EQ(
        Lines(ReadFile(file)),
        (std::vector<std::string>{
            R"({"name":"from_last_run","params":{}})",
            R"({"name":"level_start","params":{"level_number":"12"}})",
            R"({"name":"level_finish","params":{"level_number":"12","result":"lose","time":"0"}})",
            R"({"name":"level_start","params":{"level_number":"13"}})",
        }));
}

TEST(FileAnalyticsSinkTest, UnsentEventsAreWrittenWhenTheSinkCloses) {
    TempDir dir;
    const auto file = dir / "analytics.ndjson";
    // No send is made. The sink returned by Open is a temporary destroyed at the end of this
    // statement, so its closing write is done before the file is read.
    FileAnalyticsSink::Open(file)->ReportEvent("level_start", {{"level_number", "1"}});
    EXPECT_EQ(ReadFile(file), "{\"name\":\"level_start\",\"params\":{\"level_number\":\"1\"}}\n");
}

TEST(FileAnalyticsSinkTest, AFileThatCannotBeOpenedIsAStorageErrorNamingIt) {
    TempDir dir;
    const auto blocker = dir / "not-a-dir";
    WriteFile(blocker, "x");
    // Three ways to fail: the parent directory does not exist, the parent is a regular file, and
    // the target is itself a directory.
    for (const auto& file :
         {dir / "missing" / "analytics.ndjson", blocker / "analytics.ndjson", dir.path()}) {
        try {
            FileAnalyticsSink::Open(file);
            // Unlike FAIL, this does not return from the test, so the remaining paths are still
            // tried.
            ADD_FAILURE() << "opened " << file;
        } catch (const StorageError& e) {
            EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
        }
    }
}

// A disk that fills in the middle of a send (here a file size limit) takes part of a line and
// then refuses the rest: the outbox drops the part, keeps the events and sends them whole later.
TEST(FileAnalyticsSinkTest, ASendCutShortLeavesNoHalfLineAndKeepsTheEvents) {
    TempDir dir;
    const auto file = dir / "analytics.ndjson";
    WriteFile(file, "{\"name\":\"earlier\",\"params\":{}}\n");
    const std::string before = ReadFile(file);
    auto sink = FileAnalyticsSink::Open(file);
    sink->ReportEvent("level_finish", {{"level_number", "3"}, {"result", "win"}});

    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Writing past the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets
    // the write fail with an error instead, so this has to come before the limit is lowered.
    const auto previousSignal = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit changes. The hard limit stays as it was, so the process may raise the
    // soft one again afterwards.
    rlimit tight = saved;
    // The seeded line takes 31 bytes, so the limit is 41. The event needs 69 with its newline, so
    // only its first 10 bytes fit.
    tight.rlim_cur = before.size() + 10;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tight), 0);
    // EXPECT rather than ASSERT, so that a failure here still reaches the lines that restore the
    // limit and the signal handler, both of which apply to the whole process.
    EXPECT_THROW(sink->SendEventsBuffer(), StorageError);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousSignal);
    EXPECT_EQ(ReadFile(file), before) << "no part of a line stays behind";

    // The event is not reported again: it must come from what the failed send kept.
    sink->SendEventsBuffer();
    const auto lines = Lines(ReadFile(file));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], R"({"name":"level_finish","params":{"level_number":"3","result":"win"}})");
}

// A send returns before the disk has the lines: what the sync found is told by Flush (or by the
// next send), once. The device here takes every write and refuses every sync.
TEST(FileAnalyticsSinkTest, ASyncThatFailsIsThrownByFlushOnceAndSendsGoOn) {
    if (!std::filesystem::exists("/dev/null")) GTEST_SKIP() << "no /dev/null";
    auto sink = FileAnalyticsSink::Open("/dev/null", FileAnalyticsSink::Sync::Behind);
    sink->ReportEvent("level_start", {{"level_number", "1"}});
    // This is the first send, so no earlier sync result is waiting to be thrown by it.
    EXPECT_NO_THROW(sink->SendEventsBuffer());
    try {
        sink->Flush();
        ADD_FAILURE() << "the failed sync was not told";
    } catch (const StorageError& e) {
        EXPECT_NE(std::string(e.what()).find("\"/dev/null\": cannot sync it"), std::string::npos)
            << e.what();
    }
    EXPECT_NO_THROW(sink->Flush()) << "told once";
    // Nothing new to send asks for no sync.
    EXPECT_NO_THROW(sink->SendEventsBuffer());
    // Had the empty send asked for a sync, the device would have refused it and this Flush would
    // throw.
    EXPECT_NO_THROW(sink->Flush());
}

// Without a thread of its own the send itself syncs, and says so when that fails.
TEST(FileAnalyticsSinkTest, ASyncOnTheSendThatFailsIsThrownByTheSend) {
    if (!std::filesystem::exists("/dev/null")) GTEST_SKIP() << "no /dev/null";
    auto sink = FileAnalyticsSink::Open("/dev/null");
    sink->ReportEvent("level_start", {{"level_number", "1"}});
    EXPECT_THROW(sink->SendEventsBuffer(), StorageError);
    // The send has already thrown the error, so Flush has nothing left to tell.
    EXPECT_NO_THROW(sink->Flush());
}

// Sends pile up faster than the disk syncs: every line is in the file, in order, once Flush
// returns, and a sink closed right after a send still syncs it before it goes.
TEST(FileAnalyticsSinkTest, ManySendsAreAllInTheFileInOrderAfterFlush) {
    TempDir dir;
    const auto file = dir / "analytics.ndjson";
    constexpr int kSends = 50;
    {
        auto sink = FileAnalyticsSink::Open(file, FileAnalyticsSink::Sync::Behind);
        for (int i = 0; i < kSends; ++i) {
            sink->ReportEvent("level_start", {{"level_number", std::to_string(i)}});
            sink->SendEventsBuffer();
        }
        sink->Flush();
        const auto lines = Lines(ReadFile(file));
        // ASSERT, because the loop below indexes lines up to kSends - 1.
        ASSERT_EQ(lines.size(), static_cast<size_t>(kSends));
        for (int i = 0; i < kSends; ++i)
            EXPECT_EQ(nlohmann::json::parse(lines[i])["params"]["level_number"], std::to_string(i));
        // No Flush follows: the sink is destroyed at the end of the block, and the count after it
        // must be 50 + 1 = 51.
        sink->ReportEvent("level_finish", {});
        sink->SendEventsBuffer();
    }
    EXPECT_EQ(Lines(ReadFile(file)).size(), static_cast<size_t>(kSends + 1));
}

TEST(MemoryAnalyticsSinkTest, KeepsEventsInOrderAndCountsSends) {
    MemoryAnalyticsSink sink;
    sink.ReportEvent("level_start", {{"level_number", "1"}});
    sink.SendEventsBuffer();
    sink.ReportEvent("level_finish", {{"level_number", "1"}, {"result", "win"}});
    // Both events are still held although a send came between them: sending raises the counter and
    // does not empty the list.
    ASSERT_EQ(sink.events.size(), 2u);
    EXPECT_EQ(sink.events[1].name, "level_finish");
    EXPECT_EQ(sink.events[1].params, (AnalyticsParams{{"level_number", "1"}, {"result", "win"}}));
    EXPECT_EQ(sink.sends, 1);
}

}  // namespace
}  // namespace engine
