#include "engine/core/Time.h"

#include <gtest/gtest.h>

namespace {

// A float sum of 1/60 s frames stops growing near six days of game time (the step falls below
// half a float ulp); a headless run waiting for a later instant would then never end.
TEST(TimeTest, GameTimeKeepsAdvancingHoweverLongTheRun) {
    engine::Time time;
    time.timeAsDouble = 30 * 86400.0;  // a month in
    time.unscaledTimeAsDouble = time.timeAsDouble;
    const double before = time.timeAsDouble;
    for (int i = 0; i < 600; ++i)
        time.BeginFrame(1.0 / 60.0);
    EXPECT_NEAR(time.timeAsDouble - before, 10.0, 1e-6);
    EXPECT_NEAR(time.unscaledTimeAsDouble - before, 10.0, 1e-6);
    EXPECT_GT(time.time, static_cast<float>(before)) << "the float clock follows, rounded";
    EXPECT_NEAR(time.time, time.timeAsDouble, 1.0);
}

TEST(TimeTest, AHitchIsClampedAndScaledTimeFollowsTheScale) {
    engine::Time time;
    time.timeScale = 0.5f;
    time.BeginFrame(2.0);
    EXPECT_FLOAT_EQ(time.deltaTime, time.maximumDeltaTime * 0.5f);
    EXPECT_FLOAT_EQ(time.unscaledDeltaTime, 2.0f);
    EXPECT_DOUBLE_EQ(time.realtimeSinceStartup, 2.0);
    EXPECT_EQ(time.frameCount, 1);
}

}  // namespace
