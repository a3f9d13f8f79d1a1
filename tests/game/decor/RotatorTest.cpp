#include "game/decor/Rotator.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/scene/Scene.h"

namespace game {
namespace {

// Where the object's forward axis points after one second, seen from above (x, z).
glm::vec3 ForwardAfterOneSecond(float speed, bool reverse) {
    engine::Scene scene;
    engine::GameObject& o = scene.CreateObject("Fish");
    auto& r = o.AddComponent<Rotator>();
    r.m_Speed = speed;
    r.m_ReverseRotation = reverse;
    scene.FlushCreated();
    for (int i = 0; i < 60; ++i)
        scene.Step(1.0 / 60.0);
    return o.transform.forward();
}

TEST(RotatorTest, SpinsAboutUpByItsSpeedTheWayItsFlagAndSignSay) {
    struct Case {
        const char* name;
        float speed;
        bool reverse;
        float x;  // forward.x after 1 s (forward starts at +z)
    };
    // Turning about +up by 90 degrees takes +z to +x; about -up to -x.
    const Case cases[] = {
        {"still", 0, false, 0},
        {"still reversed", 0, true, 0},
        {"about -up", 90, false, -1},
        {"about +up", 90, true, 1},
        {"negative about -up", -90, false, 1},
        {"negative about +up", -90, true, -1},
    };
    for (const Case& c : cases) {
        const glm::vec3 f = ForwardAfterOneSecond(c.speed, c.reverse);
        EXPECT_NEAR(f.x, c.x, 1e-3f) << c.name;
        EXPECT_NEAR(f.y, 0.0f, 1e-4f) << c.name;
        EXPECT_NEAR(std::abs(f.z), c.x == 0 ? 1.0f : 0.0f, 1e-3f) << c.name;
    }
}

// A new speed or way between two frames turns the next frame by the new angle.
TEST(RotatorTest, ANewSpeedOrWayTakesEffectOnTheNextFrame) {
    engine::Scene scene;
    engine::GameObject& o = scene.CreateObject("Fish");
    auto& r = o.AddComponent<Rotator>();
    scene.FlushCreated();
    struct Frame {
        float speed;
        bool reverse;
    };
    const Frame frames[] = {{30, false}, {30, false}, {45, false}, {45, true},
                            {0, true},   {45, true},  {-45, true}, {30, false}};
    glm::quat expected = o.transform.rotation();
    for (const Frame& f : frames) {
        r.m_Speed = f.speed;
        r.m_ReverseRotation = f.reverse;
        scene.Step(1.0 / 60.0);
        const float degrees = f.speed * scene.time.deltaTime;
        if (degrees != 0.0f) {
            const glm::vec3 axis = f.reverse ? glm::vec3(0, 1, 0) : glm::vec3(0, -1, 0);
            expected = glm::angleAxis(glm::radians(degrees), axis) * expected;
        }
        EXPECT_EQ(o.transform.rotation(), expected) << f.speed << " " << f.reverse;
    }
}

}  // namespace
}  // namespace game
