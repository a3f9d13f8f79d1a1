#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <stb_image.h>
#include <nlohmann/json.hpp>

#include "engine/services/DataDirectoryLock.h"
#include "engine/services/SqliteKeyValueStore.h"
#include "game/content/Content.h"
#include "tests/support/RunBinary.h"
#include "tests/support/TempDir.h"

namespace {

struct Picture {
    int width = 0, height = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> pixels{nullptr, stbi_image_free};

    const unsigned char* At(int x, int y) const { return pixels.get() + (y * width + x) * 3; }
    // Pixels of the region (fractions of the picture, from the top-left) unlike the colour.
    double ShareUnlike(float x0, float y0, float x1, float y1, const unsigned char* colour) const {
        long unlike = 0, all = 0;
        for (int y = static_cast<int>(y0 * height); y < static_cast<int>(y1 * height); ++y) {
            for (int x = static_cast<int>(x0 * width); x < static_cast<int>(x1 * width); ++x) {
                const unsigned char* p = At(x, y);
                const int d = std::abs(p[0] - colour[0]) + std::abs(p[1] - colour[1]) +
                              std::abs(p[2] - colour[2]);
                unlike += d > 30;
                ++all;
            }
        }
        return all ? static_cast<double>(unlike) / static_cast<double>(all) : 0.0;
    }
    // Share of near-white pixels in the region.
    double ShareLight(float x0, float y0, float x1, float y1) const {
        long light = 0, all = 0;
        for (int y = static_cast<int>(y0 * height); y < static_cast<int>(y1 * height); ++y) {
            for (int x = static_cast<int>(x0 * width); x < static_cast<int>(x1 * width); ++x) {
                const unsigned char* p = At(x, y);
                light += p[0] > 200 && p[1] > 200 && p[2] > 200;
                ++all;
            }
        }
        return all ? static_cast<double>(light) / static_cast<double>(all) : 0.0;
    }
};

Picture Load(const std::string& path) {
    Picture p;
    int channels = 0;
    p.pixels.reset(stbi_load(path.c_str(), &p.width, &p.height, &channels, 3));
    return p;
}

class WindowRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        // Mesa's software OpenGL leaks a little on purpose; that is not ours to find.
        ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    }

    // Runs the game to `seconds` of game time and loads its screenshot.
    Picture Shoot(double seconds, std::string* output = nullptr, const std::string& data = "data") {
        const auto file = dir_.path() / ("shot_" + data + "_" + std::to_string(seconds) + ".png");
        const auto r = game::testing::RunAbyss("--autoplay --seed 1 --data-dir '" +
                                               (dir_.path() / data).string() + "' --screenshot '" +
                                               file.string() + "' --at " + std::to_string(seconds));
        EXPECT_EQ(r.status, 0) << r.output;
        if (output) *output = r.output;
        return Load(file.string());
    }

    engine::testing::TempDir dir_;
};

TEST_F(WindowRunTest, TheLobbyScreenshotIsAPortraitPictureWithSomethingOnIt) {
    const Picture lobby = Shoot(3.0);
    ASSERT_TRUE(lobby.pixels);
    EXPECT_EQ(lobby.width, 540);
    EXPECT_EQ(lobby.height, 960);
    EXPECT_GT(lobby.ShareUnlike(0, 0, 1, 1, lobby.At(0, lobby.height - 1)), 0.05);
}

TEST_F(WindowRunTest, InPlayTheTimerAtTheTopStandsOutFromTheSea) {
    const Picture play = Shoot(12.0);
    ASSERT_TRUE(play.pixels);
    EXPECT_EQ(play.width, 540);
    EXPECT_EQ(play.height, 960);
    // The sea behind the HUD: a pixel between the top bar and the middle of the screen's edge.
    const unsigned char* sea = play.At(2, play.height * 3 / 5);
    EXPECT_GT(play.ShareUnlike(0, 0, 1, 1, sea), 0.05);
    EXPECT_GT(play.ShareUnlike(0.35f, 0.0f, 0.65f, 0.12f, sea), 0.05);
    // The HUD's timer: light digits at the top centre.
    EXPECT_GT(play.ShareLight(0.35f, 0.0f, 0.65f, 0.08f), 0.01);

    // The run ended as closing the window does: the profile is on disk.
    const auto store = engine::SqliteKeyValueStore::Open(dir_.path() / "data" / "profile.db");
    const auto saved = store->Get("_playerSave_template");
    ASSERT_TRUE(saved.has_value());
    EXPECT_NE(saved->find("\"playerCoins\""), std::string::npos) << *saved;
}

