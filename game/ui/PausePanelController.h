#pragma once

#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class DependencyContainer;
class PlayerNickname;
class PlayerStorage;

// The desktop's pause: an overlay over every panel with resume, the music, sound and vibration
// switches, the player's nickname and quit. While it shows, the game stands still as it does in the
// background: the frame loop does not step the scene (see GameWorld::Frame) and the profile is
// saved.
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
    // Pressed, the field takes typed text until Enter, Escape or a press elsewhere.
    engine::Button* nicknameField = nullptr;
    engine::Text* nicknameText = nullptr;
    PlayerNickname* nicknameSO = nullptr;
    engine::GameObject* imageMusicOff = nullptr;
    engine::GameObject* imageSoundOff = nullptr;
    engine::GameObject* imageVibrationOff = nullptr;

    bool IsPaused() const { return paused_; }
    // The overlay's quit: the profile is saved and the app ends its loop.
    bool QuitRequested() const { return quitRequested_; }

    bool IsTyping() const { return typing_; }
    const std::string& Draft() const { return draft_; }
    void BeginTyping();
    // Text as the keyboard gives it (UTF-8); past the name's length it is not taken.
    void TypeText(std::string_view utf8);
    // Backspace: the last code point goes.
    void EraseBack();
    // Keeps the typed name (cleaned; empty means the default) and stops typing.
    void EndTyping();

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
    void ShowName();

    bool paused_ = false;
    bool quitRequested_ = false;
    bool typing_ = false;
    std::string draft_;
};

}  // namespace game
