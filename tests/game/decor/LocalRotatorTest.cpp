#include "game/decor/LocalRotator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Scene.h"
#include "tests/game/support/GameFixture.h"

namespace game {
namespace {

const std::vector<glm::vec2> kSway = {{0, 0}, {0.25f, 1}, {0.75f, -1}, {1, 0}};

// A rotator on a bare object, yawed 30 degrees before its first frame, in a drawn scene.
struct Rocker {
    engine::Scene scene;
    engine::GameObject& object = scene.CreateObject("Weed");
    LocalRotator& rotator = object.AddComponent<LocalRotator>();
    glm::quat start = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0));

    explicit Rocker(float loop, float offset = 0, bool drawn = true) {
        scene.renderSettings.drawn = drawn;
        object.transform.SetLocalRotation(start);
        rotator.MaxAngle = 20;
        rotator.Curve = Curve(kSway);
        rotator.LoopLength = loop;
        rotator.Offset = offset;
        rotator.Axis = glm::vec3(1, 0, 0);
        scene.FlushCreated();
    }
    // Degrees away from the start rotation.
    float Swing() const {
        return glm::degrees(glm::angle(object.transform.localRotation() * glm::inverse(start)));
    }
};

TEST(LocalRotatorTest, ItSwingsAboutItsAxisOnTopOfTheStartRotation) {
    Rocker r(2.0f);
    // A quarter loop in: the curve's peak.
    for (int i = 0; i < 30; ++i)
        r.scene.Step(1.0 / 60.0);
    EXPECT_NEAR(r.Swing(), 20.0f, 0.5f);
    const glm::quat swing = r.object.transform.localRotation() * glm::inverse(r.start);
    EXPECT_NEAR(std::abs(glm::axis(swing).x), 1.0f, 1e-3f);
    for (int i = 0; i < 90; ++i)
        r.scene.Step(1.0 / 60.0);
    EXPECT_NEAR(r.Swing(), 0.0f, 0.5f) << "a whole loop brings it back";
    EXPECT_LT(r.rotator.ElapsedTime(), 2.0f) << "the phase wraps into the loop";
}

// An axis changed between two frames is the one the next frame swings about, whatever the
// rotator kept from the frames before.
TEST(LocalRotatorTest, ANewAxisTakesEffectOnTheNextFrame) {
    const glm::vec3 axes[] = {{0, 0, 2}, {0, 0, 0}, {1, 0, 0}};
    Rocker r(2.0f);
    r.scene.Step(1.0 / 60.0);
    for (const glm::vec3& axis : axes) {
        r.rotator.Axis = axis;
        r.scene.Step(1.0 / 60.0);
        const float t = r.rotator.ElapsedTime();
        const float angle = r.rotator.Curve.Evaluate(t / 2.0f) * 20.0f;
        const glm::vec3 unit =
            glm::length(axis) > 1e-6f ? axis / glm::length(axis) : glm::vec3(0, 1, 0);
        EXPECT_EQ(r.object.transform.localRotation(),
                  glm::angleAxis(glm::radians(angle), unit) * r.start)
            << axis.x << " " << axis.y << " " << axis.z;
    }
}

TEST(LocalRotatorTest, APhaseGoneBadRestartsAtZeroInsteadOfSpreading) {
    Rocker r(2.0f);
    r.scene.Step(1.0 / 60.0);
    r.rotator.SetElapsedTime(std::nanf(""));
    r.scene.Step(1.0 / 60.0);
    EXPECT_FALSE(std::isnan(r.rotator.ElapsedTime()));
    EXPECT_NEAR(r.rotator.ElapsedTime(), 1.0f / 60.0f, 1e-4f);
    const glm::quat q = r.object.transform.localRotation();
    EXPECT_FALSE(std::isnan(q.w) || std::isnan(q.x) || std::isnan(q.y) || std::isnan(q.z));
}

TEST(LocalRotatorTest, ReactivationRestartsAtTheOffsetAndKeepsTheFirstStartRotation) {
    Rocker r(2.0f, 0.5f);
    for (int i = 0; i < 20; ++i)
        r.scene.Step(1.0 / 60.0);
    r.object.SetActive(false);
    EXPECT_GT(r.Swing(), 1.0f) << "switched off mid-swing";
    r.object.SetActive(true);
    EXPECT_FLOAT_EQ(r.rotator.ElapsedTime(), 0.5f);
    // The offset is a quarter loop: the peak, measured from the rotation of the first frame.
    r.scene.Step(1.0 / 60.0);
    EXPECT_NEAR(r.Swing(), 20.0f, 0.5f);
    // At the loop's end the curve is back at 0, so the first start rotation shows again, not
    // the pose it was switched off in.
    for (int i = 0; i < 89; ++i)
        r.scene.Step(1.0 / 60.0);
    EXPECT_NEAR(r.Swing(), 0.0f, 0.5f);
}

// Undrawn, only the phase moves; the first drawn frame shows to the bit what a rocker drawn all
// along shows, wherever in the loop, and after a reactivation, the drawing begins.
TEST(LocalRotatorTest, FramesNobodyDrawsKeepThePhaseAndTheFirstDrawnOneCatchesUp) {
    struct Case {
        int undrawnFrames;
        bool reactivated;
    };
    const Case cases[] = {{1, false}, {29, false}, {150, false}, {45, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.undrawnFrames);
        Rocker drawn(2.0f, 0.3f);
        Rocker undrawn(2.0f, 0.3f, false);
        for (int i = 0; i < c.undrawnFrames; ++i) {
            if (c.reactivated && i == c.undrawnFrames / 2) {
                for (Rocker* r : {&drawn, &undrawn}) {
                    r->object.SetActive(false);
                    r->object.SetActive(true);
                }
            }
            drawn.scene.Step(1.0 / 60.0);
            undrawn.scene.Step(1.0 / 60.0);
            EXPECT_EQ(undrawn.object.transform.localRotation(), undrawn.start) << i;
            EXPECT_EQ(undrawn.rotator.ElapsedTime(), drawn.rotator.ElapsedTime()) << i;
        }
        undrawn.scene.renderSettings.drawn = true;
        for (int i = 0; i < 3; ++i) {
            drawn.scene.Step(1.0 / 60.0);
            undrawn.scene.Step(1.0 / 60.0);
            const glm::quat a = drawn.object.transform.localRotation();
            const glm::quat b = undrawn.object.transform.localRotation();
            EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << i;
        }
        EXPECT_GT(drawn.Swing(), 1.0f) << "a frame that sways";
    }
}

TEST(LocalRotatorTest, ALoopOfNoLengthHoldsTheStartRotation) {
    for (float loop : {0.0f, -1.0f}) {
        Rocker r(loop);
        for (int i = 0; i < 10; ++i)
            r.scene.Step(1.0 / 60.0);
        EXPECT_NEAR(r.Swing(), 0.0f, 1e-3f) << "loop " << loop;
        EXPECT_FALSE(std::isnan(r.rotator.ElapsedTime()));
    }
}

}  // namespace
}  // namespace game
