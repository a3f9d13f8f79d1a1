#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/Scene.h"

namespace engine {
namespace {

glm::mat4 Local(const Transform& t) {
    return glm::translate(glm::mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
           glm::scale(glm::mat4(1.0f), t.localScale());
}

// The world matrix composed afresh up the chain, as if nothing were cached.
glm::mat4 Fresh(const Transform& t) {
    return t.parent() ? Fresh(*t.parent()) * Local(t) : Local(t);
}

class TransformCacheTest : public ::testing::Test {
public:
    TransformCacheTest()
        : root(scene.CreateObject("root")),
          arm(scene.CreateObject("arm", &root)),
          hand(scene.CreateObject("hand", &arm)),
          other(scene.CreateObject("other")) {
        root.transform.SetLocalPosition({1, 2, 3});
        arm.transform.SetLocalPosition({0, 1, 0});
        arm.transform.SetLocalEulerAngles({0, 90, 0});
        hand.transform.SetLocalPosition({0, 0, 2});
        hand.transform.SetLocalScale(glm::vec3(0.5f));
        other.transform.SetLocalPosition({-5, 0, 0});
        other.transform.SetLocalScale(glm::vec3(2.0f));
    }

    void ExpectFresh(const Transform& t) {
        EXPECT_EQ(t.localToWorldMatrix(), Fresh(t)) << t.gameObject().name;
        const glm::vec3 position =
            t.parent() ? glm::vec3(Fresh(*t.parent()) * glm::vec4(t.localPosition(), 1.0f))
                       : t.localPosition();
        EXPECT_EQ(t.position(), position) << t.gameObject().name;
    }

    Scene scene;
    GameObject& root;
    GameObject& arm;
    GameObject& hand;
    GameObject& other;
};

// To the bit: a NaN equals itself and -0 differs from +0.
template <typename T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Every read after each kind of change gives what composing the chain afresh gives, to the
// bit: a change anywhere above an object reaches it however recently it was read.
TEST_F(TransformCacheTest, CachedWorldPoseFollowsEveryChangeAboveIt) {
    struct Case {
        const char* what;
        void (*change)(TransformCacheTest&);
    };
    const Case cases[] = {
        {"root moved",
         [](TransformCacheTest& f) {
             f.root.transform.SetLocalPosition({4, 0, 0});
         }},
        {"root turned",
         [](TransformCacheTest& f) {
             f.root.transform.SetLocalEulerAngles({30, 0, 10});
         }},
        {"root scaled",
         [](TransformCacheTest& f) {
             f.root.transform.SetLocalScale({2, 1, 3});
         }},
        {"arm moved in world",
         [](TransformCacheTest& f) {
             f.arm.transform.SetPosition({0, 0, 0});
         }},
        {"arm turned in world",
         [](TransformCacheTest& f) { f.arm.transform.SetRotation(glm::quat(1, 0, 0, 0)); }},
        {"hand moved",
         [](TransformCacheTest& f) {
             f.hand.transform.SetLocalPosition({1, 1, 1});
         }},
        {"arm moved under other", [](TransformCacheTest& f) { f.arm.SetParent(&f.other); }},
        {"arm moved to the root", [](TransformCacheTest& f) { f.arm.SetParent(nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Read everything first, so the change has to reach a fresh cache.
        for (const GameObject* o : {&root, &arm, &hand, &other})
            ExpectFresh(o->transform);
        c.change(*this);
        for (const GameObject* o : {&hand, &arm, &root, &other})
            ExpectFresh(o->transform);
    }
}

TEST_F(TransformCacheTest, WorldRotationScaleAndPointsComeFromTheChain) {
    EXPECT_EQ(hand.transform.rotation(), arm.transform.rotation() * hand.transform.localRotation());
    EXPECT_EQ(hand.transform.lossyScale(), glm::vec3(0.5f));
    const glm::vec3 p = hand.transform.position();
    EXPECT_NEAR(p.x, 3.0f, 1e-5f);
    EXPECT_NEAR(p.y, 3.0f, 1e-5f);
    EXPECT_NEAR(p.z, 3.0f, 1e-5f);
    const glm::vec3 back =
        hand.transform.InverseTransformPoint(hand.transform.TransformPoint({1, 2, 3}));
    EXPECT_NEAR(back.x, 1.0f, 1e-5f);
    EXPECT_NEAR(back.y, 2.0f, 1e-5f);
    EXPECT_NEAR(back.z, 3.0f, 1e-5f);
    root.transform.SetLocalPosition({0, 0, 0});
    EXPECT_NEAR(hand.transform.position().x, 2.0f, 1e-5f) << "the root's move reaches the hand";
}

// The cached inverse answers as inverting the freshly composed matrix does, to the bit, after
// each kind of change that reaches it: its own move, a move above it, a new parent, a scale of
// zero (no inverse: what glm makes of it) and back.
TEST_F(TransformCacheTest, WorldToLocalFollowsEveryChange) {
    struct Case {
        const char* what;
        void (*change)(TransformCacheTest&);
    };
    const Case cases[] = {
        {"nothing", [](TransformCacheTest&) {}},
        {"arm moved",
         [](TransformCacheTest& f) {
             f.arm.transform.SetLocalPosition({3, 0, 1});
         }},
        {"root turned",
         [](TransformCacheTest& f) {
             f.root.transform.SetLocalEulerAngles({0, 45, 20});
         }},
        {"root scaled to zero",
         [](TransformCacheTest& f) { f.root.transform.SetLocalScale(glm::vec3(0.0f)); }},
        {"root scaled back",
         [](TransformCacheTest& f) {
             f.root.transform.SetLocalScale({1, 2, 1});
         }},
        {"hand moved under other", [](TransformCacheTest& f) { f.hand.SetParent(&f.other); }},
        {"hand moved to the root", [](TransformCacheTest& f) { f.hand.SetParent(nullptr); }},
        {"hand back under the arm", [](TransformCacheTest& f) { f.hand.SetParent(&f.arm); }},
    };
    const glm::vec3 point(0.5f, -2.0f, 7.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every inverse is made before the change, so the change has to reach a cached one.
        for (const GameObject* o : {&root, &arm, &hand, &other})
            o->transform.InverseTransformPoint(point);
        c.change(*this);
        for (const GameObject* o : {&hand, &arm, &root, &other}) {
            const glm::vec3 expected(glm::inverse(Fresh(o->transform)) * glm::vec4(point, 1.0f));
            EXPECT_TRUE(SameBits(o->transform.InverseTransformPoint(point), expected))
                << o->name;
        }
    }
}

// Placing a child in world space under a parent that moved after the child was read lands it
// where the parent is now.
TEST_F(TransformCacheTest, WorldPlacementUsesTheParentAsItIsNow) {
    hand.transform.SetPosition({1, 1, 1});
    const glm::vec3 first = hand.transform.localPosition();
    arm.transform.SetLocalPosition({2, 5, -1});
    hand.transform.SetPosition({1, 1, 1});
    EXPECT_FALSE(SameBits(hand.transform.localPosition(), first));
    const glm::vec3 expected(glm::inverse(Fresh(arm.transform)) * glm::vec4(1, 1, 1, 1));
    EXPECT_TRUE(SameBits(hand.transform.localPosition(), expected));
    ExpectFresh(hand.transform);
}

// A local value set to what it holds changes nothing; one that differs only in its bits (the
// sign of a zero, a NaN where a number was) is a change that reaches the world values.
TEST_F(TransformCacheTest, OnlyNewBitsAreAChange) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        glm::vec3 position;
    };
    const Case cases[] = {
        {"the same", {-5, 0, 0}},
        {"a negative zero", {-5, -0.0f, 0}},
        {"back to a positive zero", {-5, 0, 0}},
        {"a NaN", {-5, nan, 0}},
        {"the NaN again", {-5, nan, 0}},
        {"a number again", {-5, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        other.transform.position();  // fresh before the change
        other.transform.SetLocalPosition(c.position);
        EXPECT_TRUE(SameBits(other.transform.position(), c.position));
        EXPECT_TRUE(SameBits(other.transform.localToWorldMatrix(), Fresh(other.transform)));
    }
}

}  // namespace
}  // namespace engine
