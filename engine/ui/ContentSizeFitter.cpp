/*
 * Asks the layout code for the object's minimum or preferred size and stores it in sizeDelta, one
 * axis at a time, leaving unconstrained axes alone.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UILayout.h"

namespace engine {

void ContentSizeFitter::Apply() {
    if (auto* rt = gameObject().GetComponent<RectTransform>())
        Apply(rt->ParentFrame().local.size());
}

void ContentSizeFitter::Apply(glm::vec2 parentSize) {
    auto* rt = gameObject().GetComponent<RectTransform>();
    if (!rt) return;
    const FitMode fits[2] = {horizontalFit, verticalFit};
    for (int axis = 0; axis < 2; ++axis) {
        if (fits[axis] == FitMode::Unconstrained) continue;
        const LayoutSizes s = GetLayoutSizes(gameObject(), static_cast<RectAxis>(axis));
        const float size = fits[axis] == FitMode::MinSize ? s.min : s.preferred;
        // Takes off what the anchors span: a preferred 500 in a parent of 400, anchored 0 to 1,
        // stores 100.
        rt->sizeDelta[axis] = size - parentSize[axis] * (rt->anchorMax[axis] - rt->anchorMin[axis]);
    }
}

}  // namespace engine
