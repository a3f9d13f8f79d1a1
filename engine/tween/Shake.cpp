#include "engine/tween/Shake.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

uint64_t Mix(uint64_t x) {
    // splitmix64's finaliser: a cheap, well-spread hash of the point index.
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// Three uniform draws in [0, 1] for stream k of a seed.
struct Draws {
    float a, b, c;
};
Draws DrawsFor(uint64_t seed, uint64_t k) {
    const uint64_t h1 = Mix(seed ^ Mix(k));
    const uint64_t h2 = Mix(h1);
    const float scale = 1.0f / static_cast<float>(1u << 24);
    return {static_cast<float>(h1 >> 40) * scale, static_cast<float>((h1 >> 16) & 0xFFFFFF) * scale,
            static_cast<float>(h2 >> 40) * scale};
}

glm::vec3 AnyPerpendicular(const glm::vec3& n) {
    const glm::vec3 other = std::abs(n.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    return glm::normalize(glm::cross(n, other));
}

}  // namespace

int ShakePath::PointCount() const {
    if (vibrato <= 0 || !(duration > 0.0f)) return 0;
    const float count = std::round(static_cast<float>(vibrato) * duration);
    return static_cast<int>(std::clamp(count, 2.0f, 1.0e6f));
}

// What every point of a path shares: worked out once per offset, not once per point.
struct ShakePath::Frame {
    int count;
    float spread;
    float cosSpread;
    Draws axis;
    glm::vec3 around;  // the axis of a 3D shake, before its side
};

ShakePath::Frame ShakePath::MakeFrame() const {
    Frame f{};
    f.count = PointCount();
    f.spread = glm::radians(std::clamp(randomness, 0.0f, 180.0f));
    f.axis = DrawsFor(seed, 0);
    if (dimensions >= 3) {
        // The axis is uniform over the sphere; the point uniform over a cap around it.
        const float az = 2.0f * f.axis.a - 1.0f;
        const float aphi = 2.0f * kPi * f.axis.b;
        const float ar = std::sqrt(std::max(0.0f, 1.0f - az * az));
        f.around = glm::vec3(ar * std::cos(aphi), ar * std::sin(aphi), az);
        f.cosSpread = std::cos(f.spread);
    }
    return f;
}

glm::vec3 ShakePath::PointIn(const Frame& f, int k) const {
    if (k <= 0 || k > f.count) return glm::vec3(0.0f);
    // Odd points lie around the shake's axis, even ones around its opposite.
    const float side = k % 2 == 1 ? 1.0f : -1.0f;
    const Draws d = DrawsFor(seed, static_cast<uint64_t>(k));
    glm::vec3 dir(0.0f);
    if (dimensions >= 3) {
        const glm::vec3 n = side * f.around;
        const glm::vec3 t1 = AnyPerpendicular(n);
        const glm::vec3 t2 = glm::cross(n, t1);
        const float z = 1.0f - d.a * (1.0f - f.cosSpread);
        const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
        const float phi = 2.0f * kPi * d.b;
        dir = n * z + t1 * (r * std::cos(phi)) + t2 * (r * std::sin(phi));
    } else {
        // In the plane (or along x) the angle turns half a circle per point, give or take spread.
        const float base = dimensions == 2 ? 2.0f * kPi * f.axis.a : (f.axis.a < 0.5f ? 0.0f : kPi);
        const float angle = base + (side > 0 ? 0.0f : kPi) + (2.0f * d.a - 1.0f) * f.spread;
        dir = glm::vec3(std::cos(angle), dimensions == 2 ? std::sin(angle) : 0.0f, 0.0f);
    }
    const float fade =
        fadeOut ? 1.0f - static_cast<float>(k) / static_cast<float>(f.count + 1) : 1.0f;
    return dir * strength * fade;
}

glm::vec3 ShakePath::Point(int k) const {
    if (k <= 0 || k > PointCount()) return glm::vec3(0.0f);
    return PointIn(MakeFrame(), k);
}

glm::vec3 ShakePath::OffsetAt(float t) const {
    Segment none;
    return OffsetAt(t, none);
}

glm::vec3 ShakePath::OffsetAt(float t, Segment& last) const {
    const int count = PointCount();
    if (count == 0) return glm::vec3(0.0f);
    t = std::clamp(t, 0.0f, 1.0f);
    const int segments = count + 1;
    const float x = t * static_cast<float>(segments);
    const int k = std::min(segments - 1, static_cast<int>(x));
    const float f = x - static_cast<float>(k);
    if (last.k != k) {
        const Frame frame = MakeFrame();
        // Moving on to the next segment, it starts where the last one ended: the same point.
        last.from = last.k >= 0 && k == last.k + 1 ? last.to : PointIn(frame, k);
        last.to = PointIn(frame, k + 1);
        last.k = k;
    }
    return last.from * (1.0f - f) + last.to * f;
}

}  // namespace engine
