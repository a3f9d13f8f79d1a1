#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace game {

// The steering hint: grows in when the HUD is shown, shrinks away when the joystick is pressed.
class UITutorial : public engine::Component {
public:
    static inline engine::Event<bool> ShowTutorialAction{"UITutorial.ShowTutorialAction"};

    void ShowTutorial(bool show);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
