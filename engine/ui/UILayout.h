#pragma once

#include <glm/glm.hpp>

#include "engine/ui/RectTransform.h"

namespace engine {

class Canvas;
class GameObject;

struct LayoutSizes {
    float min = 0.0f;
    float preferred = 0.0f;  // never below min
    float flexible = 0.0f;
};

// What an object asks of a layout along one axis: its layout group's totals, overridden by the
// values its LayoutElement sets.
LayoutSizes GetLayoutSizes(const GameObject& object, RectAxis axis);

// The size of rt inside a parent rect of parentSize.
glm::vec2 SizeInParent(const RectTransform& rt, glm::vec2 parentSize);

// The layout pass over one canvas, top down over active objects: each object's fitters size it
// (after its parent's group placed it), its sliders update their fill, its layout group places
// its children, then the children are laid out, and last its scroll views clamp their content
// (which may have been resized below). Every step writes only local fields (anchors, positions,
// sizes) that depend on the parent's size, never its position, so one pass is enough.
void LayoutTree(Canvas& canvas);

}  // namespace engine
