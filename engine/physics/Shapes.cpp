/*
 * Builds collider volumes, finds the boxes that enclose them and decides whether two of them
 * touch. Overlaps puts a pair in order of kind and hands it to a segment distance, point-to-box,
 * segment-to-box or separating-axis test. Where a box meets a sphere or capsule, the other shape
 * is first moved into the box's own frame, so that the box is symmetric about the origin. No state
 * is kept between calls.
 */
#include "engine/physics/Shapes.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {

float LengthSquared(const glm::vec3& v) {
    return glm::dot(v, v);
}

// Squared distance between segments p1-q1 and p2-q2 (closest points of two segments, as in
// Ericson's Real-Time Collision Detection 5.1.9).
float SegmentSegmentDistance2(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2,
                              const glm::vec3& q2) {
    const float eps = 1e-12f;
    const glm::vec3 d1 = q1 - p1;
    const glm::vec3 d2 = q2 - p2;
    const glm::vec3 r = p1 - p2;
    const float a = glm::dot(d1, d1);
    const float e = glm::dot(d2, d2);
    const float f = glm::dot(d2, r);
    float s = 0.0f;
    float t = 0.0f;
    // Spheres arrive as zero-length segments, so these cases come first: each division below needs
    // a non-zero squared length.
    if (a <= eps && e <= eps) return LengthSquared(r);
    if (a <= eps) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= eps) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = glm::dot(d1, d2);
            const float denom = a * e - b * b;
            // denom falls to zero for parallel segments, where s = 0 is as good a start as
            // another; t and the clamps below finish the job.
            s = denom > eps ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            // Clamping t moves the closest point, so s is solved again for that end. From
            // (0,0,0)-(4,0,0) to (3,1,0)-(3,3,0), t comes out as -0.5 and becomes 0, s is 12/16 =
            // 0.75, and the squared distance is 1.
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    return LengthSquared((p1 + d1 * s) - (p2 + d2 * t));
}

// A point in the box's own frame, centred on it.
glm::vec3 ToBoxLocal(const ColliderShape& box, const glm::vec3& p) {
    const glm::vec3 d = p - box.center;
    // The dot products undo the box's rotation only because its axes are unit length and
    // perpendicular.
    return {glm::dot(d, box.axes[0]), glm::dot(d, box.axes[1]), glm::dot(d, box.axes[2])};
}

float BoxLocalDistance2(const glm::vec3& local, const glm::vec3& half) {
    // A point inside is its own clamp and gives 0. With half extents of 1, (3,0,2) clamps to
    // (1,0,1) and gives 4 + 1 = 5.
    const glm::vec3 clamped = glm::clamp(local, -half, half);
    return LengthSquared(local - clamped);
}

