/*
 * Tests how the data directory is chosen, created and checked for writing. The parameterised test
 * sets XDG_DATA_HOME and HOME through ScopedEnv, resolves twice and compares the result with a
 * path inside a temporary directory. The error tests use regular files as obstacles, or remove
 * both variables, and expect a StorageError whose message holds a given piece of text. The
 * environment belongs to the whole process, so each test must put it back before the next one
 * runs.
 */
#include "engine/services/DataDirectory.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "tests/support/TempDir.h"

namespace engine {
namespace {

using testing::TempDir;
using testing::WriteFile;

// Sets or unsets one environment variable for the scope, then puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        // The old value is copied into a string at once, because a later setenv may invalidate the
        // pointer from getenv. A variable that was not set leaves old_ empty, and the destructor
        // then unsets it.
        if (const char* old = ::getenv(name)) old_ = old;
        Apply(value);
    }
    ~ScopedEnv() { Apply(old_); }
    // A copy would restore the variable a second time, possibly over a newer value.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // No value unsets the variable, while an empty string sets it to empty. The cases for unset
    // and empty XDG_DATA_HOME need the two kept apart.
    void Apply(const std::optional<std::string>& value) {
        if (value) {
            ::setenv(name_, value->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    // Only the pointer is kept, so the name must outlive the object; the callers pass string
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

struct Case {
    const char* name;
    bool override;                    // pass <tmp>/custom as the override
    std::optional<std::string> xdg;   // "<tmp>" stands for the temp dir
    std::optional<std::string> home;  // same
    const char* expected;             // relative to the temp dir
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

std::optional<std::string> Expand(const std::optional<std::string>& value, const TempDir& dir) {
    // Looking backwards from position 0 can match only at the start, so this is a prefix test.
    // Unset, empty and relative values pass through unchanged.
    if (!value || value->rfind("<tmp>", 0) != 0) return value;
    // Skips the five characters of "<tmp>": with a temp dir of /t, "<tmp>/xdg" becomes "/t/xdg".
    return dir.path().string() + value->substr(5);
}

class DataDirectoryTest : public ::testing::TestWithParam<Case> {};

TEST_P(DataDirectoryTest, ResolvesCreatesAndLeavesNoProbeBehind) {
    const Case& c = GetParam();
    // Declared before the two variables so that it is destroyed after them: the environment is
    // restored while the directory still exists.
    TempDir dir;
    ScopedEnv xdg("XDG_DATA_HOME", Expand(c.xdg, dir));
    ScopedEnv home("HOME", Expand(c.home, dir));

    const auto resolved = ResolveDataDirectory(
        c.override ? std::optional<std::filesystem::path>(dir / "custom") : std::nullopt);

    EXPECT_EQ(resolved, dir / c.expected);
    EXPECT_TRUE(std::filesystem::is_directory(resolved));
    EXPECT_TRUE(std::filesystem::is_empty(resolved)) << "the write probe is removed";
    // A second call finds the directory already there.
    EXPECT_EQ(ResolveDataDirectory(c.override ? std::optional(dir / "custom") : std::nullopt),
              resolved);
}

// The cases fix the order of sources: an override is used as it stands, then XDG_DATA_HOME if it
// is absolute and not empty, then .local/share under HOME. The last two get the application's own
// folder appended.
INSTANTIATE_TEST_SUITE_P(
    Sources, DataDirectoryTest,
    ::testing::Values(
        Case{"OverrideWinsOverEnvironment", true, "<tmp>/xdg", "<tmp>/home", "custom"},
        Case{"XdgDataHome", false, "<tmp>/xdg", "<tmp>/home", "xdg/abyss-arena"},
        Case{"NestedXdgIsCreated", false, "<tmp>/a/b/xdg", "<tmp>/home", "a/b/xdg/abyss-arena"},
        Case{"EmptyXdgFallsBackToHome", false, "", "<tmp>/home", "home/.local/share/abyss-arena"},
        Case{"RelativeXdgIsIgnored", false, "relative/xdg", "<tmp>/home",
             "home/.local/share/abyss-arena"},
        Case{"UnsetXdgUsesHome", false, std::nullopt, "<tmp>/home",
             "home/.local/share/abyss-arena"}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// The message must name the directory so the player knows what to fix.
void ExpectStorageErrorNaming(const std::optional<std::filesystem::path>& override,
                              const std::string& piece) {
    try {
        ResolveDataDirectory(override);
        // Resolving without an exception is a failure too; otherwise the test would pass when no
        // error is raised at all.
        ADD_FAILURE() << "resolved a data directory that should fail: " << piece;
    } catch (const StorageError& e) {
        EXPECT_NE(std::string(e.what()).find(piece), std::string::npos) << e.what();
    }
}

TEST(DataDirectoryErrorTest, UncreatableOrUnusablePathsAreStorageErrors) {
    TempDir dir;
    const auto file = dir / "plain-file";
    WriteFile(file, "not a directory");

    // Creating under a regular file fails even for root, unlike a chmod-ed directory.
    ExpectStorageErrorNaming(file / "sub", (file / "sub").string());
    // Here the path exists but is a regular file, so being present is not enough to be accepted.
    ExpectStorageErrorNaming(file, file.string());
    ExpectStorageErrorNaming(file, "not a directory");
    // An empty path is still an override that was given, so it is an error and does not fall back
    // to the environment.
    ExpectStorageErrorNaming(std::filesystem::path(), "empty");
    // The failed attempts must not have replaced or written to the file in their way.
    EXPECT_EQ(testing::ReadFile(file), "not a directory");
}

TEST(DataDirectoryErrorTest, UnwritableDefaultLocationIsAStorageError) {
    TempDir dir;
    WriteFile(dir / "home", "a file where the home directory should be");
    // With XDG_DATA_HOME unset the lookup goes on to HOME, which here is a regular file, so
    // nothing can be created beneath it.
    ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);
    ScopedEnv home("HOME", (dir / "home").string());
    ExpectStorageErrorNaming(std::nullopt, (dir / "home").string());
}

TEST(DataDirectoryErrorTest, NoEnvironmentAtAllIsAStorageError) {
    ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);
    ScopedEnv home("HOME", std::nullopt);
    ExpectStorageErrorNaming(std::nullopt, "HOME");
}

}  // namespace
}  // namespace engine
