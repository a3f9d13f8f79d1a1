#pragma once

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace engine {

enum class LightType { Directional, Point };

// A light the app shines on the scene while the component is enabled and its object active. A
// directional light shines along its transform's forward axis; a point light from its position
// out to range.
class Light : public Component {
public:
    LightType type = LightType::Directional;
    glm::vec4 color{1.0f};
    float intensity = 1.0f;
    float range = 10.0f;
};

}  // namespace engine
