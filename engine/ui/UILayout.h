#pragma once

#include <cstdint>
#include <vector>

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
LayoutSizes GetLayoutSizes(const RectTransform& rt, RectAxis axis);

// The size of rt inside a parent rect of parentSize.
glm::vec2 SizeInParent(const RectTransform& rt, glm::vec2 parentSize);

// The part of a canvas's tree the layout pass visits: the root, and every object (outside nested
// canvases) with a fitter, slider, layout group or scroll view, enabled or not, or under which
// one sits. The rest does nothing in the pass. In depth-first order; `end` is one past the last
// node of a node's subtree. Made again when the scene adds an object or a component or moves an
// object to another parent; activity and enabling are read as the pass runs.
struct LayoutPlanNode {
    GameObject* object = nullptr;
    const RectTransform* rect = nullptr;
    uint32_t end = 0;
};

struct LayoutPlan {
    std::vector<LayoutPlanNode> nodes;
    uint64_t structureVersion = 0;
    uint64_t hierarchyVersion = 0;
    bool made = false;
};

// The layout pass over one canvas, top down over active objects: each object's fitters size it
// (after its parent's group placed it), its sliders update their fill, its layout group places
// its children, then the children are laid out, and last its scroll views clamp their content
// (which may have been resized below). Every step writes only local fields (anchors, positions,
// sizes) that depend on the parent's size, never its position, so one pass is enough.
void LayoutTree(Canvas& canvas);
// The same pass over every active object, without a plan: what the planned pass must match.
void LayoutTreeFully(Canvas& canvas);

}  // namespace engine
