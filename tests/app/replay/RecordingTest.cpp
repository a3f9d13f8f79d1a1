/*
 * Covers the recording of a run and its replay. A recording is a text file with a JSON header on
 * its first line and one JSON object for each frame after it; the first tests write such files,
 * read them back, damage them and compare the header with this program and its content. The later
 * ones run the built program and compare traces, which must be equal byte for byte when a replay
 * repeats a run. Recordings written by hand show what a replay takes from the header and what it
 * leaves untouched in the data directory.
 */
#include "app/replay/Recording.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/services/SqliteKeyValueStore.h"
#include "game/automation/RunOptions.h"
#include "game/content/Content.h"
#include "tests/support/RunBinary.h"
#include "tests/support/TempDir.h"

namespace {

using app::FrameRecord;
using app::InputEvent;
using engine::testing::ReadFile;
using engine::testing::TempDir;
using engine::testing::WriteFile;
using Kind = InputEvent::Kind;

// A header that WhyNotPlayable accepts, since build name and content hash are worked out from the
// running program. Tests change one field of it to get one particular refusal. The calendar start
// ends in 123, so a loss of its last digits would show.
app::RecordingHeader ThisBuild() {
    return {.build = app::BuildName(),
            .content = app::ContentHash(game::DefaultContentDirectory()),
            .seed = 7,
            .autoplay = false,
            .calendarStartMs = 1767225600123};
}

// Frame times and positions come back to the last bit: a replay steps exactly what was stepped.
TEST(RecordingTest, EveryFrameComesBackExactly) {
    TempDir dir;
    // The values are picked to show any loss. 0.1 + 0.2 is 0.30000000000000004 as a double and
    // would come back as 0.3 from a writer with few digits; pointer 65536 does not fit in 16 bits;
    // the typed text holds quotes and bytes beyond ASCII, which JSON has to carry. The third frame
    // leaves `steering` and `dt` at their defaults.
    const std::vector<FrameRecord> frames = {
        {.size = {540, 960}, .steering = {0.0f, 0.0f}, .dt = 2.3375e-05},
        {.events = {{.kind = Kind::Down, .at = {270.25f, 480.0f / 3.0f}, .pointer = 0},
                    {.kind = Kind::Move, .at = {1e-7f, 959.999f}, .pointer = 0},
                    {.kind = Kind::Up, .at = {271.0f, 161.0f}, .pointer = 0},
                    {.kind = Kind::Down, .at = {10.0f, 20.0f}, .pointer = 65536}},
         .size = {1080, 1920},
         .steering = {0.70710677f, -0.70710677f},
         .dt = 0.1 + 0.2},
        {.events = {{.kind = Kind::Scroll, .at = {3.0f, 4.0f}, .wheel = {0.0f, -1.5f}},
                    {.kind = Kind::Action},
                    {.kind = Kind::Pause, .on = true}},
         .size = {540, 960}},
        {.events = {{.kind = Kind::Pause, .on = false}}, .size = {540, 960}, .dt = 1.0 / 60.0},
        // The pause key and typing a name in its overlay, any script.
        {.events = {{.kind = Kind::Menu},
                    {.kind = Kind::Text, .text = "\xD0\x81\xD0\xB6 \"q\""},
                    {.kind = Kind::Erase},
                    {.kind = Kind::Done},
                    {.kind = Kind::Menu}},
         .size = {540, 960},
         .dt = 1.0 / 60.0},
    };
    std::string problem;
    {
        // The writer lives in a scope of its own, so it is destroyed, and the file finished,
        // before the recording is read.
        auto writer = app::RecordingWriter::Open(dir / "rec", ThisBuild(), problem);
        ASSERT_TRUE(writer) << problem;
        for (const auto& f : frames)
            writer->Frame(f);
    }
    const auto read = app::ReadRecording(dir / "rec", problem);
    ASSERT_TRUE(read) << problem;
    EXPECT_EQ(read->header.build, ThisBuild().build);
    EXPECT_EQ(read->header.content, ThisBuild().content);
    EXPECT_EQ(read->header.seed, 7u);
    EXPECT_EQ(read->header.calendarStartMs, 1767225600123);
    // Asserted before the loop, which uses one index for both lists.
    ASSERT_EQ(read->frames.size(), frames.size());
    for (size_t i = 0; i < frames.size(); ++i)
        EXPECT_TRUE(read->frames[i] == frames[i]) << i;
    // An empty answer means the recording can be played.
    EXPECT_EQ(app::WhyNotPlayable(read->header, dir / "rec", ThisBuild().content), "");
}

TEST(RecordingTest, ADamagedRecordingIsNamedWithItsLine) {
    // A sound header for the rows to build on. Some of them cut off its last character, the
    // closing brace, to add one more field, so nothing may follow that brace here.
    const std::string header =
        R"({"format":"abyss-recording-1","build":"b","content":"c","seed":1,"autoplay":false,"calendarStartMs":0})";
    const struct {
        std::string bytes;
        const char* said;
    } cases[] = {
        {"", "line 0: is empty"},
        {"hello\n", "line 1: is not JSON"},
        {R"({"format":"something else"})", "line 1: is not the header"},
        {R"({"format":"abyss-recording-1","build":"b"})", "line 1: the header needs"},
        {header + "\n{\"w\":540}\n", "line 2: \"w\" and \"h\""},
        {header + "\n{\"w\":540,\"h\":960,\"steer\":[0]}\n", "line 2: \"steer\""},
        {header + "\n{\"w\":540,\"h\":960,\"steer\":[5,5]}\n", "line 2: \"steer\" must be at most"},
        {header + "\n{\"dt\":-1,\"w\":540,\"h\":960,\"steer\":[0,0]}\n", "line 2: \"dt\""},
        {header + "\n{\"w\":540,\"h\":960,\"steer\":[0,0],\"in\":[[\"kick\"]]}\n",
         "line 2: \"in\" holds"},
        {header + "\n{\"w\":540,\"h\":960,\"steer\":[0,0],\"in\":[[\"down\",1,2]]}\n",
         "line 2: \"in\" holds"},
        {header + "\n{\"w\":540,\"h\":960,\"steer\":[0,0],\"in\":[[\"text\",3]]}\n",
         "line 2: \"in\" holds"},
        {header + "\n{\"w\":540,\"h\":960,\"steer\":[0,0],\"in\":[[\"menu\",true]]}\n",
         "line 2: \"in\" holds"},
        {header + "\n{\"w\":540,\"h\":960,\"steer\":[0,0]}\n{\"w\":", "line 3: is not JSON"},
        // A line without end, as /dev/zero gives, is refused at the bound, not read whole.
        {header + "\n" + std::string(3 << 20, '\0'), "line 2: is longer than 1048576 bytes"},
        // Past the calendar's nanoseconds either way.
        {R"({"format":"abyss-recording-1","build":"b","content":"c","seed":1,"autoplay":false,)"
         R"("calendarStartMs":9223372036854775807})",
         "line 1: \"calendarStartMs\" must be a time from 1970 to 9999"},
        {R"({"format":"abyss-recording-1","build":"b","content":"c","seed":1,"autoplay":false,)"
         R"("calendarStartMs":-9223372036854775808})",
         "line 1: \"calendarStartMs\" must be a time from 1970 to 9999"},
        {header.substr(0, header.size() - 1) + ",\"reaction\":\"slow\"}", "line 1: \"reaction\""},
        {header.substr(0, header.size() - 1) + ",\"buy\":1}", "line 1: \"buy\""},
        {header.substr(0, header.size() - 1) + ",\"difficulty\":\"easy\"}",
         "line 1: \"difficulty\" must be \"classic\", \"normal\" or \"hard\""},
        {header.substr(0, header.size() - 1) + ",\"profile\":{\"k\":1}}", "line 1: \"profile\""},
    };
    for (const auto& c : cases) {
        TempDir dir;
        WriteFile(dir / "rec", c.bytes);
        std::string problem;
        EXPECT_FALSE(app::ReadRecording(dir / "rec", problem)) << c.bytes;
        EXPECT_NE(problem.find((dir / "rec").string()), std::string::npos) << problem;
        EXPECT_NE(problem.find(c.said), std::string::npos) << problem;
    }
}

// A message quotes at most a little of what it found, however much the line holds.
TEST(RecordingTest, AHugeBadInputIsQuotedShort) {
    TempDir dir;
    std::string problem;
    { ASSERT_TRUE(app::RecordingWriter::Open(dir / "rec", ThisBuild(), problem)); }
    WriteFile(dir / "rec", ReadFile(dir / "rec") +
                               "{\"w\":540,\"h\":960,\"steer\":[0,0],\"in\":[[\"kick\",\"" +
                               std::string(500000, 'x') + "\"]]}\n");
    EXPECT_FALSE(app::ReadRecording(dir / "rec", problem));
    EXPECT_NE(problem.find("line 2: \"in\" holds"), std::string::npos) << problem.substr(0, 300);
    EXPECT_LT(problem.size(), 300u);

    app::RecordingHeader other = ThisBuild();
    // The refusal quotes the build name of the recording, which comes from the file too and needs
    // the same limit.
    other.build = std::string(500000, 'b');
    EXPECT_LT(app::WhyNotPlayable(other, dir / "rec", ThisBuild().content).size(), 300u);
}

TEST(RecordingTest, TheHeaderKeepsWhatThePilotAndTheProfileWere) {
    TempDir dir;
    app::RecordingHeader header = ThisBuild();
    header.autoplay = true;
    // These values differ from what an old recording falls back to further down (0.25, no buying,
    // Classic, no profile), so a field lost on the way could not pass unseen.
    header.reaction = 0.6;
    header.buy = true;
    header.difficulty = game::Difficulty::Hard;
    // The save is JSON text kept as a string within the JSON header, so its quotes have to come
    // through being escaped and read again.
    header.profile = std::map<std::string, std::string>{{"_playerSave_template", "{\"a\":1}"},
                                                        {"_playerNickname", "Ann"}};
    std::string problem;
    { ASSERT_TRUE(app::RecordingWriter::Open(dir / "rec", header, problem)); }
    const auto read = app::ReadRecording(dir / "rec", problem);
    ASSERT_TRUE(read) << problem;
    EXPECT_EQ(read->header.reaction, 0.6);
    EXPECT_TRUE(read->header.buy);
    EXPECT_EQ(read->header.difficulty, game::Difficulty::Hard);
    EXPECT_EQ(read->header.profile, header.profile);

    // A recording from before these were kept ran with the defaults of then.
    WriteFile(dir / "old", R"({"format":"abyss-recording-1","build":"b","content":"c","seed":1,)"
                           R"("autoplay":true,"calendarStartMs":0})"
                           "\n");
    const auto old = app::ReadRecording(dir / "old", problem);
    ASSERT_TRUE(old) << problem;
    EXPECT_EQ(old->header.reaction, 0.25);
    EXPECT_FALSE(old->header.buy);
    EXPECT_EQ(old->header.difficulty, game::Difficulty::Classic) << "made before the setting";
    // A missing profile stays apart from an empty one: the optional has no value, where an empty
    // map would have one.
    EXPECT_FALSE(old->header.profile.has_value());
}

TEST(RecordingTest, ReplayingDevZeroEndsWithAMessage) {
    if (!std::filesystem::exists("/dev/zero")) GTEST_SKIP() << "no /dev/zero";
    TempDir dir;
    const auto r = game::testing::RunAbyss("--headless --replay /dev/zero --data-dir '" +
                                           (dir / "data").string() + "'");
    EXPECT_EQ(r.status, 2) << r.output.substr(0, 500);
    EXPECT_NE(r.output.find("line 1: is longer than"), std::string::npos)
        << r.output.substr(0, 500);
}

TEST(RecordingTest, TheContentHashFollowsEveryByteAndName) {
    TempDir dir;
    const auto a = dir / "a";
    // The copy lies in another place and has the same hash, so the path of the folder is not part
    // of it.
    std::filesystem::copy(game::DefaultContentDirectory(), a);
    const std::string shipped = app::ContentHash(game::DefaultContentDirectory());
    EXPECT_EQ(app::ContentHash(a), shipped);
    // A space after the end of the JSON changes no value in it; the hash must differ all the same,
    // as it is taken over bytes and not over parsed content.
    WriteFile(a / "level.json", ReadFile(a / "level.json") + " ");
    const std::string touched = app::ContentHash(a);
    EXPECT_NE(touched, shipped);
    // The bytes stay as they are, so here the name alone has to change the hash.
    std::filesystem::rename(a / "level.json", a / "level2.json");
    EXPECT_NE(app::ContentHash(a), touched);

    app::RecordingHeader h = ThisBuild();
    // The header still holds the shipped hash and the right build, so the content is the only
    // thing to object to. Below it is the other way round: a foreign build name with matching
    // content.
    EXPECT_NE(app::WhyNotPlayable(h, dir / "rec", touched).find("other content"),
              std::string::npos);
    h.build = "0.0.1 (000000000000)";
    EXPECT_NE(app::WhyNotPlayable(h, dir / "rec", shipped).find("was made by abyss 0.0.1"),
              std::string::npos);
}

TEST(RecordingTest, RecordingAndReplayingTakeTheirPlaceOnTheCommandLine) {
    // Recording does not go with --headless or with a replay, and --record needs a file name. A
    // replay takes the pilot and the difficulty from the recording, so giving either beside it is
    // an error and not silently ignored.
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"--record", "r", "--headless"},
             {"--record", "r", "--replay", "q"},
             {"--replay", "q", "--autoplay"},
             {"--record"},
             {"--replay", "q", "--difficulty", "hard"},
         }) {
        EXPECT_NE(game::ParseRunOptions(args).error, "") << args[0] << " " << args.size();
    }
    EXPECT_EQ(game::ParseRunOptions({"--headless", "--replay", "q"}).error, "");
}

