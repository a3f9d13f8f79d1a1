#pragma once

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace engine {

enum class FitMode { Unconstrained, MinSize, PreferredSize };

// Sizes its rect to what it asks of a layout (its layout group's totals or its LayoutElement):
// a list's content grows with its rows, so its scroll view can scroll over them.
class ContentSizeFitter : public Component {
public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void Apply();
    void Apply(glm::vec2 parentSize);
};

}  // namespace engine
