#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "game/core/Enums.h"

namespace game {

class UIController : public engine::Component {
public:
    static inline engine::Event<UIPanelType> ShowUIPanelAloneAction{
        "UIController.ShowUIPanelAloneAction"};
    static inline engine::Event<UIPanelType> ShowUIPanelAlongAction{
        "UIController.ShowUIPanelAlongAction"};
};

}  // namespace game