// Runs the built program in a temporary directory that each test has to itself. SDL's offscreen
// and dummy drivers let the window runs go on a machine without screen or sound.
class ReplayRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    }
    // This and File start with a space and put the path in single quotes, so callers can join them
    // straight onto a command line.
    std::string Data(const char* name) const {
        return " --data-dir '" + (dir_ / name).string() + "'";
    }
    std::string File(const char* name) const { return " '" + (dir_ / name).string() + "'"; }

    TempDir dir_;
};

// The window's frame times are the wall clock's; played back without a window they make the
// same run, to the last event and save.
TEST_F(ReplayRunTest, ARecordedWindowRunReplaysHeadlessToTheSameTrace) {
    // Difficulty, seed and autoplay are given just here; the replays below have to find them in
    // the recording.
    auto r = game::testing::RunAbyss("--autoplay --seed 3 --max-seconds 20 --difficulty hard" +
                                     Data("window") + " --record" + File("rec") + " --trace" +
                                     File("recorded"));
    ASSERT_EQ(r.status, 0) << r.output;
    const std::string recorded = ReadFile(dir_ / "recorded");
    const std::string rec = ReadFile(dir_ / "rec");
    // The header is everything up to the first line end, so a match further down in the frames
    // would not count.
    EXPECT_NE(rec.substr(0, rec.find('\n')).find("\"difficulty\":\"hard\""), std::string::npos);
    // The pilot played: the kraken grew.
    ASSERT_NE(recorded.find("PlayerController.PlayerLevelChangedAction"), std::string::npos);

    // A data directory of its own keeps the replay from finding the profile that the recorded run
    // left behind.
    r = game::testing::RunAbyss("--headless --replay" + File("rec") + Data("headless") +
                                " --trace" + File("replayed"));
    ASSERT_EQ(r.status, 0) << r.output;
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both traces in full on a mismatch.
    EXPECT_TRUE(ReadFile(dir_ / "replayed") == recorded);

    // In a window too.
    r = game::testing::RunAbyss("--replay" + File("rec") + Data("again") + " --trace" +
                                File("again.ndjson"));
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(ReadFile(dir_ / "again.ndjson") == recorded);
}

