#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/physics/Shapes.h"
#include "engine/scene/Component.h"

namespace engine {

class PhysicsWorld;

// A volume that takes part in contacts. It is in the scene's physics world while it is enabled
// on an active object; disabling it (SetEnabled(false)) or deactivating its object ends all of
// its contacts, so enabling it again reports every overlap afresh on the next fixed step.
// Shapes are given in the object's local space and follow its position, rotation and scale.
class Collider : public Component {
public:
    bool isTrigger = false;

    // The object's tag, by which contact handlers tell what they touched.
    const std::string& tag() const;
    bool CompareTag(std::string_view value) const { return tag() == value; }

    virtual ShapeKind kind() const = 0;
    virtual ColliderShape WorldShape() const = 0;
    Bounds bounds() const { return BoundsOf(WorldShape()); }

    void OnEnable() final;
    void OnDisable() final;

private:
    friend class PhysicsWorld;
    // Fresh on every registration and 0 while out of the world: a contact remembers the ids it
    // was made with, so a collider that left and came back never inherits an old contact.
    uint64_t contactId_ = 0;
    std::size_t worldIndex_ = 0;
    std::size_t boxIndex_ = 0;
};

class SphereCollider : public Collider {
public:
    SphereCollider() = default;
    explicit SphereCollider(float r, const glm::vec3& c = glm::vec3(0.0f)) : center(c), radius(r) {}

    glm::vec3 center{0.0f};
    float radius = 0.5f;

    ShapeKind kind() const override { return ShapeKind::Sphere; }
    // The radius scales with the largest axis of the object's scale.
    ColliderShape WorldShape() const override;
};

class CapsuleCollider : public Collider {
public:
    CapsuleCollider() = default;
    CapsuleCollider(float r, float h, int dir = 1, const glm::vec3& c = glm::vec3(0.0f))
        : center(c), radius(r), height(h), direction(dir) {}

    glm::vec3 center{0.0f};
    float radius = 0.5f;
    // End to end, caps included; a height below twice the radius makes a sphere.
    float height = 2.0f;
    int direction = 1;  // the long axis: 0 x, 1 y, 2 z; out-of-range values mean y

    ShapeKind kind() const override { return ShapeKind::Capsule; }
    // The height scales with the scale along the long axis, the radius with the larger of the
    // two others.
    ColliderShape WorldShape() const override;
};

class BoxCollider : public Collider {
public:
    BoxCollider() = default;
    explicit BoxCollider(const glm::vec3& s, const glm::vec3& c = glm::vec3(0.0f))
        : center(c), size(s) {}

    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};

    ShapeKind kind() const override { return ShapeKind::Box; }
    ColliderShape WorldShape() const override;
};

// World-space capsule of a capsule with the given local values on a transform; shared by the
// capsule collider and the character mover.
ColliderShape CapsuleWorldShape(const glm::mat4& localToWorld, const glm::vec3& center,
                                float radius, float height, int direction);

}  // namespace engine
