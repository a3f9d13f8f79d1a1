/*
 * Shows or hides the backdrop in answer to the panel-switch event: UIPanelType::None brings it up
 * and another type takes it away. Two static events, bound between OnEnable and OnDisable, let
 * other code switch the caption's container and fade the image between its two tints.
 */
#include "game/ui/BackgroundController.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "game/ui/UIController.h"

namespace game {

void BackgroundController::Awake() {
    EnableTitle(false);
}

void BackgroundController::OnEnable() {
    DarkenAction.Add(this, &BackgroundController::Darken);
    EnableTitleAction.Add(this, &BackgroundController::EnableTitle);
    UIController::ShowUIPanelAloneAction.Add(this, &BackgroundController::ReactPanel);
}

void BackgroundController::OnDisable() {
    DarkenAction.Remove(this, &BackgroundController::Darken);
    EnableTitleAction.Remove(this, &BackgroundController::EnableTitle);
    UIController::ShowUIPanelAloneAction.Remove(this, &BackgroundController::ReactPanel);
}

void BackgroundController::ReactPanel(UIPanelType type) {
    if (type == UIPanelType::None) {
        Show();
    } else {
        Hide();
    }
}

void BackgroundController::Show() {
    if (panelContainer) panelContainer->SetActive(true);
    if (titleText) titleText->text = "Surface";
}

void BackgroundController::Hide() {
    if (panelContainer) panelContainer->SetActive(false);
    if (backgroundImage) backgroundImage->color = defaultColor;
}

void BackgroundController::EnableTitle(bool enable) {
    if (titleContainer) titleContainer->SetActive(enable);
}

void BackgroundController::Darken(bool dark, float duration, std::function<void()> callback) {
    if (!backgroundImage) return;
    // Drops an earlier fade on the image first, so that two tweens don't write its colour against
    // each other.
    scene().tweens.Kill(backgroundImage);
    engine::Tween t =
        engine::DoColor(scene().tweens, *backgroundImage, dark ? colorDrak : defaultColor, duration)
            .SetEase(engine::Ease::Flash);
    // Attached only when it holds a function, because calling an empty std::function throws
    // std::bad_function_call.
    if (callback) t.OnComplete([cb = std::move(callback)] { cb(); });
}

}  // namespace game
