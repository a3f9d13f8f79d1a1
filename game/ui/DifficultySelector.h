#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class DifficultySetting;

// One button that cycles the difficulty, Classic → Normal → Hard → Classic, its caption the one
// in force. The lobby and the pause overlay each hold one over the same setting; a choice counts
// from the next level that starts.
class DifficultySelector : public engine::Component {
public:
    engine::Button* button = nullptr;
    engine::Text* caption = nullptr;
    DifficultySetting* setting = nullptr;

    // The next difficulty: stored at once, shown at once (the pause overlay holds the scene
    // still, so no later frame would show it).
    void Cycle();

    void Awake() override;
    void OnEnable() override;
    // The other selector may have changed the setting since this one was shown.
    void LateUpdate() override;

private:
    void Show();
};

}  // namespace game
