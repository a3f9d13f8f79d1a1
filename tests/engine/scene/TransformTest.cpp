#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// To the bit: a NaN equals itself and -0 differs from +0.
template <typename T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// The rightmost factor meets a point first, so scale applies before rotation and rotation before
// translation. The exact comparisons in ExpectFresh depend on this order.
glm::mat4 Local(const Transform& t) {
    return glm::translate(glm::mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
           glm::scale(glm::mat4(1.0f), t.localScale());
}

// The world matrix composed afresh up the chain, as if nothing were cached.
glm::mat4 Fresh(const Transform& t) {
    return t.parent() ? Fresh(*t.parent()) * Local(t) : Local(t);
}

glm::vec3 FreshPosition(const Transform& t) {
    return t.parent() ? glm::vec3(Fresh(*t.parent()) * glm::vec4(t.localPosition(), 1.0f))
                      : t.localPosition();
}

glm::quat FreshRotation(const Transform& t) {
    return t.parent() ? FreshRotation(*t.parent()) * t.localRotation() : t.localRotation();
}

glm::vec3 FreshScale(const Transform& t) {
    return t.parent() ? FreshScale(*t.parent()) * t.localScale() : t.localScale();
}

// One kind of world value: whether reading it gives what composing the chain afresh gives.
struct WorldValue {
    const char* what;
    bool (*readFresh)(const Transform&);
};
const WorldValue kWorldValues[] = {
    {"matrix", [](const Transform& t) { return SameBits(t.localToWorldMatrix(), Fresh(t)); }},
    {"position", [](const Transform& t) { return SameBits(t.position(), FreshPosition(t)); }},
    {"rotation", [](const Transform& t) { return SameBits(t.rotation(), FreshRotation(t)); }},
    {"scale", [](const Transform& t) { return SameBits(t.lossyScale(), FreshScale(t)); }},
};

// A root with an arm and a hand on it, and another root.
struct Chain {
    Chain()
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

    Scene scene;
    GameObject& root;
    GameObject& arm;
    GameObject& hand;
    GameObject& other;
};

class TransformCacheTest : public ::testing::Test, public Chain {
public:
    void ExpectFresh(const Transform& t) {
        // Compared with no tolerance: merely grouping the multiplications differently could change
        // the last bits and fail here.
        EXPECT_EQ(t.localToWorldMatrix(), Fresh(t)) << t.gameObject().name;
        // The w of 1 lets the parent's translation take part. Without a parent, the local position
        // is already the world position.
        const glm::vec3 position =
            t.parent() ? glm::vec3(Fresh(*t.parent()) * glm::vec4(t.localPosition(), 1.0f))
                       : t.localPosition();
        EXPECT_EQ(t.position(), position) << t.gameObject().name;
    }
};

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
    // The changes pile up on one fixture: when the hand moves, root and arm have already changed,
    // so reordering the cases changes the poses tested.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Read everything first, so the change has to reach a fresh cache.
        for (const GameObject* o : {&root, &arm, &hand, &other})
            ExpectFresh(o->transform);
        c.change(*this);
        // The hand is read first this time, before a read of arm or root could refresh their
        // matrices on its behalf.
        for (const GameObject* o : {&hand, &arm, &root, &other})
            ExpectFresh(o->transform);
    }
}

TEST_F(TransformCacheTest, WorldRotationScaleAndPointsComeFromTheChain) {
    EXPECT_EQ(hand.transform.rotation(), arm.transform.rotation() * hand.transform.localRotation());
    EXPECT_EQ(hand.transform.lossyScale(), glm::vec3(0.5f));
    // Root and arm add up to (1, 3, 3), and the arm's 90 degree turn about y sends the hand's (0,
    // 0, 2) to (2, 0, 0), which gives (3, 3, 3).
    const glm::vec3 p = hand.transform.position();
    EXPECT_NEAR(p.x, 3.0f, 1e-5f);
    EXPECT_NEAR(p.y, 3.0f, 1e-5f);
    EXPECT_NEAR(p.z, 3.0f, 1e-5f);
    const glm::vec3 back =
        hand.transform.InverseTransformPoint(hand.transform.TransformPoint({1, 2, 3}));
    EXPECT_NEAR(back.x, 1.0f, 1e-5f);
    EXPECT_NEAR(back.y, 2.0f, 1e-5f);
    EXPECT_NEAR(back.z, 3.0f, 1e-5f);
    // The hand's position was read above, so this change has to reach a value already computed: x
    // falls from 3 to 2.
    root.transform.SetLocalPosition({0, 0, 0});
    EXPECT_NEAR(hand.transform.position().x, 2.0f, 1e-5f) << "the root's move reaches the hand";
}

