#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/platform/WindowProgram.h"
#include "tests/support/RunBinary.h"
#include "tests/support/TempDir.h"

namespace {

using engine::testing::TempDir;
using game::testing::Quoted;
using game::testing::RunShell;

// A headless run must not pay for loading what only a window uses. Linked whole, it loads no
// library at all, and holds none of the window's code either.
TEST(WindowProgramTest, TheHeadlessProgramLinksNoWindowSoundOrGlLibrary) {
    const auto needed = RunShell(std::string("readelf -d '") + ABYSS_BINARY + "'");
    ASSERT_EQ(needed.status, 0) << needed.output;
    const bool whole = needed.output.find("no dynamic section") != std::string::npos;
    ASSERT_TRUE(whole || needed.output.find("NEEDED") != std::string::npos) << needed.output;
    for (const char* library : {"SDL2", "epoxy", "asound", "imgui", "libGL", "libX11"})
        EXPECT_EQ(needed.output.find(library), std::string::npos) << library;
    if (!whole) return;
    const auto symbols = RunShell(std::string("nm '") + ABYSS_BINARY + "'");
    ASSERT_EQ(symbols.status, 0) << symbols.output.substr(0, 2000);
    ASSERT_NE(symbols.output.find("RunHeadless"), std::string::npos);
    for (const char* code : {" SDL_", " epoxy_", " snd_pcm", "ImGui", " glX"})
        EXPECT_EQ(symbols.output.find(code), std::string::npos) << code;
}

TEST(WindowProgramTest, TheWindowProgramIsTheOneBesideTheExecutable) {
    EXPECT_EQ(app::WindowProgramBeside("/opt/abyss/bin/abyss"), "/opt/abyss/bin/abyss-window");
    EXPECT_EQ(app::WindowProgramBeside("build/app/abyss"), "build/app/abyss-window");
}

// `abyss` copied into a folder of its own, with a stand-in beside it (or none), run for a window.
TEST(WindowProgramTest, AWindowRunGoesToTheProgramBesideWithTheSameArgumentsOrSaysWhyNot) {
    struct Case {
        const char* name;
        const char* standIn;  // the script written as abyss-window; null: none
        bool executable;
        int status;
        std::string said;  // {data} stands for the data directory's path
    };
    const Case cases[] = {
        {"beside", "#!/bin/sh\nprintf '[%s]' \"$@\"\nexit 7\n", true, 7,
         "[--seed][1][--data-dir][{data}]"},
        {"missing", nullptr, true, 2, "abyss-window\": No such file or directory; --headless"},
        {"not executable", "#!/bin/sh\nexit 0\n", false, 2, "Permission denied; --headless"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        std::filesystem::copy_file(ABYSS_BINARY, dir / "abyss");
        if (c.standIn) {
            engine::testing::WriteFile(dir / "abyss-window", c.standIn);
            if (c.executable) {
                std::filesystem::permissions(dir / "abyss-window",
                                             std::filesystem::perms::owner_exec,
                                             std::filesystem::perm_options::add);
            }
        }
        const std::filesystem::path data = dir / "a folder";
        const auto run = RunShell(Quoted(dir / "abyss") + " --seed 1 --data-dir " + Quoted(data));
        EXPECT_EQ(run.status, c.status) << run.output;
        std::string said = c.said;
        if (const auto at = said.find("{data}"); at != std::string::npos)
            said.replace(at, 6, data.string());
        EXPECT_NE(run.output.find(said), std::string::npos) << run.output;
        // Nothing was played here: the data directory is the window program's to make.
        EXPECT_FALSE(std::filesystem::exists(data));
    }
}

}  // namespace
