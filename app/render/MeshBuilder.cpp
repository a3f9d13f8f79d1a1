/*
 * Generates the vertices and triangles of basic shapes and appends them to one shared mesh. Each
 * primitive notes the current vertex count as its base, adds vertices through Add, then joins them
 * by index through Tri. It also sets flip_ before its first triangle, since the value left by the
 * previous primitive may belong to a mirrored matrix. The current style is copied into each
 * vertex, so it has to be set before the primitive is called.
 */
#include <algorithm>
#include <cmath>

#include "app/render/MeshData.h"

namespace app {

namespace {

constexpr float kPi = 3.14159265358979f;

}  // namespace

// Measured from the local origin, not from the middle of the mesh: a single vertex at (3, 4, 0)
// gives 5. An empty mesh gives 0.
float MeshData::BoundingRadius() const {
    float r = 0.0f;
    for (const Vertex& v : vertices)
        r = std::max(r, glm::length(v.position));
    return r;
}

uint32_t MeshBuilder::Add(const glm::mat4& m, const glm::mat3& nm, glm::vec3 p, glm::vec3 n,
                          glm::vec2 uv, float weight) {
    Vertex v;
    v.position = glm::vec3(m * glm::vec4(p, 1.0f));
    // A normal that shrinks to almost nothing cannot be normalised without dividing by zero, so it
    // falls back to straight up.
    const glm::vec3 wn = nm * n;
    v.normal = glm::length(wn) > 1e-8f ? glm::normalize(wn) : glm::vec3(0, 1, 0);
    v.tint = style.tint;
    v.uv = uv;
    // The weight comes from the caller, not from the style, so that Tube can grade it from ring to
    // ring.
    v.sway = glm::vec3(weight, style.swayPhase, style.slot);
    mesh_.vertices.push_back(v);
    return static_cast<uint32_t>(mesh_.vertices.size() - 1);
}

// Every primitive orders its triangles so that cross(b - a, c - a) points out of the surface;
// the renderer's front-face rule is set for that order.

void MeshBuilder::LatitudeGrid(const glm::mat4& m, const glm::mat3& nm, int rings, int segments,
                               float polarSpan, bool closedBelow) {
    const uint32_t base = static_cast<uint32_t>(mesh_.vertices.size());
    for (int r = 0; r <= rings; ++r) {
        const float v = static_cast<float>(r) / static_cast<float>(rings);
        const float theta = v * polarSpan;
        // The last column repeats the first one's position with u = 1 instead of 0. Without that
        // seam the final cell would run the texture backwards across its whole width.
        for (int s = 0; s <= segments; ++s) {
            const float u = static_cast<float>(s) / static_cast<float>(segments);
            const float phi = u * 2.0f * kPi;
            const glm::vec3 p(std::sin(theta) * std::cos(phi), std::cos(theta),
                              std::sin(theta) * std::sin(phi));
            // On a unit sphere the position is its own normal, hence p twice.
            Add(m, nm, p, p, {u, v}, style.swayWeight);
        }
    }
    // Vertices per row: with 16 segments it is 17, so row 2, column 3 sits at base + 37. A closed
    // grid of 12 rings and 16 segments gives 384 - 32 = 352 triangles, one per cell being dropped
    // at both poles.
    const uint32_t row = static_cast<uint32_t>(segments + 1);
    for (uint32_t r = 0; r < static_cast<uint32_t>(rings); ++r) {
        for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
            const uint32_t a = base + r * row + s;
            // The poles' rows collapse to a point: one triangle per cell there.
            if (r != 0) Tri(a, a + 1, a + row);
            if (!closedBelow || r + 1 != static_cast<uint32_t>(rings))
                Tri(a + 1, a + row + 1, a + row);
        }
    }
}

void MeshBuilder::Sphere(const glm::mat4& m, int rings, int segments) {
    // At detail 0.45 the default 12 rings become 5 and 16 segments become 7. The lower limits keep
    // the shape closed and solid however small the detail gets.
    rings = Fine(rings, 3);
    segments = Fine(segments, 4);
    // A negative determinant means the matrix mirrors, which would turn the triangles inside out.
    flip_ = glm::determinant(glm::mat3(m)) < 0.0f;
    LatitudeGrid(m, glm::transpose(glm::inverse(glm::mat3(m))), rings, segments, kPi, true);
}

