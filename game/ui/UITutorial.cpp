#include "game/ui/UITutorial.h"

#include "engine/scene/Scene.h"
#include "engine/ui/FloatingJoystick.h"

namespace game {

void UITutorial::OnEnable() {
    ShowTutorialAction.Add(this, &UITutorial::ShowTutorial);
}

void UITutorial::OnDisable() {
    ShowTutorialAction.Remove(this, &UITutorial::ShowTutorial);
}

void UITutorial::Update() {
    // Once: a held key would otherwise raise the dismissal every frame.
    if (shown_ && joystick && joystick->axisOverride() != glm::vec2(0.0f)) {
        ShowTutorialAction.Raise(false);
    }
}

void UITutorial::ShowTutorial(bool show) {
    shown_ = show;
    scene().tweens.Kill(&transform());
    scene().tweens.Scale(transform(), show ? 1.0f : 0.0f, 0.25f);
}

}  // namespace game
