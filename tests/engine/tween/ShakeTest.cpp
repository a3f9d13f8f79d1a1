/*
 * Checks the path a shake follows, then how a running shake drives a Transform. The path tests
 * fill in a ShakePath and query it without a scene: PointCount and Point give its discrete points,
 * OffsetAt the offset at a progress from 0 to 1. The fixture tests start shakes through the
 * scene's tweens and step the scene 0.02 s at a time, so a frame count converts directly to
 * seconds. Exact comparisons are deliberate wherever a replay, a resting value or a seed is at
 * stake.
 */
#include "engine/tween/Shake.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

// Strength is 1 on each axis, so the length of a point can be compared with 1. The dimensions keep
// their default; tests of flat or linear shakes set them afterwards.
ShakePath Path(float duration, int vibrato, float randomness, bool fadeOut, uint64_t seed = 42) {
    ShakePath p;
    p.strength = glm::vec3(1.0f);
    p.duration = duration;
    p.vibrato = vibrato;
    p.randomness = randomness;
    p.fadeOut = fadeOut;
    p.seed = seed;
    return p;
}

TEST(ShakePathTest, VisitsVibratoPointsPerSecondAndRestsAtBothEnds) {
    struct Case {
        float duration;
        int vibrato;
        int points;
    };
    // Points are duration times vibrato, with a floor of two for a shake that moves at all: 2.0 s
    // at 10 gives 20, while 0.2 s at 3 would give 0.6 and gets 2. A zero vibrato or duration gives
    // none, and the offset must still be zero at both ends.
    const Case cases[] = {{1.0f, 5, 5}, {0.2f, 3, 2}, {2.0f, 10, 20}, {1.0f, 0, 0}, {0.0f, 10, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.duration * 100 + c.vibrato);
        const ShakePath p = Path(c.duration, c.vibrato, 90, true);
        EXPECT_EQ(p.PointCount(), c.points);
        EXPECT_EQ(p.OffsetAt(0), glm::vec3(0));
        EXPECT_EQ(p.OffsetAt(1), glm::vec3(0));
    }
}

TEST(ShakePathTest, StaysWithinStrengthAndFadesOut) {
    ShakePath p = Path(2.0f, 10, 90, true);
    // Unequal strengths show that each axis has its own limit; the zero on z must give exactly 0,
    // hence no tolerance there.
    p.strength = glm::vec3(0.5f, 2.0f, 0.0f);
    float early = 0, late = 0;
    for (int i = 0; i <= 1000; ++i) {
        const glm::vec3 o = p.OffsetAt(i / 1000.0f);
        EXPECT_LE(std::abs(o.x), 0.5f + 1e-5f);
        EXPECT_LE(std::abs(o.y), 2.0f + 1e-5f);
        EXPECT_EQ(o.z, 0.0f);
        (i < 300 ? early : late) = std::max(i < 300 ? early : late, glm::length(o));
        // Clearing late through the middle means that it ends up holding the maximum from i = 700
        // on, while early stops growing at 299.
        if (i >= 300 && i < 700) late = 0;  // only compare the first and last 30 %
    }
    EXPECT_GT(early, 2.0f * late);

    const ShakePath steady = Path(2.0f, 10, 90, false);
    const int n = steady.PointCount();
    EXPECT_NEAR(glm::length(steady.Point(n)), glm::length(steady.Point(1)), 1e-4f)
        << "without fade-out every point has full strength";
}

TEST(ShakePathTest, RandomnessBoundsTheTurnBetweenPoints) {
    // No randomness: back and forth along one axis.
    const ShakePath line = Path(1.0f, 8, 0, false);
    // Points count from 1 to PointCount, so the loop ends one short to keep k + 1 in range.
    for (int k = 1; k < line.PointCount(); ++k) {
        const glm::vec3 a = glm::normalize(line.Point(k));
        const glm::vec3 b = glm::normalize(line.Point(k + 1));
        EXPECT_NEAR(glm::dot(a, b), -1.0f, 1e-4f);
    }
    // Up to 30 degrees off the axis: consecutive points are at least 120 degrees apart.
    const ShakePath cone = Path(4.0f, 10, 30, false);
    // Each point swings to the opposite side and may stray 30 degrees, so two neighbours lose at
    // most 60 of their 180 degrees. The cosine must therefore not exceed that of 120 degrees,
    // -0.5.
    for (int k = 1; k < cone.PointCount(); ++k) {
        const float cosine =
            glm::dot(glm::normalize(cone.Point(k)), glm::normalize(cone.Point(k + 1)));
        EXPECT_LE(cosine, std::cos(glm::radians(120.0f)) + 1e-4f);
    }
}

