/*
 * Scales the hint to full size or to nothing on each event, first stopping the tween in progress
 * so that quick changes do not compete.
 */
#include "game/ui/UITutorial.h"

#include "engine/scene/Scene.h"

namespace game {

void UITutorial::OnEnable() {
    ShowTutorialAction.Add(this, &UITutorial::ShowTutorial);
}

void UITutorial::OnDisable() {
    ShowTutorialAction.Remove(this, &UITutorial::ShowTutorial);
}

void UITutorial::ShowTutorial(bool show) {
    scene().tweens.Kill(&transform());
    scene().tweens.Scale(transform(), show ? 1.0f : 0.0f, 0.25f);
}

}  // namespace game
