#pragma once

#include "engine/scene/Component.h"

namespace engine {

class GameObject;

// Fades and gates a whole subtree: alpha multiplies the drawn alpha of every graphic at or below
// its object; interactable false turns off every handler there (buttons, sliders, triggers,
// scroll views, joysticks); blocksRaycasts false lets pointers pass through all its graphics.
// Groups nest by multiplying and and-ing, unless a group ignores its parents.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // Whether the enabled groups at or above an object let its handlers act.
    static bool AllowsInteraction(const GameObject& object);
};

}  // namespace engine
