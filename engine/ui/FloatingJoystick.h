#pragma once

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class RectTransform;

enum class JoystickAxes { Both, Horizontal, Vertical };

// The on-screen joystick. It sits on a play-area object whose graphic (an image, transparent if
// need be) takes the touches. Where a pointer goes down, the pad (background, with the handle as
// its child anchored at its centre) appears centred; dragging moves the handle up to handleRange
// × the pad's radius and gives the direction from the pad's centre in pad radii, its length
// clamped to 1 and zero inside deadZone. Release hides the pad and returns the values to 0. One
// pointer steers at a time; other fingers pressing the area are ignored.
//
// Keyboard and gamepad feed the same values through SetAxisOverride: while the override is not
// zero, Horizontal and Vertical report it instead of the touch. The app sets it every frame.
class FloatingJoystick : public Component,
                         public IPointerDownHandler,
                         public IPointerUpHandler,
                         public IDragHandler {
public:
    RectTransform* background = nullptr;
    RectTransform* handle = nullptr;
    float handleRange = 1.0f;
    float deadZone = 0.0f;
    JoystickAxes axisOptions = JoystickAxes::Both;
    // Raised on every press, after the pad has appeared.
    UIEvent<> onPointerDown;

    float Horizontal() const { return Direction().x; }
    float Vertical() const { return Direction().y; }
    // Each component in [-1, 1], length at most 1.
    glm::vec2 Direction() const;
    bool IsPressed() const { return pointerId_ >= 0; }

    void SetAxisOverride(glm::vec2 axis);
    glm::vec2 axisOverride() const { return override_; }

    // Zero direction, pad hidden, press and override forgotten.
    void Reset();

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    bool UseDragThreshold() const override { return false; }

    void Awake() override;
    void Start() override;
    void OnDisable() override { Reset(); }

private:
    void Follow(glm::vec2 pixels);
    void ShowPad(bool show);

    glm::vec2 input_{0.0f};
    glm::vec2 override_{0.0f};
    int pointerId_ = -1;
};

}  // namespace engine
