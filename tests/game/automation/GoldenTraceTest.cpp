#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>

#include "tests/support/RunBinary.h"
#include "tests/support/TempDir.h"

namespace {

// The golden runs: the pilot plays seed 2 for two minutes of game time, past its first levels, the
// rate prompt and its answer (which writes a date into the profile), once in each difficulty of
// the table. Each trace is kept beside this file with its hash. A change of the game's behaviour
// shows here as a changed hash; when the change is meant, regenerate them with `make golden` (one
// of them: `make golden GOLDEN=normal`) and say why in the commit.
struct Golden {
    const char* difficulty;
    // The files' name in golden/, beside this file.
    const char* stem;
};
constexpr Golden kGoldens[] = {
    {"classic", "autoplay-seed2-120s"},
    {"normal", "autoplay-seed2-120s-normal"},
};
const std::filesystem::path kGoldenDir =
    std::filesystem::path(ABYSS_TESTS_DIR) / "game" / "automation" / "golden";

// FNV-1a, 64 bits, as 16 hex digits: small, and the same on every machine.
std::string Hash(const std::string& bytes) {
    std::uint64_t h = 14695981039346656037ull;
    for (const unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

std::string Trim(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text;
}

// Where two traces part: the line number and both lines.
std::string FirstDifference(const std::string& golden, const std::string& now) {
    std::istringstream a(golden), b(now);
    std::string lineA, lineB;
    for (int n = 1;; ++n) {
        const bool moreA = static_cast<bool>(std::getline(a, lineA));
        const bool moreB = static_cast<bool>(std::getline(b, lineB));
        if (!moreA && !moreB) return "the traces have the same lines";
        if (!moreA) lineA = "<end of the golden trace>";
        if (!moreB) lineB = "<end of this run's trace>";
        if (lineA != lineB || !moreA || !moreB) {
            return "first difference at line " + std::to_string(n) + ":\n  golden: " + lineA +
                   "\n  now:    " + lineB;
        }
    }
}

// ABYSS_UPDATE_GOLDEN=1 records every golden run anew; =classic or =normal only that one.
bool Recording(const Golden& g) {
    const char* update = ::getenv("ABYSS_UPDATE_GOLDEN");
    if (!update || !*update) return false;
    const std::string which = update;
    bool named = false;
    for (const Golden& other : kGoldens)
        named |= which == other.difficulty;
    return !named || which == g.difficulty;
}

TEST(GoldenTraceTest, TheSeededRunPlaysAsRecorded) {
    std::string wrote;
    for (const Golden& g : kGoldens) {
        SCOPED_TRACE(g.difficulty);
        const std::filesystem::path goldenTrace = kGoldenDir / (std::string(g.stem) + ".ndjson");
        const std::filesystem::path goldenHash = kGoldenDir / (std::string(g.stem) + ".fnv1a");
        engine::testing::TempDir dir;
        const auto trace = dir / "trace.ndjson";
        const auto r = game::testing::RunAbyss(
            std::string("--headless --autoplay --seed 2 --max-seconds 120 --difficulty ") +
            g.difficulty + " --data-dir '" + (dir / "data").string() + "' --trace '" +
            trace.string() + "'");
        ASSERT_EQ(r.status, 0) << r.output;
        const std::string now = engine::testing::ReadFile(trace);
        ASSERT_FALSE(now.empty());
        ASSERT_NE(now.find("dateLastRateTry\\\":{\\\"value\\\":1"), std::string::npos)
            << "the run no longer reaches an answered rate prompt; lengthen it";

        if (Recording(g)) {
            std::filesystem::create_directories(kGoldenDir);
            engine::testing::WriteFile(goldenTrace, now);
            engine::testing::WriteFile(goldenHash, Hash(now) + "\n");
            wrote += " " + goldenTrace.string() + " (" + Hash(now) + ")";
            continue;
        }

        const std::string golden = Trim(engine::testing::ReadFile(goldenHash));
        EXPECT_EQ(Hash(now), golden)
            << "the seeded run no longer plays as recorded; "
            << FirstDifference(engine::testing::ReadFile(goldenTrace), now)
            << "\nIf the change is meant, run `make golden GOLDEN=" << g.difficulty
            << "` and say why in the commit.";
    }
    if (!wrote.empty()) GTEST_SKIP() << "wrote" << wrote;
}

}  // namespace
