#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace game {

class UITutorial : public engine::Component {
public:
    static inline engine::Event<bool> ShowTutorialAction{"UITutorial.ShowTutorialAction"};
};

}  // namespace game
