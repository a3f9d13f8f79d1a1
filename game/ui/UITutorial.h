#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace engine {
class FloatingJoystick;
}  // namespace engine

namespace game {

// The steering hint: grows in when the HUD is shown, shrinks away when the joystick is pressed
// or steered by keys or a stick (they reach the joystick as its axis override).
class UITutorial : public engine::Component {
public:
    static inline engine::Event<bool> ShowTutorialAction{"UITutorial.ShowTutorialAction"};

    engine::FloatingJoystick* joystick = nullptr;

    void ShowTutorial(bool show);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool shown_ = false;
};

}  // namespace game