void MeshBuilder::Dome(const glm::mat4& m, int rings, int segments) {
    rings = Fine(rings, 2);
    segments = Fine(segments, 4);
    flip_ = glm::determinant(glm::mat3(m)) < 0.0f;
    const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(m)));
    // A quarter turn from the pole ends on the equator, a full-width row, so the last ring keeps
    // both triangles of each cell.
    LatitudeGrid(m, nm, rings, segments, kPi * 0.5f, false);
    // Flat bottom.
    const uint32_t centre = Add(m, nm, {0, 0, 0}, {0, -1, 0}, {0.5f, 0.5f}, style.swayWeight);
    // The rim gets vertices of its own although the dome's last row has the same positions: these
    // normals point down, which keeps the edge sharp.
    const uint32_t rim = static_cast<uint32_t>(mesh_.vertices.size());
    for (int s = 0; s <= segments; ++s) {
        const float phi = static_cast<float>(s) / static_cast<float>(segments) * 2.0f * kPi;
        Add(m, nm, {std::cos(phi), 0, std::sin(phi)}, {0, -1, 0},
            {0.5f + 0.5f * std::cos(phi), 0.5f + 0.5f * std::sin(phi)}, style.swayWeight);
    }
    for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s)
        Tri(centre, rim + s, rim + s + 1);
}

void MeshBuilder::Box(const glm::mat4& m, float round, int steps) {
    flip_ = glm::determinant(glm::mat3(m)) < 0.0f;
    const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(m)));
    // Steps are not scaled by the detail setting, so a box has the same triangles in a distant
    // copy. The minimum of 1 guards the divisions by steps below.
    steps = std::max(1, steps);
    // Six faces, each a grid pulled towards the sphere by `round`.
    static const glm::vec3 kNormals[6] = {{1, 0, 0},  {-1, 0, 0}, {0, 1, 0},
                                          {0, -1, 0}, {0, 0, 1},  {0, 0, -1}};
    for (const glm::vec3& n : kNormals) {
        // Any axis not parallel to the normal will do as the first edge: x for the top and bottom
        // faces, y for the other four.
        const glm::vec3 a = std::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
        const glm::vec3 b = glm::cross(n, a);
        const uint32_t base = static_cast<uint32_t>(mesh_.vertices.size());
        for (int j = 0; j <= steps; ++j) {
            for (int i = 0; i <= steps; ++i) {
                const float u = static_cast<float>(i) / static_cast<float>(steps);
                const float v = static_cast<float>(j) / static_cast<float>(steps);
                glm::vec3 p = n + a * (u * 2 - 1) + b * (v * 2 - 1);
                glm::vec3 normal = n;
                if (round > 0.0f) {
                    // With round 0.6 the corner (1, 1, 1) moves to about 0.746 on each axis: 0.4
                    // of itself plus 0.6 of 0.577. With one step a face has only corners, so
                    // rounding merely shrinks it; a visible curve needs more steps.
                    const glm::vec3 s = glm::normalize(p);
                    p = glm::mix(p, s, round);
                    normal = glm::normalize(glm::mix(n, s, round));
                }
                Add(m, nm, p, normal, {u, v}, style.swayWeight);
            }
        }
        const uint32_t row = static_cast<uint32_t>(steps + 1);
        for (uint32_t j = 0; j < static_cast<uint32_t>(steps); ++j) {
            for (uint32_t i = 0; i < static_cast<uint32_t>(steps); ++i) {
                const uint32_t q = base + j * row + i;
                // a × b = -n... cross(n, a) = b, so (a, b, n) is right-handed: a then b is
                // counter-clockwise seen from outside.
                Tri(q, q + 1, q + row + 1);
                Tri(q, q + row + 1, q + row);
            }
        }
    }
}

