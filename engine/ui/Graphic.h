#pragma once

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace engine {

class RectTransform;

// Something drawn in its object's rect: an image or a text. A disabled graphic is neither drawn
// nor hit. With raycastTarget false, pointers pass through it to what lies beneath.
class Graphic : public Component {
public:
    glm::vec4 color{1.0f};
    bool raycastTarget = true;

    // The rect transform on this object, or null (then the graphic is neither drawn nor hit).
    RectTransform* rectTransform() const;

private:
    mutable RectTransform* rect_ = nullptr;  // components are never removed, so this stays valid
};

}  // namespace engine
