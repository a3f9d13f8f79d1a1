/*
 * Starts the game from its command line and judges each run by what it leaves behind: exit status,
 * printed output, trace lines, the profile database and the analytics outbox. Most runs are
 * separate processes started by RunAbyss; two call RunHeadless in this process, where a signal can
 * be raised or the streams read directly. Data goes into folders below a fresh TempDir, and a test
 * that needs a profile in place stores it before the run starts. Results are read back only after
 * the run has ended. Status 0 stands for a finished run, 2 for input or an environment that was
 * refused.
 */
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/services/SqliteKeyValueStore.h"
#include "game/automation/HeadlessRunner.h"
#include "tests/support/RunBinary.h"
#include "tests/support/TempDir.h"

namespace {

// Compared with the stored record as text, not as parsed JSON, so the order of the fields, the
// lack of spaces and the spelling of keys such as avialableSkins all count. The adjacent literals
// join into one line without breaks.
const char* kNewProfile =
    R"({"playerCoins":0,"playerCurrentMission":1,"playerWorld":0,"currencySkin":4,)"
    R"("avialableSkins":[{"skinType":4,"isNew":false}],"progressSkin":{"skin":0,"skinProgress":0},)"
    R"("isMusicOn":true,"isSoundOn":true,"isVibrationcOn":true,"isRateUs":false,)"
    R"("dateLastRateTry":{"value":0},"timeLastSession":{"value":0},"isBuyADSOffer":false})";

// Expects one JSON value on each line: parse throws on a blank or cut-off line, which fails the
// calling test. A file that cannot be opened gives an empty list, so callers check the size before
// they trust a loop over it.
std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line))
        lines.push_back(nlohmann::json::parse(line));
    return lines;
}

// Takes the whole file with its line breaks. A file that cannot be opened reads as an empty
// string, just as an empty file does, so one check for emptiness covers both.
std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(HeadlessRunTest, AShortRunOnAnEmptyDataDirLeavesTheNewProfileAndATrace) {
    engine::testing::TempDir dir;
    const auto data = dir.path() / "data";
    const auto trace = dir.path() / "trace.ndjson";
    // Long enough for the loading splash to make the new profile.
    const auto r = game::testing::RunAbyss("--headless --max-seconds 4 --data-dir '" +
                                           data.string() + "' --trace '" + trace.string() + "'");
    ASSERT_EQ(r.status, 0) << r.output;

    auto store = engine::SqliteKeyValueStore::Open(data / "profile.db");
    EXPECT_EQ(store->Get("_playerSave_template").value_or("<none>"), kNewProfile);

    const auto lines = ReadLines(trace);
    ASSERT_FALSE(lines.empty());
    bool sawStart = false, sawSave = false;
    for (const auto& l : lines) {
        // Asserted, not merely expected: operator[] on a const JSON object must not be given a key
        // it lacks, and the lines below read "kind" at once.
        ASSERT_TRUE(l.contains("frame") && l.contains("time") && l.contains("kind")) << l;
        if (l["kind"] == "event" && l["name"] == "GameManager.GameStartAction") sawStart = true;
        if (l["kind"] == "save") {
            sawSave = true;
            // A save under another key fails here, so the trace shows the profile as the one
            // record this run stores.
            EXPECT_EQ(l["key"], "_playerSave_template");
        }
    }
    EXPECT_TRUE(sawStart);
    EXPECT_TRUE(sawSave) << "quitting saves the profile";
}

