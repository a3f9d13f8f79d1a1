#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/support/RunBinary.h"
#include "tests/support/TempDir.h"

namespace {

using engine::testing::TempDir;

using Command = game::testing::BinaryResult;
using game::testing::Quoted;
using game::testing::RunShell;

// scripts/install-deps runs before every make target: what a target calls must be there after
// it, on a machine that had only git and make.
TEST(MakeTargetsTest, EveryToolTheTargetsCallIsInstalled) {
    struct Tool {
        const char* name;
        const char* usedBy;
    };
    const Tool tools[] = {
        {"file", "cpack's DEB generator (make package, InstallTest)"},
        {"dpkg-shlibdeps", "cpack's DEB generator"},
        {"clang-format", "make format"},
        {"clang++", "the fuzz preset (make fuzz, make test)"},
        {"python3", "make fuzz, make reliability"},
    };
    for (const Tool& t : tools) {
        const Command found = RunShell(std::string("command -v ") + t.name);
        EXPECT_EQ(found.status, 0) << t.name << " is missing; it is used by " << t.usedBy;
    }
}

// A target that does not build stops a script with the compiler's own message and one line of
// its own, never a Python traceback; and a run leaves nothing beside the sources.
TEST(MakeTargetsTest, AFailedBuildStopsAScriptWithTheCompilersMessageAndStatus2) {
    struct Case {
        const char* script;
        const char* args;
    };
    const Case cases[] = {
        {"fuzz", "--seconds 1"},
        {"reliability", "--quick --skip tables,kills,soak"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        // The scripts build from the folder above their own: a copy builds with a stand-in cmake
        // that configures anything and fails the fuzz preset as clang did.
        std::filesystem::create_directories(dir / "project" / "scripts");
        for (const char* script : {"fuzz", "reliability"})
            std::filesystem::copy_file(
                std::filesystem::path(ABYSS_TESTS_DIR) / ".." / "scripts" / script,
                dir / "project" / "scripts" / script);
        std::filesystem::create_directories(dir / "bin");
        const auto cmake = dir / "bin" / "cmake";
        {
            FILE* f = std::fopen(cmake.c_str(), "w");
            ASSERT_TRUE(f);
            std::fputs(
                "#!/bin/sh\ncase \"$*\" in *--build*fuzz*) echo \"PlayerNickname.h:14:1: error: "
                "mismatched tags\"; exit 1;; esac\n",
                f);
            std::fclose(f);
        }
        std::filesystem::permissions(cmake, std::filesystem::perms::owner_all);
        // Python's own default, whatever this shell was told: the script is what must not write.
        const Command r = RunShell("env -u PYTHONDONTWRITEBYTECODE PATH=" + Quoted(dir / "bin") +
                                   ":\"$PATH\" python3 " +
                                   Quoted(dir / "project" / "scripts" / c.script) + " " + c.args);
        EXPECT_EQ(r.status, 2) << c.script << "\n" << r.output;
        EXPECT_NE(r.output.find("error: mismatched tags"), std::string::npos) << c.script << "\n"
                                                                              << r.output;
        EXPECT_NE(r.output.find("failed with status 1"), std::string::npos) << c.script << "\n"
                                                                            << r.output;
        EXPECT_EQ(r.output.find("Traceback"), std::string::npos) << c.script << "\n" << r.output;
        EXPECT_FALSE(std::filesystem::exists(dir / "project" / "scripts" / "__pycache__"))
            << c.script;
    }
}

}  // namespace
