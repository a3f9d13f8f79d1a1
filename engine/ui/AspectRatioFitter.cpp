/*
 * Derives the object's size from aspectRatio and writes it to its RectTransform, whose sizeDelta
 * is relative to the parent. The overload without arguments looks up the parent frame's size and
 * hands it to the other, which does all the work.
 */
#include "engine/ui/AspectRatioFitter.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UILayout.h"

namespace engine {

void AspectRatioFitter::Apply() {
    if (auto* rt = gameObject().GetComponent<RectTransform>())
        Apply(rt->ParentFrame().local.size());
}

void AspectRatioFitter::Apply(glm::vec2 parentSize) {
    auto* rt = gameObject().GetComponent<RectTransform>();
    // Written as a negated comparison so that NaN is rejected too; infinity would get past it,
    // hence the second test.
    if (!rt || !(aspectRatio > 0) || !std::isfinite(aspectRatio)) return;
    const float ratio = aspectRatio;
    auto setSize = [&](int axis, float size) {
        // The anchors already span part of the parent, so only the rest is stored: a size of 300
        // in a parent of 400 with anchors 0.25 and 0.75 gives 300 - 200 = 100.
        rt->sizeDelta[axis] = size - parentSize[axis] * (rt->anchorMax[axis] - rt->anchorMin[axis]);
    };
    switch (aspectMode) {
        case AspectMode::None:
            return;
        case AspectMode::WidthControlsHeight:
            setSize(1, SizeInParent(*rt, parentSize).x / ratio);
            return;
        case AspectMode::HeightControlsWidth:
            setSize(0, SizeInParent(*rt, parentSize).y * ratio);
            return;
        case AspectMode::FitInParent:
        case AspectMode::EnvelopeParent: {
            // Width from the parent's height is too narrow to fill: fitting takes it, enveloping
            // takes the other.
            const bool heightLimits = parentSize.y * ratio < parentSize.x;
            // In a 400 x 200 parent with ratio 1, height gives a width of 200, under 400: fitting
            // takes 200 x 200, enveloping 400 x 400.
            const bool useHeight = heightLimits == (aspectMode == AspectMode::FitInParent);
            const glm::vec2 size = useHeight ? glm::vec2(parentSize.y * ratio, parentSize.y)
                                             : glm::vec2(parentSize.x, parentSize.x / ratio);
            rt->anchorMin = glm::vec2(0.0f);
            rt->anchorMax = glm::vec2(1.0f);
            rt->anchoredPosition = glm::vec2(0.0f);
            rt->sizeDelta = size - parentSize;
            return;
        }
    }
}

}  // namespace engine
