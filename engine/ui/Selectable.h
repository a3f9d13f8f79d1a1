#pragma once

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace engine {

class Graphic;

// A control that can be switched off: a non-interactable control takes no pointer events (they
// go on to a handler above it) and draws its target graphic in disabledColor. Its graphics still
// block what lies beneath; set raycastTarget false to let pointers through.
class Selectable : public Component {
public:
    bool interactable = true;
    // The graphic tinted by the control's state; the graphic on this object unless set.
    Graphic* targetGraphic = nullptr;
    glm::vec4 normalColor{1.0f};
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    // interactable, live, and allowed by every canvas group above.
    bool IsInteractable() const;
    // A pointer went down on it and has not been released.
    bool IsPressed() const { return pressed_; }
    // The tint for the target graphic in the current state.
    glm::vec4 CurrentTint() const;
    // The same, given whether the canvas groups above allow interaction.
    glm::vec4 TintFor(bool groupsAllow) const;
    Graphic* tintTarget() const;

    void OnDisable() override { pressed_ = false; }

protected:
    bool pressed_ = false;
};

}  // namespace engine
