/*
 * Turns each collider's local settings into a world-space shape and keeps the scene's physics
 * informed of changes. Enabling registers a collider and disabling unregisters it; in between, the
 * setters store their value first and then call ShapeChanged, so physics is told once the new
 * value is in place. WorldShape computes its result from the current transform on each call and
 * stores nothing in the collider.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

struct Frame {
    glm::vec3 axis[3];
    float scale[3];
};

// Unit axes and scales of a transform's matrix; a zero scale keeps the world axis.
Frame FrameOf(const glm::mat4& m) {
    Frame f;
    for (int i = 0; i < 3; ++i) {
        const glm::vec3 column(m[i]);
        const float len = glm::length(column);
        f.scale[i] = len;
        // Dividing by a vanishing length would give unusable axes; the scale keeps the tiny
        // length, so the shape is still flattened.
        f.axis[i] = len > 1e-12f ? column / len : glm::vec3(i == 0, i == 1, i == 2);
    }
    return f;
}

}  // namespace

const std::string& Collider::tag() const {
    return gameObject().tag;
}

void Collider::SetIsTrigger(bool value) {
    // Setting the same value again reports no change.
    if (isTrigger_ == value) return;
    isTrigger_ = value;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    // With a zero contactId_ there is no report, and the setters do not reach for the scene.
    if (contactId_ != 0) scene().physics.ShapeChanged(*this);
}

void SphereCollider::SetCenter(const glm::vec3& value) {
    center_ = value;
    ShapeChanged();
}
void SphereCollider::SetRadius(float value) {
    radius_ = value;
    ShapeChanged();
}
void CapsuleCollider::SetCenter(const glm::vec3& value) {
    center_ = value;
    ShapeChanged();
}
void CapsuleCollider::SetRadius(float value) {
    radius_ = value;
    ShapeChanged();
}
void CapsuleCollider::SetHeight(float value) {
    height_ = value;
    ShapeChanged();
}
void CapsuleCollider::SetDirection(int value) {
    direction_ = value;
    ShapeChanged();
}
void BoxCollider::SetCenter(const glm::vec3& value) {
    center_ = value;
    ShapeChanged();
}
void BoxCollider::SetSize(const glm::vec3& value) {
    size_ = value;
    ShapeChanged();
}

void Collider::OnEnable() {
    scene().physics.Register(*this);
}

void Collider::OnDisable() {
    scene().physics.Unregister(*this);
}

ColliderShape SphereCollider::WorldShape() const {
    glm::vec3 center;
    float radius;
    WorldSphere(center, radius);
    return ColliderShape::Sphere(center, radius);
}

void SphereCollider::WorldSphere(glm::vec3& center, float& radius) const {
    const Transform& t = transform();
    const glm::quat& q = t.localRotation();
    // The comparisons are exact on purpose: the slightest turn or scale takes the general path
    // below, which holds for this case too.
    if (!gameObject().parent() && q.w == 1.0f && q.x == 0.0f && q.y == 0.0f && q.z == 0.0f &&
        t.localScale() == glm::vec3(1.0f)) {
        // A top-level object neither turned nor scaled: its matrix is a plain translation,
        // and what it yields is had without composing it.
        center = center_ + t.localPosition();
        radius = std::abs(radius_);
        return;
    }
    const glm::mat4& m = t.localToWorldMatrix();
    // The longest axis, from one root: the root of the largest square is the largest root.
    const auto square = [&m](int i) { return glm::dot(glm::vec3(m[i]), glm::vec3(m[i])); };
    center = glm::vec3(m * glm::vec4(center_, 1.0f));
    // A sphere stays a sphere under uneven scale, sized by the largest: radius 0.5 with scales 1,
    // 3 and 2 becomes 1.5.
    radius = std::abs(radius_) * std::sqrt(std::max({square(0), square(1), square(2)}));
}

ColliderShape CapsuleWorldShape(const glm::mat4& m, const glm::vec3& center, float radius,
                                float height, int direction) {
    // A direction outside 0 to 2 falls back to the y axis, keeping the indices below in range.
    const int d = direction >= 0 && direction <= 2 ? direction : 1;
    const Frame f = FrameOf(m);
    // The two axes across the capsule share one radius, so the wider scale wins.
    const float r = std::abs(radius) * std::max(f.scale[(d + 1) % 3], f.scale[(d + 2) % 3]);
    const float halfHeight = std::abs(height) * 0.5f * f.scale[d];
    // Height includes the caps: height 2 and radius 0.5 unscaled leave 0.5 each side of the
    // centre. A height below the diameter gives 0, making the capsule a sphere.
    const float halfSegment = std::max(0.0f, halfHeight - r);
    const glm::vec3 c(m * glm::vec4(center, 1.0f));
    return ColliderShape::Capsule(c - f.axis[d] * halfSegment, c + f.axis[d] * halfSegment, r);
}

ColliderShape CapsuleCollider::WorldShape() const {
    return CapsuleWorldShape(transform().localToWorldMatrix(), center_, radius_, height_,
                             direction_);
}

ColliderShape BoxCollider::WorldShape() const {
    const glm::mat4 m = transform().localToWorldMatrix();
    const Frame f = FrameOf(m);
    // The axes are unit length, so scale has to enter here: a size of 2 at scale 3 gives a half
    // extent of 3.
    const glm::vec3 half = glm::abs(size_) * 0.5f * glm::vec3(f.scale[0], f.scale[1], f.scale[2]);
    return ColliderShape::Box(glm::vec3(m * glm::vec4(center_, 1.0f)),
                              glm::mat3(f.axis[0], f.axis[1], f.axis[2]), half);
}

}  // namespace engine