// The window closing while the loading splash fills (here the run's time limit) must leave the
// stored profile as it was: nothing is saved before the profile was read.
TEST_F(WindowRunTest, AQuitDuringTheLoadingSplashLeavesTheStoredProfileAlone) {
    const auto data = dir_.path() / "data";
    std::filesystem::create_directories(data);
    const std::string stored = R"({"playerCoins":500,"playerCurrentMission":3})";
    engine::SqliteKeyValueStore::Open(data / "profile.db")->Set("_playerSave_template", stored);
    const auto r =
        game::testing::RunAbyss("--seed 1 --max-seconds 1 --data-dir '" + data.string() + "'");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(engine::SqliteKeyValueStore::Open(data / "profile.db")
                  ->Get("_playerSave_template")
                  .value_or("<none>"),
              stored);
}

// --levels N in a window stops as a headless run does: after N finished levels, once their coins
// are credited. The levels here last 20 s, so a run that ignored it would play on to the limit.
TEST_F(WindowRunTest, LevelsStopsTheWindowAfterThatManyFinishedLevels) {
    const auto content = dir_.path() / "content";
    std::filesystem::copy(game::DefaultContentDirectory(), content);
    nlohmann::json balance =
        nlohmann::json::parse(engine::testing::ReadFile(content / "balance.json"));
    balance["GameParameters"]["SessionDuration"] = 20;
    engine::testing::WriteFile(content / "balance.json", balance.dump());
    const auto data = dir_.path() / "data";
    const auto trace = dir_.path() / "trace.ndjson";
    const auto r = game::testing::RunAbyss(
        "--autoplay --seed 1 --levels 1 --max-seconds 90 --content '" + content.string() +
        "' --data-dir '" + data.string() + "' --trace '" + trace.string() + "'");
    ASSERT_EQ(r.status, 0) << r.output;
    const std::string text = engine::testing::ReadFile(trace);
    size_t finishes = 0;
    for (size_t at = text.find("GameManager.LevelFinishAction"); at != std::string::npos;
         at = text.find("GameManager.LevelFinishAction", at + 1))
        ++finishes;
    EXPECT_EQ(finishes, 1u);
    const std::string last = text.substr(text.rfind('\n', text.size() - 2) + 1);
    EXPECT_LT(nlohmann::json::parse(last)["time"].get<double>(), 60.0) << last;
    const auto saved = engine::SqliteKeyValueStore::Open(data / "profile.db")
                           ->Get("_playerSave_template")
                           .value_or("{}");
    // What the level earned depends on how the pilot fared at the machine's frame rate (a slow
    // machine may earn nothing); what holds is that the level's end was saved before the close.
    const size_t finish = text.find("GameManager.LevelFinishAction");
    const size_t lastSave = text.rfind("\"kind\":\"save\",\"key\":\"_playerSave_template\"");
    ASSERT_NE(lastSave, std::string::npos) << "the level's end was saved";
    EXPECT_GT(lastSave, finish) << "saved after the level finished";
    const size_t lineStart = text.rfind('\n', lastSave) + 1;
    const auto saveLine =
        nlohmann::json::parse(text.substr(lineStart, text.find('\n', lastSave) - lineStart));
    EXPECT_EQ(saved, saveLine["value"].get<std::string>()) << "the coins were credited";
}

TEST_F(WindowRunTest, TheSameSeedMakesTheSamePicture) {
    // Each from a new profile: the first run's save would change the second's lobby.
    const Picture a = Shoot(3.0, nullptr, "first");
    const Picture b = Shoot(3.0, nullptr, "second");
    ASSERT_TRUE(a.pixels && b.pixels);
    ASSERT_EQ(a.width * a.height, b.width * b.height);
    EXPECT_TRUE(
        std::equal(a.pixels.get(), a.pixels.get() + a.width * a.height * 3, b.pixels.get()));
}