// The splash loads the profile after a few seconds: a run that ends before must not put a new
// profile over the stored one.
TEST(HeadlessRunTest, AQuitDuringTheLoadingSplashLeavesTheStoredProfileAlone) {
    engine::testing::TempDir dir;
    const auto data = dir.path() / "data";
    std::filesystem::create_directories(data);
    // 500 coins and mission 3 differ from a new profile's 0 and 1, and only two fields are named.
    // A new profile written over this text, or the same one written back with all its fields,
    // would no longer compare equal.
    const std::string stored = R"({"playerCoins":500,"playerCurrentMission":3})";
    // The handle is a temporary that ends with this statement, so the test does not hold the
    // database while the run works on it.
    engine::SqliteKeyValueStore::Open(data / "profile.db")->Set("_playerSave_template", stored);

    // One second ends inside the splash; the first test gives the run four seconds to get past it.
    const auto r =
        game::testing::RunAbyss("--headless --max-seconds 1 --data-dir '" + data.string() + "'");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(engine::SqliteKeyValueStore::Open(data / "profile.db")
                  ->Get("_playerSave_template")
                  .value_or("<none>"),
              stored);
}

// Every append to the analytics outbox fails as on a full disk: analytics never stop play. The run
// warns once, plays its levels to the end, saves their coins and ends with status 0.
TEST(HeadlessRunTest, AFullDiskUnderTheAnalyticsIsOneWarningAndPlayGoesOn) {
    // Linux offers /dev/full as a device on which every write fails with "No space left on
    // device". Systems without it skip the test.
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    engine::testing::TempDir dir;
    const auto data = dir.path() / "data";
    std::filesystem::create_directories(data);
    // The link has to be there before the run starts, so that the outbox can be opened as usual
    // and the failure comes only with the append.
    std::filesystem::create_symlink("/dev/full", data / "analytics.ndjson");

    const auto r = game::testing::RunAbyss("--headless --autoplay --levels 2 --data-dir '" +
                                           data.string() + "'");
    EXPECT_EQ(r.status, 0) << r.output;
    const std::string warning =
        "analytics outbox \"" + (data / "analytics.ndjson").string() +
        "\": cannot append to it: No space left on device; the game goes on without recording "
        "analytics";
    EXPECT_NE(r.output.find(warning), std::string::npos) << r.output;
    // The first and the last place of the word agree only when it occurs no more than once; the
    // check above has already made sure that the message itself is there.
    EXPECT_EQ(r.output.find("warning"), r.output.rfind("warning")) << "warned once\n" << r.output;
    int lines = 0;
    // -1 is no possible total, so a run that prints no level line fails the check for more than
    // zero coins below.
    int coins = -1;
    std::istringstream out(r.output);
    for (std::string line; std::getline(out, line);) {
        // With a start position of 0, rfind can match only at the beginning of the line, which
        // makes it a test for a prefix. Messages mixed into the output are passed over.
        if (line.rfind("{\"level\"", 0) != 0) continue;
        ++lines;
        // Overwritten by each level line, so what remains is the running total printed after the
        // last level.
        coins = nlohmann::json::parse(line)["profileCoins"].get<int>();
    }
    EXPECT_EQ(lines, 2) << "both levels were played\n" << r.output;
    const auto saved = engine::SqliteKeyValueStore::Open(data / "profile.db")
                           ->Get("_playerSave_template")
                           .value_or("{}");
    // Without this, a run that earned nothing would agree with a saved profile of 0 coins and the
    // comparison below would prove little.
    EXPECT_GT(coins, 0);
    EXPECT_EQ(nlohmann::json::parse(saved).value("playerCoins", -1), coins) << saved;
}