TEST_F(ReplayRunTest, AReplayOfAnotherBuildSaysSoAndStopsBeforeTouchingTheProfile) {
    std::string problem;
    // The build name is the one thing that differs; the content hash still matches, so it cannot
    // be the cause of the refusal.
    app::RecordingHeader other = ThisBuild();
    other.build = "0.0.1 (000000000000)";
    { ASSERT_TRUE(app::RecordingWriter::Open(dir_ / "rec", other, problem)); }
    // The program with a window and the one without must both refuse, with the same status and
    // words.
    for (const char* window : {"--headless ", ""}) {
        const auto r =
            game::testing::RunAbyss(std::string(window) + "--replay" + File("rec") + Data("data"));
        EXPECT_EQ(r.status, 2) << r.output;
        EXPECT_NE(r.output.find("was made by abyss 0.0.1 (000000000000), and this is abyss " +
                                app::BuildName()),
                  std::string::npos)
            << r.output;
        EXPECT_FALSE(std::filesystem::exists(dir_ / "data" / "profile.db"));
    }
}

// An autoplay recording made by hand: the header, then `frames` frames of 1/60 s with no input.
void WriteAutoplayRecording(const std::filesystem::path& file, const std::string& extraHeader,
                            int frames) {
    // `extraHeader` is pasted in as it stands before the closing brace, so it must be empty or
    // begin with a comma, as `,"reaction":1.5,"buy":false` does. The build name goes through the
    // JSON library, which adds the quotes and escapes what needs it.
    std::string text =
        R"({"format":"abyss-recording-1","build":)" + nlohmann::json(app::BuildName()).dump() +
        R"(,"content":")" + app::ContentHash(game::DefaultContentDirectory()) +
        R"(","seed":3,"autoplay":true,"calendarStartMs":1767225600000)" + extraHeader + "}\n";
    // The same text serves for each frame, and 1.0 / 60.0 is written with enough digits to be read
    // back as the same double.
    const std::string frame =
        nlohmann::json({{"dt", 1.0 / 60.0}, {"w", 540}, {"h", 960}, {"steer", {0, 0}}}).dump() +
        "\n";
    for (int i = 0; i < frames; ++i)
        text += frame;
    WriteFile(file, text);
}

