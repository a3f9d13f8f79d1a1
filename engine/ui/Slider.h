#pragma once

#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A value in [minValue, maxValue] shown by a fill rect (its anchors span the filled part of its
// parent along the slider's axis: with LeftToRight, anchorMin.x = 0 and anchorMax.x = the
// normalized value) and by an optional handle placed at the value. Pressing or dragging on it
// sets the value from the pointer's place along the fill's parent (else the handle's parent,
// else the slider's own rect).
class Slider : public Selectable, public IPointerDownHandler, public IDragHandler {
public:
    RectTransform* fillRect = nullptr;
    RectTransform* handleRect = nullptr;
    SliderDirection direction = SliderDirection::LeftToRight;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    UIEvent<float> onValueChanged;

    // The value, clamped to the current range (and rounded with wholeNumbers).
    float value() const;
    // Clamps, updates the fill and handle, and tells the listeners when the value changed.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // 0 at minValue, 1 at maxValue; 0 when the range is empty.
    float normalizedValue() const;
    void SetNormalizedValue(float n);

    // Puts the fill and handle anchors where the value says; also run by the layout pass, so
    // changing the range directly shows too.
    void UpdateVisuals();

    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    bool UseDragThreshold() const override { return false; }

private:
    float Clamp(float v) const;
    void SetFromPointer(glm::vec2 pixels);

    float value_ = 0.0f;
};

}  // namespace engine
