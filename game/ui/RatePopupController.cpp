/*
 * Decides when to offer the rating popup and passes on the answer. A level start arms it, the
 * first finish result is remembered, and the next showing of the main panel uses up a win. Only
 * then is the profile asked whether a prompt is due. Every answer is reported to the profile, but
 * only Rate opens the store link.
 */
#include "game/ui/RatePopupController.h"

#include "engine/scene/GameObject.h"
#include "engine/services/UrlOpener.h"
#include "engine/ui/Button.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameManager.h"
#include "game/profile/PlayerStorage.h"
#include "game/ui/UIController.h"

namespace game {

void RatePopupController::Awake() {
    Init();
    PrepareButtons();
}

void RatePopupController::Init() {
    UIController::InterfacePanels.push_back(this);
}

void RatePopupController::PrepareButtons() {
    const struct {
        engine::Button* button;
        RateUsResultType result;
    } answers[] = {{goodButton, RateUsResultType::Rate},
                   {notGoodButton, RateUsResultType::NoRate},
                   {closeButton, RateUsResultType::Close}};
    for (const auto& a : answers) {
        if (!a.button) continue;
        a.button->onClick.RemoveAllListeners();
        // The result is copied into the handler because the table is a local, gone by the time a
        // button is pressed.
        a.button->onClick.AddListener([this, result = a.result] { Answer(result); });
    }
}

void RatePopupController::Answer(RateUsResultType result) {
    if (playerStorageSO) playerStorageSO->TryRateUS(result);
    SoundManager::PlaySomeSoundOnce.Raise(SoundType::ButtonClick);
    if (result == RateUsResultType::Rate && urlOpener) urlOpener->Open(StoreLink());
    // Hides just this popup, without a panel event, so the lobby beneath stays as it is.
    Hide();
}

void RatePopupController::OnEnable() {
    GameManager::LevelStartAction.Add(this, &RatePopupController::LevelStarted);
    GameManager::LevelFinishAction.Add(this, &RatePopupController::LevelFinished);
    UIController::ShowUIPanelAloneAction.Add(this, &RatePopupController::PanelShown);
}

void RatePopupController::OnDisable() {
    GameManager::LevelStartAction.Remove(this, &RatePopupController::LevelStarted);
    GameManager::LevelFinishAction.Remove(this, &RatePopupController::LevelFinished);
    UIController::ShowUIPanelAloneAction.Remove(this, &RatePopupController::PanelShown);
}

void RatePopupController::LevelStarted() {
    levelRunning_ = true;
    // Drops a win not yet used, so a lobby visit before the new level finishes offers nothing.
    wonLastLevel_ = false;
}

// A level may be finished more than once; its first result is the one that counts.
void RatePopupController::LevelFinished(LevelResult result) {
    // After a win has been reported, a later report for the same level returns here and cannot
    // overwrite it.
    if (!levelRunning_) return;
    levelRunning_ = false;
    wonLastLevel_ = result == LevelResult::Win;
}

// Runs after the panel switcher (it subscribed first), so the popup shows over the lobby.
void RatePopupController::PanelShown(game::UIPanelType type) {
    if (type != game::UIPanelType::Main || !wonLastLevel_) return;
    // Cleared before the profile is asked: one win gives one chance, and later lobby visits do not
    // ask again, even if the prompt was not due.
    wonLastLevel_ = false;
    if (playerStorageSO && playerStorageSO->PlayerCanRate()) {
        // The "along" event keeps the lobby visible and does not come back to this handler, which
        // listens to the "alone" event.
        UIController::ShowUIPanelAlongAction.Raise(game::UIPanelType::PU_RateUs);
    }
}

void RatePopupController::Show() {
    if (panelContainer) panelContainer->SetActive(true);
}

void RatePopupController::Hide() {
    if (panelContainer) panelContainer->SetActive(false);
}

}  // namespace game
