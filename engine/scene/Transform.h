#pragma once

#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class GameObject;

// Position, rotation and scale of an object relative to its parent. World values are cached:
// a change of local values or of the parent marks the object and its descendants stale, and the
// next read recomputes them from the parent's, so an object that did not move costs nothing to
// read. The world matrix, position, rotation and scale go stale apart: a move leaves the world
// rotation and scale of everything below as they were, and a position is had from the parent's
// matrix without composing the object's own. Setting a local value to the bits it already has
// is no change: nothing goes stale and the contacts are not told. The world matrix's inverse is
// kept too, by each thread for the transforms it last inverted, so placing children of a still
// parent in world space inverts it once, and a transform carries no room for an inverse.
//
// Axes: +y is up, +z is forward, +x is right. Euler angles are degrees, applied z, then x, then y.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }
    Transform* parent() const;

    const glm::vec3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const glm::vec3& value);
    const glm::quat& localRotation() const { return localRotation_; }
    void SetLocalRotation(const glm::quat& value);
    const glm::vec3& localScale() const { return localScale_; }
    void SetLocalScale(const glm::vec3& value);

    glm::vec3 position() const {
        if (stale_ & kPosition) RefreshPosition();
        return world_.position;
    }
    void SetPosition(const glm::vec3& world);
    glm::quat rotation() const {
        if (stale_ & kRotation) RefreshRotation();
        return world_.rotation;
    }
    void SetRotation(const glm::quat& world);
    glm::vec3 lossyScale() const {
        if (stale_ & kScale) RefreshScale();
        return world_.scale;
    }

    glm::vec3 localEulerAngles() const { return EulerFromQuat(localRotation_); }
    void SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(QuatFromEuler(degrees)); }
    glm::vec3 eulerAngles() const { return EulerFromQuat(rotation()); }
    void SetEulerAngles(const glm::vec3& degrees) { SetRotation(QuatFromEuler(degrees)); }

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }

    // Turns the object so that its forward axis points at the target.
    void LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = {0, 1, 0});

    const glm::mat4& localToWorldMatrix() const {
        if (stale_ & kMatrix) RefreshMatrix();
        return world_.matrix;
    }
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;

    static glm::quat QuatFromEuler(const glm::vec3& degrees);
    static glm::vec3 EulerFromQuat(const glm::quat& q);
    static glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = {0, 1, 0});

private:
    friend class GameObject;
    friend class PhysicsWorld;

    struct WorldPose {
        glm::mat4 matrix{1.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 position{0.0f};
        glm::vec3 scale{1.0f};
    };

    // The world values that wait to be recomputed, one bit each. A value depends on the
    // parent's value of the same kind, the position on the parent's matrix; so whatever is
    // stale here is stale in every descendant too (a stale matrix: their matrices and
    // positions), and a walk that marks a change stops where it is marked already.
    enum : uint8_t {
        kMatrix = 1,
        kPosition = 2,
        kRotation = 4,
        kScale = 8,
        kEverything = 15,
    };

    void RefreshMatrix() const;
    void RefreshPosition() const;
    void RefreshRotation() const;
    void RefreshScale() const;
    // Valid until the next inverse this thread asks for.
    const glm::mat4& WorldInverse() const;
    // A child made a value of this kind fresh: the next change must visit the children.
    void NoteFreshBelow(uint8_t kind) const;
    // A change of this transform's values: `own` goes stale here, `below` in every descendant.
    // Without arguments a new parent, after which everything is stale.
    void Changed(uint8_t own = kEverything, uint8_t below = kEverything);

    // What a change touches sits together at the front: the owner, the flags, the contacts'
    // slot and the local values.
    GameObject* owner_;
    mutable uint8_t stale_ = kEverything;
    // The kinds of world value some child has made fresh since this transform's last walk
    // marked them stale in its children: a kind not here is stale in every child still, so a
    // change that needs only such kinds below does not visit them.
    mutable uint8_t freshBelow_ = 0;
    // The first of this object's colliders in the contact world, told when the pose changes.
    int contactProxy_ = -1;
    glm::vec3 localPosition_{0.0f};
    glm::vec3 localScale_{1.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable WorldPose world_;
};

}  // namespace engine
