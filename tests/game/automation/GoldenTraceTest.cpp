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

// The golden run: the pilot plays seed 1 for two minutes of game time, past its first levels, the
// rate prompt and its answer (which writes a date into the profile). Its trace is kept beside this
// file with its hash. A change of the game's behaviour shows here as a changed hash; when the
// change is meant, regenerate both with `make golden` and say why in the commit.
const char* kGoldenArgs = "--headless --autoplay --seed 2 --max-seconds 120 --difficulty classic";
const std::filesystem::path kGoldenDir =
    std::filesystem::path(ABYSS_TESTS_DIR) / "game" / "automation" / "golden";
const std::filesystem::path kGoldenTrace = kGoldenDir / "autoplay-seed2-120s.ndjson";
const std::filesystem::path kGoldenHash = kGoldenDir / "autoplay-seed2-120s.fnv1a";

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

TEST(GoldenTraceTest, TheSeededRunPlaysAsRecorded) {
    engine::testing::TempDir dir;
    const auto trace = dir / "trace.ndjson";
    const auto r =
        game::testing::RunAbyss(std::string(kGoldenArgs) + " --data-dir '" +
                                (dir / "data").string() + "' --trace '" + trace.string() + "'");
    ASSERT_EQ(r.status, 0) << r.output;
    const std::string now = engine::testing::ReadFile(trace);
    ASSERT_FALSE(now.empty());
    ASSERT_NE(now.find("dateLastRateTry\\\":{\\\"value\\\":1"), std::string::npos)
        << "the run no longer reaches an answered rate prompt; lengthen it";

    if (const char* update = ::getenv("ABYSS_UPDATE_GOLDEN"); update && *update) {
        std::filesystem::create_directories(kGoldenDir);
        engine::testing::WriteFile(kGoldenTrace, now);
        engine::testing::WriteFile(kGoldenHash, Hash(now) + "\n");
        GTEST_SKIP() << "wrote " << kGoldenTrace << " (" << Hash(now) << ")";
    }

    const std::string golden = Trim(engine::testing::ReadFile(kGoldenHash));
    EXPECT_EQ(Hash(now), golden)
        << "the seeded run no longer plays as recorded; "
        << FirstDifference(engine::testing::ReadFile(kGoldenTrace), now)
        << "\nIf the change is meant, run `make golden` and say why in the commit.";
}

}  // namespace
