#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class DependencyContainer;
class PlayerStorage;

// The desktop's pause: an overlay over every panel with resume, the music, sound and vibration
// switches and quit. While it shows, the game stands still as it does in the background: the
// frame loop does not step the scene (see GameWorld::Frame) and the profile is saved.
class PausePanelController : public engine::Component {
public:
    // Escape, P or a pad's Start.
    static inline engine::Event<> TogglePauseAction{"PausePanelController.TogglePauseAction"};

    PlayerStorage* playerStorageSO = nullptr;
    DependencyContainer* dependencyContainerSO = nullptr;
    engine::GameObject* panelContainer = nullptr;
    engine::Button* resumeButton = nullptr;
    engine::Button* musicButton = nullptr;
    engine::Button* soundButton = nullptr;
    engine::Button* vibrationButton = nullptr;
    engine::Button* quitButton = nullptr;
    engine::GameObject* imageMusicOff = nullptr;
    engine::GameObject* imageSoundOff = nullptr;
    engine::GameObject* imageVibrationOff = nullptr;

    bool IsPaused() const { return paused_; }
    // The overlay's quit: the profile is saved and the app ends its loop.
    bool QuitRequested() const { return quitRequested_; }

    void TogglePause();
    void Pause();
    void Resume();
    void Quit();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void PrepareButtons();
    void ShowSwitches();
    void Toggle(int which);

    bool paused_ = false;
    bool quitRequested_ = false;
};

}  // namespace game