// The world values go stale apart (a move leaves the rotations and scales below as they were);
// whichever of them was read before a change, and in whichever order they are read after it,
// each is what composing the chain afresh gives, to the bit.
TEST(TransformValuesTest, EachWorldValueFollowsEveryChangeWhateverWasReadBefore) {
    struct Change {
        const char* what;
        void (*change)(Chain&);
    };
    const Change changes[] = {
        {"root moved",
         [](Chain& c) {
             c.root.transform.SetLocalPosition({4, 0, 0});
         }},
        {"root turned",
         [](Chain& c) {
             c.root.transform.SetLocalEulerAngles({30, 0, 10});
         }},
        {"root scaled",
         [](Chain& c) {
             c.root.transform.SetLocalScale({2, 1, 3});
         }},
        {"root scaled to zero", [](Chain& c) { c.root.transform.SetLocalScale(glm::vec3(0.0f)); }},
        {"arm turned then moved",
         [](Chain& c) {
             c.arm.transform.SetLocalEulerAngles({0, 10, 0});
             c.arm.transform.SetLocalPosition({1, 1, 0});
         }},
        {"arm scaled then the root moved",
         [](Chain& c) {
             c.arm.transform.SetLocalScale({1, 3, 1});
             c.root.transform.SetLocalPosition({0, -2, 0});
         }},
        {"hand placed in world",
         [](Chain& c) {
             c.hand.transform.SetPosition({1, 2, 3});
         }},
        {"hand turned in world",
         [](Chain& c) { c.hand.transform.SetRotation(glm::quat(0, 0, 1, 0)); }},
        {"arm moved under other", [](Chain& c) { c.arm.SetParent(&c.other); }},
        {"arm moved to the root", [](Chain& c) { c.arm.SetParent(nullptr); }},
    };
    const int orders[][4] = {{0, 1, 2, 3}, {3, 2, 1, 0}, {1, 3, 0, 2}};
    // -1: nothing read before the change.
    for (int before = -1; before < 4; ++before) {
        for (const Change& change : changes) {
            for (const auto& order : orders) {
                SCOPED_TRACE(std::string(change.what) + " after reading " +
                             (before < 0 ? "nothing" : kWorldValues[before].what) + ", " +
                             kWorldValues[order[0]].what + " read first");
                Chain c;
                GameObject* const all[] = {&c.root, &c.arm, &c.hand, &c.other};
                // Everything read, then moved and one kind read again: that kind is fresh
                // below the root and the others stale.
                for (const GameObject* o : all) {
                    for (const WorldValue& v : kWorldValues)
                        EXPECT_TRUE(v.readFresh(o->transform)) << o->name << " " << v.what;
                }
                c.root.transform.SetLocalPosition({1, 0, 3});
                if (before >= 0) {
                    for (const GameObject* o : all)
                        kWorldValues[before].readFresh(o->transform);
                }
                change.change(c);
                for (const GameObject* o : {&c.hand, &c.arm, &c.root, &c.other}) {
                    for (const int k : order) {
                        EXPECT_TRUE(kWorldValues[k].readFresh(o->transform))
                            << o->name << " " << kWorldValues[k].what;
                    }
                }
            }
        }
    }
}

