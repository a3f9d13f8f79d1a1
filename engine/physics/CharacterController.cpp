/*
 * Moves an upright capsule in one step, testing where it would end rather than sweeping its path
 * sideways. Move takes the capsule's extents around the transform position, looks for a floor top
 * crossed on the way down, then clamps to the world's bounds, which therefore have the last word.
 * Only after that does it write the transform, velocity and grounded flag together.
 */
#include "engine/physics/CharacterController.h"

#include <cmath>
#include <limits>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Whether a point lies over the box, across its two axes nearest to level. Floors are meant to
// be level boxes, turned about y at most.
bool OverFootprint(const ColliderShape& box, const glm::vec3& point) {
    // The box axis with the largest vertical part counts as up, whichever way the box was turned;
    // the other two span the footprint.
    int up = 0;
    for (int i = 1; i < 3; ++i) {
        if (std::abs(box.axes[i].y) > std::abs(box.axes[up].y)) up = i;
    }
    const glm::vec3 d = point - box.center;
    for (int i = 0; i < 3; ++i) {
        if (i == up) continue;
        if (std::abs(glm::dot(d, box.axes[i])) > box.halfExtents[i]) return false;
    }
    return true;
}

}  // namespace

ColliderShape CharacterController::WorldShape() const {
    return CapsuleWorldShape(transform().localToWorldMatrix(), center_, radius_, height_, 1);
}

void CharacterController::SetCenter(const glm::vec3& value) {
    center_ = value;
    ShapeChanged();
}
void CharacterController::SetRadius(float value) {
    radius_ = value;
    ShapeChanged();
}
void CharacterController::SetHeight(float value) {
    height_ = value;
    ShapeChanged();
}

void CharacterController::Move(const glm::vec3& displacement) {
    if (!isActiveAndEnabled() || !Finite(displacement)) return;
    Scene& s = scene();
    Transform& t = transform();
    const glm::vec3 start = t.position();
    const Bounds extent = bounds();
    // Leaving here, as above, keeps the velocity and grounded flag of the previous Move.
    if (!Finite(start) || !Finite(extent.min) || !Finite(extent.max)) return;
    // The capsule's reach around the transform position.
    const glm::vec3 lo = extent.min - start;
    const glm::vec3 hi = extent.max - start;
    // Only x and z are used: a floor holds the capsule when the middle of its extents is over the
    // box, not merely its rim.
    const glm::vec3 foot = (lo + hi) * 0.5f;

    glm::vec3 target = start + displacement;
    bool grounded = false;
    // Zero counts as down, so a purely level move along a floor stays grounded.
    if (displacement.y <= 0.0f) {
        // The highest floor top that the capsule's bottom was above and now reaches.
        const float bottomStart = start.y + lo.y;
        const float bottomEnd = target.y + lo.y;
        float landing = -std::numeric_limits<float>::infinity();
        for (BoxCollider* floor : s.physics.boxColliders()) {
            if (floor->isTrigger() || &floor->gameObject() == &gameObject()) continue;
            const ColliderShape box = floor->WorldShape();
            const float top = BoundsOf(box).max.y;
            // With skinWidth 0.01 and a bottom going from 1.0 to 0.4, tops from 0.39 to 1.01
            // qualify; a higher one is passed through.
            if (top > bottomStart + skinWidth || top < bottomEnd - skinWidth) continue;
            if (top <= landing) continue;
            if (OverFootprint(box, glm::vec3(target.x + foot.x, box.center.y, target.z + foot.z))) {
                landing = top;
            }
        }
        if (std::isfinite(landing)) {
            // Only ever lifts: a bottom resting within the skin above the top stays at its height
            // but is still grounded.
            if (bottomEnd < landing) target.y = landing - lo.y;
            grounded = true;
        }
    }
    if (s.physics.hasBounds()) {
        const Bounds& b = s.physics.bounds();
        for (int i = 0; i < 3; ++i) {
            const float room = b.max[i] - b.min[i];
            // A capsule too big for the bounds on this axis cannot satisfy both sides, so it is
            // centred between them.
            if (hi[i] - lo[i] > room) {
                target[i] = (b.min[i] + b.max[i]) * 0.5f - (lo[i] + hi[i]) * 0.5f;
            } else if (target[i] + lo[i] < b.min[i]) {
                target[i] = b.min[i] - lo[i];
            } else if (target[i] + hi[i] > b.max[i]) {
                target[i] = b.max[i] - hi[i];
            }
        }
        if (displacement.y <= 0.0f && target.y + lo.y <= b.min.y + skinWidth) grounded = true;
    }

    t.SetPosition(target);
    const float dt = s.time.deltaTime;
    // Uses the clamped target, so a blocked move reports less than was asked; a zero-length frame
    // reports no velocity.
    velocity_ = dt > 0.0f ? (target - start) / dt : glm::vec3(0.0f);
    isGrounded_ = grounded;
}

}  // namespace engine