TEST_F(WindowRunTest, WithoutAnAudioDeviceTheGameRunsSilentAfterOneWarning) {
    ::setenv("SDL_AUDIODRIVER", "none_such", 1);
    std::string output;
    const Picture p = Shoot(0.5, &output);
    EXPECT_TRUE(p.pixels);
    EXPECT_NE(output.find("warning: no audio device"), std::string::npos) << output;
}

TEST_F(WindowRunTest, AScreenshotIntoAMissingFolderIsRefusedBeforeTheRun) {
    const auto r = game::testing::RunAbyss("--seed 1 --data-dir '" +
                                           (dir_.path() / "data").string() + "' --screenshot '" +
                                           (dir_.path() / "no" / "shot.png").string() + "' --at 1");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find("there is no folder"), std::string::npos) << r.output;
    EXPECT_FALSE(std::filesystem::exists(dir_.path() / "data")) << "nothing was played";
}

TEST_F(WindowRunTest, WithoutADisplayItSaysSoAndPointsToHeadless) {
    ::setenv("SDL_VIDEODRIVER", "none_such", 1);
    const auto r =
        game::testing::RunAbyss("--seed 1 --data-dir '" + (dir_.path() / "data").string() + "'");
    EXPECT_EQ(r.status, 2) << "an environment problem";
    EXPECT_NE(r.output.find("--headless"), std::string::npos) << r.output;
}

// With no display at all SDL picks its offscreen driver by itself; a game nobody can see must
// not start then, unless that driver was asked for by name (as these tests do). Ours is the first
// line said: SDL's tries on the way (Wayland's complaint about XDG_RUNTIME_DIR) read as another
// error.
TEST_F(WindowRunTest, WithNoDisplayAtAllItDoesNotPlayAnInvisibleGameAndSaysOnlyThat) {
    struct Case {
        const char* display;  // null: unset
    };
    const Case cases[] = {{nullptr}, {""}, {":9971"}};
    const std::string keep[] = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "XDG_RUNTIME_DIR"};
    std::vector<std::pair<std::string, std::string>> saved;
    for (const std::string& name : keep) {
        if (const char* v = ::getenv(name.c_str())) saved.emplace_back(name, v);
        ::unsetenv(name.c_str());
    }
    for (const Case& c : cases) {
        if (c.display) ::setenv("DISPLAY", c.display, 1);
        const auto r = game::testing::RunAbyss("--seed 1 --max-seconds 1 --data-dir '" +
                                               (dir_.path() / "data").string() + "'");
        ::unsetenv("DISPLAY");
        const std::string shown = c.display ? c.display : "unset";
        EXPECT_EQ(r.status, 2) << shown << "\n" << r.output;
        EXPECT_EQ(r.output.rfind("abyss: no display", 0), 0u) << shown << "\n" << r.output;
        EXPECT_NE(r.output.find("--headless"), std::string::npos) << shown << "\n" << r.output;
        EXPECT_EQ(r.output.find("XDG_RUNTIME_DIR"), std::string::npos) << shown << "\n" << r.output;
    }
    for (const auto& [name, value] : saved)
        ::setenv(name.c_str(), value.c_str(), 1);
}

// A window is refused on a data directory another game holds, as a headless run is, before it
// opens: two games on one profile would undo each other's coins.
TEST_F(WindowRunTest, AWindowOnADataDirectoryAnotherGameHoldsIsRefused) {
    const auto data = dir_.path() / "data";
    std::filesystem::create_directories(data);
    const engine::DataDirectoryLock held = engine::DataDirectoryLock::Acquire(data);
    const auto r = game::testing::RunAbyss("--seed 1 --autoplay --max-seconds 5 --data-dir '" +
                                           data.string() + "'");
    EXPECT_EQ(r.status, 2) << r.output;
    EXPECT_NE(r.output.find("in use by another running game"), std::string::npos) << r.output;
    EXPECT_FALSE(std::filesystem::exists(data / "profile.db")) << "not even opened";
}

}  // namespace
