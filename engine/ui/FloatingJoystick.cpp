/*
 * Turns one pointer's touch into a direction vector. A press records its pointer id, centres the
 * pad and runs Follow, which drags then reuse; the matching release goes through Reset. The id is
 * -1 while idle and gates each handler. The override is stored apart from the touch value, so a
 * release can drop one and keep the other.
 */
#include "engine/ui/FloatingJoystick.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Components in [-1, 1] and length at most 1; anything not finite reads as zero.
glm::vec2 ClampUnit(glm::vec2 v) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) return glm::vec2(0.0f);
    const float length = glm::length(v);
    return length > 1.0f ? v / length : v;
}

}  // namespace

void FloatingJoystick::Awake() {
    if (!IsPressed()) ShowPad(false);
}

void FloatingJoystick::Start() {
    // The pad may have been assigned after Awake (a component added to a live object).
    if (!IsPressed()) ShowPad(false);
}

glm::vec2 FloatingJoystick::Direction() const {
    if (override_ != glm::vec2(0.0f)) return override_;
    return input_;
}

void FloatingJoystick::SetAxisOverride(glm::vec2 axis) {
    override_ = ClampUnit(axis);
}

void FloatingJoystick::Reset() {
    input_ = glm::vec2(0.0f);
    override_ = glm::vec2(0.0f);
    pointerId_ = -1;
    if (handle) handle->anchoredPosition = glm::vec2(0.0f);
    ShowPad(false);
}

void FloatingJoystick::ShowPad(bool show) {
    if (background) background->gameObject().SetActive(show);
}

void FloatingJoystick::OnPointerDown(const PointerEventData& e) {
    if (IsPressed()) return;
    pointerId_ = e.pointerId;
    if (background) {
        ShowPad(true);
        // Centre the pad's rect, whatever its pivot, on the press point.
        background->SetPixelPosition(e.position);
        // SetPixelPosition places the pivot, so the centre can land elsewhere. With the press at
        // 200 and the centre at 230, the second call aims the pivot at 170, which brings the
        // centre back to 200.
        const glm::vec2 centre = background->GetScreenRect().center();
        background->SetPixelPosition(e.position + (e.position - centre));
    }
    Follow(e.position);
    onPointerDown.Invoke();
}

void FloatingJoystick::OnDrag(const PointerEventData& e) {
    if (e.pointerId == pointerId_) Follow(e.position);
}

void FloatingJoystick::OnPointerUp(const PointerEventData& e) {
    if (e.pointerId != pointerId_) return;
    const glm::vec2 keep = override_;
    Reset();
    override_ = keep;  // the keyboard may still be held
}

void FloatingJoystick::Follow(glm::vec2 pixels) {
    // Cleared first so that the early returns below leave no stale direction.
    input_ = glm::vec2(0.0f);
    glm::vec2 local;
    if (!background || !background->ScreenToLocal(pixels, local)) return;
    const Rect pad = background->rect();
    const glm::vec2 radius = pad.size() * 0.5f;
    // Negated so that a NaN radius also returns before the division.
    if (!(radius.x > 0 && radius.y > 0)) return;
    glm::vec2 v = (local - pad.center()) / radius;
    // Dropping an axis before the clamp keeps full travel on the other: (1, 1) becomes (1, 0), not
    // 0.71 along x.
    if (axisOptions == JoystickAxes::Horizontal) v.y = 0;
    if (axisOptions == JoystickAxes::Vertical) v.x = 0;
    v = ClampUnit(v);
    if (glm::length(v) < deadZone) v = glm::vec2(0.0f);
    input_ = v;
    if (handle) handle->anchoredPosition = v * radius * handleRange;
}

}  // namespace engine