TEST(ShakePathTest, PlanarAndLinearShakesStayInTheirDimensions) {
    ShakePath p = Path(1.0f, 10, 180, false);
    p.dimensions = 2;
    for (int k = 1; k <= p.PointCount(); ++k) {
        EXPECT_EQ(p.Point(k).z, 0.0f);
        EXPECT_NEAR(glm::length(p.Point(k)), 1.0f, 1e-5f);
    }
    // With one dimension and no randomness the whole strength falls on x, with either sign.
    p.dimensions = 1;
    p.randomness = 0;
    for (int k = 1; k <= p.PointCount(); ++k) {
        EXPECT_NEAR(std::abs(p.Point(k).x), 1.0f, 1e-5f);
        EXPECT_EQ(p.Point(k).y, 0.0f);
    }
}

TEST(ShakePathTest, TheSeedDecidesThePath) {
    const ShakePath a = Path(1, 10, 90, true, 1);
    const ShakePath b = Path(1, 10, 90, true, 1);
    const ShakePath c = Path(1, 10, 90, true, 2);
    EXPECT_EQ(a.OffsetAt(0.33f), b.OffsetAt(0.33f));
    EXPECT_NE(a.OffsetAt(0.33f), c.OffsetAt(0.33f));
}

class ShakeTweenTest : public ::testing::Test {
protected:
    // The scene must be declared before body, because members are initialised in order and body
    // refers to an object the scene creates.
    Scene scene{11};
    GameObject& body = scene.CreateObject("body");

    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            scene.Step(0.02);
    }
};

TEST_F(ShakeTweenTest, ScaleShakeMovesAroundTheStartAndEndsOnItExactly) {
    Transform& t = body.transform;
    t.SetLocalScale(glm::vec3(2.0f));
    bool completed = false;
    scene.tweens.ShakeScale(t, 1.0f, 0.4f, 5, 10).OnComplete([&] { completed = true; });
    float largest = 0;
    // 49 frames reach 0.98 s, just short of the 1 s duration, so each sample is taken while the
    // shake runs; the two frames after the loop carry it past the end.
    for (int i = 0; i < 49; ++i) {
        Frames(1);
        largest = std::max(largest, glm::length(t.localScale() - glm::vec3(2.0f)));
    }
    EXPECT_GT(largest, 0.1f);
    // Each axis may move by 0.4, so the diagonal bounds the length at 0.4 times the root of 3,
    // about 0.69.
    EXPECT_LE(largest, 0.4f * std::sqrt(3.0f));
    Frames(2);
    EXPECT_TRUE(completed);
    EXPECT_EQ(t.localScale(), glm::vec3(2.0f));
}

TEST_F(ShakeTweenTest, ZeroStrengthLeavesTheValueAlone) {
    Transform& t = body.transform;
    t.SetLocalScale(glm::vec3(1.5f));
    scene.tweens.ShakeScale(t, 1.0f, 0.0f, 5, 10);
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        EXPECT_EQ(t.localScale(), glm::vec3(1.5f));
    }
}

TEST_F(ShakeTweenTest, ShakesUseTheScenesRandomSoARunReplays) {
    auto run = [](uint64_t seed) {
        Scene s(seed);
        GameObject& o = s.CreateObject("o");
        s.tweens.ShakePosition(o.transform, 0.5f, glm::vec3(1, 1, 0), 10, 90);
        std::vector<glm::vec3> path;
        // 20 steps cover 0.4 s of the 0.5 s shake, so no sample comes from after its end, where
        // different seeds would agree.
        for (int i = 0; i < 20; ++i) {
            s.Step(0.02);
            path.push_back(o.transform.localPosition());
        }
        return path;
    };
    EXPECT_EQ(run(5), run(5));
    EXPECT_NE(run(5), run(6));
}

TEST_F(ShakeTweenTest, RotationShakeReadsTheRotationWhenItStarts) {
    Transform& t = body.transform;
    // The delay takes five frames. After 8 frames the shake is 0.06 s in, and after 18 it is past
    // its end at 0.3 s. Had the start been read at creation, it would settle on the old rotation.
    scene.tweens.ShakeRotation(t, 0.2f, 20.0f, 10, 90).SetDelay(0.1f);
    const glm::quat turned = glm::angleAxis(glm::radians(40.0f), glm::vec3(0, 1, 0));
    t.SetLocalRotation(turned);  // changed during the delay
    Frames(8);
    EXPECT_GT(glm::degrees(glm::angle(t.localRotation() * glm::inverse(turned))), 1.0f);
    Frames(10);
    // The absolute value is needed because a quaternion and its negative are the same rotation.
    EXPECT_NEAR(std::abs(glm::dot(t.localRotation(), turned)), 1.0f, 1e-6f);
}

