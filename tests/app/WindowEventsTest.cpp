/*
 * Drives the real window loop with synthetic SDL events. SetUp selects drivers that need no
 * display or sound device and starts the event queue; a test then pushes its events, calls Run,
 * which takes them from the queue, and looks at the output text and the files left behind. Pushing
 * has to come before Run, since Run returns only when the window run is over.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <sstream>
#include <string>

#include <SDL.h>
#include <stb_image.h>

#include "app/WindowRunner.h"
#include "app/replay/HeadlessReplay.h"
#include "app/replay/Recording.h"
#include "tests/support/TempDir.h"

namespace {

using engine::testing::ReadFile;
using engine::testing::TempDir;

// A window run in this process, fed with events queued before it starts, as a person's keys and
// clicks would come.
class WindowEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The event queue has to exist before a test pushes anything, and both driver variables
        // must be set before SDL picks its drivers.
        ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
        // Held until the program ends: the window's closing would unload Mesa's driver, whose
        // little allocations would then read as leaks.
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        ASSERT_EQ(SDL_GL_LoadLibrary(nullptr), 0) << SDL_GetError();
        options_.seed = 1;
        options_.dataDir = dir_ / "data";
        options_.maxSeconds = 0.5;
    }
    // SDL_PushEvent returns 1 only when the event was queued. A failed assertion leaves just this
    // helper, so the test itself goes on.
    void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    void Key(SDL_Keycode key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        Push(e);
    }
    void Button(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        Push(e);
    }
    int Run() { return app::RunWindow(options_, out_, err_); }

    TempDir dir_;
    game::RunOptions options_;
    std::ostringstream out_, err_;
};

TEST_F(WindowEventsTest, F12WritesAPictureIntoThePicturesFolderAndSaysWhere) {
    const auto pictures = dir_ / "Pictures" / "Games";
    ::setenv("XDG_PICTURES_DIR", pictures.c_str(), 1);
    Key(SDLK_F12);
    ASSERT_EQ(Run(), 0) << err_.str();
    // Neither the folder nor its parent existed before, so the run must have made both.
    ASSERT_TRUE(std::filesystem::is_directory(pictures));
    std::filesystem::path shot;
    for (const auto& f : std::filesystem::directory_iterator(pictures))
        shot = f.path();
    ASSERT_EQ(shot.extension(), ".png");
    EXPECT_EQ(shot.filename().string().rfind("abyss-arena_", 0), 0u) << shot;
    EXPECT_EQ(out_.str(), "screenshot: " + shot.string() + "\n");
    int w = 0, h = 0, channels = 0;
    unsigned char* px = stbi_load(shot.c_str(), &w, &h, &channels, 3);
    ASSERT_TRUE(px);
    EXPECT_EQ(w, 540);
    EXPECT_EQ(h, 960);
    stbi_image_free(px);
}

// A click and a key press are written as the game read them, and the recording plays back
// without a window to the same trace.
TEST_F(WindowEventsTest, APersonsInputIsRecordedAndReplaysToTheSameRun) {
    Button(SDL_MOUSEBUTTONDOWN, 270, 700);
    Button(SDL_MOUSEBUTTONUP, 270, 700);
    Key(SDLK_SPACE);
    options_.recordPath = dir_ / "rec";
    options_.tracePath = dir_ / "recorded.ndjson";
    ASSERT_EQ(Run(), 0) << err_.str();

    std::string problem;
    const auto recording = app::ReadRecording(dir_ / "rec", problem);
    ASSERT_TRUE(recording) << problem;
    ASSERT_FALSE(recording->frames.empty());
    using Kind = app::InputEvent::Kind;
    // Window y counts down from the top and the recorded y up from the bottom: 960 - 700 = 260,
    // with x unchanged.
    const std::vector<app::InputEvent> expected = {
        {.kind = Kind::Down, .at = {270.0f, 260.0f}, .pointer = 0},
        {.kind = Kind::Up, .at = {270.0f, 260.0f}, .pointer = 0},
        {.kind = Kind::Action},
    };
    // All three were queued before the window started, so the first frame has to take them
    // together and in order.
    EXPECT_TRUE(recording->frames.front().events == expected);

    game::RunOptions replay;
    replay.headless = true;
    replay.replayPath = dir_ / "rec";
    // Another data folder, so the replay starts without saves just as the recorded run did.
    replay.dataDir = dir_ / "replayed";
    replay.tracePath = dir_ / "replayed.ndjson";
    std::ostringstream out, err;
    ASSERT_EQ(app::RunReplayHeadless(replay, out, err), 0) << err.str();
    // Compared as a bool, so a mismatch does not print two whole traces.
    EXPECT_TRUE(ReadFile(dir_ / "replayed.ndjson") == ReadFile(dir_ / "recorded.ndjson"));
}

}  // namespace
