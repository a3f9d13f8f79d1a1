/*
 * Checks that a frame clock stays exact over long runs and copes with scaling, hitches and
 * negative steps. Tests feed frame times to BeginFrame and compare game time, which is scaled and
 * capped, with real time, which is neither.
 */
#include "engine/core/Time.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Whole seconds of frames come out whole however long the run and whatever the frame time.
TEST(TimeTest, FramesOfAFixedTimeAddUpToWholeSeconds) {
    struct Case {
        double dt;
        int seconds;
    };
    const Case cases[] = {{1.0 / 60.0, 4},  {1.0 / 60.0, 59},  {1.0 / 60.0, 300},
                          {1.0 / 30.0, 59}, {1.0 / 144.0, 60}, {0.02, 3600}};
    for (const Case& c : cases) {
        Time time;
        // Rounded, because the quotient can fall just short of a whole number and truncating would
        // drop a frame.
        const long frames = std::lround(c.seconds / c.dt);
        for (long i = 0; i < frames; ++i)
            time.BeginFrame(c.dt);
        EXPECT_EQ(time.time, static_cast<float>(c.seconds)) << c.dt << " × " << frames;
        EXPECT_EQ(time.unscaledTime, static_cast<float>(c.seconds)) << c.dt << " × " << frames;
        EXPECT_NEAR(time.realtimeSinceStartup, c.seconds, 1e-9) << c.dt << " × " << frames;
        // A total a hair below 59 would read as 58 if simply cut off, so the conversion must
        // absorb that error.
        EXPECT_EQ(WholeSeconds(time.timeAsDouble()), c.seconds) << c.dt << " × " << frames;
        EXPECT_EQ(time.frameCount, frames);
    }
}

TEST(TimeTest, AChangedFrameTimeCarriesOnFromWhereTheClockWas) {
    Time time;
    for (int i = 0; i < 90; ++i)
        time.BeginFrame(1.0 / 60.0);
    time.timeScale = 0.5f;
    for (int i = 0; i < 60; ++i)
        time.BeginFrame(1.0 / 60.0);
    // Game time is 90 / 60 + 0.5 * 60 / 60 = 2.0, against 150 / 60 = 2.5 real seconds.
    EXPECT_DOUBLE_EQ(time.timeAsDouble(), 2.0);
    EXPECT_DOUBLE_EQ(time.realtimeSinceStartup, 2.5);
    time.timeScale = 1;
    time.BeginFrame(1.0);  // a hitch: game time takes at most maximumDeltaTime
    EXPECT_NEAR(time.timeAsDouble(), 2.0 + time.maximumDeltaTime, 1e-7);
    EXPECT_DOUBLE_EQ(time.realtimeSinceStartup, 3.5);
    EXPECT_EQ(time.unscaledDeltaTime, 1.0f);
    time.BeginFrame(-1.0);
    EXPECT_DOUBLE_EQ(time.realtimeSinceStartup, 3.5) << "a clock never goes back";
}

TEST(TimeTest, WholeSecondsForgiveOnlyTheClocksRounding) {
    // This is the nearest double below 4, so it counts as rounding error; 3.999 is a real
    // shortfall and stays 3.
    EXPECT_EQ(WholeSeconds(3.9999999999999996), 4);
    EXPECT_EQ(WholeSeconds(3.999), 3);
    EXPECT_EQ(WholeSeconds(0.0), 0);
    EXPECT_EQ(WholeSeconds(59.5), 59);
}

}  // namespace
}  // namespace engine
