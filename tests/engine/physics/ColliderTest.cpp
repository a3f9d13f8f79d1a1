/*
 * Checks the world shapes of sphere, capsule and box colliders and whether pairs of them overlap.
 * Factories hold a collider's constructor arguments, so a table can describe a shape first and
 * Place can attach it to a posed object later. Many distances in the table lie just inside or just
 * outside the touching distance, so that a wrong radius, axis or scale shows up. The last two
 * tests compare bounds and sphere shapes with values derived from the transforms.
 */
#include "engine/physics/Collider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"

namespace engine {
namespace {

// The defaults describe an unmoved, unturned, unscaled object, so {} in the table means the
// identity pose.
struct Pose {
    glm::vec3 position{0.0f};
    glm::vec3 euler{0.0f};
    glm::vec3 scale{1.0f};
};

using Make = std::function<Collider&(GameObject&)>;

Make Sphere(float r, glm::vec3 center = glm::vec3(0.0f)) {
    // Captured by value, since the parameters are gone by the time the factory is called.
    return [=](GameObject& g) -> Collider& { return g.AddComponent<SphereCollider>(r, center); };
}
// direction picks the long axis, 0 for x, 1 for y and 2 for z. h is the full length with the caps,
// so h = 4 reaches 2 from the centre.
Make Capsule(float r, float h, int direction = 1) {
    return [=](GameObject& g) -> Collider& {
        return g.AddComponent<CapsuleCollider>(r, h, direction);
    };
}
// size holds full edge lengths: an edge of 2 reaches 1 from the centre.
Make Box(glm::vec3 size) {
    return [=](GameObject& g) -> Collider& { return g.AddComponent<BoxCollider>(size); };
}

struct ShapeCase {
    std::string name;
    Make first;
    Pose firstPose;
    Make second;
    Pose secondPose;
    bool touching;
};

Collider& Place(Scene& scene, const Make& make, const Pose& pose) {
    GameObject& g = scene.CreateObject("shape");
    g.transform.SetLocalPosition(pose.position);
    g.transform.SetLocalEulerAngles(pose.euler);
    g.transform.SetLocalScale(pose.scale);
    return make(g);
}

TEST(ColliderTest, WorldShapesOverlapByPositionRotationAndScale) {
    const glm::vec3 at0{0.0f};
    // Some margins, traced: scaling a 0.5 sphere by (1, 4, 1) gives radius 2, so 2 + 0.5 exceeds
    // 2.4 even along x. A sphere at (1.3, 1.3) is 0.3 * sqrt(2) = 0.42 from the box's edge and
    // touches; at (1.4, 1.4) it is 0.57 away and does not. A box turned by 45 degrees reaches
    // sqrt(2) = 1.41 along x, so it meets a 0.5 sphere up to 1.91 away and an unturned box up to
    // 2.41, which puts 2.3 inside and 2.5 outside.
    const std::vector<ShapeCase> cases = {
        {"sphere-sphere apart", Sphere(1), {}, Sphere(1), {{2.1f, 0, 0}}, false},
        {"sphere-sphere overlapping", Sphere(1), {}, Sphere(1), {{1.9f, 0, 0}}, true},
        {"sphere radius scales with the largest axis",
         Sphere(0.5f),
         {at0, at0, {1, 4, 1}},
         Sphere(0.5f),
         {{2.4f, 0, 0}},
         true},
        {"sphere centre offset", Sphere(0.5f, {0, 2, 0}), {}, Sphere(0.5f), {{0, 2.9f, 0}}, true},
        {"sphere beside capsule", Capsule(0.5f, 4), {}, Sphere(0.5f), {{0.9f, 1.4f, 0}}, true},
        {"sphere off capsule side", Capsule(0.5f, 4), {}, Sphere(0.5f), {{1.1f, 1.4f, 0}}, false},
        {"sphere on capsule cap", Capsule(0.5f, 4), {}, Sphere(0.5f), {{0, 2.4f, 0}}, true},
        {"sphere above capsule cap", Capsule(0.5f, 4), {}, Sphere(0.5f), {{0, 2.6f, 0}}, false},
        {"capsule along x", Capsule(0.5f, 4, 0), {}, Sphere(0.5f), {{1.8f, 0, 0}}, true},
        {"capsule turned onto its side",
         Capsule(0.5f, 4),
         {at0, {0, 0, 90}},
         Sphere(0.5f),
         {{1.8f, 0, 0}},
         true},
        {"capsule height scales along its axis",
         Capsule(0.5f, 2),
         {at0, at0, {1, 2, 1}},
         Sphere(0.5f),
         {{0, 2.4f, 0}},
         true},
        {"capsules crossing", Capsule(0.5f, 4, 0), {}, Capsule(0.5f, 4, 2), {{0, 0.9f, 0}}, true},
        {"capsules crossing apart",
         Capsule(0.5f, 4, 0),
         {},
         Capsule(0.5f, 4, 2),
         {{0, 1.1f, 0}},
         false},
        {"capsules side by side", Capsule(0.5f, 4), {}, Capsule(0.5f, 4), {{1.05f, 0, 0}}, false},
        {"sphere at box face", Box({2, 2, 2}), {}, Sphere(0.5f), {{1.4f, 0, 0}}, true},
        {"sphere off box face", Box({2, 2, 2}), {}, Sphere(0.5f), {{1.6f, 0, 0}}, false},
        {"sphere at box edge", Box({2, 2, 2}), {}, Sphere(0.5f), {{1.3f, 1.3f, 0}}, true},
        {"sphere off box edge", Box({2, 2, 2}), {}, Sphere(0.5f), {{1.4f, 1.4f, 0}}, false},
        {"sphere at corner of turned box",
         Box({2, 2, 2}),
         {at0, {0, 45, 0}},
         Sphere(0.5f),
         {{1.8f, 0, 0}},
         true},
        {"sphere off turned box",
         Box({2, 2, 2}),
         {at0, {0, 45, 0}},
         Sphere(0.5f),
         {{0, 0, 2.0f}},
         false},
        {"sphere at stretched box",
         Box({2, 2, 2}),
         {at0, at0, {2, 1, 1}},
         Sphere(0.5f),
         {{2.4f, 0, 0}},
         true},
        {"capsule over box", Box({2, 2, 2}), {}, Capsule(0.5f, 6, 0), {{0, 1.4f, 0}}, true},
        {"capsule above box", Box({2, 2, 2}), {}, Capsule(0.5f, 6, 0), {{0, 1.6f, 0}}, false},
        {"capsule past box corner",
         Box({2, 2, 2}),
         {},
         Capsule(0.5f, 6, 0),
         {{0, 1.3f, 1.3f}},
         true},
        {"box and turned box",
         Box({2, 2, 2}),
         {},
         Box({2, 2, 2}),
         {{2.3f, 0, 0}, {0, 45, 0}},
         true},
        {"box and turned box apart",
         Box({2, 2, 2}),
         {},
         Box({2, 2, 2}),
         {{2.5f, 0, 0}, {0, 45, 0}},
         false},
    };
    for (const ShapeCase& c : cases) {
        Scene scene;
        const Collider& a = Place(scene, c.first, c.firstPose);
        const Collider& b = Place(scene, c.second, c.secondPose);
        EXPECT_EQ(Overlaps(a.WorldShape(), b.WorldShape()), c.touching) << c.name;
        // The answer must not depend on argument order, which matters most where the two shapes
        // differ in kind.
        EXPECT_EQ(Overlaps(b.WorldShape(), a.WorldShape()), c.touching) << c.name << " (swapped)";
    }
}

TEST(ColliderTest, ShapeFollowsTheParentTransform) {
    Scene scene;
    GameObject& parent = scene.CreateObject("parent");
    parent.transform.SetLocalPosition({10, 0, 0});
    parent.transform.SetLocalScale(glm::vec3(2.0f));
    GameObject& child = scene.CreateObject("child", &parent);
    child.transform.SetLocalPosition({1, 0, 0});
    const auto& sphere = child.AddComponent<SphereCollider>(0.5f);
    const Bounds b = sphere.bounds();
    // The parent's scale also stretches the child's offset: 10 + 2 * 1 = 12, and the radius
    // becomes 0.5 * 2 = 1.
    EXPECT_NEAR(b.center().x, 12.0f, 1e-5f);
    EXPECT_NEAR(b.extents().x, 1.0f, 1e-5f);
}

// A plain top-level pose is read without composing the matrix; every pose must give what the
// matrix gives, to the bit, also once the object is turned, scaled or parented after a move.
TEST(ColliderTest, SphereShapeIsTheMatrixsWhateverThePose) {
    struct Case {
        std::string name;
        std::function<void(GameObject& sphere, GameObject& parent)> pose;
    };
    const std::vector<Case> cases = {
        {"moved",
         [](GameObject& g, GameObject&) {
             g.transform.SetLocalPosition({3, -2, 7});
         }},
        {"moved twice",
         [](GameObject& g, GameObject&) {
             g.transform.SetLocalPosition({3, -2, 7});
             g.transform.SetLocalPosition({-0.0f, 1e6f, 0.1f});
         }},
        {"turned",
         [](GameObject& g, GameObject&) {
             g.transform.SetLocalPosition({1, 2, 3});
             g.transform.SetLocalEulerAngles({10, 20, 30});
         }},
        {"turned by the negated identity",
         [](GameObject& g, GameObject&) {
             // w comes first in this constructor. This is the same rotation as the identity
             // although its components differ, so the shape must come out the same whichever way
             // the pose is classified.
             g.transform.SetLocalRotation(glm::quat(-1.0f, 0.0f, 0.0f, 0.0f));
         }},
        {"scaled unevenly",
         [](GameObject& g, GameObject&) {
             g.transform.SetLocalScale({1, 3, 0.5f});
         }},
        {"parented",
         [](GameObject& g, GameObject& parent) {
             parent.transform.SetLocalPosition({5, 0, 0});
             g.SetParent(&parent);
             // Set after parenting, so the local position is (1, 1, 1) whatever SetParent did to
             // it, and the world position is (6, 1, 1).
             g.transform.SetLocalPosition({1, 1, 1});
         }},
    };
    for (const Case& c : cases) {
        Scene scene;
        GameObject& parent = scene.CreateObject("parent");
        GameObject& g = scene.CreateObject("sphere");
        // Added before the pose is applied, so a shape remembered from this moment would be out of
        // date. The negative radius must count as 0.7.
        const auto& sphere = g.AddComponent<SphereCollider>(-0.7f, glm::vec3(0.25f, 0, -1));
        c.pose(g, parent);
        const ColliderShape shape = sphere.WorldShape();
        const glm::mat4& m = g.transform.localToWorldMatrix();
        const glm::vec3 center(m * glm::vec4(sphere.center(), 1.0f));
        float scale = 0.0f;
        // The first three columns are the object's scaled axes, so their lengths are the axis
        // scales. The largest sizes the sphere: 0.7 * 3 = 2.1 for a scale of (1, 3, 0.5).
        for (int i = 0; i < 3; ++i)
            scale = std::max(scale, glm::length(glm::vec3(m[i])));
        EXPECT_EQ(shape.center, center) << c.name;
        EXPECT_EQ(shape.radius, 0.7f * scale) << c.name;
    }
}

}  // namespace
}  // namespace engine