TEST_F(ShakeTweenTest, ShakeKilledByTargetStopsWhereItIs) {
    Transform& t = body.transform;
    scene.tweens.ShakePosition(t, 1.0f, 1.0f);
    Frames(10);
    // A copy, taken 0.2 s into a 1 s shake, so a later move or a return to the start would show.
    const glm::vec3 at = t.localPosition();
    EXPECT_EQ(scene.tweens.Kill(&t), 1);
    Frames(10);
    EXPECT_EQ(t.localPosition(), at);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Seeded runs replay shakes: an offset must stay what it was to the last bit, whatever the path
// is worked out with.
TEST(ShakePathTest, OffsetsArePinnedToTheBit) {
    struct Case {
        int dimensions;
        float randomness;
        bool fadeOut;
        int vibrato;
        float duration;
        uint64_t seed;
        float t;
        glm::vec3 offset;
    };
    // Hexadecimal literals state each float exactly, with no decimal rounding. The seed 1 << 40
    // has only zeros in its low 32 bits, so cutting seeds to 32 bits would lose it.
    const Case cases[] = {
        {3,
         90.0f,
         true,
         10,
         1.0f,
         12345ull,
         0.37f,
         {0x1.3061cap-3f, -0x1.4adc74p-3f, -0x1.c3be1ep-1f}},
        {3,
         180.0f,
         false,
         5,
         0.4f,
         99ull,
         0.81f,
         {-0x1.a0d012p-2f, -0x1.4b9d94p-4f, 0x1.e5c5e2p-1f}},
        {2, 45.0f, true, 10, 1.0f, 7ull, 0.5f, {-0x1.b909e8p-3f, -0x1.f92188p-6f, 0.0f}},
        {1, 0.0f, true, 3, 0.2f, 1ull << 40, 0.66f, {0x1.e147aep-2f, 0.0f, 0.0f}},
        {3,
         0.0f,
         true,
         10,
         2.0f,
         0xDEADBEEFull,
         0.999f,
         {-0x1.e89a8p-11f, -0x1.1499c6p-12f, 0x1.2fbfe4p-10f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        ShakePath p;
        p.strength = glm::vec3(1.5f, 0.5f, 2.0f);
        p.vibrato = c.vibrato;
        p.randomness = c.randomness;
        p.fadeOut = c.fadeOut;
        p.dimensions = c.dimensions;
        p.duration = c.duration;
        p.seed = c.seed;
        const glm::vec3 o = p.OffsetAt(c.t);
        EXPECT_EQ(o.x, c.offset.x);
        EXPECT_EQ(o.y, c.offset.y);
        EXPECT_EQ(o.z, c.offset.z);
    }
}

TEST(ShakePathTest, ASegmentGivesTheSameOffsetsWhicheverWayProgressMoves) {
    struct Case {
        const char* name;
        int dimensions;
        int vibrato;
        float duration;
        std::vector<float> ts;
    };
    std::vector<float> forward, back, jumps;
    for (int i = 0; i <= 60; ++i)
        forward.push_back(static_cast<float>(i) / 60.0f);
    back.assign(forward.rbegin(), forward.rend());
    // As 61 is prime, the multiples of 37 give 60 different positions in scattered order: 0, 37,
    // 13, 50 and so on. The values appended next add progress outside 0 to 1, both ends and an
    // immediate repeat.
    for (int i = 0; i < 60; ++i)
        jumps.push_back(static_cast<float>((i * 37) % 61) / 60.0f);
    jumps.insert(jumps.end(), {-1.0f, 2.0f, 1.0f, 0.0f, 0.5f, 0.5f});
    const Case cases[] = {
        {"space, forward", 3, 10, 1.0f, forward}, {"space, back", 3, 10, 1.0f, back},
        {"plane, jumps", 2, 7, 0.6f, jumps},      {"line, two points", 1, 3, 0.2f, forward},
        {"space, jumps", 3, 30, 2.0f, jumps},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShakePath p = Path(c.duration, c.vibrato, 90.0f, true, 99);
        p.dimensions = c.dimensions;
        // One segment serves all the calls of a case, so whatever an earlier progress left in it
        // must not alter a later answer. Each case has its own path and starts with a new one.
        ShakePath::Segment segment;
        for (float t : c.ts) {
            const glm::vec3 cached = p.OffsetAt(t, segment);
            const glm::vec3 fresh = p.OffsetAt(t);
            EXPECT_EQ(cached.x, fresh.x) << t;
            EXPECT_EQ(cached.y, fresh.y) << t;
            EXPECT_EQ(cached.z, fresh.z) << t;
        }
    }
}

}  // namespace
}  // namespace engine
