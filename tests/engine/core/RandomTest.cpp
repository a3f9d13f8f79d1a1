#include "engine/core/Random.h"

#include <cstdint>
#include <limits>
#include <random>

#include <gtest/gtest.h>

#include "engine/core/MersenneTwister64.h"
#include "engine/core/UniformDraw.h"

namespace {

// Our twister and draws replace the standard library's; a seeded run must not notice. Several
// seeds, millions of numbers each, and every reseed path.
TEST(RandomTest, TheTwisterGivesTheStandardLibrarysNumbers) {
    for (uint64_t seed : {uint64_t{0}, uint64_t{1}, uint64_t{5489}, uint64_t{0xdeadbeefcafe},
                          std::numeric_limits<uint64_t>::max()}) {
        engine::MersenneTwister64 ours(seed);
        std::mt19937_64 theirs(seed);
        for (int i = 0; i < 2'000'000; ++i)
            ASSERT_EQ(ours(), theirs()) << "seed " << seed << ", draw " << i;
        ours.seed(seed + 7);
        theirs.seed(seed + 7);
        ours.discard(1000);
        theirs.discard(1000);
        ASSERT_EQ(ours(), theirs()) << "after reseeding " << seed;
    }
    EXPECT_EQ(engine::MersenneTwister64{}(), std::mt19937_64{}());
}

// The draws a scene makes (integer ranges of every width, including ones that make the
// rejection loop run, and the float draw's 24-bit integer) match libstdc++'s distributions.
TEST(RandomTest, DrawsGiveTheStandardLibrarysNumbers) {
    struct Case {
        int min, maxExclusive;
    };
    const Case cases[] = {{0, 1},
                          {0, 2},
                          {-5, 5},
                          {3, 1000},
                          {0, 1 << 30},
                          {-(1 << 30), (1 << 30) + 12345},
                          {std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}};
    for (const Case& c : cases) {
        engine::Random ours(42);
        std::mt19937_64 theirs(42);
        std::uniform_int_distribution<int> d(c.min, c.maxExclusive - 1);
        for (int i = 0; i < 500'000; ++i)
            ASSERT_EQ(ours.Range(c.min, c.maxExclusive), d(theirs))
                << "[" << c.min << ", " << c.maxExclusive << ") draw " << i;
    }

    engine::Random ours(9);
    std::mt19937_64 theirs(9);
    std::uniform_int_distribution<uint32_t> bits(0, 1u << 24);
    for (int i = 0; i < 1'000'000; ++i) {
        const float expected =
            -2.0f + 5.0f * (static_cast<float>(bits(theirs)) / static_cast<float>(1u << 24));
        ASSERT_EQ(ours.Range(-2.0f, 3.0f), expected) << "float draw " << i;
    }
}

// The portable 128-bit product (for targets without __int128) against the built-in one.
TEST(RandomTest, TheWideProductIsExact) {
    std::mt19937_64 gen(3);
    for (int i = 0; i < 100'000; ++i) {
        const uint64_t a = gen(), b = i % 3 == 0 ? gen() >> (i % 64) : gen();
        const engine::Product128 p = engine::Multiply64Portable(a, b);
        __extension__ using Wide = unsigned __int128;
        const Wide wide = static_cast<Wide>(a) * b;
        ASSERT_EQ(p.high, static_cast<uint64_t>(wide >> 64));
        ASSERT_EQ(p.low, static_cast<uint64_t>(wide));
    }
}

}  // namespace