void MeshBuilder::Cylinder(const glm::mat4& m, float r0, float r1, int segments, bool caps) {
    segments = Fine(segments, 3);
    flip_ = glm::determinant(glm::mat3(m)) < 0.0f;
    const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(m)));
    const uint32_t base = static_cast<uint32_t>(mesh_.vertices.size());
    // The height is 1, so the difference in radii is the upward lean of the side normal. A cone
    // with r0 = 1 and r1 = 0 gets normals at 45 degrees.
    const float slope = r0 - r1;
    for (int s = 0; s <= segments; ++s) {
        const float u = static_cast<float>(s) / static_cast<float>(segments);
        const float phi = u * 2.0f * kPi;
        const glm::vec3 dir(std::cos(phi), 0, std::sin(phi));
        const glm::vec3 n = glm::normalize(dir + glm::vec3(0, slope, 0));
        Add(m, nm, dir * r0, n, {u, 0}, style.swayWeight);
        Add(m, nm, dir * r1 + glm::vec3(0, 1, 0), n, {u, 1}, style.swayWeight);
    }
    for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
        // Vertices were added in pairs, bottom then top, so a is the bottom one of column s and a
        // + 1 the top one.
        const uint32_t a = base + s * 2;
        Tri(a, a + 1, a + 2);
        Tri(a + 2, a + 1, a + 3);
    }
    if (!caps) return;
    for (int end = 0; end < 2; ++end) {
        const float y = static_cast<float>(end);
        const float r = end ? r1 : r0;
        // A cone's tip has no area to cover, so that end gets no cap.
        if (r <= 1e-5f) continue;
        const glm::vec3 n(0, end ? 1.0f : -1.0f, 0);
        const uint32_t centre = Add(m, nm, {0, y, 0}, n, {0.5f, 0.5f}, style.swayWeight);
        const uint32_t rim = static_cast<uint32_t>(mesh_.vertices.size());
        for (int s = 0; s <= segments; ++s) {
            const float phi = static_cast<float>(s) / static_cast<float>(segments) * 2.0f * kPi;
            Add(m, nm, {std::cos(phi) * r, y, std::sin(phi) * r}, n,
                {0.5f + 0.5f * std::cos(phi), 0.5f + 0.5f * std::sin(phi)}, style.swayWeight);
        }
        for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
            // The two caps face opposite ways, so the top one walks its rim in reverse to keep its
            // triangles pointing outwards.
            if (end)
                Tri(centre, rim + s + 1, rim + s);
            else
                Tri(centre, rim + s, rim + s + 1);
        }
    }
}

void MeshBuilder::Torus(const glm::mat4& m, float R, float r, int segments, int sides) {
    segments = Fine(segments, 6);
    sides = Fine(sides, 3);
    flip_ = glm::determinant(glm::mat3(m)) < 0.0f;
    const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(m)));
    const uint32_t base = static_cast<uint32_t>(mesh_.vertices.size());
    for (int s = 0; s <= segments; ++s) {
        const float u = static_cast<float>(s) / static_cast<float>(segments);
        const float phi = u * 2.0f * kPi;
        const glm::vec3 dir(std::cos(phi), 0, std::sin(phi));
        for (int k = 0; k <= sides; ++k) {
            const float v = static_cast<float>(k) / static_cast<float>(sides);
            const float theta = v * 2.0f * kPi;
            // Direction from the centre of the tube to its surface, which is also the normal. With
            // R = 1 and r = 0.25 the outermost point lies at 1.25 and the innermost at 0.75.
            const glm::vec3 n = dir * std::cos(theta) + glm::vec3(0, std::sin(theta), 0);
            Add(m, nm, dir * R + n * r, n, {u, v}, style.swayWeight);
        }
    }
    const uint32_t row = static_cast<uint32_t>(sides + 1);
    for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
        for (uint32_t k = 0; k < static_cast<uint32_t>(sides); ++k) {
            const uint32_t a = base + s * row + k;
            Tri(a, a + 1, a + row);
            Tri(a + 1, a + row + 1, a + row);
        }
    }
}

