#pragma once

#include "engine/scene/Component.h"
#include "game/core/Enums.h"
#include "game/ui/IInterfacePanel.h"

namespace engine {
class Button;
class GameObject;
class Image;
class PointerDownTrigger;
class RectTransform;
}  // namespace engine

namespace game {

class PlayerStorage;

// The lobby: a touch anywhere on the play area starts a level; the store button opens the store.
class MainPanelController : public engine::Component, public IInterfacePanel {
public:
    PlayerStorage* playerStorageSO = nullptr;
    game::UIPanelType uiPanelType = game::UIPanelType::Main;
    engine::GameObject* panelContainer = nullptr;
    engine::PointerDownTrigger* playArea = nullptr;
    engine::Button* buttonStore = nullptr;
    engine::Image* newSkinsImage = nullptr;
    engine::RectTransform* tapTextContainer = nullptr;
    engine::RectTransform* buttonStoreRect = nullptr;

    game::UIPanelType UIPanelType() const override { return uiPanelType; }
    void Show() override;
    void Hide() override;
    void Init() override;

    void PrepareButtons();
    // Pointer-down on the play area: lobby away, camera to the game view, then the level.
    void PlaySequence();

    void Awake() override;
    void Start() override;

private:
    void TapTextEntrance();
    void StoreButtonEntrance();
};

}  // namespace game
