#pragma once

#include <array>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace engine {

// One axis of camera noise: a Perlin wave of this size and rate.
struct NoiseChannel {
    float amplitude = 0.0f;  // world units for position, degrees for rotation
    float frequency = 0.0f;  // roughly bumps per second at frequency gain 1
};

// How a virtual camera's noise stage shakes it: one channel per axis of the camera's own frame.
struct NoiseProfile {
    std::string name;
    std::array<NoiseChannel, 3> position{};  // right, up, forward
    std::array<NoiseChannel, 3> rotation{};  // pitch (about x), yaw (about y), roll (about z)

    // Built-in profiles.
    static NoiseProfile SixDShake();  // "6D Shake": a hard jolt on all six axes
    static NoiseProfile Handheld();   // "Handheld": slow sway, mostly turning
    // The built-in profile of this name (the names above), or null. The profiles live for the
    // whole run, so the pointer can be kept.
    static const NoiseProfile* Find(std::string_view name);

    // Offsets at a noise time (seconds scaled by the frequency gain), before the amplitude gain:
    // each channel stays within its amplitude.
    glm::vec3 PositionAt(float noiseTime) const;
    glm::vec3 RotationAt(float noiseTime) const;  // degrees
};

}  // namespace engine
