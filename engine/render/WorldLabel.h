#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace engine {

// Text drawn at its object's position, turned to the camera. size is the height of a line in
// world units, multiplied by the object's scale. The text may hold <color=…> and <size=…> tags.
class WorldLabel : public Component {
public:
    WorldLabel() = default;
    explicit WorldLabel(std::string labelText) : text(std::move(labelText)) {}

    std::string text;
    glm::vec4 color{1.0f};
    float size = 1.0f;
    int sortingOrder = 0;
};

}  // namespace engine
