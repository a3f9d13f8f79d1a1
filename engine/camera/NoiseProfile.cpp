#include "engine/camera/NoiseProfile.h"

#include <algorithm>

#include <glm/gtc/noise.hpp>

namespace engine {

namespace {

// Each channel reads its own row of the 2D noise field so the six axes do not move together.
// Rows sit off the lattice, where Perlin noise is not pinned to zero.
glm::vec3 Sample(const std::array<NoiseChannel, 3>& channels, float noiseTime, float row) {
    glm::vec3 out(0.0f);
    for (int i = 0; i < 3; ++i) {
        const NoiseChannel& c = channels[static_cast<size_t>(i)];
        if (c.amplitude == 0.0f) continue;
        const float n = glm::perlin(glm::vec2(noiseTime * c.frequency, row + 7.31f * i));
        out[i] = c.amplitude * std::clamp(n, -1.0f, 1.0f);
    }
    return out;
}

}  // namespace

NoiseProfile NoiseProfile::SixDShake() {
    NoiseProfile p;
    p.name = "6D Shake";
    p.position = {{{0.25f, 7.0f}, {0.25f, 8.3f}, {0.2f, 6.1f}}};
    p.rotation = {{{1.5f, 7.6f}, {1.5f, 6.7f}, {1.0f, 8.9f}}};
    return p;
}

NoiseProfile NoiseProfile::Handheld() {
    NoiseProfile p;
    p.name = "Handheld";
    p.position = {{{0.02f, 0.45f}, {0.03f, 0.35f}, {0.0f, 0.0f}}};
    p.rotation = {{{0.6f, 0.33f}, {0.8f, 0.27f}, {0.3f, 0.41f}}};
    return p;
}

const NoiseProfile* NoiseProfile::Find(std::string_view name) {
    static const NoiseProfile sixD = SixDShake();
    static const NoiseProfile handheld = Handheld();
    if (name == sixD.name) return &sixD;
    if (name == handheld.name) return &handheld;
    return nullptr;
}

glm::vec3 NoiseProfile::PositionAt(float noiseTime) const {
    return Sample(position, noiseTime, 0.37f);
}

glm::vec3 NoiseProfile::RotationAt(float noiseTime) const {
    return Sample(rotation, noiseTime, 101.53f);
}

}  // namespace engine