// The contacts hear of every change of a collider's pose, also one that comes from above through
// transforms whose other world values were read in between.
TEST(TransformContactsTest, AColliderHearsOfEveryChangeAboveIt) {
    struct Case {
        const char* what;
        void (*change)(GameObject& base, GameObject& arm, GameObject& elsewhere);
        glm::vec3 reached;  // where the ball on the arm's end is after the change
    };
    const Case cases[] = {
        {"base moved",
         [](GameObject& b, GameObject&, GameObject&) {
             b.transform.SetLocalPosition({3, 0, 0});
         },
         {3, 0, 5}},
        {"base turned",
         [](GameObject& b, GameObject&, GameObject&) {
             b.transform.SetLocalEulerAngles({0, 90, 0});
         },
         {5, 0, 0}},
        {"base scaled",
         [](GameObject& b, GameObject&, GameObject&) {
             b.transform.SetLocalScale(glm::vec3(2.0f));
         },
         {0, 0, 10}},
        {"arm moved to another base",
         [](GameObject&, GameObject& a, GameObject& e) { a.SetParent(&e); },
         {-4, 0, 5}},
    };
    for (const Case& c : cases) {
        for (int before = -1; before < 4; ++before) {
            SCOPED_TRACE(std::string(c.what) + " after reading the arm's " +
                         (before < 0 ? "nothing" : kWorldValues[before].what));
            Scene scene;
            GameObject& base = scene.CreateObject("base");
            GameObject& elsewhere = scene.CreateObject("elsewhere");
            elsewhere.transform.SetLocalPosition({-4, 0, 0});
            GameObject& arm = scene.CreateObject("arm", &base);
            GameObject& ball = scene.CreateObject("ball", &arm);
            ball.transform.SetLocalPosition({0, 0, 5});
            auto& onArm = ball.AddComponent<SphereCollider>(0.2f);
            GameObject& target = scene.CreateObject("target");
            target.transform.SetLocalPosition(c.reached);
            auto& there = target.AddComponent<SphereCollider>(0.2f);
            there.SetIsTrigger(true);  // pairs need a trigger on one side
            scene.Step(scene.time.fixedDeltaTime);
            ASSERT_FALSE(scene.physics.AreTouching(onArm, there));
            if (before >= 0) kWorldValues[before].readFresh(arm.transform);
            c.change(base, arm, elsewhere);
            scene.Step(scene.time.fixedDeltaTime);
            EXPECT_TRUE(scene.physics.AreTouching(onArm, there));
        }
    }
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
            EXPECT_TRUE(SameBits(o->transform.InverseTransformPoint(point), expected)) << o->name;
        }
    }
}

