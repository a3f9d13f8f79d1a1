/*
 * Tests the easing curves through EaseProgress, which turns a curve, a progress and two optional
 * parameters into an eased value. Some tests compare single points with known values; others
 * sample a curve, with Peak finding its highest value and a local lambda counting how often it
 * crosses 1. The two parameters change meaning with the curve: overshoot for Back, amplitude and
 * period for Elastic, number of flashes and decay for Flash.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Written out by hand, so a new curve gets the start, end and clamping checks only once it is
// added here.
constexpr Ease kAll[] = {Ease::Linear,    Ease::InSine,     Ease::OutSine,    Ease::InOutSine,
                         Ease::InQuad,    Ease::OutQuad,    Ease::InOutQuad,  Ease::InCubic,
                         Ease::OutCubic,  Ease::InOutCubic, Ease::InBack,     Ease::OutBack,
                         Ease::InOutBack, Ease::InElastic,  Ease::OutElastic, Ease::InOutElastic,
                         Ease::OutBounce, Ease::Flash,      Ease::InFlash,    Ease::OutFlash,
                         Ease::InOutFlash};

// Takes the highest of 1001 evenly spaced samples, both ends included. The true peak may lie
// slightly higher between two samples, so the tests compare with bounds or a tolerance.
float Peak(Ease e, float overshoot, float period) {
    float peak = -1e9f;
    for (int i = 0; i <= 1000; ++i) {
        peak = std::max(peak, EaseProgress(e, i / 1000.0f, overshoot, period));
    }
    return peak;
}

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOneAndClampsProgress) {
    for (Ease e : kAll) {
        SCOPED_TRACE(static_cast<int>(e));
        EXPECT_NEAR(EaseProgress(e, 0.0f), 0.0f, 1e-5f);
        EXPECT_NEAR(EaseProgress(e, 1.0f), 1.0f, 1e-5f);
        // Progress outside 0 to 1 is held at the nearer end, also for curves that overshoot in
        // between.
        EXPECT_NEAR(EaseProgress(e, -3.0f), 0.0f, 1e-5f);
        EXPECT_NEAR(EaseProgress(e, 7.0f), 1.0f, 1e-5f);
    }
}

TEST(EaseTest, MidpointsOfTheClassicCurves) {
    struct Case {
        Ease ease;
        float at;
        float expected;
    };
    // The values follow from the formulas: InOutQuad at 0.25 is 2 * 0.25^2 = 0.125, and InOutCubic
    // at 0.75 is 1 - 4 * 0.25^3 = 0.9375. OutBounce first touches 1 at 1/2.75.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},         {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InQuad, 0.5f, 0.25f},        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},      {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.75f, 0.9375f}, {Ease::OutSine, 0.5f, std::sin(0.7853982f)},
        {Ease::InOutSine, 0.5f, 0.5f},      {Ease::OutBounce, 1.0f / 2.75f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(EaseProgress(c.ease, c.at), c.expected, 1e-5f);
    }
}

TEST(EaseTest, BackOvershootGrowsWithItsParameter) {
    // An overshoot of 1.70158 carries the curve about 10 percent past its end, hence the bounds on
    // both sides of 1.1.
    EXPECT_GT(Peak(Ease::OutBack, 1.70158f, 0), 1.09f);
    EXPECT_LT(Peak(Ease::OutBack, 1.70158f, 0), 1.11f);
    EXPECT_GT(Peak(Ease::OutBack, 4.0f, 0), Peak(Ease::OutBack, 1.70158f, 0));
    EXPECT_NEAR(Peak(Ease::OutBack, 0.0f, 0), 1.0f, 1e-5f) << "no overshoot: a cubic";
    // Leaving the parameters out must give the same curve as passing 1.70158.
    EXPECT_FLOAT_EQ(EaseProgress(Ease::OutBack, 0.4f),
                    EaseProgress(Ease::OutBack, 0.4f, 1.70158f, 0));
    EXPECT_LT(EaseProgress(Ease::InBack, 0.2f), 0.0f) << "InBack pulls back first";
}

TEST(EaseTest, ElasticAmplitudeAndPeriodShapeTheWobble) {
    // The first overshoot grows with the amplitude.
    EXPECT_GT(Peak(Ease::OutElastic, 2.0f, 0.3f), Peak(Ease::OutElastic, 1.0f, 0.3f));
    // A shorter period crosses the rest value more often.
    auto crossings = [](float period) {
        int count = 0;
        // The curve settles at 1, so subtracting 1 turns each crossing into a change of sign. This
        // sample, at 0.001, is the one the loop first compares with.
        float last = EaseProgress(Ease::OutElastic, 0.001f, 1.0f, period) - 1.0f;
        // Ends at 0.999, because at 1 the curve meets its rest value and rounding could add a
        // false crossing.
        for (int i = 2; i < 1000; ++i) {
            const float d = EaseProgress(Ease::OutElastic, i / 1000.0f, 1.0f, period) - 1.0f;
            if ((d > 0) != (last > 0)) ++count;
            last = d;
        }
        return count;
    };
    EXPECT_GT(crossings(0.1f), crossings(0.4f));
    // Period 0 takes the default.
    EXPECT_FLOAT_EQ(EaseProgress(Ease::OutElastic, 0.3f, 1.0f, 0.0f),
                    EaseProgress(Ease::OutElastic, 0.3f, 1.0f, kDefaultElasticPeriod));
}

TEST(EaseTest, FlashWithoutParametersIsAPlainRamp) {
    for (float t : {0.1f, 0.37f, 0.5f, 0.9f}) {
        EXPECT_FLOAT_EQ(EaseProgress(Ease::Flash, t), t);
        // A count of zero must not leave the curve without a ramp.
        EXPECT_FLOAT_EQ(EaseProgress(Ease::Flash, t, 0.0f, 0.0f), t) << "zero flashes count as one";
        EXPECT_FLOAT_EQ(EaseProgress(Ease::OutFlash, t), EaseProgress(Ease::OutQuad, t));
    }
}

TEST(EaseTest, FlashCountsFlashesBetweenStartAndEnd) {
    // Three flashes: up, down, up.
    EXPECT_NEAR(EaseProgress(Ease::Flash, 1.0f / 3.0f, 3, 0), 1.0f, 1e-5f);
    // Three flashes split the time into thirds, so the second ramp, which goes down, ends here at
    // 0.
    EXPECT_NEAR(EaseProgress(Ease::Flash, 2.0f / 3.0f, 3, 0), 0.0f, 1e-5f);
    EXPECT_NEAR(EaseProgress(Ease::Flash, 1.0f, 3, 0), 1.0f, 1e-5f);
    // An even count ends where it started.
    EXPECT_NEAR(EaseProgress(Ease::Flash, 0.5f, 2, 0), 1.0f, 1e-5f);
    // With two flashes the last ramp goes down, so the finished curve is at 0 and not at 1.
    EXPECT_NEAR(EaseProgress(Ease::Flash, 1.0f, 2, 0), 0.0f, 1e-5f);
}

TEST(EaseTest, FlashDecayFadesOrGrowsTheFlashesButKeepsTheEnds) {
    // With five flashes each ramp lasts 0.2, so 0.8 is the end of the fourth, a downward one that
    // reaches 0 without decay.
    const float fullTrough = EaseProgress(Ease::Flash, 0.8f, 5, 0);
    const float fadedTrough = EaseProgress(Ease::Flash, 0.8f, 5, 1);
    EXPECT_NEAR(fullTrough, 0.0f, 1e-5f);
    EXPECT_GT(fadedTrough, 0.5f) << "fading flashes stay near the end value";
    // The end of the first upward ramp, which would reach 1 without decay.
    const float grownPeak = EaseProgress(Ease::Flash, 0.2f, 5, -1);
    EXPECT_LT(grownPeak, 0.5f) << "growing flashes start small";
    // Five is odd, so the curve must still end at 1 whatever the strength or sign of the decay.
    for (float decay : {-1.0f, -0.5f, 0.5f, 1.0f}) {
        EXPECT_NEAR(EaseProgress(Ease::Flash, 0.0f, 5, decay), 0.0f, 1e-5f);
        EXPECT_NEAR(EaseProgress(Ease::Flash, 1.0f, 5, decay), 1.0f, 1e-5f);
    }
}

}  // namespace
}  // namespace engine