// An output option that names a file the game keeps or reads is refused before anything is
// written, however it is spelt: the same path, another spelling, a link, a hard link.
TEST(HeadlessRunTest, NoOutputOverwritesAFileTheGameKeeps) {
    engine::testing::TempDir dir;
    const auto data = dir.path() / "data";
    // The "sub" folder must exist for the spelling sub/../profile.db to lead anywhere in the file
    // system.
    std::filesystem::create_directories(data / "sub");
    const std::string record = R"({"playerCoins":1234,"playerCurrentMission":2})";
    engine::SqliteKeyValueStore::Open(data / "profile.db")->Set("_playerSave_template", record);
    // The unnamed stream closes at the end of the statement, so the text is on disk before a run
    // looks at it.
    std::ofstream(data / "analytics.ndjson") << "{\"name\":\"kept\"}\n";
    std::ofstream(data / "window.json") << "{\"width\":700}";
    std::filesystem::create_symlink(data / "profile.db", dir.path() / "link.db");
    // A hard link has no target to follow and its path looks unrelated; only the identity of the
    // file tells that it is the profile.
    std::filesystem::create_hard_link(data / "profile.db", dir.path() / "hard.db");
    // A picture's name must end in .png: a link so named still leads to the profile.
    std::filesystem::create_symlink(data / "profile.db", dir.path() / "icon.png");
    const std::string d = " --data-dir '" + data.string() + "'";
    // Each entry pairs an output option with the words that must name the file it would hit. The
    // -journal entry is the rollback journal SQLite keeps beside a database: it counts as part of
    // the profile although the test creates no such file.
    const struct {
        std::string args;
        std::string says;
    } cases[] = {
        {"--headless --max-seconds 5 --trace '" + (data / "profile.db").string() + "'",
         "names the profile"},
        {"--headless --max-seconds 5 --trace '" + (data / "sub" / ".." / "profile.db").string() +
             "'",
         "names the profile"},
        {"--headless --max-seconds 5 --trace '" + (dir.path() / "link.db").string() + "'",
         "names the profile"},
        {"--headless --max-seconds 5 --trace '" + (dir.path() / "hard.db").string() + "'",
         "names the profile"},
        {"--headless --max-seconds 5 --trace '" + (data / "profile.db-journal").string() + "'",
         "names the profile"},
        {"--headless --max-seconds 5 --trace '" + (data / "analytics.ndjson").string() + "'",
         "names the analytics outbox"},
        {"--headless --max-seconds 5 --trace '" + (data / "window.json").string() + "'",
         "names the window settings"},
        {"--write-icon '" + (dir.path() / "icon.png").string() + "'", "names the profile"},
    };
    // The cases share one data folder and its contents are compared once, after the loop, so
    // damage done by any of them still shows.
    for (const auto& c : cases) {
        const auto r = game::testing::RunAbyss(c.args + d);
        EXPECT_EQ(r.status, 2) << c.args << "\n" << r.output;
        // The message must open with the option at fault, not just mention the file.
        EXPECT_NE(r.output.find("error: --"), std::string::npos) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.args << "\n" << r.output;
    }
    EXPECT_EQ(engine::SqliteKeyValueStore::Open(data / "profile.db")
                  ->Get("_playerSave_template")
                  .value_or("<none>"),
              record);
    EXPECT_EQ(ReadText(data / "analytics.ndjson"), "{\"name\":\"kept\"}\n");
    EXPECT_EQ(ReadText(data / "window.json"), "{\"width\":700}");
    // A fresh data directory is guarded too: the profile is not there yet when the trace opens.
    const auto fresh = dir.path() / "fresh";
    // Here no file exists yet whose identity could be compared, so the refusal has to come from
    // the path alone.
    const auto r =
        game::testing::RunAbyss("--headless --max-seconds 5 --data-dir '" + fresh.string() +
                                "' --trace '" + (fresh / "profile.db").string() + "'");
    EXPECT_EQ(r.status, 2) << r.output;
    EXPECT_NE(r.output.find("names the profile"), std::string::npos) << r.output;
}

// Where the run prints its level lines: the first one is followed by a SIGTERM, as a shutdown
// or a Ctrl-C would send it in the middle of a run.
class TerminateAfterFirstLine : public std::stringbuf {
protected:
    // Called when the stream is flushed, so the signal depends on the run flushing after it prints
    // a line. The run shares this process, and raise returns only after the handler has run:
    // RunHeadless must have its own handling of SIGTERM in place by then, or the whole test
    // program would end.
    int sync() override {
        // A flush in the middle of a line does not count; the signal waits for a complete line.
        if (!sent_ && str().find('\n') != std::string::npos) {
            // Set before the signal is raised, so that no later flush, even one made while the
            // signal is handled, sends another.
            sent_ = true;
            std::raise(SIGTERM);
        }
        return std::stringbuf::sync();
    }

private:
    bool sent_ = false;
};