// Gives -1 when the store holds no save, so a lost profile cannot be taken for one with no coins.
int StoredCoins(const std::filesystem::path& data) {
    const auto record = engine::SqliteKeyValueStore::Open(data / "profile.db")
                            ->Get("_playerSave_template")
                            .value_or("{\"playerCoins\":-1}");
    return nlohmann::json::parse(record)["playerCoins"].get<int>();
}

// Long enough for the pilot to finish the first level and credit its coins.
constexpr int kALevelOfFrames = 90 * 60;

// Replaying a recording again and again earns nothing: it plays on a copy of the profile. Asked
// to, it plays on the real one.
TEST_F(ReplayRunTest, AReplayLeavesTheProfileAsItWasUnlessAskedToPlayOnIt) {
    // 90 * 60 is 5400 frames of 1/60 s, a minute and a half of play. The header names no profile,
    // so the replay starts from what the data directory holds.
    WriteAutoplayRecording(dir_ / "rec", "", kALevelOfFrames);
    const auto data = dir_ / "data";
    std::filesystem::create_directories(data);
    engine::SqliteKeyValueStore::Open(data / "profile.db")
        ->Set("_playerSave_template", R"({"playerCoins":1600,"playerCurrentMission":1})");
    // Three rounds, because earnings that leaked into the profile would pile up; after each one
    // the balance must still be exactly 1600.
    for (int i = 0; i < 3; ++i) {
        const auto r = game::testing::RunAbyss("--headless --replay" + File("rec") + Data("data"));
        ASSERT_EQ(r.status, 0) << r.output;
        EXPECT_EQ(StoredCoins(data), 1600) << "replay " << i + 1;
    }
    EXPECT_FALSE(std::filesystem::exists(data / "analytics.ndjson") &&
                 std::filesystem::file_size(data / "analytics.ndjson") > 0)
        << "a replay sends no analytics";

    // The same recording with --into-profile does raise the balance. That shows the run earns
    // coins, so the unchanged 1600 above is not due to a level that was never finished.
    const auto r = game::testing::RunAbyss("--headless --replay" + File("rec") + Data("data") +
                                           " --into-profile");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_GT(StoredCoins(data), 1600);
}

