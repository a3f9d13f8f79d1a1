/*
 * Checks that a recorded run can be played back exactly, and is refused when it can't be. The
 * first tests work on the recording alone: written and read back, damaged on purpose, or compared
 * with another build or content. ReplayRunTest then starts the real program, once to record and
 * again to replay, and compares the traces the runs leave behind. Header and content hash tie the
 * two halves together, as they decide whether a replay may start at all.
 */
#include "app/replay/Recording.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <string>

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

// A header that matches the running program, so WhyNotPlayable accepts it until a test alters a
// field. The start time doesn't fit in 32 bits and doesn't end on a whole second, so a narrowed or
// rounded value would show.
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
    // Values that suffer when printed with too few digits: 0.1 + 0.2 is not the double nearest to
    // 0.3, and 1e-7f vanishes in fixed notation with six places. The frames also cover no events,
    // several events in order, and fields left at their defaults.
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
    };
    std::string problem;
    {
        // The writer lives only in this block, so the file is finished and closed before it is
        // read.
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
    // Must stop the test on a mismatch, because the loop indexes both lists by the same number.
    ASSERT_EQ(read->frames.size(), frames.size());
    for (size_t i = 0; i < frames.size(); ++i)
        EXPECT_TRUE(read->frames[i] == frames[i]) << i;
    // An empty reason means the recording may be played.
    EXPECT_EQ(app::WhyNotPlayable(read->header, dir / "rec", ThisBuild().content), "");
}

TEST(RecordingTest, ADamagedRecordingIsNamedWithItsLine) {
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
        {header + "\n{\"w\":540,\"h\":960,\"steer\":[0,0]}\n{\"w\":", "line 3: is not JSON"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        WriteFile(dir / "rec", c.bytes);
        std::string problem;
        EXPECT_FALSE(app::ReadRecording(dir / "rec", problem)) << c.bytes;
        // The message has to name the file as well as the line.
        EXPECT_NE(problem.find((dir / "rec").string()), std::string::npos) << problem;
        EXPECT_NE(problem.find(c.said), std::string::npos) << problem;
    }
}

TEST(RecordingTest, TheContentHashFollowsEveryByteAndName) {
    TempDir dir;
    const auto a = dir / "a";
    std::filesystem::copy(game::DefaultContentDirectory(), a);
    const std::string shipped = app::ContentHash(game::DefaultContentDirectory());
    // The same files in another directory give the same hash, so the directory's own path is not
    // part of it.
    EXPECT_EQ(app::ContentHash(a), shipped);
    // A space at the end changes nothing in the JSON's meaning, only its bytes.
    WriteFile(a / "level.json", ReadFile(a / "level.json") + " ");
    const std::string touched = app::ContentHash(a);
    EXPECT_NE(touched, shipped);
    // Now the bytes stay and only the name changes, so the hash is compared with the one from just
    // before.
    std::filesystem::rename(a / "level.json", a / "level2.json");
    EXPECT_NE(app::ContentHash(a), touched);

    app::RecordingHeader h = ThisBuild();
    // The header still carries the shipped hash, so the touched one doesn't match it.
    EXPECT_NE(app::WhyNotPlayable(h, dir / "rec", touched).find("other content"),
              std::string::npos);
    h.build = "0.0.1 (000000000000)";
    // Here the content matches again, which leaves the build as the only reason to refuse.
    EXPECT_NE(app::WhyNotPlayable(h, dir / "rec", shipped).find("was made by abyss 0.0.1"),
              std::string::npos);
}

TEST(RecordingTest, RecordingAndReplayingTakeTheirPlaceOnTheCommandLine) {
    // Recording needs a window and excludes replaying, a replay can't share the controls with the
    // autopilot, and the option needs a file name.
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"--record", "r", "--headless"},
             {"--record", "r", "--replay", "q"},
             {"--replay", "q", "--autoplay"},
             {"--record"},
         }) {
        EXPECT_NE(game::ParseRunOptions(args).error, "") << args[0] << " " << args.size();
    }
    EXPECT_EQ(game::ParseRunOptions({"--headless", "--replay", "q"}).error, "");
}

class ReplayRunTest : public ::testing::Test {
protected:
    // The runs are separate processes that take these settings from the environment: no display,
    // no sound device, and no leak report from the address sanitizer to upset the exit status.
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    }
    // Starts with a space so that pieces can be joined into one command line, and quotes the path
    // so that spaces in it survive.
    std::string Data(const char* name) const {
        return " --data-dir '" + (dir_ / name).string() + "'";
    }
    std::string File(const char* name) const { return " '" + (dir_ / name).string() + "'"; }

    TempDir dir_;
};

// The window's frame times are the wall clock's; played back without a window they make the
// same run, to the last event and save.
TEST_F(ReplayRunTest, ARecordedWindowRunReplaysHeadlessToTheSameTrace) {
    // The three runs get a data directory each; a replay that found the first run's saves would
    // start from a different profile.
    auto r = game::testing::RunAbyss("--autoplay --seed 3 --max-seconds 20" + Data("window") +
                                     " --record" + File("rec") + " --trace" + File("recorded"));
    ASSERT_EQ(r.status, 0) << r.output;
    // Kept as the reference for both replays.
    const std::string recorded = ReadFile(dir_ / "recorded");
    // The pilot played: the kraken grew.
    ASSERT_NE(recorded.find("PlayerController.PlayerLevelChangedAction"), std::string::npos);

    r = game::testing::RunAbyss("--headless --replay" + File("rec") + Data("headless") +
                                " --trace" + File("replayed"));
    ASSERT_EQ(r.status, 0) << r.output;
    // Compared byte for byte. The plain == inside EXPECT_TRUE keeps a mismatch from printing two
    // whole traces.
    EXPECT_TRUE(ReadFile(dir_ / "replayed") == recorded);

    // In a window too.
    r = game::testing::RunAbyss("--replay" + File("rec") + Data("again") + " --trace" +
                                File("again.ndjson"));
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(ReadFile(dir_ / "again.ndjson") == recorded);
}

TEST_F(ReplayRunTest, AReplayOfAnotherBuildSaysSoAndStopsBeforeTouchingTheProfile) {
    std::string problem;
    app::RecordingHeader other = ThisBuild();
    // Content stays that of this build, so only the build name can be the cause of the refusal.
    other.build = "0.0.1 (000000000000)";
    { ASSERT_TRUE(app::RecordingWriter::Open(dir_ / "rec", other, problem)); }
    // Both ways of starting must refuse, and both use the same data directory, which must still
    // have no profile afterwards.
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

}  // namespace
