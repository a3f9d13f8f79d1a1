/*
 * Checks the function that places an arrow at the edge of the screen for a projected point. It
 * takes the point, the screen centre, the half-extents and a separate limit for the top, and
 * returns a position with z at 0 and an angle in radians as atan2 gives it. One test compares
 * worked cases, the other sweeps the full circle for the general rules.
 */
#include "game/opponents/ArrowPlacement.h"

#include <gtest/gtest.h>

#include <cmath>

namespace game {
namespace {

constexpr float kPi = 3.14159265f;

// A 1080 x 1920 screen with the arrows at 0.9 of the half-screen.
const glm::vec3 kCentre{540, 960, 0};
const glm::vec3 kBounds{486, 864, 0};

TEST(ArrowPlacementTest, TheArrowSitsWhereTheRayFromTheCentreMeetsTheBounds) {
    struct Case {
        const char* what;
        glm::vec3 screen;
        // Measured up from the centre, in place of kBounds.y: 600 stops the arrow at y = 960 + 600
        // = 1560. The lower edge stays at 960 - 864 = 96.
        float topBound;
        glm::vec2 at;
        float angle;
    };
    // The offset from the centre is scaled until it meets the first bound. For (1540, 1060) it is
    // (1000, 100), and 486 / 1000 brings it to (486, 48.6). A negative z flips the offset first:
    // (340, 760) gives (-200, -200), used as (200, 200), which meets the right bound at (486,
    // 486).
    const Case cases[] = {
        {"right, level with the centre", {2000, 960, 10}, 864, {1026, 960}, 0},
        {"left, level with the centre", {-500, 960, 10}, 864, {54, 960}, kPi},
        {"right and a little up",
         {1540, 1060, 10},
         864,
         {1026, 960 + 48.6f},
         std::atan2(100.f, 1000.f)},
        {"far up: the top bound stops it",
         {640, 5000, 10},
         864,
         {540 + 864 * 100.f / 4040.f, 1824},
         std::atan2(4040.f, 100.f)},
        {"far down and left",
         {440, -5000, 10},
         864,
         {540 - 864 * 100.f / 5960.f, 96},
         std::atan2(-5960.f, -100.f)},
        {"straight up", {540, 3000, 10}, 864, {540, 1824}, kPi / 2},
        {"up, under a strip along the top",
         {640, 5000, 10},
         600,
         {540 + 600 * 100.f / 4040.f, 1560},
         std::atan2(4040.f, 100.f)},
        // Behind the camera the projection comes out mirrored through the centre: the arrow goes
        // to the other side, pointing the negated way.
        {"behind, mirrored to the left", {-500, 960, -10}, 864, {1026, 960}, 0},
        {"behind, mirrored down and left", {340, 760, -10}, 864, {1026, 960 + 486}, kPi / 4},
    };
    for (const Case& c : cases) {
        const ArrowPlacement a = PlaceArrow(c.screen, kCentre, kBounds, c.topBound);
        EXPECT_NEAR(a.position.x, c.at.x, 0.05f) << c.what;
        EXPECT_NEAR(a.position.y, c.at.y, 0.05f) << c.what;
        EXPECT_EQ(a.position.z, 0.0f) << c.what;
        EXPECT_NEAR(a.angle, c.angle, 1e-4f) << c.what;
    }
}

TEST(ArrowPlacementTest, TheArrowStaysInsideTheBoundsInEveryDirection) {
    for (int i = 0; i < 360; ++i) {
        const float a = static_cast<float>(i) * kPi / 180.0f;
        for (float z : {5.0f, -5.0f}) {
            const glm::vec3 screen = kCentre + glm::vec3(std::cos(a), std::sin(a), 0) * 3000.0f;
            const ArrowPlacement p =
                PlaceArrow(glm::vec3(screen.x, screen.y, z), kCentre, kBounds, 800);
            EXPECT_LE(std::abs(p.position.x - kCentre.x), kBounds.x + 0.01f) << i;
            // The top limit passed in is 800, so an arrow held by the 864 of kBounds would fail
            // here.
            EXPECT_LE(p.position.y - kCentre.y, 800.01f) << i;
            EXPECT_GE(p.position.y - kCentre.y, -kBounds.y - 0.01f) << i;
            EXPECT_TRUE(std::isfinite(p.position.x) && std::isfinite(p.position.y)) << i;
            // On the ray towards the point (or away from its mirror image behind the camera).
            const glm::vec2 dir = glm::vec2(std::cos(a), std::sin(a)) * (z < 0 ? -1.0f : 1.0f);
            const glm::vec2 off = glm::vec2(p.position - kCentre);
            // The cross product is zero for parallel vectors but also for opposite ones, so the
            // dot product has to confirm that the arrow lies on the right side of the centre.
            EXPECT_NEAR(dir.x * off.y - dir.y * off.x, 0.0f, 0.5f) << i;
            EXPECT_GT(glm::dot(dir, off), 0.0f) << i;
        }
    }
}

}  // namespace
}  // namespace game
