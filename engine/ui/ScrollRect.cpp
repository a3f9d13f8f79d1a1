#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// The content's and the view's rects on the canvas. Content is mostly the view's child: its frame
// then follows from the view's, which is found once.
void WorldRects(const RectTransform& content, const RectTransform& view, Rect& c, Rect& w) {
    const RectFrame vf = view.Frame();
    w = vf.toCanvas.Bounds(vf.local);
    const GameObject* parent = content.gameObject().parent();
    if (parent == &view.gameObject() && parent->GetComponent<RectTransform>() == &view &&
        !content.parts().canvas) {
        const RectFrame cf = ChildFrame(vf, content);
        c = cf.toCanvas.Bounds(cf.local);
    } else {
        c = content.GetWorldRect();
    }
}

}  // namespace

const RectTransform* ScrollRect::view() const {
    return viewport ? viewport : gameObject().GetComponent<RectTransform>();
}

glm::vec2 ScrollRect::normalizedPosition() const {
    const RectTransform* v = view();
    if (!content || !v) return {0.0f, 1.0f};
    const Rect c = content->GetWorldRect();
    const Rect w = v->GetWorldRect();
    glm::vec2 n{0.0f, 1.0f};
    for (int axis = 0; axis < 2; ++axis) {
        // Content 500 tall in a viewport of 200 hides 300; with its bottom 150 below the
        // viewport's, n is 0.5. Where nothing is hidden the default stays, which also avoids
        // dividing by zero.
        const float hidden = c.size()[axis] - w.size()[axis];
        if (hidden > 0) n[axis] = (w.min[axis] - c.min[axis]) / hidden;
    }
    return n;
}

void ScrollRect::SetAxis(int axis, float n) {
    const RectTransform* v = view();
    if (!content || !v) return;
    const Rect c = content->GetWorldRect();
    const Rect w = v->GetWorldRect();
    const float hidden = c.size()[axis] - w.size()[axis];
    if (!(hidden > 0)) return;
    glm::vec2 delta{0.0f};
    // The formula of normalizedPosition solved for content's min edge, less where that edge is
    // now.
    delta[axis] = (w.min[axis] - std::clamp(n, 0.0f, 1.0f) * hidden) - c.min[axis];
    MoveContent(delta);
}

void ScrollRect::SetNormalizedPosition(glm::vec2 n) {
    const glm::vec2 before = normalizedPosition();
    SetAxis(0, n.x);
    SetAxis(1, n.y);
    Notify(before);
}

void ScrollRect::SetHorizontalNormalizedPosition(float n) {
    const glm::vec2 before = normalizedPosition();
    SetAxis(0, n);
    Notify(before);
}

void ScrollRect::SetVerticalNormalizedPosition(float n) {
    const glm::vec2 before = normalizedPosition();
    SetAxis(1, n);
    Notify(before);
}

void ScrollRect::Notify(glm::vec2 before) {
    const glm::vec2 now = normalizedPosition();
    if (now != before) onValueChanged.Invoke(now);
}

void ScrollRect::MoveContent(glm::vec2 canvasDelta) {
    if (!content) return;
    const RectFrame parent = content->ParentFrame();
    if (!parent.toCanvas.Invertible()) return;
    // anchoredPosition is in the parent's space, so the offset is taken back through the parent's
    // scale and rotation; under a parent scaled by 2, 10 canvas units become 5.
    content->anchoredPosition += glm::inverse(parent.toCanvas.linear) * canvasDelta;
}

void ScrollRect::ClampContent() {
    const RectTransform* v = view();
    if (movementType != ScrollMovement::Clamped || !content || !v) return;
    Rect c, w;
    WorldRects(*content, *v, c, w);
    glm::vec2 delta{0.0f};
    for (int axis = 0; axis < 2; ++axis) {
        if (c.size()[axis] <= w.size()[axis]) {
            // Pinned: left edge to left edge, top edge to top edge.
            delta[axis] = axis == 0 ? w.min.x - c.min.x : w.max.y - c.max.y;
        } else if (c.min[axis] > w.min[axis]) {
            delta[axis] = w.min[axis] - c.min[axis];
        } else if (c.max[axis] < w.max[axis]) {
            delta[axis] = w.max[axis] - c.max[axis];
        }
    }
    if (delta != glm::vec2(0.0f)) MoveContent(delta);
}

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
    if (!content) return;
    dragging_ = true;
    // From the press, not from where the threshold was crossed, so the content stays under the
    // finger even when the first move is a long one.
    dragStartContent_ = content->GetWorldRect().min;
    dragStartPointer_ = e.pressPosition;
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    if (!dragging_ || !content) return;
    const glm::vec2 before = normalizedPosition();
    // Pixels to canvas units: at a scaleFactor of 2, a 30 pixel drag is 15 units. Measuring from
    // the start each time keeps clamped moves from adding up to an offset from the pointer.
    glm::vec2 wanted =
        dragStartContent_ + (e.position - dragStartPointer_) / content->scaleFactor();
    glm::vec2 delta = wanted - content->GetWorldRect().min;
    if (!horizontal) delta.x = 0;
    if (!vertical) delta.y = 0;
    MoveContent(delta);
    ClampContent();
    Notify(before);
}

void ScrollRect::OnEndDrag(const PointerEventData& /*e*/) {
    dragging_ = false;
}

void ScrollRect::OnScroll(const PointerEventData& /*e*/, glm::vec2 wheel) {
    if (!content) return;
    const glm::vec2 before = normalizedPosition();
    glm::vec2 delta{0.0f};
    // Wheel away from the user shows what is above: the content moves down.
    // Without a vertical axis the plain wheel scrolls sideways, away from the user to the left.
    if (vertical) {
        delta.y = -wheel.y * scrollSensitivity;
        if (horizontal) delta.x = -wheel.x * scrollSensitivity;
    } else if (horizontal) {
        // A sideways wheel wins; otherwise a wheel.y of 1 at sensitivity 40 moves the content 40
        // to the right.
        delta.x = (wheel.x != 0 ? -wheel.x : wheel.y) * scrollSensitivity;
    }
    MoveContent(delta);
    ClampContent();
    Notify(before);
}

}  // namespace engine
