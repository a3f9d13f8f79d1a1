#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

namespace app {

// One vertex of a procedural mesh. `tint` multiplies the material colour (a mesh in several
// shades wears one material); `sway` drives the procedural animation in the vertex shader: x is
// the weight (0 rigid, 1 a tentacle's tip), y the phase of its limb, z the material slot (0 or 1).
struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec3 tint{1.0f};
    glm::vec2 uv{0.0f};
    glm::vec3 sway{0.0f};
};

struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;

    // Radius of the sphere around the local origin that holds every vertex.
    float BoundingRadius() const;
    size_t triangleCount() const { return indices.size() / 3; }
};

// The style a part is appended with.
struct PartStyle {
    glm::vec3 tint{1.0f};
    float slot = 0.0f;
    float swayWeight = 0.0f;  // uniform weight, unless a part grades it along its length
    float swayPhase = 0.0f;
};

// Appends primitives to a mesh, each placed by a matrix. Normals follow the matrix's
// inverse transpose, so stretched parts still shade right.
class MeshBuilder {
public:
    explicit MeshBuilder(MeshData& mesh) : mesh_(mesh) {}

    PartStyle style;

    // Tessellation of the primitives built on this thread, 1 full; lower for a distant copy.
    static void SetDetail(float detail) { detail_ = detail; }
    static float detail() { return detail_; }
    // A count of rings or sides at the current detail, never below `least`.
    static int Fine(int count, int least) {
        const int n = static_cast<int>(static_cast<float>(count) * detail_ + 0.5f);
        return n < least ? least : n;
    }

    // Ellipsoid of radius 1 (stretch with the matrix).
    void Sphere(const glm::mat4& m, int rings = 12, int segments = 16);
    // Half a sphere, dome up (+y), with a flat bottom.
    void Dome(const glm::mat4& m, int rings = 8, int segments = 16);
    // Cube of half-size 1; `round` in [0, 1] pulls it towards a sphere.
    void Box(const glm::mat4& m, float round = 0.0f, int steps = 1);
    // Along +y from 0 to 1, radius r0 at the bottom and r1 at the top, with caps.
    void Cylinder(const glm::mat4& m, float r0, float r1, int segments = 16, bool caps = true);
    // Torus in the xz-plane: ring radius R, tube radius r.
    void Torus(const glm::mat4& m, float R, float r, int segments = 20, int sides = 8);
    // A tube through points, radius per point; sway weight grows from 0 at the first point to
    // style.swayWeight at the last when `graded`.
    void Tube(const std::vector<glm::vec3>& points, const std::vector<float>& radii, int sides = 8,
              bool graded = false);
    // A flat quad in the xz-plane of half-size 1, facing +y; uvs repeat `tiles` times.
    void Plane(const glm::mat4& m, int cells = 1, float tiles = 1.0f);
    // A grid in the xz-plane with heights from a function of (x, z) in [-1, 1].
    template <typename F>
    void HeightField(const glm::mat4& m, int cells, float tiles, F height);
    // A prism of a 2D outline in the xy-plane, extruded along z from -depth to depth.
    void Extrude(const glm::mat4& m, const std::vector<glm::vec2>& outline, float depth);

private:
    // Rows of latitude from the top pole down to polarSpan; closedBelow when the last row is the
    // bottom pole.
    void LatitudeGrid(const glm::mat4& m, const glm::mat3& nm, int rings, int segments,
                      float polarSpan, bool closedBelow);
    uint32_t Add(const glm::mat4& m, const glm::mat3& nm, glm::vec3 p, glm::vec3 n, glm::vec2 uv,
                 float weight);
    // A mirroring matrix turns the order round; flip_ turns it back.
    void Tri(uint32_t a, uint32_t b, uint32_t c) {
        if (flip_) std::swap(b, c);
        mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
    }
    MeshData& mesh_;
    bool flip_ = false;
    static inline thread_local float detail_ = 1.0f;
};

template <typename F>
void MeshBuilder::HeightField(const glm::mat4& m, int cells, float tiles, F height) {
    flip_ = glm::determinant(glm::mat3(m)) < 0.0f;
    const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(m)));
    const uint32_t base = static_cast<uint32_t>(mesh_.vertices.size());
    const float step = 2.0f / static_cast<float>(cells);
    for (int j = 0; j <= cells; ++j) {
        for (int i = 0; i <= cells; ++i) {
            const float x = -1.0f + step * static_cast<float>(i);
            const float z = -1.0f + step * static_cast<float>(j);
            const float e = step * 0.5f;
            const glm::vec3 dx(2 * e, height(x + e, z) - height(x - e, z), 0.0f);
            const glm::vec3 dz(0.0f, height(x, z + e) - height(x, z - e), 2 * e);
            const glm::vec3 n = glm::normalize(glm::cross(dz, dx));
            Add(m, nm, {x, height(x, z), z}, n, glm::vec2(x + 1, z + 1) * 0.5f * tiles,
                style.swayWeight);
        }
    }
    const uint32_t row = static_cast<uint32_t>(cells + 1);
    for (uint32_t j = 0; j < static_cast<uint32_t>(cells); ++j) {
        for (uint32_t i = 0; i < static_cast<uint32_t>(cells); ++i) {
            const uint32_t a = base + j * row + i;
            Tri(a, a + row, a + 1);
            Tri(a + 1, a + row, a + row + 1);
        }
    }
}

}  // namespace app
