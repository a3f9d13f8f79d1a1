/*
 * Follows the window's settings from window.json to the open window: saving and loading, the fall
 * back to defaults when the file cannot be used, and the command line laid over what was stored.
 * One test runs the built program several times on the same data directory, so each run starts
 * from what the one before left there. The last two tests look for the pictures folder, which is
 * chosen from the environment, a user-dirs text or the home directory. Tests that touch the disk
 * work in a TempDir of their own.
 */
#include "app/platform/WindowSettings.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <functional>

#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/platform/PicturesDirectory.h"
#include "tests/support/RunBinary.h"
#include "tests/support/TempDir.h"

namespace {

using app::WindowSettings;
using engine::testing::ReadFile;
using engine::testing::TempDir;
using engine::testing::WriteFile;

TEST(WindowSettingsTest, WhatIsSavedComesBack) {
    TempDir dir;
    const auto file = dir / "window.json";
    // A negative `x` is a legal place, as for a window partly off the left edge, so the sign has
    // to survive the round trip.
    const WindowSettings saved{.width = 800, .height = 600, .x = -20, .y = 40, .fullscreen = true};
    std::ostringstream warnings;
    ASSERT_TRUE(app::SaveWindowSettings(file, saved, warnings));
    EXPECT_EQ(app::LoadWindowSettings(file, warnings), saved);
    // One stream takes the words of both the save and the load, so this line covers both.
    EXPECT_EQ(warnings.str(), "");
    // Nothing is left beside it.
    EXPECT_FALSE(std::filesystem::exists(dir / "window.json.tmp"));
}

TEST(WindowSettingsTest, NoFileIsTheFirstStartWithoutAWord) {
    TempDir dir;
    std::ostringstream warnings;
    // A missing file is no damage: the defaults come back in silence, while an empty file, the
    // first row of the next test, earns a warning.
    EXPECT_EQ(app::LoadWindowSettings(dir / "window.json", warnings), WindowSettings{});
    EXPECT_EQ(warnings.str(), "");
}

TEST(WindowSettingsTest, ADamagedFileGivesOneWarningAndTheDefaults) {
    // The first four rows are no JSON object at all: nothing, a text cut short, an array, bytes
    // that are no text. The others are sound objects with one value that will not do, and there
    // the warning has to name the key. A width of 800.5 is refused, not rounded, and 99999999999
    // is more than a 32-bit integer holds.
    const struct {
        const char* bytes;
        const char* said;
    } cases[] = {
        {"", "not a JSON object"},
        {"{\"width\": 800,", "not a JSON object"},
        {"[800, 600]", "not a JSON object"},
        {"\x89PNG\r\n", "not a JSON object"},
        {R"({"width": "wide"})", "\"width\""},
        {R"({"width": 800.5})", "\"width\""},
        {R"({"height": 0})", "\"height\""},
        {R"({"height": 99999999999})", "\"height\""},
        {R"({"x": 1e300, "y": 0})", "\"x\""},
        {R"({"fullscreen": "yes"})", "\"fullscreen\""},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const auto file = dir / "window.json";
        WriteFile(file, c.bytes);
        std::ostringstream warnings;
        // Equality with the defaults means nothing is taken from the file, not even the
        // well-formed `y` that stands beside the bad `x`.
        EXPECT_EQ(app::LoadWindowSettings(file, warnings), WindowSettings{}) << c.bytes;
        const std::string said = warnings.str();
        EXPECT_NE(said.find(file.string()), std::string::npos) << said;
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
        // When the first and the last find are at the same place the word occurs no more than
        // once, so a second warning about the same file fails here.
        EXPECT_EQ(said.find("warning"), said.rfind("warning")) << said;
        // The file stays for the person to look at; the next quit writes a sound one.
        EXPECT_EQ(ReadFile(file), c.bytes);
    }
}

// Something else where the file should be: a folder, a FIFO no one writes to, a device that never
// ends, a file far too large, text nested past any settings. Each is one warning and the defaults;
// none stops or holds up the start.
TEST(WindowSettingsTest, AnOddFileInItsPlaceGivesOneWarningAndTheDefaults) {
    // The large file and the deep one are both well-formed JSON, so size and depth alone must
    // refuse them. The large one pads an ordinary width of 800 with 1 << 20 spaces, which is
    // 1,048,576 bytes before the rest is counted.
    const struct {
        const char* name;
        // Takes the path and puts the odd thing there; a function and not a string of bytes,
        // because a folder, a FIFO or a link cannot be written as content.
        std::function<void(const std::filesystem::path&)> make;
        const char* said;
    } cases[] = {
        {"a folder", [](const auto& f) { std::filesystem::create_directory(f); }, "is a folder"},
        {"a FIFO", [](const auto& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); },
         "is not a plain file"},
        {"a link to /dev/zero",
         [](const auto& f) { std::filesystem::create_symlink("/dev/zero", f); },
         "is not a plain file"},
        {"a large file",
         [](const auto& f) { WriteFile(f, "{\"width\": 800" + std::string(1 << 20, ' ') + "}"); },
         "is larger than"},
        {"deep nesting",
         [](const auto& f) {
             // The brackets balance, 30,000 each way, so the depth is all that is wrong. The limit
             // is 128 levels, and the message names the key under which it was passed.
             WriteFile(f, "{\"width\": " + std::string(30000, '[') + std::string(30000, ']') + "}");
         },
         "nested deeper than 128 levels at width"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const auto file = dir / "window.json";
        c.make(file);
        std::ostringstream warnings;
        // Opening a FIFO to read normally blocks until a writer comes, so a loader that did so
        // before looking at the kind of file would hang here and not merely fail.
        EXPECT_EQ(app::LoadWindowSettings(file, warnings), WindowSettings{}) << c.name;
        const std::string said = warnings.str();
        EXPECT_NE(said.find(file.string()), std::string::npos) << said;
        EXPECT_NE(said.find(c.said), std::string::npos) << c.name << ": " << said;
        EXPECT_EQ(said.find("warning"), said.rfind("warning")) << said;
        // Keeps the message from quoting the content, which in the nested case is 60,000 brackets
        // long.
        EXPECT_LT(said.size(), 300u) << c.name;
    }
}

TEST(WindowSettingsTest, APlaceWithoutItsOtherHalfIsForgotten) {
    TempDir dir;
    WriteFile(dir / "window.json", R"({"width": 700, "x": 30})");
    std::ostringstream warnings;
    // An `x` of 30 without a `y` gives no place, so it is dropped while the width of 700 is kept.
    // Unlike a value of the wrong type, a missing half costs neither the other fields nor a
    // warning.
    const WindowSettings s = app::LoadWindowSettings(dir / "window.json", warnings);
    EXPECT_EQ(s.width, 700);
    EXPECT_FALSE(s.x.has_value());
    EXPECT_EQ(warnings.str(), "");
}

TEST(WindowSettingsTest, TheCommandLineWinsOverTheStoredSettings) {
    const WindowSettings stored{.width = 800, .height = 600, .x = 5, .y = 6, .fullscreen = false};
    // Each option replaces just its own fields: a size leaves the stored place (5, 6) alone, and
    // --fullscreen leaves the size. A capital X separates width and height as well as a small one.
    const struct {
        const char* args;
        WindowSettings expected;
    } cases[] = {
        {"", stored},
        {"--size 320x480", {.width = 320, .height = 480, .x = 5, .y = 6}},
        {"--fullscreen", {.width = 800, .height = 600, .x = 5, .y = 6, .fullscreen = true}},
        {"--fullscreen --size 1024X768",
         {.width = 1024, .height = 768, .x = 5, .y = 6, .fullscreen = true}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args;
        std::istringstream words(c.args);
        // Splits at white space, so the empty row gives no arguments at all and stands for a start
        // without options.
        for (std::string w; words >> w;)
            args.push_back(w);
        const game::ParsedOptions parsed = game::ParseRunOptions(args);
        ASSERT_EQ(parsed.error, "") << c.args;
        EXPECT_EQ(app::WithOverrides(stored, parsed.options), c.expected) << c.args;
    }
}

TEST(WindowSettingsTest, AWrongSizeIsRefused) {
    // The rows lack a half, have a third part, are negative or hold no number. 10x10 is well
    // formed and still refused, for being too small.
    for (const char* size : {"800", "800x", "x600", "800x600x2", "-800x600", "10x10", "wide"}) {
        const game::ParsedOptions parsed = game::ParseRunOptions({"--size", size});
        EXPECT_NE(parsed.error.find("--size"), std::string::npos) << size;
    }
    // Fullscreen needs a window, which a headless run does not have.
    EXPECT_NE(game::ParseRunOptions({"--headless", "--fullscreen"}).error, "");
}

// The window as a person closes it is the window of the next start.
TEST(WindowSettingsTest, AWindowRunStoresItsSizeAndTheNextRunOpensWithIt) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    TempDir dir;
    // The run ends by itself after 0.2 seconds and stores its settings as it quits. The test does
    // not create the `data` folder; the first run has to.
    const std::string data =
        "--seed 1 --max-seconds 0.2 --data-dir '" + (dir / "data").string() + "'";
    auto r = game::testing::RunAbyss(data + " --size 320x480");
    ASSERT_EQ(r.status, 0) << r.output;
    std::ostringstream warnings;
    const auto file = dir / "data" / "window.json";
    WindowSettings s = app::LoadWindowSettings(file, warnings);
    EXPECT_EQ(s.width, 320);
    EXPECT_EQ(s.height, 480);
    EXPECT_FALSE(s.fullscreen);

    // Without --size, the stored size is used (and stored again).
    r = game::testing::RunAbyss(data);
    ASSERT_EQ(r.status, 0) << r.output;
    s = app::LoadWindowSettings(file, warnings);
    EXPECT_EQ(s.width, 320);
    EXPECT_EQ(s.height, 480);
    // The stream has been collecting since the first load, so both files the runs wrote were read
    // without complaint.
    EXPECT_EQ(warnings.str(), "");

    // A damaged file: one warning, the game starts, and the quit writes a sound file.
    WriteFile(file, "{ not json");
    r = game::testing::RunAbyss(data);
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("warning: the window settings"), std::string::npos) << r.output;
    s = app::LoadWindowSettings(file, warnings);
    // The 320 stored earlier is gone with the damaged file: the run began from the defaults, and
    // those are what its quit wrote.
    EXPECT_EQ(s.width, WindowSettings{}.width);
    EXPECT_EQ(warnings.str(), "");
    EXPECT_TRUE(nlohmann::json::parse(ReadFile(file)).is_object());

