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
// Shape values are set through setters, so that the contacts see every change.
class Collider : public Component {
public:
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool value);

    // The object's tag, by which contact handlers tell what they touched.
    const std::string& tag() const;
    bool CompareTag(std::string_view value) const { return tag() == value; }

    virtual ShapeKind kind() const = 0;
    virtual ColliderShape WorldShape() const = 0;
    Bounds bounds() const { return BoundsOf(WorldShape()); }

    void OnEnable() final;
    void OnDisable() final;

protected:
    // Tells the contacts that the shape changed; they take it in at the next fixed step.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    // Fresh on every registration and 0 while out of the world: a contact remembers the ids it
    // was made with, so a collider that left and came back never inherits an old contact.
    uint64_t contactId_ = 0;
    std::size_t worldIndex_ = 0;
    std::size_t boxIndex_ = 0;
    int proxy_ = -1;  // slot in the contact world while registered
    // Last, in the padding after the slot and next to the shape's values a contact refresh
    // reads with it: a sphere collider is 8 bytes smaller and its refresh reads one line.
    bool isTrigger_ = false;
};

class SphereCollider : public Collider {
public:
    SphereCollider() = default;
    explicit SphereCollider(float r, const glm::vec3& c = glm::vec3(0.0f))
        : center_(c), radius_(r) {}

    const glm::vec3& center() const { return center_; }
    void SetCenter(const glm::vec3& value);
    float radius() const { return radius_; }
    void SetRadius(float value);

    ShapeKind kind() const override { return ShapeKind::Sphere; }
    // The radius scales with the largest axis of the object's scale.
    ColliderShape WorldShape() const final;
    // The same sphere's centre and radius, without building the whole shape.
    void WorldSphere(glm::vec3& center, float& radius) const;

private:
    glm::vec3 center_{0.0f};
    float radius_ = 0.5f;
};

class CapsuleCollider : public Collider {
public:
    CapsuleCollider() = default;
    CapsuleCollider(float r, float h, int dir = 1, const glm::vec3& c = glm::vec3(0.0f))
        : center_(c), radius_(r), height_(h), direction_(dir) {}

    const glm::vec3& center() const { return center_; }
    void SetCenter(const glm::vec3& value);
    float radius() const { return radius_; }
    void SetRadius(float value);
    // End to end, caps included; a height below twice the radius makes a sphere.
    float height() const { return height_; }
    void SetHeight(float value);
    // The long axis: 0 x, 1 y, 2 z; out-of-range values mean y.
    int direction() const { return direction_; }
    void SetDirection(int value);

    ShapeKind kind() const override { return ShapeKind::Capsule; }
    // The height scales with the scale along the long axis, the radius with the larger of the
    // two others.
    ColliderShape WorldShape() const override;

private:
    glm::vec3 center_{0.0f};
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

class BoxCollider : public Collider {
public:
    BoxCollider() = default;
    explicit BoxCollider(const glm::vec3& s, const glm::vec3& c = glm::vec3(0.0f))
        : center_(c), size_(s) {}

    const glm::vec3& center() const { return center_; }
    void SetCenter(const glm::vec3& value);
    const glm::vec3& size() const { return size_; }
    void SetSize(const glm::vec3& value);

    ShapeKind kind() const override { return ShapeKind::Box; }
    ColliderShape WorldShape() const override;

private:
    glm::vec3 center_{0.0f};
    glm::vec3 size_{1.0f};
};

// World-space capsule of a capsule with the given local values on a transform; shared by the
// capsule collider and the character mover.
ColliderShape CapsuleWorldShape(const glm::mat4& localToWorld, const glm::vec3& center,
                                float radius, float height, int direction);

}  // namespace engine
