/*
 * Runs a canvas's layout pass from the top down: an object's size is settled first, its children
 * are laid out against that size, and its scroll view is clamped last. LayoutTree walks a stored
 * flat plan holding just the objects that matter, while LayoutTreeFully walks the live object
 * tree; both do the per-object work in LayoutSelf. Nested canvases are left out of either walk.
 * GetLayoutSizes answers what an object asks for along an axis, from its layout group and layout
 * element.
 */
#include "engine/ui/UILayout.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"

namespace engine {

LayoutSizes GetLayoutSizes(const GameObject& object, RectAxis axis) {
    const auto* rt = object.GetComponent<RectTransform>();
    return rt ? GetLayoutSizes(*rt, axis) : LayoutSizes{};
}

// The group's answer is the base and the element overrides it field by field; a negative element
// value means not set.
LayoutSizes GetLayoutSizes(const RectTransform& rt, RectAxis axis) {
    LayoutSizes s;
    const UIParts& parts = rt.parts();
    if (const LayoutGroup* g = parts.layoutGroup; g && g->enabled()) s = g->Sizes(axis);
    if (const LayoutElement* e = parts.layoutElement; e && e->enabled()) {
        const bool h = axis == RectAxis::Horizontal;
        const float min = h ? e->minWidth : e->minHeight;
        const float preferred = h ? e->preferredWidth : e->preferredHeight;
        const float flexible = h ? e->flexibleWidth : e->flexibleHeight;
        if (min >= 0) s.min = min;
        if (preferred >= 0) s.preferred = preferred;
        if (flexible >= 0) s.flexible = flexible;
    }
    // Preferred never ends below min: a group giving 50 and 80 with an element setting only min to
    // 100 yields min 100 and preferred 100.
    s.preferred = std::max(s.min, s.preferred);
    return s;
}

// Must stay the same formula as LocalRectIn in RectTransform.cpp; the parent size is passed in,
// which saves a walk up to the canvas.
glm::vec2 SizeInParent(const RectTransform& rt, glm::vec2 parentSize) {
    return parentSize * (rt.anchorMax - rt.anchorMin) + rt.sizeDelta;
}

namespace {

template <typename T>
bool On(const T* c) {
    return c && c->enabled();
}

// One object's own steps before its children are laid out; returns its size and its scroll
// view, which clamps once they are.
glm::vec2 LayoutSelf(const RectTransform* rt, glm::vec2 parentSize, bool root,
                     ScrollRect*& scroll) {
    // An object without a rect hands its parent's size on to its children, and a root keeps the
    // canvas size.
    glm::vec2 size = parentSize;
    scroll = nullptr;
    if (rt) {
        const UIParts& p = rt->parts();
        // Fitters size the object before anything reads its size.
        if (!root && On(p.aspectFitter)) p.aspectFitter->Apply(parentSize);
        if (!root && On(p.sizeFitter)) p.sizeFitter->Apply(parentSize);
        // Read after the fitters, as they may have just changed the fields this uses.
        if (!root) size = SizeInParent(*rt, parentSize);
        // The slider and the group write to rects below, so both run before the children are
        // visited.
        if (On(p.slider)) p.slider->UpdateVisuals();
        if (On(p.layoutGroup)) p.layoutGroup->SetLayout(size);
        if (On(p.scroll)) scroll = p.scroll;
    }
    return size;
}

// Whether a child is a nested canvas (which lays itself out); finds the child's rect too.
bool NestedCanvas(const GameObject& child, const RectTransform*& childRect) {
    childRect = child.GetComponent<RectTransform>();
    return (childRect ? childRect->parts().canvas : child.GetComponent<Canvas>()) != nullptr;
}

void LayoutNode(GameObject& o, const RectTransform* rt, glm::vec2 parentSize, bool root) {
    ScrollRect* scroll = nullptr;
    const glm::vec2 size = LayoutSelf(rt, parentSize, root, scroll);
    for (GameObject* child : o.children()) {
        // Testing the object's own flag is enough, since an inactive ancestor has already cut off
        // the walk.
        if (!child->activeSelf()) continue;
        const RectTransform* childRect = nullptr;
        if (NestedCanvas(*child, childRect)) continue;
        LayoutNode(*child, childRect, size, false);
    }
    // Waits until the children are done, because the content's size may change while they are laid
    // out.
    if (scroll) scroll->ClampContent();
}

// Asks whether components are present, not enabled; LayoutSelf checks enabled on each pass, so a
// disabled one keeps its place in the plan.
bool HasLayoutSteps(const RectTransform* rt) {
    if (!rt) return false;
    const UIParts& p = rt->parts();
    return p.aspectFitter || p.sizeFitter || p.slider || p.layoutGroup || p.scroll;
}

// Appends o and the part of its subtree with steps, unless there is none and o need not be kept.
void AddToPlan(std::vector<LayoutPlanNode>& nodes, GameObject& o, const RectTransform* rt,
               bool keep) {
    // Nodes are stored parent first, with end one past the subtree. For a root whose child A holds
    // a slider and whose child B has no steps, the root is 0, A is 1 and the slider 2, all with
    // end 3; B is added at 3 and taken off again. A stays because the slider needs its size.
    const std::size_t at = nodes.size();
    nodes.push_back({&o, rt, 0});
    // Inactive children are planned too, as LayoutPlanned tests activity on each pass.
    for (GameObject* child : o.children()) {
        const RectTransform* childRect = nullptr;
        if (NestedCanvas(*child, childRect)) continue;
        AddToPlan(nodes, *child, childRect, false);
    }
    if (!keep && nodes.size() == at + 1 && !HasLayoutSteps(rt)) {
        nodes.pop_back();
        return;
    }
    // Indexed afresh because the recursive calls may have reallocated the vector.
    nodes[at].end = static_cast<uint32_t>(nodes.size());
}

uint32_t LayoutPlanned(const std::vector<LayoutPlanNode>& nodes, uint32_t i, glm::vec2 parentSize,
                       bool root) {
    const LayoutPlanNode& node = nodes[i];
    ScrollRect* scroll = nullptr;
    const glm::vec2 size = LayoutSelf(node.rect, parentSize, root, scroll);
    // The first child follows its parent directly, and each subtree's end is the next sibling's
    // index, so an inactive child is skipped whole by jumping to its end.
    for (uint32_t c = i + 1; c < node.end;) {
        const LayoutPlanNode& child = nodes[c];
        c = child.object->activeSelf() ? LayoutPlanned(nodes, c, size, false) : child.end;
    }
    if (scroll) scroll->ClampContent();
    return node.end;
}

}  // namespace

void LayoutTree(Canvas& canvas) {
    GameObject& root = canvas.gameObject();
    LayoutPlan& plan = canvas.layoutPlan_;
    const Scene& scene = root.scene();
    // A change in either scene version drops the whole plan, since its nodes hold raw pointers to
    // objects and rects.
    if (!plan.made || plan.structureVersion != scene.structureVersion() ||
        plan.hierarchyVersion != scene.hierarchyVersion()) {
        plan.nodes.clear();
        // The root is kept even when nothing below it has steps, so index 0 exists for the call to
        // LayoutPlanned.
        AddToPlan(plan.nodes, root, root.GetComponent<RectTransform>(), true);
        plan.structureVersion = scene.structureVersion();
        plan.hierarchyVersion = scene.hierarchyVersion();
        plan.made = true;
    }
    LayoutPlanned(plan.nodes, 0, canvas.size(), true);
}

// Neither reads nor updates the stored plan.
void LayoutTreeFully(Canvas& canvas) {
    GameObject& root = canvas.gameObject();
    LayoutNode(root, root.GetComponent<RectTransform>(), canvas.size(), true);
}

}  // namespace engine
