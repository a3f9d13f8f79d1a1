// What a player's progress survives: a second game on the same data directory, a game killed
// at any moment, and a store that cannot be written.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/services/SqliteKeyValueStore.h"
#include "game/content/Content.h"
#include "tests/support/RunBinary.h"
#include "tests/support/TempDir.h"

namespace {

using engine::testing::TempDir;

const char* kKey = "_playerSave_template";

// The game running beside the test, its output read line by line as it comes.
class RunningAbyss {
public:
    explicit RunningAbyss(const std::string& args) {
        // The shell says its process id and becomes the game, which keeps it.
        const std::string command =
            std::string("echo $$; exec '") + ABYSS_BINARY + "' " + args + " 2>&1";
        pipe_ = ::popen(command.c_str(), "r");
        if (const auto line = ReadLine()) pid_ = std::stoi(*line);
    }
    ~RunningAbyss() {
        if (pipe_) Wait();
    }

    std::optional<std::string> ReadLine() {
        std::string line;
        char buffer[4096];
        while (pipe_ && std::fgets(buffer, sizeof buffer, pipe_)) {
            line += buffer;
            if (!line.empty() && line.back() == '\n') {
                line.pop_back();
                output_ += line + "\n";
                return line;
            }
        }
        if (line.empty()) return std::nullopt;
        output_ += line;
        return line;
    }
    // The next line that is a level's JSON line.
    std::optional<nlohmann::json> NextLevel() {
        while (const auto line = ReadLine()) {
            if (!line->empty() && (*line)[0] == '{') return nlohmann::json::parse(*line);
        }
        return std::nullopt;
    }
    void Kill(int signal) { ::kill(pid_, signal); }
    // The exit status, -1 when a signal ended it.
    int Wait() {
        while (ReadLine()) {
        }
        const int raw = ::pclose(pipe_);
        pipe_ = nullptr;
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    int pid() const { return pid_; }
    const std::string& output() const { return output_; }

private:
    FILE* pipe_ = nullptr;
    int pid_ = -1;
    std::string output_;
};

nlohmann::json StoredProfile(const std::filesystem::path& data) {
    auto store = engine::SqliteKeyValueStore::Open(data / "profile.db");
    return nlohmann::json::parse(store->Get(kKey).value_or("{}"));
}

// The second game used to load the same profile and write it whole at its quit, and the one
// to quit last undid the other's levels. Now the second does not start, and says why.
TEST(ProfileSafetyTest, ASecondGameOnOneDataDirectoryIsRefusedAndNoCoinIsLost) {
    TempDir dir;
    const auto data = dir / "data";
    const std::string args =
        "--headless --autoplay --seed 1 --levels 2 --data-dir '" + data.string() + "'";
    RunningAbyss first(args);
    const auto level = first.NextLevel();  // the first is under way and holds the directory
    ASSERT_TRUE(level) << first.output();

    const auto second = game::testing::RunAbyss(args);
    EXPECT_EQ(second.status, 2) << second.output;
    EXPECT_NE(second.output.find(data.string()), std::string::npos) << second.output;
    EXPECT_NE(second.output.find("in use by another running game (process " +
                                 std::to_string(first.pid()) + ")"),
              std::string::npos)
        << second.output;
    EXPECT_EQ(second.output.find("\"level\""), std::string::npos) << "it played nothing";

    std::optional<nlohmann::json> last = level;
    while (const auto next = first.NextLevel())
        last = next;
    ASSERT_EQ(first.Wait(), 0) << first.output();
    EXPECT_EQ(StoredProfile(data)["playerCoins"], (*last)["profileCoins"]) << first.output();

    // Once the first is gone, the directory is free again.
    const auto after =
        game::testing::RunAbyss("--headless --max-seconds 1 --data-dir '" + data.string() + "'");
    EXPECT_EQ(after.status, 0) << after.output;
}

// A finished level is on the disk by the time its line is printed: a game killed right after
// keeps that level's coins and advance, as it keeps them after a power loss.
TEST(ProfileSafetyTest, AGameKilledAfterALevelKeepsThatLevelsCoins) {
    TempDir dir;
    const auto data = dir / "data";
    RunningAbyss run("--headless --autoplay --seed 1 --levels 3 --data-dir '" + data.string() +
                     "'");
    const auto level = run.NextLevel();
    ASSERT_TRUE(level) << run.output();
    run.Kill(SIGKILL);
    EXPECT_EQ(run.Wait(), -1) << "killed, not quit: " << run.output();
    ASSERT_GT((*level)["profileCoins"].get<int>(), 0) << *level;

    const nlohmann::json saved = StoredProfile(data);
    EXPECT_EQ(saved["playerCoins"], (*level)["profileCoins"]) << saved;
    EXPECT_EQ(saved["playerCurrentMission"],
              (*level)["level"].get<int>() + ((*level)["result"] == "Win" ? 1 : 0))
        << saved;
}

// The run stops before any play with status 2, says why, and leaves the file as it was.
void ExpectRefusedAtStart(const game::testing::BinaryResult& r, const std::string& says) {
    EXPECT_EQ(r.status, 2) << r.output;
    EXPECT_NE(r.output.find(says), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("\"level\""), std::string::npos) << "nothing was played";
}

TEST(ProfileSafetyTest, AStoreWithATriggerThatRefusesWritesStopsTheGameBeforePlay) {
    TempDir dir;
    const auto data = dir / "data";
    std::filesystem::create_directories(data);
    engine::SqliteKeyValueStore::Open(data / "profile.db")
        ->Set(kKey, R"({"playerCoins":321,"playerCurrentMission":7})");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((data / "profile.db").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TRIGGER no BEFORE UPDATE ON kv "
                           "BEGIN SELECT RAISE(ABORT, 'frozen'); END;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    const std::string before = engine::testing::ReadFile(data / "profile.db");
    const auto r = game::testing::RunAbyss(
        "--headless --autoplay --seed 1 --levels 1 --data-dir '" + data.string() + "'");
    ExpectRefusedAtStart(r, "frozen");
    EXPECT_EQ(engine::testing::ReadFile(data / "profile.db"), before);
}

// Mode 0444 in a writable folder: as root every file is writable, so the game runs as nobody.
TEST(ProfileSafetyTest, AReadOnlyProfileStopsTheGameBeforePlay) {
    TempDir dir;
    const auto data = dir / "data";
    std::filesystem::create_directories(data);
    engine::SqliteKeyValueStore::Open(data / "profile.db")
        ->Set(kKey, R"({"playerCoins":321,"playerCurrentMission":7})");
    std::string as;
    std::string content;
    if (::geteuid() == 0) {
        if (std::system("command -v setpriv > /dev/null") != 0) GTEST_SKIP() << "no setpriv";
        // nobody must reach the folder and own it, as a player owns their data directory; the
        // content goes beside it, since the checkout may sit in a home nobody cannot read.
        ::chmod(dir.path().c_str(), 0755);
        ASSERT_EQ(::chown(data.c_str(), 65534, 65534), 0);
        ASSERT_EQ(::chown((data / "profile.db").c_str(), 65534, 65534), 0);
        std::filesystem::copy(game::DefaultContentDirectory(), dir / "content",
                              std::filesystem::copy_options::recursive);
        as = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
        content = " --content " + game::testing::Quoted(dir / "content");
    }
    ::chmod((data / "profile.db").c_str(), 0444);
    const std::string before = engine::testing::ReadFile(data / "profile.db");
    const auto r = game::testing::RunShell(as + game::testing::Quoted(ABYSS_BINARY) +
                                           " --headless --autoplay --seed 1 --levels 1" + content +
                                           " --data-dir " + game::testing::Quoted(data));
    ExpectRefusedAtStart(r, "read-only");
    EXPECT_EQ(engine::testing::ReadFile(data / "profile.db"), before);
}

}  // namespace
