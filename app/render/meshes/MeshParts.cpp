/*
 * Adds two shared parts to a mesh another generator is building: a tapered, swaying limb and a
 * pair of eyes. Both write through the caller's builder and change its style: the limb leaves the
 * sway at zero, the eyes leave a dark fixed colour.
 */
#include "app/render/meshes/MeshParts.h"

namespace app::meshes {

void Tentacle(MeshBuilder& b, glm::vec3 root, float angle, float length, float radius, float phase,
              float droop) {
    std::vector<glm::vec3> points;
    std::vector<float> radii;
    const glm::vec3 out(std::sin(angle), 0.0f, std::cos(angle));
    const int n = MeshBuilder::Fine(8, 4);
    for (int i = 0; i < n; ++i) {
        // Runs from 0 at the root to exactly 1 at the tip, so n must be at least 2.
        const float t = static_cast<float>(i) / static_cast<float>(n - 1);
        glm::vec3 p =
            root + out * (length * t) + glm::vec3(0, -droop * 0.6f * std::sin(t * kPi * 0.5f), 0);
        p.z -= length * 0.45f * t * t;  // trail behind the swimmer
        p.y += 0.25f * t * t * droop;   // tips curl up
        points.push_back(p);
        radii.push_back(radius * (1.0f - 0.85f * t));
    }
    b.style.swayWeight = 1.0f;
    b.style.swayPhase = phase;
    b.Tube(points, radii, 5, true);
    // Style outlives the call, so later parts would sway too.
    b.style.swayWeight = 0.0f;
    b.style.swayPhase = 0.0f;
}

void Eyes(MeshBuilder& b, float y, float z, float spread, float size) {
    for (float side : {-1.0f, 1.0f}) {
        Style(b, {0.97f, 0.97f, 0.95f}, kFixed);
        b.Sphere(T(side * spread, y, z) * S(size), 8, 12);
        Style(b, {0.05f, 0.05f, 0.08f}, kFixed);
        b.Sphere(T(side * spread * 1.05f, y + size * 0.05f, z + size * 0.7f) * S(size * 0.5f), 6,
                 10);
    }
}

}  // namespace app::meshes