// Inverses are kept by a small table per thread, not by each transform: many transforms read in
// turns, a transform read on two threads, and a transform made where a destroyed one lived
// (with a pose of its own) each get the inverse of their own matrix.
TEST(TransformInverseTest, EachTransformGetsItsOwnInverseWhereverItIsAsked) {
    const glm::vec3 point(0.5f, -2.0f, 7.0f);
    const auto expected = [&](const Transform& t) {
        return glm::vec3(glm::inverse(Fresh(t)) * glm::vec4(point, 1.0f));
    };
    struct Case {
        const char* what;
        int objects;  // more than the table's slots, so that entries give way to others
        bool otherThread;
    };
    const Case cases[] = {
        {"one", 1, false},
        {"many in turns", 1500, false},
        {"many, on another thread as well", 1500, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene scene;
        std::vector<GameObject*> objects;
        for (int i = 0; i < c.objects; ++i) {
            GameObject& o = scene.CreateObject("o");
            o.transform.SetLocalPosition({static_cast<float>(i), 1.0f, -2.0f});
            o.transform.SetLocalEulerAngles({0.0f, static_cast<float>(i % 360), 10.0f});
            o.transform.SetLocalScale(glm::vec3(1.0f + static_cast<float>(i % 7)));
            objects.push_back(&o);
        }
        for (int pass = 0; pass < 2; ++pass) {
            for (const GameObject* o : objects)
                ASSERT_TRUE(
                    SameBits(o->transform.InverseTransformPoint(point), expected(o->transform)));
        }
        if (c.otherThread) {
            int wrong = 0;
            std::thread([&] {
                for (const GameObject* o : objects)
                    wrong +=
                        SameBits(o->transform.InverseTransformPoint(point), expected(o->transform))
                            ? 0
                            : 1;
            }).join();
            EXPECT_EQ(wrong, 0);
        }
    }
    // The same address, another transform: its first read inverts its own matrix.
    std::optional<Scene> scene(std::in_place);
    GameObject* first = &scene->CreateObject("first");
    first->transform.SetLocalPosition({4, 0, 0});
    first->transform.InverseTransformPoint(point);
    scene.emplace();
    GameObject* second = &scene->CreateObject("second");
    second->transform.SetLocalPosition({0, 0, -9});
    EXPECT_TRUE(
        SameBits(second->transform.InverseTransformPoint(point), expected(second->transform)))
        << (first == second ? "at the same address" : "elsewhere");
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

// Changes and reads in any order over a small tree, objects moving between parents too: every
// read is what composing the chain afresh gives, however little of the tree was read between
// two changes.
TEST(TransformValuesTest, AnyMixOfChangesAndReadsReadsFresh) {
    for (const unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        Scene scene;
        GameObject& a = scene.CreateObject("a");
        GameObject& b = scene.CreateObject("b", &a);
        GameObject& c = scene.CreateObject("c", &b);
        GameObject& d = scene.CreateObject("d", &b);
        GameObject& e = scene.CreateObject("e", &d);
        GameObject& f = scene.CreateObject("f");
        GameObject* const all[] = {&a, &b, &c, &d, &e, &f};
        std::mt19937 gen(seed);
        std::uniform_int_distribution<int> node(0, 5), op(0, 9), kind(0, 3);
        std::uniform_real_distribution<float> v(-3.0f, 3.0f);
        for (int step = 0; step < 3000; ++step) {
            GameObject& o = *all[node(gen)];
            switch (op(gen)) {
                case 0:
                    o.transform.SetLocalPosition({v(gen), v(gen), v(gen)});
                    break;
                case 1:
                    o.transform.SetLocalEulerAngles({60 * v(gen), 60 * v(gen), 0});
                    break;
                case 2:
                    o.transform.SetLocalScale({1 + v(gen) / 4, 1, 1 + v(gen) / 4});
                    break;
                case 3:
                    o.transform.SetPosition({v(gen), v(gen), v(gen)});
                    break;
                case 4: {
                    // Never under itself or one of its own descendants.
                    GameObject* to = all[node(gen)];
                    bool below = false;
                    for (GameObject* p = to; p; p = p->parent())
                        below |= p == &o;
                    if (!below) o.SetParent(to);
                    break;
                }
                default: {
                    const WorldValue& w = kWorldValues[kind(gen)];
                    ASSERT_TRUE(w.readFresh(o.transform)) << step << " " << o.name << " " << w.what;
                }
            }
        }
    }
}

// Poses of every sort, through chains three deep: the cached matrix, position and points are
// glm's composition to the bit, signed zeros, negative scales and tiny or huge values too. The
// transform does glm's arithmetic four rows at a time; a changed order of operations shows here.
TEST(TransformBitsTest, ComposedValuesAreGlmsToTheBit) {
    const float awkward[] = {0.0f, -0.0f, 1.0f, -1.0f, 0.5f, -3.25f, 1e-30f, -7e25f, 123456.7f};
    std::mt19937 gen(5);
    std::uniform_real_distribution<float> any(-50.0f, 50.0f);
    std::uniform_int_distribution<int> pick(0, 2 * static_cast<int>(std::size(awkward)) - 1);
    // Half the values from the awkward ones, half anything.
    auto value = [&] {
        const int i = pick(gen);
        return i < static_cast<int>(std::size(awkward)) ? awkward[i] : any(gen);
    };
    auto vec = [&] { return glm::vec3(value(), value(), value()); };
    for (int round = 0; round < 300; ++round) {
        Scene scene;
        GameObject& a = scene.CreateObject("a");
        GameObject& b = scene.CreateObject("b", &a);
        GameObject& c = scene.CreateObject("c", &b);
        for (GameObject* o : {&a, &b, &c}) {
            o->transform.SetLocalPosition(vec());
            // Unit and not: a quaternion is set as given.
            const glm::quat q(value(), value(), value(), value());
            o->transform.SetLocalRotation(round % 2 ? glm::normalize(q) : q);
            o->transform.SetLocalScale(vec());
        }
        const glm::vec3 point = vec();
        for (const GameObject* o : {&c, &b, &a}) {
            const Transform& t = o->transform;
            SCOPED_TRACE(std::to_string(round) + " " + o->name);
            const glm::mat4 fresh = Fresh(t);
            // Past the float range glm's NaNs may differ in payload: finite poses only.
            if (!std::isfinite(glm::determinant(fresh))) continue;
            EXPECT_TRUE(SameBits(t.localToWorldMatrix(), fresh));
            EXPECT_TRUE(SameBits(t.position(), FreshPosition(t)));
            EXPECT_TRUE(
                SameBits(t.TransformPoint(point), glm::vec3(fresh * glm::vec4(point, 1.0f))));
            EXPECT_TRUE(SameBits(t.InverseTransformPoint(point),
                                 glm::vec3(glm::inverse(fresh) * glm::vec4(point, 1.0f))));
        }
    }
}

}  // namespace
}  // namespace engine
