#pragma once

#include <functional>
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace game {

class GamePanelController : public engine::Component {
public:
    static inline engine::Event<int, float, std::function<void()>> UpdateProgressContainerAction{
        "GamePanelController.UpdateProgressContainerAction"};
    static inline engine::Event<> PlayDamagedEffectAction{
        "GamePanelController.PlayDamagedEffectAction"};
    static inline engine::Event<bool> LevelUpTextAction{"GamePanelController.LevelUpTextAction"};
};

}  // namespace game
