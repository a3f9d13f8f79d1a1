#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UILayout.h"

namespace engine {

struct RectOffset {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

// Places its active children (those with a RectTransform and not ignoring layout) one after
// another, top to bottom (vertical) or left to right (horizontal), in hierarchy order.
//
// Along the stacking axis each child gets its preferred size; when the rect is smaller, sizes
// shrink towards the minimums; when larger, flexible children share the rest, and with none
// flexible the whole run sits by childAlignment. Across, a child fills the inner width (height)
// when flexible, else takes its preferred size, and sits by childAlignment. A child whose size
// the group does not control keeps its current size in a slot sized as above. Force-expand makes
// every child at least 1 flexible. Children get point anchors at the parent's top-left.
class LayoutGroup : public Component {
public:
    RectOffset padding;
    float spacing = 0.0f;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childControlWidth;
    bool childControlHeight;
    bool childForceExpandWidth;
    bool childForceExpandHeight;
    bool reverseArrangement = false;

    bool vertical() const { return vertical_; }
    // Places the children now (the layout pass does it every frame).
    void SetLayout();
    void SetLayout(glm::vec2 ownSize);
    // The group's totals from its children: padding, sizes and spacing.
    LayoutSizes Sizes(RectAxis axis) const;

protected:
    explicit LayoutGroup(bool vertical);

private:
    void CollectChildren() const;
    // These read the children last collected.
    LayoutSizes Totals(int axis, glm::vec2 ownSize) const;
    LayoutSizes ChildSizes(const RectTransform& child, int axis, glm::vec2 ownSize) const;
    void LayoutAcross(int axis, glm::vec2 ownSize);
    void LayoutAlong(int axis, glm::vec2 ownSize);

    bool vertical_;
    mutable std::vector<RectTransform*> children_;  // scratch, refilled per use
};

// Defaults suit a list: rows take the full width and keep their heights.
class VerticalLayoutGroup : public LayoutGroup {
public:
    VerticalLayoutGroup() : LayoutGroup(true) {}
};

// Defaults suit a bar: items take the full height and keep their widths.
class HorizontalLayoutGroup : public LayoutGroup {
public:
    HorizontalLayoutGroup() : LayoutGroup(false) {}
};

}  // namespace engine
