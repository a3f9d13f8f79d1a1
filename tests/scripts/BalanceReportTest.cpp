/*
 * Runs the balance-report script against a small shell program that stands in for the game and
 * compares the summary with figures worked out by hand. Each test writes that program into its own
 * temporary folder, makes it executable and passes its path with --binary. The four seeds have
 * fixed results, so the expected counts follow from the table in the program.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/RunBinary.h"
#include "tests/support/TempDir.h"

namespace {

using engine::testing::TempDir;
using game::testing::Quoted;
using game::testing::RunShell;

// A stand-in abyss: one level line a seed, as the game prints it, and the flags it was given.
constexpr const char* kStandIn = R"(#!/bin/sh
seed=0; difficulty=none
while [ $# -gt 0 ]; do
  case "$1" in
    --seed) seed=$2; shift ;;
    --difficulty) difficulty=$2; shift ;;
  esac
  shift
done
echo "$difficulty" > "$(dirname "$0")/difficulty-$seed"
case $seed in
  1) r=Win;  c="top level";      s=41; p=1; sh=false; by=null;   led=false ;;
  2) r=Lose; c="eaten by a bot"; s=15; p=3; sh=false; by='"Abe"'; led=true ;;
  3) r=Lose; c="eaten by a bot"; s=30; p=2; sh=false; by='"Abe"'; led=true ;;
  *) r=Win;  c=timer;            s=60; p=1; sh=true;  by=null;   led=true ;;
esac
echo "{\"level\":1,\"result\":\"$r\",\"seconds\":$s,\"coins\":0,\"profileCoins\":0,\"difficulty\":\"$difficulty\",\"mission\":1,\"cause\":\"$c\",\"eatenBy\":$by,\"surfacedAt\":null,\"surfaceSeconds\":0,\"playerLevel\":5,\"place\":$p,\"firstShared\":$sh,\"botLedAfter10s\":$led,\"botHigherAfter10s\":false,\"props\":3,\"botsEaten\":0,\"bossesEaten\":0,\"boosters\":0,\"pushes\":0,\"bots\":[{\"start\":0,\"level\":4,\"top\":4,\"lived\":$s,\"alive\":true,\"surfaced\":false}],\"opening\":[[$seed,0]],\"levelAt\":[0,5]}"
)";

std::string Report(const TempDir& dir, const std::string& args) {
    const std::filesystem::path script =
        std::filesystem::path(ABYSS_TESTS_DIR) / ".." / "scripts" / "balance-report";
    return RunShell(Quoted(script) + " --summary-only --jobs 2 --seeds 1-4 --binary " +
                    Quoted(dir / "abyss") + " " + args)
        .output;
}

TEST(BalanceReportTest, ItSaysHowTheBotsContestedTheLevels) {
    TempDir dir;
    { std::ofstream(dir / "abyss") << kStandIn; }
    // A newly written file is not executable, and the report has to start this one as a program.
    std::filesystem::permissions(dir / "abyss", std::filesystem::perms::owner_all);
    const std::string out = Report(dir, "--difficulty hard");
    // Seed 2 alone ends before 20 s, at 15. Seeds 2 and 3 are both eaten by Abe, hence 2/4 by one
    // bot, and a bot led in seeds 2, 3 and 4. Seed 1 is first alone and seed 4 first but shared;
    // places 2 and 3 occur once each. Wins are seeds 1 and 4.
    for (const char* line : {
             "difficulty           hard\n",
             "ended in first 20 s  1\n",
             "eaten by a bot       2/4 (50 %) by 1 different bots\n",
             "a bot led after 10 s 3/4 (75 %)\n",
             "  a level above      0/4 (0 %)\n",
             "ended first alone    1/4 (25 %)\n",
             "ended first, shared  1/4 (25 %)\n",
             "ended lower          2:1  3:1\n",
             "wins by mission      1:2/4 (50 %)\n",
         })
        EXPECT_NE(out.find(line), std::string::npos) << line << "in\n" << out;
    std::ifstream given(dir / "difficulty-3");
    std::string difficulty;
    given >> difficulty;
    EXPECT_EQ(difficulty, "hard");
}

// Without the flag the report plays Classic, the game as first tuned, whatever a run's default.
TEST(BalanceReportTest, WithoutTheFlagItPlaysClassic) {
    TempDir dir;
    { std::ofstream(dir / "abyss") << kStandIn; }
    std::filesystem::permissions(dir / "abyss", std::filesystem::perms::owner_all);
    EXPECT_NE(Report(dir, "").find("difficulty           classic\n"), std::string::npos);
}

}  // namespace
