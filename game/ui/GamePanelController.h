#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "game/core/Enums.h"
#include "game/leaderboard/LevelSort.h"
#include "game/ui/IInterfacePanel.h"

namespace engine {
class Camera;
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Slider;
class Text;
}  // namespace engine

namespace game {

class DependencyContainer;
class GameStorage;
class KrakenData;

// The HUD of a level: the level timer, the level and progress display, the damage flash and
// the level captions. The component stays active while its panel is hidden, so the timer runs on.
class GamePanelController : public engine::Component, public IInterfacePanel {
public:
    static inline engine::Event<int, float, std::function<void()>> UpdateProgressContainerAction{
        "GamePanelController.UpdateProgressContainerAction"};
    static inline engine::Event<> PlayDamagedEffectAction{
        "GamePanelController.PlayDamagedEffectAction"};
    static inline engine::Event<bool> LevelUpTextAction{"GamePanelController.LevelUpTextAction"};

    game::UIPanelType uiPanelType = game::UIPanelType::Game;
    engine::GameObject* panelContainer = nullptr;
    DependencyContainer* dependencyContainerSO = nullptr;
    GameStorage* gameStorageSO = nullptr;
    glm::vec4 colorDamaged{1, 0, 0, 0.35f};
    engine::Slider* sliderProgress = nullptr;
    engine::Text* progressText = nullptr;
    engine::Text* timerText = nullptr;
    // The last seconds: the timer turns this colour, pulses and ticks once a second.
    int urgentSeconds = 10;
    glm::vec4 urgentColor{1.0f, 0.2f, 0.2f, 1.0f};
    engine::Image* damagedImage = nullptr;
    engine::RectTransform* textLevelUpContainer = nullptr;
    engine::RectTransform* textLevelDownContainer = nullptr;
    engine::RoutineHandle timer;
    // The joystick's pad fades to this alpha where it would hide the kraken's body.
    engine::CanvasGroup* joystickGroup = nullptr;
    engine::Camera* mainCamera = nullptr;
    float joystickFaintAlpha = 0.3f;
    // The HUD along the top (strip, top list, feed), sized from the screen's shorter side: the
    // canvas fits its tall reference into a landscape window and would leave them tiny.
    std::vector<engine::RectTransform*> hudParts;
    // Of hudParts, the one that spans the screen's width.
    engine::RectTransform* hudStrip = nullptr;
    float referenceShortSide = 1080.0f;

    game::UIPanelType UIPanelType() const override { return uiPanelType; }
    void Show() override;
    void Hide() override;
    void Init() override;

    void OnGameStarted();
    void PrepareButtons() {}
    void StartGameTimer();
    void StopGameTimer(LevelResult result);
    // Counts the level's seconds down, then ends it: a loss in Classic, a win for the ranking's
    // leader in Normal and Hard, whose clock also stands still while the player surfaces.
    engine::Routine GameTimer();
    void UpdateProgressContainer(int level, float value, std::function<void()> callback);
    void PlayDamagedEffect();
    void LevelUpText(bool levelUp);
    void LevelEffect(engine::RectTransform* caption);
    // The timer's look for the seconds left: calm, or urgent with a pulse and a tick.
    void ShowTimeLeft(int secondsLeft);

    // "MM:SS" of the minutes and seconds parts of a span of that many seconds.
    static std::string FormatTimer(int seconds);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void FitHud();
    void FitStrip(float canvasWidth);
    void FadeJoystickOverKraken();
    // One second of real time, not counting the surfacing sequence.
    engine::Routine SecondOutsideSurfacing();
    // The player's row in the standings now, from 1; 0 without a ranking.
    int PlayerPlace();

    glm::vec4 calmColor_{1.0f};
    float hudScale_ = 1.0f;
    std::vector<glm::vec2> hudOffsets_;
    LevelSort levelSort_;
    std::vector<KrakenData*> standings_;
};

}  // namespace game
