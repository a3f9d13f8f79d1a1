/*
 * Holds a number within a range and shows it through the anchors of the fill and handle. A pointer
 * position becomes a fraction of the track, is flipped for reversed directions, and goes through
 * SetNormalizedValue to SetValue, the one path here that tells listeners. Reading the value clamps
 * again, since the public range may have changed after it was stored.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

int Axis(SliderDirection d) {
    return (d == SliderDirection::LeftToRight || d == SliderDirection::RightToLeft) ? 0 : 1;
}

bool Reversed(SliderDirection d) {
    return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom;
}

}  // namespace

float Slider::Clamp(float v) const {
    const float lo = std::min(minValue, maxValue);
    const float hi = std::max(minValue, maxValue);
    // std::clamp would pass NaN through, and NaN differs from itself, so SetValue would notify on
    // every such call.
    if (std::isnan(v)) v = lo;
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

float Slider::value() const {
    return Clamp(value_);
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = Clamp(v);
    UpdateVisuals();
}

void Slider::SetValue(float v) {
    const float before = value();
    SetValueWithoutNotify(v);
    if (value_ != before) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
    if (minValue == maxValue) return 0.0f;
    // Holds for a descending range too: from 10 down to 0, a value of 7 gives -3 / -10 = 0.3.
    return std::clamp((value() - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float n) {
    SetValue(minValue + (maxValue - minValue) * n);
}

void Slider::UpdateVisuals() {
    const int axis = Axis(direction);
    const float n = normalizedValue();
    if (fillRect) {
        if (Reversed(direction)) {
            // At n = 0.25 the fill spans 0.75 to 1.
            fillRect->anchorMin[axis] = 1.0f - n;
            fillRect->anchorMax[axis] = 1.0f;
        } else {
            fillRect->anchorMin[axis] = 0.0f;
            fillRect->anchorMax[axis] = n;
        }
    }
    if (handleRect) {
        const float at = Reversed(direction) ? 1.0f - n : n;
        handleRect->anchorMin[axis] = at;
        handleRect->anchorMax[axis] = at;
    }
}

void Slider::SetFromPointer(glm::vec2 pixels) {
    const RectTransform* area = nullptr;
    // The parent is measured, not the fill itself, whose extent changes with the value.
    if (fillRect) area = fillRect->parentRect();
    if (!area && handleRect) area = handleRect->parentRect();
    if (!area) area = gameObject().GetComponent<RectTransform>();
    if (!area) return;
    glm::vec2 local;
    if (!area->ScreenToLocal(pixels, local)) return;
    const int axis = Axis(direction);
    const Rect r = area->rect();
    const float length = r.size()[axis];
    if (!(length > 0)) return;
    float n = std::clamp((local[axis] - r.min[axis]) / length, 0.0f, 1.0f);
    if (Reversed(direction)) n = 1.0f - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(const PointerEventData& e) {
    SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
    SetFromPointer(e.position);
}

}  // namespace engine