// The pilot's reaction is part of the recording: a recording made with another one replays as it
// was made, and one from before the reaction was kept replays with the default of then.
TEST_F(ReplayRunTest, ThePilotsReactionAndShoppingComeFromTheRecording) {
    // 1800 frames, half a minute of play. The three recordings have the same frames and differ in
    // the header alone.
    const int frames = 30 * 60;
    WriteAutoplayRecording(dir_ / "old", "", frames);
    WriteAutoplayRecording(dir_ / "default", R"(,"reaction":0.25,"buy":false)", frames);
    WriteAutoplayRecording(dir_ / "slow", R"(,"reaction":1.5,"buy":false)", frames);
    // Replays the named recording and returns its trace. The runs can share one data directory
    // because a replay leaves the profile there as it was.
    const auto trace = [&](const char* name) {
        const auto r = game::testing::RunAbyss("--headless --replay" + File(name) + Data("data") +
                                               " --trace '" + (dir_ / name).string() + ".trace'");
        EXPECT_EQ(r.status, 0) << r.output;
        return ReadFile(dir_ / (std::string(name) + ".trace"));
    };
    const std::string old = trace("old");
    EXPECT_TRUE(trace("default") == old);
    // A reaction of 1.5 in place of 0.25 must change the trace. Without this, the equality above
    // would also hold if the value were never used.
    EXPECT_FALSE(trace("slow") == old) << "a slower hand plays another run";
}

