#pragma once

#include <array>
#include <cmath>

#include <glm/glm.hpp>

namespace engine {

// An axis-aligned rectangle, y up. Used in canvas units (reference units) and in screen pixels;
// each function says which.
struct Rect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    glm::vec2 size() const { return max - min; }
    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    // Edges count as inside.
    bool Contains(glm::vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
    Rect Intersect(const Rect& o) const {
        return {glm::max(min, o.min), glm::max(glm::max(min, o.min), glm::min(max, o.max))};
    }
    Rect Scaled(float s) const { return {min * s, max * s}; }

    bool operator==(const Rect&) const = default;
};

// Where content sits inside a rect: text alignment and a layout group's child alignment.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// The anchor as a fraction of the rect, y up: UpperLeft is (0, 1), LowerRight is (1, 0).
inline glm::vec2 AnchorFraction(TextAnchor a) {
    const int i = static_cast<int>(a);
    return {static_cast<float>(i % 3) * 0.5f, 1.0f - static_cast<float>(i / 3) * 0.5f};
}

// A 2D affine map: p' = origin + linear * p. A RectTransform's frame maps its local space
// (origin at its pivot, unscaled units) to canvas units.
struct Affine2 {
    glm::vec2 origin{0.0f};
    glm::mat2 linear{1.0f};

    glm::vec2 Apply(glm::vec2 p) const { return origin + linear * p; }
    Affine2 Then(const Affine2& inner) const {
        return {Apply(inner.origin), linear * inner.linear};
    }
    // False when the map collapses an axis (a scale of zero): nothing maps back.
    bool Invertible() const { return std::abs(glm::determinant(linear)) > 1e-12f; }
    glm::vec2 InverseApply(glm::vec2 p) const { return glm::inverse(linear) * (p - origin); }
    std::array<glm::vec2, 4> Corners(const Rect& r) const {
        return {Apply(r.min), Apply({r.min.x, r.max.y}), Apply(r.max), Apply({r.max.x, r.min.y})};
    }
    Rect Bounds(const Rect& r) const {
        const auto c = Corners(r);
        Rect b{c[0], c[0]};
        for (const glm::vec2& p : c) {
            b.min = glm::min(b.min, p);
            b.max = glm::max(b.max, p);
        }
        return b;
    }
};

}  // namespace engine
