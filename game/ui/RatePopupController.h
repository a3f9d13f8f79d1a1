#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "game/core/Enums.h"
#include "game/ui/IInterfacePanel.h"

namespace engine {
class Button;
class GameObject;
class UrlOpener;
}  // namespace engine

namespace game {

class PlayerStorage;

// Asks the player to rate the game. It is offered along the lobby when the player comes back
// from a won level and the profile says a prompt is due.
class RatePopupController : public engine::Component, public IInterfacePanel {
public:
    game::UIPanelType uiPanelType = game::UIPanelType::PU_RateUs;
    engine::GameObject* panelContainer = nullptr;
    PlayerStorage* playerStorageSO = nullptr;
    engine::Button* goodButton = nullptr;
    engine::Button* notGoodButton = nullptr;
    engine::Button* closeButton = nullptr;
    // The game's page in the store: the link prefix followed by the application identifier.
    std::string storeLinkPrefix;
    std::string applicationIdentifier;
    engine::UrlOpener* urlOpener = nullptr;

    game::UIPanelType UIPanelType() const override { return uiPanelType; }
    void Show() override;
    void Hide() override;
    void Init() override;

    void PrepareButtons();
    std::string StoreLink() const { return storeLinkPrefix + applicationIdentifier; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Answer(RateUsResultType result);
    void LevelStarted();
    void LevelFinished(LevelResult result);
    void PanelShown(game::UIPanelType type);

    bool levelRunning_ = false;
    bool wonLastLevel_ = false;
};

}  // namespace game
