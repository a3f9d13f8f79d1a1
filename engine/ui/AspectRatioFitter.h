#pragma once

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace engine {

enum class AspectMode {
    None,
    WidthControlsHeight,
    HeightControlsWidth,
    FitInParent,
    EnvelopeParent
};

// Keeps its rect at aspectRatio (width / height): by setting the height from the width, the width
// from the height, or (FitInParent, EnvelopeParent) by stretching it to the largest rect inside,
// or the smallest around, the parent's rect, centred. A ratio that is not positive changes
// nothing. The layout pass applies it; aspectRatio may be tweened.
class AspectRatioFitter : public Component {
public:
    AspectMode aspectMode = AspectMode::None;
    float aspectRatio = 1.0f;

    void Apply();
    void Apply(glm::vec2 parentSize);
};

}  // namespace engine