TEST(HeadlessRunTest, SigtermQuitsAsAClosedWindowDoes) {
    engine::testing::TempDir dir;
    game::RunOptions options;
    options.headless = true;
    options.autoplay = true;
    // Far more levels than the run should get to play, so a single printed line shows that the
    // signal ended it.
    options.levels = 50;
    options.dataDir = dir.path() / "data";
    options.tracePath = dir.path() / "trace.ndjson";
    // Declared before the stream that writes into it and therefore destroyed after it.
    TerminateAfterFirstLine lines;
    std::ostream out(&lines);
    std::ostringstream err;
    // A run stopped by the signal still counts as a normal end and returns 0.
    ASSERT_EQ(game::RunHeadless(options, out, err), 0) << err.str();

    std::istringstream printed(lines.str());
    std::string first, more;
    ASSERT_TRUE(std::getline(printed, first));
    EXPECT_FALSE(std::getline(printed, more)) << "the run stopped after its first level";
    const auto level = nlohmann::json::parse(first);
    const auto saved = engine::SqliteKeyValueStore::Open(*options.dataDir / "profile.db")
                           ->Get("_playerSave_template")
                           .value_or("<none>");
    // The comma closes the number: 15 coins must not be found in a record that says 150.
    EXPECT_NE(
        saved.find("\"playerCoins\":" + std::to_string(level["profileCoins"].get<int>()) + ","),
        std::string::npos)
        << saved;
    const auto trace = ReadLines(*options.tracePath);
    ASSERT_FALSE(trace.empty());
    // The run saves the profile while quitting, so a trace cut off at the signal would end on some
    // other kind of line.
    EXPECT_EQ(trace.back()["kind"], "save") << "the trace is written out to the last save";
    // The outbox too must hold the finished level, although the run was stopped early.
    const std::string outbox = ReadText(*options.dataDir / "analytics.ndjson");
    EXPECT_NE(outbox.find("level_finish"), std::string::npos) << outbox;
}

