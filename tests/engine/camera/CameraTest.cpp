/*
 * Checks how a camera turns world points into screen pixels and back. The fixture builds a scene
 * with one camera object; tests move the object or change the camera's settings, then compare
 * projected points with values worked out by hand. Expectations rest on a 1080 by 1920 screen with
 * its origin at the bottom left, and on z holding the depth along the view. Later tests run
 * pixels, rays and render matrices against that same mapping.
 */
#include "engine/camera/Camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"

namespace engine {
namespace {

// Tangent of half a 60 degree vertical view, so the visible half height at depth 10 is about 5.77.
constexpr float kTan30 = 0.57735027f;
constexpr float kAspect = 1080.0f / 1920.0f;

class CameraTest : public ::testing::Test {
protected:
    // Must come first: members are built in declaration order, and the two references below point
    // into the scene.
    Scene scene;
    GameObject& object = scene.CreateObject("camera");
    Camera& camera = object.AddComponent<Camera>();

    void Place(glm::vec3 position, glm::vec3 euler) {
        object.transform.SetLocalPosition(position);
        object.transform.SetLocalEulerAngles(euler);
    }
};

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

TEST_F(CameraTest, PerspectiveMapsKnownPointsToPixels) {
    struct Case {
        std::string name;
        glm::vec3 world;
        glm::vec3 screen;
    };
    const float halfH = 10.0f * kTan30;
    // Pixels are (ndc + 1) / 2 times the screen size. Three half widths to the right give ndc 3,
    // so (3 + 1) / 2 * 1080 = 2160, with no clamping. At depth 20 the half height doubles to
    // 11.55, so the same 5.77 reaches only ndc 0.5, which is pixel 1440.
    const std::vector<Case> cases = {
        {"straight ahead is the centre", {0, 0, 10}, {540, 960, 10}},
        {"top edge of the view", {0, halfH, 10}, {540, 1920, 10}},
        {"bottom-left corner", {-halfH * kAspect, -halfH, 10}, {0, 0, 10}},
        {"right edge of the view", {halfH * kAspect, 0, 10}, {1080, 960, 10}},
        {"far off to the right is past the width", {halfH * kAspect * 3, 0, 10}, {2160, 960, 10}},
        {"depth is along forward, not distance", {0, halfH, 20}, {540, 1440, 20}},
    };
    for (const Case& c : cases)
        ExpectNear(camera.WorldToScreenPoint(c.world), c.screen, 0.05f, c.name);
}

TEST_F(CameraTest, PointBehindComesOutMirroredWithNegativeDepth) {
    const glm::vec3 behind = camera.WorldToScreenPoint({1, 2, -10});
    // Dividing by a depth of -10 flips both signs: 1 / -10 equals -1 / 10, so the two points share
    // a pixel. Only the sign of z tells them apart, so x and y mean little until z is checked.
    const glm::vec3 mirror = camera.WorldToScreenPoint({-1, -2, 10});
    EXPECT_FLOAT_EQ(behind.z, -10);
    EXPECT_NEAR(behind.x, mirror.x, 1e-3f);
    EXPECT_NEAR(behind.y, mirror.y, 1e-3f);
    EXPECT_LT(behind.x, 540);
    EXPECT_LT(behind.y, 960);
}

TEST_F(CameraTest, ScreenAxesFollowTheCameraTransform) {
    // Each case puts a point to the camera's right and above its centre line, in world terms
    // worked out by hand for that pose: it must land right of and above the screen centre.
    struct Case {
        std::string name;
        glm::vec3 position;
        glm::vec3 euler;
        glm::vec3 ahead;  // a point on the centre line, 10 units in front
        glm::vec3 rightAndUp;
    };
    // With +x right, +y up and +z forward, a pitch of 90 turns forward to -y and up to +z, so from
    // (5, 10, 0) the point (6, 0, 1) is one right and one up. A yaw of 90 turns right to -z, hence
    // (10, 1, -1).
    const std::vector<Case> cases = {
        {"unrotated", {0, 0, 0}, {0, 0, 0}, {0, 0, 10}, {1, 1, 10}},
        {"moved", {3, 4, 5}, {0, 0, 0}, {3, 4, 15}, {4, 5, 15}},
        {"looking straight down", {5, 10, 0}, {90, 0, 0}, {5, 0, 0}, {6, 0, 1}},
        {"turned to face +x", {0, 0, 0}, {0, 90, 0}, {10, 0, 0}, {10, 1, -1}},
        {"turned to face -z", {0, 0, 0}, {0, 180, 0}, {0, 0, -10}, {-1, 1, -10}},
    };
    for (const Case& c : cases) {
        Place(c.position, c.euler);
        ExpectNear(camera.WorldToScreenPoint(c.ahead), {540, 960, 10}, 0.05f, c.name);
        const glm::vec3 p = camera.WorldToScreenPoint(c.rightAndUp);
        EXPECT_GT(p.x, 541) << c.name;
        EXPECT_GT(p.y, 961) << c.name;
        EXPECT_NEAR(p.z, 10, 1e-3f) << c.name;
    }
}

TEST_F(CameraTest, OrthographicSizeIsHalfHeightAtAnyDepth) {
    camera.orthographic = true;
    // Half height 5 gives half width 5 * 0.5625 = 2.81. Depth drops out of x and y, but z still
    // reports it, negative behind the camera.
    camera.orthographicSize = 5;
    ExpectNear(camera.WorldToScreenPoint({0, 5, 20}), {540, 1920, 20}, 0.05f, "top edge");
    ExpectNear(camera.WorldToScreenPoint({5 * kAspect, 0, 1}), {1080, 960, 1}, 0.05f, "right edge");
    const glm::vec3 nearPoint = camera.WorldToScreenPoint({1, 1, 2});
    const glm::vec3 farPoint = camera.WorldToScreenPoint({1, 1, 200});
    EXPECT_NEAR(nearPoint.x, farPoint.x, 1e-3f);
    EXPECT_NEAR(nearPoint.y, farPoint.y, 1e-3f);
    EXPECT_FLOAT_EQ(camera.WorldToScreenPoint({1, 1, -3}).z, -3);
}

TEST_F(CameraTest, ScreenToWorldAndRaysInvertTheProjection) {
    Place({2, 7, -4}, {35, 20, 0});
    for (bool ortho : {false, true}) {
        camera.orthographic = ortho;
        const std::string mode = ortho ? "orthographic" : "perspective";
        for (glm::vec3 world : {glm::vec3(2, 1, 9), glm::vec3(-6, 3, 12), glm::vec3(10, -2, 30)}) {
            // The depth kept in screen.z makes the round trip possible; a pixel alone fixes only a
            // line through the world.
            const glm::vec3 screen = camera.WorldToScreenPoint(world);
            ExpectNear(camera.ScreenToWorldPoint(screen), world, 1e-3f, mode + " round trip");
        }
        for (glm::vec2 pixel : {glm::vec2(540, 960), glm::vec2(0, 0), glm::vec2(1000, 1800)}) {
            const Camera::Ray ray = camera.ScreenPointToRay(pixel);
            EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
            const glm::vec3 hit = camera.WorldToScreenPoint(ray.GetPoint(40));
            EXPECT_NEAR(hit.x, pixel.x, 0.05f) << mode;
            EXPECT_NEAR(hit.y, pixel.y, 0.05f) << mode;
            EXPECT_GT(hit.z, camera.nearClipPlane) << mode;
        }
    }
}

TEST_F(CameraTest, RenderMatricesAgreeWithScreenMappingAndClipDepth) {
    // What the renderer draws and where the indicators think things are must be the same place.
    Place({1, 3, -2}, {15, -30, 0});
    // Set before the matrices are built, since both planes shape clip depth; 0.5 and 200 are the
    // depths probed below.
    camera.nearClipPlane = 0.5f;
    camera.farClipPlane = 200;
    for (bool ortho : {false, true}) {
        camera.orthographic = ortho;
        const std::string mode = ortho ? "orthographic" : "perspective";
        const glm::mat4 viewProjection = camera.ProjectionMatrix() * camera.ViewMatrix();
        auto ndc = [&](glm::vec3 world) {
            const glm::vec4 clip = viewProjection * glm::vec4(world, 1);
            return glm::vec3(clip) / clip.w;
        };
        const glm::vec3 world = camera.ScreenToWorldPoint({300, 1500, 25});
        const glm::vec3 n = ndc(world);
        EXPECT_NEAR((n.x + 1) * 0.5f * 1080, 300, 0.1f) << mode;
        EXPECT_NEAR((n.y + 1) * 0.5f * 1920, 1500, 0.1f) << mode;
        // Clip depth follows the OpenGL range: -1 at the near plane and 1 at the far plane.
        EXPECT_NEAR(ndc(camera.ScreenToWorldPoint({540, 960, 0.5f})).z, -1, 1e-3f) << mode;
        EXPECT_NEAR(ndc(camera.ScreenToWorldPoint({540, 960, 200})).z, 1, 1e-3f) << mode;
    }
}

TEST_F(CameraTest, DegenerateSettingsGiveFiniteResults) {
    // Zero pixels leave the aspect ratio as 0 / 0, a zero view angle has no height, and the far
    // plane lies in front of the near one.
    camera.pixelWidth = 0;
    camera.pixelHeight = 0;
    camera.fieldOfView = 0;
    camera.nearClipPlane = 5;
    camera.farClipPlane = 1;
    auto finite = [](const glm::mat4& m) {
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r)
                if (!std::isfinite(m[c][r])) return false;
        return true;
    };
    for (bool ortho : {false, true}) {
        camera.orthographic = ortho;
        camera.orthographicSize = 0;
        EXPECT_TRUE(finite(camera.ProjectionMatrix()));
        EXPECT_TRUE(finite(camera.ViewMatrix()));
        // The first two points have depth 0, where a bare perspective divide gives infinity or
        // NaN; the second is the camera's own position.
        for (glm::vec3 p : {glm::vec3(1, 1, 0), glm::vec3(0, 0, 0), glm::vec3(3, -2, 7)}) {
            const glm::vec3 s = camera.WorldToScreenPoint(p);
            EXPECT_TRUE(std::isfinite(s.x) && std::isfinite(s.y) && std::isfinite(s.z));
        }
        const Camera::Ray ray = camera.ScreenPointToRay({10, 10});
        EXPECT_TRUE(std::isfinite(ray.direction.x) && std::isfinite(ray.origin.x));
    }
}

}  // namespace
}  // namespace engine
