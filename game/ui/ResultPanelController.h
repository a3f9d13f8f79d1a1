#pragma once

#include <functional>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Signal.h"
#include "engine/scene/Component.h"
#include "game/core/Enums.h"
#include "game/ui/IInterfacePanel.h"
#include "game/ui/LevelVerdict.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class DependencyContainer;
class GameStorage;
class KrakenData;
class PlayerStorage;
class TopListLevelEnd;

// The screen of a finished level: how it ended and the place (the verdict), the number of the
// level played, its coins, a celebration on a win, and the standings. A win adds the bonus and
// advances the profile to the next level; the back button prepares a new level and returns to the
// lobby.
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
    engine::Text* verdictTitle = nullptr;
    engine::Text* verdictDetail = nullptr;
    glm::vec4 winColor{1.0f};
    glm::vec4 loseColor{1.0f};
    // The window holds the standings until continue, then only the verdict, level and coins.
    engine::RectTransform* window = nullptr;
    glm::vec2 compactWindowSize{0.0f};
    // The cause of a finish, as the rules in play decide it; unset, the present rules judge.
    std::function<LevelVerdict(LevelResult)> judge;

    game::UIPanelType UIPanelType() const override { return uiPanelType; }
    void Show() override;
    void Hide() override;
    void Init() override;

    void PrepareButtons();
    void ShowResultPanel(LevelResult levelResult);
    void ShowVerdict(const LevelVerdict& verdict);
    void Back();
    const LevelVerdict& verdict() const { return verdict_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void LevelStarted();
    LevelVerdict Judge(LevelResult levelResult) const;
    void FitWindow(bool compact);

    LevelResult _levelResult = LevelResult::Lose;
    // A level may be reported finished more than once (its last bot eaten, then the top level
    // reached in the same contact); only the first report counts, so the bonus and the advance
    // to the next level happen once.
    bool resultShown_ = false;
    LevelVerdict verdict_;
    glm::vec2 fullWindowSize_{0.0f};
    // The player's death this level, heard from the kraken signals.
    engine::Signal<KrakenData*, KrakenData*>::Id diedConnection_ = 0;
    bool playerDied_ = false;
    const KrakenData* eater_ = nullptr;
};

}  // namespace game
