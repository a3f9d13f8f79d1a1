/*
 * Keeps pressed_ in step with pointer-down and pointer-up, and checks interactability again before
 * a click invokes onClick.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerDown(const PointerEventData& /*e*/) {
    pressed_ = true;
}

void Button::OnPointerUp(const PointerEventData& /*e*/) {
    pressed_ = false;
}

void Button::OnPointerClick(const PointerEventData& /*e*/) {
    if (IsInteractable()) onClick.Invoke();
}

}  // namespace engine