// The profile the recorded run started from is in the recording: a replay starts there, whatever
// the data directory holds since.
TEST_F(ReplayRunTest, AReplayStartsFromTheRecordedProfile) {
    const int frames = 20 * 60;
    // The save is a JSON string inside the profile object, hence the escaped quotes. It sets
    // mission 4, which the trace is searched for below.
    WriteAutoplayRecording(
        dir_ / "rec",
        R"(,"profile":{"_playerSave_template":"{\"playerCoins\":1600,\"playerCurrentMission\":4}"})",
        frames);
    // The argument names the data directory and the trace file alike, so the two runs share
    // nothing but the recording.
    const auto replay = [&](const char* data) {
        const auto r = game::testing::RunAbyss("--headless --replay" + File("rec") + Data(data) +
                                               " --trace '" + (dir_ / data).string() + ".trace'");
        EXPECT_EQ(r.status, 0) << r.output;
        return ReadFile(dir_ / (std::string(data) + ".trace"));
    };
    const std::string fresh = replay("fresh");
    // The trace holds the save as a string inside JSON too, so a backslash stands before the quote
    // that closes the key.
    EXPECT_NE(fresh.find("playerCurrentMission\\\":4"), std::string::npos)
        << "the recorded profile was played";
    std::filesystem::create_directories(dir_ / "other");
    // A different save, with 5 coins and mission 9, lies ready in the second directory. If the
    // replay took anything from it that reaches the trace, the two traces would differ.
    engine::SqliteKeyValueStore::Open(dir_ / "other" / "profile.db")
        ->Set("_playerSave_template", R"({"playerCoins":5,"playerCurrentMission":9})");
    EXPECT_TRUE(replay("other") == fresh);
}

}  // namespace