TEST(HeadlessRunTest, BadInputExitsWithStatusTwoAndSaysWhy) {
    engine::testing::TempDir dir;
    // Serves two cases: as content whose key holds a number that is refused by name, and as a
    // plain file used like a folder, below which no data directory can be created.
    std::ofstream(dir.path() / "balance.json") << R"({"playerSaveKeyString": 5})";
    struct Case {
        std::string args;
        std::string says;
    };
    // Limits are tried just outside their range, such as 0.0009 for a smallest step of 0.001, or 0
    // and 65 threads for 1 to 64. "--at -3" shows that a negative number is taken as a value,
    // while in "--screenshot --at 3" the next option is not swallowed as one.
    const Case cases[] = {
        {"--headless --no-such-flag", "unknown option"},
        {"--headless --seed banana", "--seed"},
        {"--headless --dt 0", "--dt"},
        // Steps this fine would never reach the end of a run.
        {"--headless --dt 1e-9", "--dt must be from 0.001 to 1 second"},
        {"--headless --dt 1e-300", "--dt must be from 0.001 to 1 second"},
        {"--headless --dt 0.0009", "--dt must be from 0.001 to 1 second"},
        {"--headless --into-profile", "add --replay"},
        {"--headless --replay r --levels 2", "--replay plays the recording to its end"},
        {"--replay r --max-seconds 2", "--replay plays the recording to its end"},
        {"--headless --screenshot shot.png --at 1", "leave out --headless"},
        {"--screenshot shot.png --at -3", "--at must not be negative"},
        {"--at 3", "go together"},
        {"--screenshot shot.png", "go together"},
        {"--screenshot --at 3", "--screenshot needs a value"},
        {"--screenshot shot.jpg --at 1", "--screenshot writes a PNG picture"},
        {"--screenshot shot --at 1", "give a file name ending in .png"},
        {"--write-icon icon.svg", "--write-icon writes a PNG picture"},
        {"--headless --trace", "--trace needs a value"},
        {"--headless --levels 1", "nothing plays a headless run without --autoplay"},
        {"--headless --autoplay --reaction -0.1", "--reaction must be between 0 and 5"},
        {"--headless --autoplay --reaction soon", "--reaction expects seconds"},
        {"--headless --autoplay --difficulty easy", "--difficulty is classic, normal or hard"},
        {"--headless --threads 0", "--threads must be between 1 and 64"},
        {"--headless --threads 65", "--threads must be between 1 and 64"},
        {"--headless --threads all", "--threads expects a whole number"},
        {"--headless --threads", "--threads needs a value"},
        {"--headless --buy --max-seconds 1", "--buy tells the pilot to shop; add --autoplay"},
        {"--size 540", "--size expects WIDTHxHEIGHT in pixels"},
        {"--size 20x960", "--size takes sides from 64 to 16384 pixels"},
        {"--headless --max-seconds 1 --content '" + dir.path().string() + "' --data-dir '" +
             (dir.path() / "d").string() + "'",
         "playerSaveKeyString"},
        {"--headless --max-seconds 1 --data-dir '" + (dir.path() / "balance.json" / "x").string() +
             "'",
         "balance.json"},
    };
    for (const Case& c : cases) {
        const auto r = game::testing::RunAbyss(c.args);
        // The arguments go into each failure message, since the loop carries on and several cases
        // may fail in one go.
        EXPECT_EQ(r.status, 2) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.args << "\n" << r.output;
    }
}

