#pragma once

#include <glm/glm.hpp>

namespace engine {

class Graphic;

// One pointer event as the UI sees it. Positions are screen pixels, origin bottom-left.
struct PointerEventData {
    int pointerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 pressPosition{0.0f};  // where this pointer went down
    glm::vec2 delta{0.0f};          // since the previous event of this pointer
    bool dragging = false;
    Graphic* pressGraphic = nullptr;  // the graphic hit when the pointer went down
};

// Components take pointer events by implementing these. The event system sends each kind to the
// nearest component on the hit graphic's object or its ancestors that implements it and is
// live, inside interactable canvas groups, and (for a Selectable) interactable.

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& e) = 0;
};

// Sent to the component that took the pointer-down, wherever the pointer is released.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& e) = 0;
};

// Sent on release when the same handler is under the pointer that was under it at the press,
// and no drag began in between.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& e) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& /*e*/) {}
    virtual void OnDrag(const PointerEventData& e) = 0;
    virtual void OnEndDrag(const PointerEventData& /*e*/) {}
    // A handler that declines lets the drag go on to an ancestor.
    virtual bool WantsDrag() const { return true; }
    // With the threshold, a drag begins only once the pointer has moved dragThreshold pixels
    // from the press (so a tap on a list still clicks); without it, on the first move.
    virtual bool UseDragThreshold() const { return true; }
};

class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    // wheel: notches, +y away from the user.
    virtual void OnScroll(const PointerEventData& e, glm::vec2 wheel) = 0;
};

}  // namespace engine
