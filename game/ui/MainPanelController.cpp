/*
 * Presents the lobby with its entrance animations and turns a press on the play area into the
 * chain of events that starts a level. Awake adds the panel to UIController's list, and Start
 * later searches that list for a store, so a store panel has to be registered by then. Each Show
 * works out afresh whether to display the new-skins image and replays the entrances.
 */
#include "game/ui/MainPanelController.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerDownTrigger.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"
#include "game/audio/SoundManager.h"
#include "game/camera/CineCameraController.h"
#include "game/core/GameManager.h"
#include "game/opponents/EnemiesController.h"
#include "game/player/PlayerController.h"
#include "game/profile/PlayerStorage.h"
#include "game/ui/BackgroundController.h"
#include "game/ui/LevelBarController.h"
#include "game/ui/UIController.h"

namespace game {

void MainPanelController::Awake() {
    Init();
    if (newSkinsImage) {
        // The object stays active with only its image disabled, because Show switches nothing but
        // the image.
        newSkinsImage->gameObject().SetActive(true);
        newSkinsImage->SetEnabled(false);
    }
}

void MainPanelController::Init() {
    UIController::InterfacePanels.push_back(this);
}

void MainPanelController::Start() {
    PrepareButtons();
}

void MainPanelController::PrepareButtons() {
    if (playArea) {
        playArea->RemoveAllListeners();
        playArea->onPointerDown.AddListener([this] { PlaySequence(); });
    }
    if (buttonStore) {
        // Until the scene has a store, the button would only empty the screen.
        bool storeExists = false;
        // The store button becomes clickable only if a registered panel reports the Store type.
        for (const IInterfacePanel* panel : UIController::InterfacePanels) {
            storeExists = storeExists || panel->UIPanelType() == game::UIPanelType::Store;
        }
        buttonStore->interactable = storeExists;
        buttonStore->onClick.AddListener([] {
            SoundManager::PlaySomeSoundOnce.Raise(SoundType::ButtonClick);
            UIController::ShowUIPanelAloneAction.Raise(game::UIPanelType::Store);
        });
    }
}

void MainPanelController::PlaySequence() {
    // The None event below brings up the backdrop, so its caption is turned off first.
    BackgroundController::EnableTitleAction.Raise(false);
    UIController::ShowUIPanelAloneAction.Raise(game::UIPanelType::None);
    SoundManager::StopSomeSoundNow.Raise(SoundType::MainMelody);
    // The rest waits for the camera controller to call back. GamePanelController starts its
    // countdown on LevelStartAction, so time starts to run there and not at the touch.
    CineCameraController::ChangeCameraAction.Raise(CameraType::Game, 0.5f, [] {
        UIController::ShowUIPanelAloneAction.Raise(game::UIPanelType::Game);
        GameManager::LevelStartAction.Raise();
        EnemiesController::SpawnEnemiesAction.Raise();
    });
}

void MainPanelController::Show() {
    if (newSkinsImage && playerStorageSO) {
        // One new skin is enough to show the image; an empty list leaves it off.
        bool anyNew = false;
        for (const HeroSkin& skin : playerStorageSO->ConcretePlayer().AvialableSkins()) {
            anyNew = anyNew || skin.IsNew;
        }
        newSkinsImage->SetEnabled(anyNew);
    }
    if (panelContainer) panelContainer->SetActive(true);
    LevelBarController::ConfigLevelBarAction.Raise();
    PlayerController::UpdateKrakenSkinAction.Raise();
    TapTextEntrance();
    StoreButtonEntrance();
}

void MainPanelController::Hide() {
    if (panelContainer) panelContainer->SetActive(false);
}

void MainPanelController::TapTextEntrance() {
    if (!tapTextContainer) return;
    engine::TweenManager& tweens = scene().tweens;
    engine::RectTransform* text = tapTextContainer;
    // Comes up from y -500 past its place to 150 in 0.3 s, then sinks to 0 in 0.4 s.
    text->anchoredPosition = glm::vec2(0, -500);
    tweens.Kill(text);
    engine::DoAnchorPosY(tweens, *text, 150, 0.3f).OnComplete([&tweens, text] {
        engine::DoAnchorPosY(tweens, *text, 0, 0.4f);
    });
}

void MainPanelController::StoreButtonEntrance() {
    if (!buttonStoreRect) return;
    engine::TweenManager& tweens = scene().tweens;
    engine::RectTransform* button = buttonStoreRect;
    // Kills an entrance left over from an earlier Show, since Hide doesn't stop it and it would
    // pull the button away from its new start.
    tweens.Kill(button);
    button->anchoredPosition = glm::vec2(300, 0);
    // Slides in from x 300 to -100, then eases back to its resting place at -48.
    engine::DoAnchorPosX(tweens, *button, -100, 0.3f).OnComplete([&tweens, button] {
        engine::DoAnchorPosX(tweens, *button, -48, 0.15f);
    });
}

}  // namespace game