// Where the default data folder cannot be had, the message says how to choose another.
TEST(HeadlessRunTest, AnUnusableDefaultDataFolderIsStatusTwoAndPointsToDataDir) {
    engine::testing::TempDir dir;
    engine::testing::WriteFile(dir / "file", "a file where the home folder should be");
    std::filesystem::create_directories(dir / "read-only");
    // Read and execute let the folder be entered and listed, but without write permission nothing
    // can be created in it.
    std::filesystem::permissions(
        dir / "read-only", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    struct Case {
        // With no value HOME stays unset for the run, which is a different case from a HOME that
        // cannot be used.
        std::optional<std::string> home;
        std::string says;
        bool onlyUnprivileged;  // root writes into a read-only folder all the same
    };
    const Case cases[] = {
        {std::nullopt, "neither XDG_DATA_HOME nor HOME is set", false},
        {(dir / "file").string(), "cannot create data directory", false},
        {(dir / "read-only").string(), "Permission denied", true},
    };
    // The child process inherits this process's environment, so the variables are changed here and
    // must be put back for the tests that follow.
    std::vector<std::pair<std::string, std::string>> saved;
    // XDG_DATA_HOME is cleared as well, for a value from the user's session would choose the data
    // folder in place of HOME.
    for (const char* name : {"HOME", "XDG_DATA_HOME"}) {
        // Only variables that were set are remembered; one that was missing stays missing after
        // the test.
        if (const char* v = ::getenv(name)) saved.emplace_back(name, v);
        ::unsetenv(name);
    }
    for (const Case& c : cases) {
        if (c.onlyUnprivileged && ::geteuid() == 0) continue;
        if (c.home) ::setenv("HOME", c.home->c_str(), 1);
        const auto r = game::testing::RunAbyss("--headless --max-seconds 1");
        ::unsetenv("HOME");
        const std::string shown = c.home.value_or("HOME unset");
        // These checks must not return early as ASSERT would: the environment and the folder's
        // permissions are restored only after the loop.
        EXPECT_EQ(r.status, 2) << shown << "\n" << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << shown << "\n" << r.output;
        EXPECT_NE(r.output.find("choose one with --data-dir DIR"), std::string::npos)
            << shown << "\n"
            << r.output;
    }
    for (const auto& [name, value] : saved)
        ::setenv(name.c_str(), value.c_str(), 1);
    // Entries inside a folder can be removed only with write permission on it, so it comes back
    // before the TempDir goes away.
    std::filesystem::permissions(dir / "read-only", std::filesystem::perms::owner_all);
}

// A headless run is a pure function of its seed and inputs: the same seed plays the same game.
TEST(HeadlessRunTest, LevelsInARowGoThroughTheResultScreenAndCreditEachLevelsCoins) {
    engine::testing::TempDir dir;
    const auto data = dir.path() / "data";
    const auto trace = dir.path() / "trace.ndjson";
    const auto r =
        game::testing::RunAbyss("--headless --autoplay --seed 1 --levels 2 --data-dir '" +
                                data.string() + "' --trace '" + trace.string() + "'");
    ASSERT_EQ(r.status, 0) << r.output;
    std::vector<nlohmann::json> levels;
    std::istringstream out(r.output);
    for (std::string line; std::getline(out, line);)
        if (!line.empty() && line[0] == '{') levels.push_back(nlohmann::json::parse(line));
    // The loop further down reads levels by the index of the trace's entries, so both lists are
    // asserted to hold two.
    ASSERT_EQ(levels.size(), 2u) << r.output;

    // Replays the bookkeeping of the profile from the printed lines: a win moves on to the next
    // mission, a loss repeats it. Win then loss prints levels 1 and 2 and saves mission 2; loss
    // then win prints level 1 twice and also saves mission 2.
    int mission = 1, coins = 0;
    for (const auto& l : levels) {
        EXPECT_EQ(l["level"], mission) << l << ": the number of the level played";
        coins += l["coins"].get<int>();
        // The total runs on over the levels: 40 coins and then 25 must print 40 and 65.
        EXPECT_EQ(l["profileCoins"], coins) << l << ": printed once the coins are credited";
        if (l["result"] == "Win") ++mission;
    }
    // Analytics parameters are strings, so the printed level numbers are turned into text before
    // they are compared.
    std::vector<std::string> started;
    for (const auto& l : ReadLines(trace)) {
        if (l["kind"] == "analytics" && l["name"] == "level_start")
            started.push_back(l["params"]["level_number"]);
    }
    ASSERT_EQ(started.size(), 2u);
    for (size_t i = 0; i < started.size(); ++i)
        EXPECT_EQ(started[i], std::to_string(levels[i]["level"].get<int>()));

    auto store = engine::SqliteKeyValueStore::Open(data / "profile.db");
    const auto saved = nlohmann::json::parse(store->Get("_playerSave_template").value_or("{}"));
    EXPECT_EQ(saved["playerCoins"], coins);
    EXPECT_EQ(saved["playerCurrentMission"], mission);
}

// Each level's line tells how it ended and what the player did, consistently with its result,
// so that the balance report can be read from the lines alone.
TEST(HeadlessRunTest, EachLevelsLineTellsHowItEndedWhereThePlayerStoodAndHowTheBotsGrew) {
    engine::testing::TempDir dir;
    // The difficulty is named because the figure of 59 seconds below belongs to the classic timer.
    const auto r = game::testing::RunAbyss(
        "--headless --autoplay --seed 3 --levels 2 --difficulty classic "
        "--data-dir '" +
        (dir.path() / "data").string() + "'");
    ASSERT_EQ(r.status, 0) << r.output;
    std::istringstream out(r.output);
    int lines = 0;
    for (std::string text; std::getline(out, text);) {
        if (text.empty() || text[0] != '{') continue;
        ++lines;
        const nlohmann::json l = nlohmann::json::parse(text);
        const std::string cause = l["cause"];
        const int level = l["playerLevel"];
        if (l["result"] == "Win") {
            // A win has two causes, told apart by the player's level: at 10 it is the top level,
            // below that the player must have outlived the rest.
            EXPECT_EQ(cause, level == 10 ? "top level" : "last alive") << l;
        } else {
            EXPECT_TRUE(cause == "eaten by a bot" || cause == "damage" || cause == "timer") << l;
            if (cause == "timer") {
                EXPECT_NEAR(l["seconds"].get<double>(), 59, 1.5) << l;
            }
        }
        // A null time means that the player never surfaced, and then neither level 7 nor any time
        // at the surface may be reported.
        if (l["surfacedAt"].is_null()) {
            EXPECT_LT(level, 7) << l << ": the player surfaces at level 7";
            EXPECT_EQ(l["surfaceSeconds"], 0.0) << l;
        } else {
            EXPECT_GE(level, 7) << l;
            // Once surfaced, the player stays up until the end: surfacing at 40 s in a level of 55
            // s leaves 15 s at the surface.
            EXPECT_NEAR(l["surfaceSeconds"].get<double>() + l["surfacedAt"].get<double>(),
                        l["seconds"].get<double>(), 0.01)
                << l;
        }
        EXPECT_GE(l["place"].get<int>(), 1) << l;
        EXPECT_EQ(l["bots"].size(), 10u) << l << ": every bot of the level";
        for (const auto& b : l["bots"]) {
            // A bot's best level cannot lie below the one it started with.
            EXPECT_GE(b["top"].get<int>(), b["start"].get<int>()) << b;
            EXPECT_LE(b["lived"].get<double>(), l["seconds"].get<double>() + 0.001) << b;
        }
        // The opening lists ten props at most: 25 props give ten entries, 6 props give six.
        EXPECT_EQ(l["opening"].size(), std::min(10, l["props"].get<int>())) << l;
        const auto& at = l["levelAt"];
        // Levels count from 0, so a player who ends at level 3 needs at least four times, for
        // levels 0 to 3.
        EXPECT_GE(at.size(), static_cast<size_t>(level) + 1)
            << l << ": when each level was reached";
        for (size_t i = 1; i < at.size(); ++i)
            EXPECT_GE(at[i], at[i - 1]) << l;
    }
    // Also catches output without level lines, on which the loop would have checked nothing.
    EXPECT_EQ(lines, 2);
}

TEST(HeadlessRunTest, TheSameSeedReplaysTheSameRun) {
    engine::testing::TempDir dir;
    std::string traces[2];
    for (int i = 0; i < 2; ++i) {
        // Separate folders let both runs start from a new profile; in a shared one the second
        // would begin with what the first had saved.
        const auto data = dir.path() / ("data" + std::to_string(i));
        const auto trace = dir.path() / ("trace" + std::to_string(i));
        const auto r =
            game::testing::RunAbyss("--headless --autoplay --seed 7 --max-seconds 8 --data-dir '" +
                                    data.string() + "' --trace '" + trace.string() + "'");
        ASSERT_EQ(r.status, 0) << r.output;
        traces[i] = ReadText(trace);
    }
    // Two traces that were never written would be equal as well, so one is first shown to hold
    // text.
    EXPECT_FALSE(traces[0].empty());
    // Comparing inside EXPECT_TRUE keeps a failure from printing both traces in full, as EXPECT_EQ
    // would.
    EXPECT_TRUE(traces[0] == traces[1]) << "the two traces differ";
}

// Given once, the name is kept for the runs after; "" goes back to the default.
TEST(HeadlessRunTest, TheNicknameFlagIsKeptBesideTheProfile) {
    engine::testing::TempDir dir;
    const auto data = dir.path() / "data";
    // One second ends during the splash, so the name has to be stored without waiting for the
    // profile to load.
    const std::string base = "--headless --max-seconds 1 --data-dir '" + data.string() + "'";
    // The spaces at both ends are there to be trimmed: the stored name below is the same bytes
    // without them.
    auto r = game::testing::RunAbyss(base + " --nickname '  \xD0\x81\xD0\xB6\xD0\xB8\xD0\xBA  '");
    ASSERT_EQ(r.status, 0) << r.output;
    {
        // The inner block lets go of the database before the next run opens it.
        auto store = engine::SqliteKeyValueStore::Open(data / "profile.db");
        EXPECT_EQ(store->Get("_playerNickname").value_or("<none>"),
                  "\xD0\x81\xD0\xB6\xD0\xB8\xD0\xBA");
    }
    r = game::testing::RunAbyss(base + " --nickname ''");
    ASSERT_EQ(r.status, 0) << r.output;
    auto store = engine::SqliteKeyValueStore::Open(data / "profile.db");
    // The default is marked by having no record at all, not by an empty one. This needs the first
    // run to have stored a name.
    EXPECT_FALSE(store->Get("_playerNickname").has_value());
    EXPECT_EQ(game::testing::RunAbyss("--headless --nickname").status, 2);
}

TEST(HeadlessRunTest, HelpAndVersion) {
    const auto help = game::testing::RunAbyss("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("--headless"), std::string::npos);
    EXPECT_NE(help.output.find("--nickname NAME"), std::string::npos);
    // The runs of spaces are the help text's columns; realigning the help means changing these
    // strings too.
    EXPECT_NE(help.output.find("--difficulty D       classic, normal or hard"), std::string::npos);
    EXPECT_NE(help.output.find("--threads N          threads a frame's bots"), std::string::npos);
    // Time running out loses a level; the aim is the top level first.
    EXPECT_EQ(help.output.find("biggest when time runs out"), std::string::npos) << help.output;
    EXPECT_NE(help.output.find("before the time runs out"), std::string::npos) << help.output;
    EXPECT_NE(help.output.find("2 bad input, content or environment (no display"),
              std::string::npos)
        << help.output;
    const auto version = game::testing::RunAbyss("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.output.rfind("abyss ", 0), 0u) << version.output;
}

}  // namespace

namespace {

// The program leaves its torn-down world to the exit; a run in a process that goes on frees it.
// Either way the run prints, traces and saves the same.
TEST(HeadlessRunTest, AWorldLeftToTheExitEndsTheRunAsAFreedOneDoes) {
    engine::testing::TempDir dir;
    game::RunOptions options;
    options.headless = true;
    options.autoplay = true;
    // Seed, time limit and autoplay must match the arguments given to the program below, or the
    // two runs are different games.
    options.seed = 3;
    options.maxSeconds = 20;
    options.dataDir = dir.path() / "freed";
    options.tracePath = dir.path() / "freed.ndjson";
    std::ostringstream out, err;
    ASSERT_EQ(game::RunHeadless(options, out, err), 0) << err.str();
    // The program's output is compared with the out stream alone, so nothing may have gone to err.
    EXPECT_EQ(err.str(), "");

    std::string args = "--headless --autoplay --seed 3 --max-seconds 20 --data-dir ";
    args += game::testing::Quoted(dir.path() / "left");
    args += " --trace ";
    args += game::testing::Quoted(dir.path() / "left.ndjson");
    const auto left = game::testing::RunAbyss(args);
    ASSERT_EQ(left.status, 0) << left.output;
    EXPECT_EQ(left.output, out.str());
    ASSERT_FALSE(ReadText(*options.tracePath).empty());
    EXPECT_EQ(ReadText(dir.path() / "left.ndjson"), ReadText(*options.tracePath));
    // Rows are compared, not the database files: SQLite may lay out the same rows in different
    // bytes.
    EXPECT_EQ(engine::SqliteKeyValueStore::ReadRows(dir.path() / "left" / "profile.db").rows,
              engine::SqliteKeyValueStore::ReadRows(*options.dataDir / "profile.db").rows);
    EXPECT_EQ(ReadText(dir.path() / "left" / "analytics.ndjson"),
              ReadText(*options.dataDir / "analytics.ndjson"));
}

}  // namespace
