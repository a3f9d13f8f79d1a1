/*
 * Carries the game from its start event to the loading of the profile. The event handler asks for
 * this panel alone, which leads UIController to call Show; Show runs the bar to its end, and the
 * end of that tween loads the profile.
 */
#include "game/ui/PromoPanelController.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/services/AppVersion.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "game/core/GameManager.h"
#include "game/profile/PlayerStorage.h"
#include "game/ui/UIController.h"

namespace game {

void PromoPanelController::Init() {
    // UIController finds panels through this list by their type, so Init must run before the panel
    // can be requested.
    UIController::InterfacePanels.push_back(this);
}

void PromoPanelController::OnEnable() {
    GameManager::GameStartAction.Add(this, &PromoPanelController::ShowPromo);
}

void PromoPanelController::OnDisable() {
    GameManager::GameStartAction.Remove(this, &PromoPanelController::ShowPromo);
}

void PromoPanelController::ShowPromo() {
    // Goes through the event instead of calling Show directly, so that the other panels are hidden
    // too.
    UIController::ShowUIPanelAloneAction.Raise(game::UIPanelType::Promo);
}

void PromoPanelController::Show() {
    if (buildVersionText) {
        buildVersionText->text = builVersionPrefixString + std::string(engine::AppVersion());
    }
    if (panelContainer) panelContainer->SetActive(true);
    // The load hangs on the bar's tween, so without a slider none is started here.
    if (!loadingSlider) return;
    // A second showing restarts the bar rather than loading the profile twice.
    scene().tweens.Kill(loadingSlider);
    loadingSlider->SetValue(0.1f);
    // Copied to a local so that the callback holds the storage pointer and not this panel.
    PlayerStorage* storage = playerStorageSO;
    engine::DoValue(scene().tweens, *loadingSlider, 1.0f, fillingTime)
        .SetEase(engine::Ease::Flash)
        .OnComplete([storage] {
            if (storage) storage->LoadPlayer();
        });
}

void PromoPanelController::Hide() {
    if (panelContainer) panelContainer->SetActive(false);
}

}  // namespace game
