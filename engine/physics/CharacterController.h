#pragma once

#include <glm/glm.hpp>

#include "engine/physics/Collider.h"

namespace engine {

// The character mover: an upright capsule moved only by Move. Floors are the enabled non-trigger
// box colliders of other objects, solid from above only: a mover coming down onto a floor's top
// stops on it, while one moving up or sideways passes through. The world's bounds, when set,
// keep the whole capsule inside, and their bottom is a floor too.
//
// It is a solid collider itself, so triggers touching it report contacts (with this object's
// tag). Disabled, it neither moves nor touches anything.
class CharacterController : public Collider {
public:
    CharacterController() = default;
    CharacterController(float r, float h, const glm::vec3& c = glm::vec3(0.0f))
        : center_(c), radius_(r), height_(h) {}

    const glm::vec3& center() const { return center_; }
    void SetCenter(const glm::vec3& value);
    float radius() const { return radius_; }
    void SetRadius(float value);
    float height() const { return height_; }
    void SetHeight(float value);
    // How far above a floor the capsule still counts as standing on it.
    float skinWidth = 0.01f;

    // Moves the object's transform by displacement, as far as floors and bounds allow. Ignored
    // while disabled or when displacement is not finite.
    void Move(const glm::vec3& displacement);

    // The last Move ended standing on a floor (or the bounds' bottom) without moving up.
    bool isGrounded() const { return isGrounded_; }
    // The distance the last Move really covered, over the frame's delta time.
    glm::vec3 velocity() const { return velocity_; }

    ShapeKind kind() const override { return ShapeKind::Capsule; }
    ColliderShape WorldShape() const override;

private:
    glm::vec3 center_{0.0f};
    float radius_ = 0.5f;
    float height_ = 2.0f;
    bool isGrounded_ = false;
    glm::vec3 velocity_{0.0f};
};

}  // namespace engine
