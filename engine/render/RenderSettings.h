#pragma once

#include <glm/glm.hpp>

namespace engine {

enum class FogMode { Linear, Exponential, ExponentialSquared };

// Scene-wide drawing settings, owned by the scene as `renderSettings`.
struct RenderSettings {
    bool fog = false;
    FogMode fogMode = FogMode::ExponentialSquared;
    float fogDensity = 0.01f;
    glm::vec4 fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    // Linear fog only.
    float fogStartDistance = 0.0f;
    float fogEndDistance = 300.0f;
    glm::vec4 ambientLight{0.212f, 0.227f, 0.259f, 1.0f};
    // Whether pictures are made of this scene: set by what draws it, before its first frame.
    // Headless runs leave it off, and work whose only result is the picture (decor swaying,
    // names following their bots) may then skip itself; game state never depends on it.
    bool drawn = false;
};

}  // namespace engine
