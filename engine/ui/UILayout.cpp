/*
 * Lays out a canvas from the top down in one recursive pass: a node settles its own size, lets its
 * layout group arrange the children, then hands its size down to them. LayoutTree starts the pass
 * with the canvas size at the root. GetLayoutSizes gives the sizes asked for by an object's layout
 * group and layout element, and SizeInParent the size its anchors yield.
 */
#include "engine/ui/UILayout.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"

namespace engine {

LayoutSizes GetLayoutSizes(const GameObject& object, RectAxis axis) {
    LayoutSizes s;
    const auto* rt = object.GetComponent<RectTransform>();
    if (!rt) return s;
    const UIParts& parts = rt->parts();
    if (const LayoutGroup* g = parts.layoutGroup; g && g->enabled()) s = g->Sizes(axis);
    if (const LayoutElement* e = parts.layoutElement; e && e->enabled()) {
        const bool h = axis == RectAxis::Horizontal;
        const float min = h ? e->minWidth : e->minHeight;
        const float preferred = h ? e->preferredWidth : e->preferredHeight;
        const float flexible = h ? e->flexibleWidth : e->flexibleHeight;
        // A negative value means unset and keeps the group's figure, so an element can override
        // one of the three alone.
        if (min >= 0) s.min = min;
        if (preferred >= 0) s.preferred = preferred;
        if (flexible >= 0) s.flexible = flexible;
    }
    s.preferred = std::max(s.min, s.preferred);
    return s;
}

glm::vec2 SizeInParent(const RectTransform& rt, glm::vec2 parentSize) {
    // Parent width 200, anchors 0.25 to 0.75 and sizeDelta 10 give 200 * 0.5 + 10 = 110.
    return parentSize * (rt.anchorMax - rt.anchorMin) + rt.sizeDelta;
}

namespace {

template <typename T>
bool On(const T* c) {
    return c && c->enabled();
}

void LayoutNode(GameObject& o, const RectTransform* rt, glm::vec2 parentSize, bool root) {
    glm::vec2 size = parentSize;
    ScrollRect* scroll = nullptr;
    if (rt) {
        const UIParts& p = rt->parts();
        // Fitters size the object before anything reads its size.
        if (!root && On(p.aspectFitter)) p.aspectFitter->Apply(parentSize);
        if (!root && On(p.sizeFitter)) p.sizeFitter->Apply(parentSize);
        if (!root) size = SizeInParent(*rt, parentSize);
        if (On(p.slider)) p.slider->UpdateVisuals();
        // Runs before the loop below, so the children's fields are written before they are read.
        if (On(p.layoutGroup)) p.layoutGroup->SetLayout(size);
        if (On(p.scroll)) scroll = p.scroll;
    }
    for (GameObject* child : o.children()) {
        if (!child->activeSelf()) continue;
        const RectTransform* childRect = child->GetComponent<RectTransform>();
        if ((childRect ? childRect->parts().canvas : child->GetComponent<Canvas>()) != nullptr) {
            continue;  // a nested canvas lays itself out
        }
        LayoutNode(*child, childRect, size, false);
    }
    // Comes last, as the clamp measures content, whose size may have changed while the children
    // were laid out.
    if (scroll) scroll->ClampContent();
}

}  // namespace

void LayoutTree(Canvas& canvas) {
    GameObject& root = canvas.gameObject();
    LayoutNode(root, root.GetComponent<RectTransform>(), canvas.size(), true);
}

}  // namespace engine
