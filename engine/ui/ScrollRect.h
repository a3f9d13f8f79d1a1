#pragma once

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class RectTransform;

enum class ScrollMovement { Unrestricted, Clamped };

// A scroll view: content (a child of the viewport) moves under the viewport by dragging, by the
// wheel, or by setting the normalized position.
//
// Normalized position per axis: 0 shows content's left / bottom edge at the viewport's, 1 its
// right / top edge (so a vertical list starts at 1, its top). Clamped movement keeps the content
// covering the viewport; content no larger than the viewport along an axis is pinned to the
// viewport's left / top edge and reads 0 horizontally, 1 vertically. Setting a position clamps it
// to [0, 1]. The layout pass clamps again after the content has been resized.
class ScrollRect : public Component, public IDragHandler, public IScrollHandler {
public:
    RectTransform* content = nullptr;
    RectTransform* viewport = nullptr;  // this object's rect when null
    bool horizontal = true;
    bool vertical = true;
    ScrollMovement movementType = ScrollMovement::Clamped;
    float scrollSensitivity = 40.0f;  // canvas units per wheel notch
    UIEvent<glm::vec2> onValueChanged;

    glm::vec2 normalizedPosition() const;
    void SetNormalizedPosition(glm::vec2 n);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float n);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float n);

    bool IsDragging() const { return dragging_; }
    // Moves the content back inside the clamp (no-op for Unrestricted).
    void ClampContent();

    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;
    void OnScroll(const PointerEventData& e, glm::vec2 wheel) override;
    void OnDisable() override { dragging_ = false; }

private:
    const RectTransform* view() const;
    // Moves the content by a canvas-unit offset, on the enabled axes only.
    void MoveContent(glm::vec2 canvasDelta);
    void SetAxis(int axis, float n);
    void Notify(glm::vec2 before);

    bool dragging_ = false;
    glm::vec2 dragStartContent_{0.0f};  // content's canvas-unit origin when the drag began
    glm::vec2 dragStartPointer_{0.0f};
};

}  // namespace engine
