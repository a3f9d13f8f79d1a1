#include <gtest/gtest.h>

#include <cstring>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/opponents/BotsAhead.h"

namespace game {
namespace {

bool SameBits(const glm::quat& a, const glm::quat& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The turn worked out ahead, set on a rotator, leaves it exactly as its own LookAt would: the
// same local rotation to the bit under a turned and moved parent, and no turn where LookAt makes
// none.
TEST(BotsAheadTest, ATurnWorkedOutAheadIsLookAtsOwn) {
    struct Case {
        const char* what;
        glm::vec3 from;
        glm::vec3 to;
        bool turns;
    };
    const Case cases[] = {
        {"ahead across the floor", {1, 0, 2}, {4, 0, 9}, true},
        {"behind and below", {1, 0.5f, 2}, {-3, -1, -7}, true},
        {"straight up", {1, 0, 2}, {1, 5, 2}, true},
        {"a hair away", {1, 0, 2}, {1.0001f, 0, 2}, true},
        {"the same point", {1, 0, 2}, {1, 0, 2}, false},
    };
    engine::Scene scene;
    engine::GameObject& root = scene.CreateObject("root");
    root.transform.SetEulerAngles({0, 37, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        root.transform.SetPosition(c.from);
        engine::GameObject& looked = scene.CreateObject("looked", &root);
        engine::GameObject& told = scene.CreateObject("told", &root);
        looked.transform.SetLocalRotation(glm::quat(glm::vec3(0.1f, 0.2f, 0.3f)));
        told.transform.SetLocalRotation(looked.transform.localRotation());
        ASSERT_EQ(looked.transform.position(), told.transform.position());

        looked.transform.LookAt(c.to);
        glm::quat look;
        const bool turns = BotsAhead::LookFrom(told.transform.position(), c.to, look);
        EXPECT_EQ(turns, c.turns);
        if (turns) told.transform.SetRotation(look);
        EXPECT_TRUE(SameBits(told.transform.localRotation(), looked.transform.localRotation()));
    }
}

// A step stops at the target, never past it, and a step of nothing stays put.
TEST(BotsAheadTest, AMoveStepsTowardsItsTargetAndStopsThere) {
    struct Case {
        glm::vec3 from;
        glm::vec3 to;
        float step;
        glm::vec3 expected;
    };
    const Case cases[] = {
        {{0, 0, 0}, {10, 0, 0}, 2, {2, 0, 0}},
        {{0, 0, 0}, {0, 0, 1}, 2, {0, 0, 1}},
        {{1, 2, 3}, {1, 2, 3}, 2, {1, 2, 3}},
        {{0, 0, 0}, {3, 0, 4}, 0, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        const glm::vec3 got = BotsAhead::MoveTowards(c.from, c.to, c.step);
        EXPECT_NEAR(got.x, c.expected.x, 1e-6f);
        EXPECT_NEAR(got.y, c.expected.y, 1e-6f);
        EXPECT_NEAR(got.z, c.expected.z, 1e-6f);
    }
}

}  // namespace
}  // namespace game
