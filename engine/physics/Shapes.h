#pragma once

#include <glm/glm.hpp>

namespace engine {

// An axis-aligned box in world space.
struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};

    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 size() const { return max - min; }
    glm::vec3 extents() const { return (max - min) * 0.5f; }
    bool Contains(const glm::vec3& p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z &&
               p.z <= max.z;
    }
    // Without branches: the contacts test boxes that mostly miss, in no predictable way.
    bool Intersects(const Bounds& o) const {
        return (min.x <= o.max.x) & (o.min.x <= max.x) & (min.y <= o.max.y) & (o.min.y <= max.y) &
               (min.z <= o.max.z) & (o.min.z <= max.z);
    }
};

enum class ShapeKind { Sphere, Capsule, Box };

// A collider's volume in world space. A capsule is the set of points within radius of the
// segment a-b; a box is centred at center with unit axes (columns) and half extents along them.
struct ColliderShape {
    ShapeKind kind = ShapeKind::Sphere;
    glm::vec3 center{0.0f};
    float radius = 0.0f;
    glm::vec3 a{0.0f};
    glm::vec3 b{0.0f};
    glm::mat3 axes{1.0f};
    glm::vec3 halfExtents{0.0f};

    static ColliderShape Sphere(const glm::vec3& center, float radius);
    static ColliderShape Capsule(const glm::vec3& a, const glm::vec3& b, float radius);
    static ColliderShape Box(const glm::vec3& center, const glm::mat3& axes,
                             const glm::vec3& halfExtents);
};

Bounds BoundsOf(const ColliderShape& shape);

// True when the two volumes share a point; touching surfaces count as overlapping.
bool Overlaps(const ColliderShape& first, const ColliderShape& second);

}  // namespace engine