bool SegmentHitsBoxLocal(const glm::vec3& p, const glm::vec3& q, const glm::vec3& half) {
    // Slab test of the segment against the box.
    float tMin = 0.0f;
    float tMax = 1.0f;
    const glm::vec3 d = q - p;
    for (int i = 0; i < 3; ++i) {
        // A segment parallel to this slab can't be divided by d[i]; it is either within the slab
        // along its whole length or misses the box.
        if (std::abs(d[i]) < 1e-12f) {
            if (p[i] < -half[i] || p[i] > half[i]) return false;
            continue;
        }
        float t1 = (-half[i] - p[i]) / d[i];
        float t2 = (half[i] - p[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        // tMin to tMax is the stretch inside every slab so far. From x = -3 to 1 with half extent
        // 1, it is 0.5 to 1.
        tMin = std::max(tMin, t1);
        tMax = std::min(tMax, t2);
        if (tMin > tMax) return false;
    }
    return true;
}

float SegmentBoxDistance2(const ColliderShape& box, const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 p = ToBoxLocal(box, a);
    const glm::vec3 q = ToBoxLocal(box, b);
    if (SegmentHitsBoxLocal(p, q, box.halfExtents)) return 0.0f;
    // The distance from a point moving along a segment to a convex set is convex in the
    // segment parameter, so a golden-section search converges on the minimum.
    const float invPhi = 0.6180339887f;
    float lo = 0.0f;
    float hi = 1.0f;
    float x1 = hi - invPhi * (hi - lo);
    float x2 = lo + invPhi * (hi - lo);
    auto at = [&](float t) { return BoxLocalDistance2(p + (q - p) * t, box.halfExtents); };
    float f1 = at(x1);
    float f2 = at(x2);
    // Each step reuses one of the two samples and shrinks the interval by invPhi; after 48 steps
    // it is about 1e-10 of the segment.
    for (int i = 0; i < 48; ++i) {
        if (f1 < f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - invPhi * (hi - lo);
            f1 = at(x1);
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + invPhi * (hi - lo);
            f2 = at(x2);
        }
    }
    // The search samples only interior points, so the ends are measured too, in case the minimum
    // lies at one.
    return std::min({f1, f2, at(0.0f), at(1.0f)});
}

bool BoxBox(const ColliderShape& a, const ColliderShape& b) {
    // Separating-axis test over the 15 candidate axes (Ericson 4.4.1).
    const float eps = 1e-6f;
    float r[3][3];
    float absR[3][3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            r[i][j] = glm::dot(a.axes[i], b.axes[j]);
            // Nearly parallel edges make a cross-product axis close to zero; eps keeps rounding
            // from reporting a false gap there, at the price of a slightly generous test.
            absR[i][j] = std::abs(r[i][j]) + eps;
        }
    }
    const glm::vec3 d = b.center - a.center;
    const glm::vec3 t{glm::dot(d, a.axes[0]), glm::dot(d, a.axes[1]), glm::dot(d, a.axes[2])};
    const glm::vec3& ea = a.halfExtents;
    const glm::vec3& eb = b.halfExtents;
    // The face axes of a, then those of b, then the nine edge cross products; one axis with a gap
    // proves the boxes apart.
    for (int i = 0; i < 3; ++i) {
        const float ra = ea[i];
        const float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
        if (std::abs(t[i]) > ra + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
        const float rb = eb[j];
        if (std::abs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) > ra + rb) return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3;
        const int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3;
            const int j2 = (j + 2) % 3;
            const float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
            const float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            // The axis is a's edge i crossed with b's edge j, left unnormalised since both sides
            // of the comparison scale with its length.
            const float dist = std::abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]);
            if (dist > ra + rb) return false;
        }
    }
    return true;
}

}  // namespace

ColliderShape ColliderShape::Sphere(const glm::vec3& center, float radius) {
    ColliderShape s;
    s.kind = ShapeKind::Sphere;
    s.center = center;
    // Both ends sit at the centre, which lets the capsule paths in BoundsOf and Overlaps take a
    // sphere unchanged.
    s.a = s.b = center;
    s.radius = radius;
    return s;
}

ColliderShape ColliderShape::Capsule(const glm::vec3& a, const glm::vec3& b, float radius) {
    ColliderShape s;
    s.kind = ShapeKind::Capsule;
    s.center = (a + b) * 0.5f;
    s.a = a;
    s.b = b;
    s.radius = radius;
    return s;
}

ColliderShape ColliderShape::Box(const glm::vec3& center, const glm::mat3& axes,
                                 const glm::vec3& halfExtents) {
    ColliderShape s;
    s.kind = ShapeKind::Box;
    s.center = center;
    s.a = s.b = center;
    s.axes = axes;
    s.halfExtents = halfExtents;
    return s;
}

Bounds BoundsOf(const ColliderShape& s) {
    if (s.kind == ShapeKind::Box) {
        glm::vec3 e{0.0f};
        for (int i = 0; i < 3; ++i)
            e += glm::abs(s.axes[i]) * s.halfExtents[i];
        return {s.center - e, s.center + e};
    }
    const glm::vec3 r{s.radius};
    return {glm::min(s.a, s.b) - r, glm::max(s.a, s.b) + r};
}

bool Overlaps(const ColliderShape& first, const ColliderShape& second) {
    // Order the pair so that only the cases sphere <= capsule <= box need writing.
    const ColliderShape* x = &first;
    const ColliderShape* y = &second;
    // Relies on ShapeKind being declared in the order Sphere, Capsule, Box; reordering it would
    // send pairs to the wrong test.
    if (static_cast<int>(x->kind) > static_cast<int>(y->kind)) std::swap(x, y);

    if (y->kind != ShapeKind::Box) {
        // Spheres are capsules with a zero-length segment.
        const float reach = x->radius + y->radius;
        return SegmentSegmentDistance2(x->a, x->b, y->a, y->b) <= reach * reach;
    }
    // After the swap a box in x means that both are boxes.
    if (x->kind == ShapeKind::Box) return BoxBox(*x, *y);
    if (x->kind == ShapeKind::Sphere) {
        return BoxLocalDistance2(ToBoxLocal(*y, x->center), y->halfExtents) <=
               x->radius * x->radius;
    }
    return SegmentBoxDistance2(*y, x->a, x->b) <= x->radius * x->radius;
}

}  // namespace engine
