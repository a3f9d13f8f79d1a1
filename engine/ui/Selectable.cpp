/*
 * Works out whether a control takes input and which tint it shows, from its own switch, its live
 * state and the canvas groups above it.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

glm::vec4 Selectable::CurrentTint() const {
    return TintFor(CanvasGroup::AllowsInteraction(gameObject()));
}

glm::vec4 Selectable::TintFor(bool groupsAllow) const {
    // Tested before pressed_, so a control made non-interactable mid-press shows disabledColor.
    if (!groupsAllow || !interactable || !isActiveAndEnabled()) return disabledColor;
    return pressed_ ? pressedColor : normalColor;
}

Graphic* Selectable::tintTarget() const {
    return targetGraphic ? targetGraphic : gameObject().GetComponent<Graphic>();
}

}  // namespace engine
