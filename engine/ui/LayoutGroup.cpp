/*
 * Stacks a group's children in two passes over one collected list: across the stacking axis first,
 * then the children's own fitters, then along it. Both passes turn a child's min, preferred and
 * flexible sizes into a slot and write it as anchors, size and position. The list is a scratch
 * member shared by the const size queries, so it must be collected before totals or placement are
 * computed.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Puts a child's edge at pos from the parent's left (axis 0) or top (axis 1) edge.
void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    // With both anchors on one point the parent's size adds nothing, so sizeDelta is the child's
    // size itself.
    if (axis == 0) {
        child.anchorMin.x = child.anchorMax.x = 0.0f;
        child.sizeDelta.x = size;
        child.anchoredPosition.x = pos + size * child.pivot.x;
    } else {
        child.anchorMin.y = child.anchorMax.y = 1.0f;
        child.sizeDelta.y = size;
        // Canvas y points up while pos counts downward, hence the minus signs: pos 10, size 100
        // and pivot.y 0.5 put the pivot at -60.
        child.anchoredPosition.y = -pos - size * (1.0f - child.pivot.y);
    }
}

// A disabled LayoutElement does not take its object out of the layout.
bool IgnoresLayout(const RectTransform& rt) {
    const LayoutElement* e = rt.parts().layoutElement;
    return e && e->enabled() && e->ignoreLayout;
}

}  // namespace

LayoutGroup::LayoutGroup(bool vertical)
    : childControlWidth(vertical),
      childControlHeight(!vertical),
      childForceExpandWidth(vertical),
      childForceExpandHeight(!vertical),
      vertical_(vertical) {}

void LayoutGroup::CollectChildren() const {
    children_.clear();
    for (GameObject* child : gameObject().children()) {
        if (!child->activeSelf()) continue;
        auto* rt = child->GetComponent<RectTransform>();
        if (rt && !IgnoresLayout(*rt)) children_.push_back(rt);
    }
    // Reversing the list changes placement only; totals do not depend on order.
    if (reverseArrangement) std::reverse(children_.begin(), children_.end());
}

LayoutSizes LayoutGroup::ChildSizes(const RectTransform& child, int axis, glm::vec2 ownSize) const {
    const bool controlled = axis == 0 ? childControlWidth : childControlHeight;
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    LayoutSizes s;
    if (controlled) {
        s = GetLayoutSizes(child, static_cast<RectAxis>(axis));
    } else {
        // An uncontrolled child reports its current size as both min and preferred, so it never
        // shrinks and the totals still make room for it.
        s.min = s.preferred = SizeInParent(child, ownSize)[axis];
    }
    if (expand) s.flexible = std::max(s.flexible, 1.0f);
    return s;
}

LayoutSizes LayoutGroup::Sizes(RectAxis axis) const {
    const auto* rt = gameObject().GetComponent<RectTransform>();
    CollectChildren();
    return Totals(static_cast<int>(axis), rt ? rt->rect().size() : glm::vec2(0.0f));
}

LayoutSizes LayoutGroup::Totals(int a, glm::vec2 ownSize) const {
    // True when the queried axis is the stacking one: sizes add up along it, while across it the
    // largest child decides.
    const bool along = (a == 1) == vertical_;
    const float pad = a == 0 ? padding.left + padding.right : padding.top + padding.bottom;

    LayoutSizes total;
    for (const RectTransform* child : children_) {
        const LayoutSizes s = ChildSizes(*child, a, ownSize);
        if (along) {
            total.min += s.min;
            total.preferred += s.preferred;
            total.flexible += s.flexible;
        } else {
            total.min = std::max(total.min, s.min);
            total.preferred = std::max(total.preferred, s.preferred);
            total.flexible = std::max(total.flexible, s.flexible);
        }
    }
    // The guard also keeps an empty list from wrapping the unsigned size() - 1. Three children
    // with spacing 10 add 20.
    if (along && children_.size() > 1) {
        const float gaps = spacing * static_cast<float>(children_.size() - 1);
        total.min += gaps;
        total.preferred += gaps;
    }
    total.min += pad;
    // Keeps preferred from falling below min, which already includes the padding here.
    total.preferred = std::max(total.min, total.preferred + pad);
    return total;
}

void LayoutGroup::SetLayout() {
    const auto* rt = gameObject().GetComponent<RectTransform>();
    if (rt) SetLayout(rt->rect().size());
}

void LayoutGroup::SetLayout(glm::vec2 ownSize) {
    const int along = vertical_ ? 1 : 0;
    const int across = 1 - along;
    // Fitters below change sizes only, never who takes part: one collection serves both axes.
    CollectChildren();
    LayoutAcross(across, ownSize);
    // A child's fitters may size it from the width (height) just given; stack what they decide.
    for (RectTransform* child : children_) {
        const UIParts& p = child->parts();
        if (p.aspectFitter && p.aspectFitter->enabled()) p.aspectFitter->Apply(ownSize);
        if (p.sizeFitter && p.sizeFitter->enabled()) p.sizeFitter->Apply(ownSize);
    }
    // Must come last: it measures the children again, so a height a fitter has just changed moves
    // the siblings below.
    LayoutAlong(along, ownSize);
}

void LayoutGroup::LayoutAcross(int axis, glm::vec2 ownSize) {
    const bool controlled = axis == 0 ? childControlWidth : childControlHeight;
    const float padStart = axis == 0 ? padding.left : padding.top;
    const float inner =
        ownSize[axis] - (axis == 0 ? padding.left + padding.right : padding.top + padding.bottom);
    const glm::vec2 fraction = AnchorFraction(childAlignment);
    // Positions run from the top on the vertical axis but the fraction runs upward, so it is
    // flipped.
    const float align = axis == 0 ? fraction.x : 1.0f - fraction.y;

    for (RectTransform* child : children_) {
        const LayoutSizes s = ChildSizes(*child, axis, ownSize);
        const float upper = s.flexible > 0 ? ownSize[axis] : s.preferred;
        // The minimum wins over the space available: with inner 80 and preferred 120, a min of 50
        // gives 80, but a min of 100 gives 100 and overflows.
        const float slot = std::max(s.min, std::min(inner, upper));
        const float start = padStart + (inner - slot) * align;
        if (controlled) {
            SetChildAlongAxis(*child, axis, start, slot);
        } else {
            const float current = SizeInParent(*child, ownSize)[axis];
            SetChildAlongAxis(*child, axis, start + (slot - current) * align, current);
        }
    }
}

void LayoutGroup::LayoutAlong(int axis, glm::vec2 ownSize) {
    const bool controlled = axis == 0 ? childControlWidth : childControlHeight;
    const glm::vec2 fraction = AnchorFraction(childAlignment);
    const float align = axis == 0 ? fraction.x : 1.0f - fraction.y;
    const LayoutSizes total = Totals(axis, ownSize);
    const float size = ownSize[axis];

    float pos = axis == 0 ? padding.left : padding.top;
    float perFlexible = 0.0f;
    // Padding and spacing are already in the totals, so they compare directly with the full rect
    // size.
    const float surplus = size - total.preferred;
    if (surplus > 0) {
        if (total.flexible > 0) {
            // A surplus of 90 over flexible sizes 1 and 2 gives 30 per unit, so 30 and 60.
            perFlexible = surplus / total.flexible;
        } else {
            pos += surplus * align;
        }
    }
    // Stays 1 when min equals preferred, which avoids dividing by zero. With totals of 100 min and
    // 300 preferred in a rect of 200 it is 0.5, so a child of 20 min and 60 preferred gets 40.
    // Below the total minimum it clamps to 0 and the run overflows.
    float towardsPreferred = 1.0f;
    if (total.preferred > total.min) {
        towardsPreferred =
            std::clamp((size - total.min) / (total.preferred - total.min), 0.0f, 1.0f);
    }

    for (RectTransform* child : children_) {
        const LayoutSizes s = ChildSizes(*child, axis, ownSize);
        const float slot =
            s.min + (s.preferred - s.min) * towardsPreferred + s.flexible * perFlexible;
        if (controlled) {
            SetChildAlongAxis(*child, axis, pos, slot);
        } else {
            const float current = SizeInParent(*child, ownSize)[axis];
            // The slot is at least the current size here, so the offset is not negative: 40 in a
            // slot of 100, centred, moves by 30.
            SetChildAlongAxis(*child, axis, pos + (slot - current) * align, current);
        }
        pos += slot + spacing;
    }
}

}  // namespace engine
