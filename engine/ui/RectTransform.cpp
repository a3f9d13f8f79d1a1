/*
 * Resolves where a rect sits by walking up the object tree on demand, so a changed field shows at
 * the next call. Frame and ParentFrame call each other upward until a canvas gives the root frame
 * or the ancestors run out; ChildFrame then adds one level at a time on the way back. The pixel
 * methods take the resulting canvas-unit frame and multiply or divide by scaleFactor. Only the
 * component list in parts is cached.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <type_traits>

#include "engine/scene/GameObject.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"

namespace engine {

namespace {

// The z rotation of a rotation, as the angle its x axis turns in the xy plane.
float ZAngle(const glm::quat& q) {
    // Only the turned x axis is looked at, so any tilt about x or y is flattened into the plane.
    const glm::vec3 x = q * glm::vec3(1, 0, 0);
    return std::atan2(x.y, x.x);
}

// The local rect of rt in a parent rect of parentSize: what ChildFrame gives, without the map.
Rect LocalRectIn(glm::vec2 parentSize, const RectTransform& rt) {
    // With a parent 200 wide, anchors 0 and 1 and sizeDelta -20, the width is 200 * 1 - 20 = 180;
    // pivot 0.5 then gives -90 to 90.
    const glm::vec2 size = parentSize * (rt.anchorMax - rt.anchorMin) + rt.sizeDelta;
    return {-size * rt.pivot, size * (1.0f - rt.pivot)};
}

}  // namespace

RectFrame ChildFrame(const RectFrame& parent, const RectTransform& rt) {
    const glm::vec2 parentSize = parent.local.size();
    // The pivot picks the point between the anchors: a parent from -100 to 100 with anchors 0.25
    // and 0.75 gives -50 for pivot 0 and 0 for pivot 0.5.
    const glm::vec2 anchorPoint =
        parent.local.min + parentSize * glm::mix(rt.anchorMin, rt.anchorMax, rt.pivot);
    const glm::vec2 pivotInParent = anchorPoint + rt.anchoredPosition;

    const Transform& t = rt.gameObject().transform;
    glm::mat2 rotation{1.0f};
    // A quaternion with zero x, y and z turns nothing, so unrotated rects skip the trigonometry.
    if (t.localRotation().x != 0 || t.localRotation().y != 0 || t.localRotation().z != 0) {
        const float angle = ZAngle(t.localRotation());
        const float c = std::cos(angle);
        const float s = std::sin(angle);
        // glm takes columns: (c, s) is where the x axis goes, (-s, c) where the y axis goes.
        rotation = glm::mat2{c, s, -s, c};
    }
    const glm::mat2 scale{t.localScale().x, 0.0f, 0.0f, t.localScale().y};

    RectFrame f;
    // Scale acts first, along the rect's own axes, and rotation second; swapping them would skew a
    // rotated rect with unequal scales.
    f.toCanvas = parent.toCanvas.Then({pivotInParent, rotation * scale});
    f.local = LocalRectIn(parentSize, rt);
    return f;
}

RectFrame CanvasRootFrame(const Canvas& canvas, const RectTransform* rt) {
    const glm::vec2 size = canvas.size();
    const glm::vec2 pivot = rt ? rt->pivot : glm::vec2(0.0f);
    RectFrame f;
    // The origin cancels the local minimum, so the root covers the canvas from (0, 0) for any
    // pivot: at width 800 and pivot 0.5, local -400 to 400 lands on 0 to 800.
    f.toCanvas = {size * pivot, glm::mat2(1.0f)};
    f.local = {-size * pivot, size * (1.0f - pivot)};
    return f;
}

Canvas* RectTransform::canvas() const {
    for (GameObject* o = &gameObject(); o; o = o->parent()) {
        if (Canvas* c = o->GetComponent<Canvas>()) return c;
    }
    return nullptr;
}

RectTransform* RectTransform::parentRect() const {
    if (gameObject().GetComponent<Canvas>()) return nullptr;
    for (GameObject* o = gameObject().parent(); o; o = o->parent()) {
        // The rect is tested before the canvas, so a canvas object that has a rect transform is
        // returned as the parent; one without ends the search with null.
        if (auto* rt = o->GetComponent<RectTransform>()) return rt;
        if (o->GetComponent<Canvas>()) return nullptr;
    }
    return nullptr;
}

// Ancestors with neither a canvas nor a rect transform are passed over, and their own position,
// scale and rotation have no effect on the frame.
RectFrame RectTransform::ParentFrame() const {
    for (GameObject* o = gameObject().parent(); o; o = o->parent()) {
        // The canvas is tested first because it may have no rect transform, and must still stop
        // the walk.
        if (const Canvas* c = o->GetComponent<Canvas>()) {
            return CanvasRootFrame(*c, o->GetComponent<RectTransform>());
        }
        if (auto* rt = o->GetComponent<RectTransform>()) return rt->Frame();
    }
    // Outside any canvas the parent is an empty rect at the origin.
    return RectFrame{};
}

RectFrame RectTransform::Frame() const {
    if (const Canvas* c = gameObject().GetComponent<Canvas>()) return CanvasRootFrame(*c, this);
    return ChildFrame(ParentFrame(), *this);
}

// Follows the same parent choice as ParentFrame; the two must agree, or sizes would differ from
// Frame().local.
Rect RectTransform::rect() const {
    // Sizes pass down without the maps: fitters and groups ask for sizes many times a frame.
    if (const Canvas* c = gameObject().GetComponent<Canvas>()) {
        return CanvasRootFrame(*c, this).local;
    }
    for (GameObject* o = gameObject().parent(); o; o = o->parent()) {
        if (const Canvas* c = o->GetComponent<Canvas>()) {
            const Rect parent = CanvasRootFrame(*c, o->GetComponent<RectTransform>()).local;
            return LocalRectIn(parent.size(), *this);
        }
        if (auto* rt = o->GetComponent<RectTransform>()) {
            return LocalRectIn(rt->rect().size(), *this);
        }
    }
    return LocalRectIn(RectFrame{}.local.size(), *this);
}

Rect RectTransform::GetWorldRect() const {
    const RectFrame f = Frame();
    return f.toCanvas.Bounds(f.local);
}

float RectTransform::scaleFactor() const {
    const Canvas* c = canvas();
    return c ? c->scaleFactor() : 1.0f;
}

Rect RectTransform::GetScreenRect() const {
    return GetWorldRect().Scaled(scaleFactor());
}

// Keeps the turned shape of a rotated rect, which the axis-aligned GetScreenRect cannot.
std::array<glm::vec2, 4> RectTransform::GetScreenCorners() const {
    const RectFrame f = Frame();
    auto corners = f.toCanvas.Corners(f.local);
    const float s = scaleFactor();
    for (glm::vec2& p : corners)
        p *= s;
    return corners;
}

bool RectTransform::ScreenToLocal(glm::vec2 pixels, glm::vec2& local) const {
    const RectFrame f = Frame();
    // On failure the output argument is left as it was.
    if (!f.toCanvas.Invertible()) return false;
    local = f.toCanvas.InverseApply(pixels / scaleFactor());
    return true;
}

bool RectTransform::ContainsScreenPoint(glm::vec2 pixels) const {
    glm::vec2 local;
    // The order matters: local has no value until ScreenToLocal succeeds. Testing in local space
    // also handles rotated rects exactly.
    return ScreenToLocal(pixels, local) && rect().Contains(local);
}

glm::vec2 RectTransform::PixelPosition() const {
    return Frame().toCanvas.origin * scaleFactor();
}

void RectTransform::SetPixelPosition(glm::vec2 pixels) {
    if (gameObject().GetComponent<Canvas>()) return;  // a root covers the canvas
    // anchoredPosition moves the pivot through the parent's map: undo that map's linear part.
    const RectFrame parent = ParentFrame();
    if (!parent.toCanvas.Invertible()) return;
    const glm::vec2 target = pixels / scaleFactor();
    // The pivot's place does not depend on this rect's own scale or rotation, so only the parent's
    // map has to be undone. If that map doubles lengths, a pivot at 100 sent to 140 adds 40 / 2 =
    // 20 to anchoredPosition.
    const glm::vec2 now = ChildFrame(parent, *this).toCanvas.origin;
    anchoredPosition += glm::inverse(parent.toCanvas.linear) * (target - now);
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    const int i = static_cast<int>(axis);
    const glm::vec2 parentSize = ParentFrame().local.size();
    // Solves the size formula of LocalRectIn for sizeDelta: size 150 in a parent 200 wide with
    // anchors 0 and 1 stores -50, while equal anchors store the size itself. The axis values 0 and
    // 1 double as vector indices.
    sizeDelta[i] = size - parentSize[i] * (anchorMax[i] - anchorMin[i]);
}

const UIParts& RectTransform::parts() const {
    const auto& components = gameObject().components();
    // A refill reuses the same member, so a reference from an earlier call sees the new contents.
    if (partsFor_ == components.size()) return parts_;
    parts_ = UIParts{};
    for (const auto& owned : components) {
        Component* c = owned.get();
        // Each slot keeps the first component that matches its type, in component order. The casts
        // are independent, so one component can land in several places: a Slider fills slider and
        // also joins selectables.
        auto first = [c](auto*& slot) {
            using T = std::remove_reference_t<decltype(*slot)>;
            if (slot) return;
            slot = dynamic_cast<T*>(c);
        };
        first(parts_.canvas);
        first(parts_.group);
        first(parts_.mask);
        first(parts_.layoutGroup);
        first(parts_.layoutElement);
        first(parts_.aspectFitter);
        first(parts_.sizeFitter);
        first(parts_.scroll);
        first(parts_.slider);
        if (auto* g = dynamic_cast<Graphic*>(c)) parts_.graphics.push_back(g);
        if (auto* s = dynamic_cast<Selectable*>(c)) parts_.selectables.push_back(s);
    }
    partsFor_ = components.size();
    return parts_;
}

}  // namespace engine
