#include "game/automation/ViewCone.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/scene/Scene.h"

namespace game {
namespace {

// The pilot's own rule: in front of the camera and within the screen widened by the margin.
bool OnWidenedScreen(const engine::Camera& camera, float margin, glm::vec3 point) {
    const glm::vec3 p = camera.Projector().Project(point);
    const float w = static_cast<float>(camera.pixelWidth);
    const float h = static_cast<float>(camera.pixelHeight);
    return p.z > 0 && p.x >= -margin * w && p.x <= (1 + margin) * w && p.y >= -margin * h &&
           p.y <= (1 + margin) * h;
}

// Whatever the cone turns away is off the widened screen, for points anywhere around cameras of
// several poses, fields of view, screens and margins: the most hang about the edges and the
// camera's own plane, where the two tests come nearest. And it turns away most of what is off.
TEST(ViewConeTest, WhatTheConeCallsOutsideIsNeverOnTheWidenedScreen) {
    struct Case {
        const char* name;
        glm::vec3 position;
        glm::vec3 euler;
        float fieldOfView;
        int width, height;
        float margin;
    };
    const Case cases[] = {
        {"the game's camera above the kraken", {3, 40, -25}, {55, 0, 0}, 60, 1080, 1920, 0.1f},
        {"straight down, landscape, no margin", {0, 15, 0}, {90, 0, 0}, 45, 1920, 1080, 0.0f},
        {"turned and rolled, wide", {-120, 3, 80}, {-20, 135, 30}, 110, 720, 1280, 0.5f},
        {"narrow and far out", {5000, -300, 2000}, {10, -70, 0}, 5, 600, 600, 0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Scene scene;
        engine::GameObject& o = scene.CreateObject("camera");
        engine::Camera& camera = o.AddComponent<engine::Camera>();
        o.transform.SetLocalPosition(c.position);
        o.transform.SetLocalEulerAngles(c.euler);
        camera.fieldOfView = c.fieldOfView;
        camera.pixelWidth = c.width;
        camera.pixelHeight = c.height;
        const auto cone = ViewCone::Of(camera, c.margin);
        ASSERT_TRUE(cone.has_value());
        std::mt19937 random(7);
        std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
        int off = 0, turnedAway = 0;
        for (int i = 0; i < 200000; ++i) {
            // Some near the camera, the most within a hundred units, some far.
            const float scale = i % 3 == 0 ? 2.0f : i % 3 == 1 ? 100.0f : 3000.0f;
            glm::vec3 point =
                c.position + scale * glm::vec3(unit(random), unit(random), unit(random));
            if (i % 2 == 0) {
                // Onto an edge of the widened screen, a hair inside or outside it.
                const glm::vec3 s = camera.Projector().Project(point);
                if (s.z > 0) {
                    const float edgeX = (i % 4 == 0 ? -c.margin : 1 + c.margin) * c.width;
                    const float hair = unit(random) * 1e-2f;
                    point = camera.ScreenToWorldPoint({edgeX + hair, s.y, s.z});
                }
            }
            const bool on = OnWidenedScreen(camera, c.margin, point);
            const bool outside = cone->Outside(point);
            if (outside) {
                ASSERT_FALSE(on) << "point " << point.x << " " << point.y << " " << point.z;
            }
            // Of the points anywhere (not put on an edge), the off ones.
            if (i % 2 == 1 && !on) {
                ++off;
                turnedAway += outside ? 1 : 0;
            }
        }
        EXPECT_GT(turnedAway, off * 9 / 10) << "the cone turns away most of what is off";
    }
}

TEST(ViewConeTest, CamerasItCannotStandInForAreLeftToTheProjection) {
    struct Case {
        const char* name;
        bool orthographic;
        float fieldOfView;
        int width;
        float margin;
    };
    const Case cases[] = {
        {"orthographic", true, 60, 1080, 0.1f},
        {"no field of view", false, 0, 1080, 0.1f},
        {"a field of view of 180", false, 180, 1080, 0.1f},
        {"no screen", false, 60, 0, 0.1f},
        {"a margin that is not a number", false, 60, 1080, NAN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Scene scene;
        engine::Camera& camera = scene.CreateObject("camera").AddComponent<engine::Camera>();
        camera.orthographic = c.orthographic;
        camera.fieldOfView = c.fieldOfView;
        camera.pixelWidth = c.width;
        EXPECT_FALSE(ViewCone::Of(camera, c.margin).has_value());
    }
}

}  // namespace
}  // namespace game
