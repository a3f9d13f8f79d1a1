#pragma once

#include "engine/scene/Component.h"
#include "game/core/Enums.h"
#include "game/ui/IInterfacePanel.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class DependencyContainer;
class GameStorage;
class PlayerStorage;
class TopListLevelEnd;

// The screen of a finished level: the number of the level played, its coins, a celebration on a
// win, and the standings. A win adds the bonus and advances the profile to the next level; the
// back button prepares a new level and returns to the lobby.
class ResultPanelController : public engine::Component, public IInterfacePanel {
public:
    game::UIPanelType uiPanelType = game::UIPanelType::LevelResult;
    engine::GameObject* panelContainer = nullptr;
    PlayerStorage* playerStorageSO = nullptr;
    GameStorage* gameStorageSO = nullptr;
    DependencyContainer* dependencyContainerSO = nullptr;
    engine::Text* levelText = nullptr;
    engine::GameObject* winParticles = nullptr;
    engine::Text* coinsText = nullptr;
    TopListLevelEnd* topListLevelEnd = nullptr;
    engine::Button* backButton = nullptr;

    game::UIPanelType UIPanelType() const override { return uiPanelType; }
    void Show() override;
    void Hide() override;
    void Init() override;

    void PrepareButtons();
    void ShowResultPanel(LevelResult levelResult);
    void Back();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void LevelStarted() { resultShown_ = false; }

    LevelResult _levelResult = LevelResult::Lose;
    // A level may be reported finished more than once (its last bot eaten, then the top level
    // reached in the same contact); only the first report counts, so the bonus and the advance
    // to the next level happen once.
    bool resultShown_ = false;
};

}  // namespace game