void MeshBuilder::Tube(const std::vector<glm::vec3>& points, const std::vector<float>& radii,
                       int sides, bool graded) {
    sides = Fine(sides, 3);
    // Points are already in mesh space and no matrix applies, so nothing can be mirrored.
    flip_ = false;
    const size_t n = points.size();
    // Fewer than two points, or a radius count that does not match, adds nothing. This also keeps
    // n - 1 above zero for the grading below.
    if (n < 2 || radii.size() != n) return;
    const glm::mat4 id(1.0f);
    const glm::mat3 nm(1.0f);
    const uint32_t base = static_cast<uint32_t>(mesh_.vertices.size());
    glm::vec3 side(0, 1, 0);
    for (size_t i = 0; i < n; ++i) {
        const glm::vec3 along =
            glm::normalize(i + 1 < n ? points[i + 1] - points[i] : points[i] - points[i - 1]);
        // The cross product below needs a side that is not nearly parallel to the path.
        if (std::abs(glm::dot(side, along)) > 0.95f) side = glm::vec3(1, 0, 0);
        const glm::vec3 a = glm::normalize(glm::cross(along, side));
        const glm::vec3 b = glm::cross(a, along);
        // Handing this ring's side on to the next one keeps neighbouring rings lined up, so the
        // tube does not twist between them.
        side = b;
        const float t = static_cast<float>(i) / static_cast<float>(n - 1);
        // With five points and a swayWeight of 1, graded weights run 0, 0.25, 0.5, 0.75, 1: the
        // root stays still and the tip moves fully.
        const float w = graded ? style.swayWeight * t : style.swayWeight;
        for (int k = 0; k <= sides; ++k) {
            const float v = static_cast<float>(k) / static_cast<float>(sides);
            const float theta = v * 2.0f * kPi;
            const glm::vec3 dir = a * std::cos(theta) + b * std::sin(theta);
            Add(id, nm, points[i] + dir * radii[i], dir, {v, t}, w);
        }
    }
    const uint32_t row = static_cast<uint32_t>(sides + 1);
    for (uint32_t i = 0; i + 1 < static_cast<uint32_t>(n); ++i) {
        for (uint32_t k = 0; k < static_cast<uint32_t>(sides); ++k) {
            const uint32_t q = base + i * row + k;
            Tri(q, q + row, q + 1);
            Tri(q + 1, q + row, q + row + 1);
        }
    }
}

// A height field of constant zero; more cells add vertices without changing the shape.
void MeshBuilder::Plane(const glm::mat4& m, int cells, float tiles) {
    HeightField(m, cells, tiles, [](float, float) { return 0.0f; });
}

void MeshBuilder::Extrude(const glm::mat4& m, const std::vector<glm::vec2>& outline, float depth) {
    flip_ = glm::determinant(glm::mat3(m)) < 0.0f;
    const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(m)));
    const size_t n = outline.size();
    if (n < 3) return;
    glm::vec2 centre(0.0f);
    for (const glm::vec2& p : outline)
        centre += p;
    centre /= static_cast<float>(n);
    // Outline counter-clockwise in xy; caps are fans from the centre (outlines are star-shaped).
    for (int face = 0; face < 2; ++face) {
        const float z = face ? depth : -depth;
        const glm::vec3 normal(0, 0, face ? 1.0f : -1.0f);
        const uint32_t c = Add(m, nm, {centre, z}, normal, centre * 0.5f + 0.5f, style.swayWeight);
        const uint32_t rim = static_cast<uint32_t>(mesh_.vertices.size());
        for (const glm::vec2& p : outline)
            Add(m, nm, {p, z}, normal, p * 0.5f + 0.5f, style.swayWeight);
        for (uint32_t i = 0; i < static_cast<uint32_t>(n); ++i) {
            // The last corner joins back to the first. No repeated seam vertex is needed, as cap
            // uvs come from the position.
            const uint32_t j = (i + 1) % static_cast<uint32_t>(n);
            if (face)
                Tri(c, rim + i, rim + j);
            else
                Tri(c, rim + j, rim + i);
        }
    }
    for (size_t i = 0; i < n; ++i) {
        const glm::vec2 p = outline[i];
        const glm::vec2 q = outline[(i + 1) % n];
        const glm::vec2 e = q - p;
        // For a counter-clockwise outline, the edge turned a quarter to the right points outwards:
        // a bottom edge (1, 0) gives (0, -1).
        const glm::vec3 normal = glm::normalize(glm::vec3(e.y, -e.x, 0));
        // Each side has four vertices of its own, so its flat normal is not shared with a
        // neighbour or a cap. A five-cornered outline makes 32 vertices and 20 triangles.
        const uint32_t a = Add(m, nm, {p, -depth}, normal, {0, 0}, style.swayWeight);
        const uint32_t b = Add(m, nm, {q, -depth}, normal, {1, 0}, style.swayWeight);
        const uint32_t c = Add(m, nm, {q, depth}, normal, {1, 1}, style.swayWeight);
        const uint32_t d = Add(m, nm, {p, depth}, normal, {0, 1}, style.swayWeight);
        Tri(a, b, c);
        Tri(a, c, d);
    }
}

}  // namespace app
