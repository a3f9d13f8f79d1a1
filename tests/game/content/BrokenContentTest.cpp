// Every broken content file of the table stops the game with status 2, a message naming the
// file, the field and what was expected, and nothing saved.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/content/Content.h"
#include "tests/support/BrokenContent.h"
#include "tests/support/RunBinary.h"
#include "tests/support/TempDir.h"

namespace {

using game::testing::BrokenContentCase;

// Adds no state of its own; each row of the table becomes a separate test, so one failing case
// does not hide the others.
class BrokenContentTest : public ::testing::TestWithParam<BrokenContentCase> {};

TEST_P(BrokenContentTest, ExitsWithStatusTwoNamingTheFieldAndSavesNothing) {
    const BrokenContentCase& c = GetParam();
    engine::testing::TempDir dir;
    const auto content =
        game::testing::WriteBrokenContent(c, game::DefaultContentDirectory(), dir.path());
    // A path inside this case's own temporary directory, so a profile.db found there can only come
    // from this run.
    const auto data = dir.path() / "data";
    const auto r =
        game::testing::RunAbyss("--headless --autoplay --levels 1 --content '" + content.string() +
                                "' --data-dir '" + data.string() + "'");
    EXPECT_EQ(r.status, 2) << c.Name() << "\n" << r.output;
    // rfind with position 0 can match only at the very start, so nothing may be printed ahead of
    // the error.
    EXPECT_EQ(r.output.rfind("error: ", 0), 0u) << r.output;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << c.Name() << "\n" << r.output;
    EXPECT_FALSE(std::filesystem::exists(data / "profile.db")) << "saved before the content check";
}

INSTANTIATE_TEST_SUITE_P(Table, BrokenContentTest,
                         ::testing::ValuesIn(game::testing::LoadBrokenContentCases()),
                         [](const ::testing::TestParamInfo<BrokenContentCase>& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // index is used and the readable name goes into the failure messages.
                             return std::to_string(info.index);
                         });

}  // namespace
