#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "game/core/Enums.h"
#include "game/ui/IInterfacePanel.h"

namespace engine {
class GameObject;
class Slider;
class Text;
}  // namespace engine

namespace game {

class PlayerStorage;

// The loading splash: the build version and a bar that fills, then the profile loads.
class PromoPanelController : public engine::Component, public IInterfacePanel {
public:
    game::UIPanelType uiPanelType = game::UIPanelType::Promo;
    engine::GameObject* panelContainer = nullptr;
    PlayerStorage* playerStorageSO = nullptr;
    engine::Slider* loadingSlider = nullptr;
    float fillingTime = 2;
    engine::Text* buildVersionText = nullptr;
    std::string builVersionPrefixString = "ver.";

    game::UIPanelType UIPanelType() const override { return uiPanelType; }
    void Show() override;
    void Hide() override;
    void Init() override;

    void ShowPromo();

    void Awake() override { Init(); }
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