    // A folder or a FIFO in its place: the game starts with the defaults after a warning (it
    // stopped with an internal error at a folder, and waited for a writer at a FIFO).
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
    r = game::testing::RunAbyss(data);
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("window.json: is a folder"), std::string::npos) << r.output;
    // `remove` takes a folder only when it is empty, so the run must not have put anything inside
    // it.
    std::filesystem::remove(file);
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    r = game::testing::RunAbyss(data);
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("window.json: is not a plain file"), std::string::npos) << r.output;
}

TEST(PicturesDirectoryTest, UserDirsNameThePicturesFolder) {
    const std::filesystem::path home = "/home/ann";
    // `$HOME` is replaced by the home passed in, so "$HOME/Bilder" becomes /home/ann/Bilder. A
    // line behind # does not count, a carriage return before the line end is dropped, and neither
    // the bare home folder nor a relative path is accepted as a name.
    const struct {
        const char* text;
        const char* expected;  // empty: not named
    } cases[] = {
        {"XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/home/ann/Bilder"},
        {"# XDG_PICTURES_DIR=\"$HOME/Old\"\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n", ""},
        {"XDG_PICTURES_DIR=\"/srv/pics\"\r\n", "/srv/pics"},
        {"XDG_PICTURES_DIR=\"$HOME/\"\n", ""},
        {"XDG_PICTURES_DIR=relative\n", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        const auto found = app::PicturesDirFromUserDirs(c.text, home);
        EXPECT_EQ(found.value_or("").string(), c.expected) << c.text;
    }
}

TEST(PicturesDirectoryTest, TheFolderIsFoundAndMadeWhenMissing) {
    // The sources are added from the weakest to the strongest: Pictures under HOME, then the
    // user-dirs file, then the XDG_PICTURES_DIR variable. Neither `home` nor `config` exists yet,
    // so the first call must pass over the missing file and make the parent folder too.
    TempDir dir;
    ::setenv("HOME", (dir / "home").c_str(), 1);
    ::unsetenv("XDG_PICTURES_DIR");
    ::setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
    std::string problem;
    EXPECT_EQ(app::PicturesDirectory(problem).value_or(""), dir / "home" / "Pictures");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "home" / "Pictures"));

    std::filesystem::create_directories(dir / "config");
    WriteFile(dir / "config" / "user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Fotos\"\n");
    // The answer changes within one process, so it must not be remembered from the first call.
    EXPECT_EQ(app::PicturesDirectory(problem).value_or(""), dir / "home" / "Fotos");

    ::setenv("XDG_PICTURES_DIR", (dir / "shots").c_str(), 1);
    // The file still names Fotos here; the variable wins over it.
    EXPECT_EQ(app::PicturesDirectory(problem).value_or(""), dir / "shots");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "shots"));
    ::unsetenv("XDG_PICTURES_DIR");
}

}  // namespace
