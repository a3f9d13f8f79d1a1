#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace game {

class LevelBarController : public engine::Component {
public:
    static inline engine::Event<> ConfigLevelBarAction{"LevelBarController.ConfigLevelBarAction"};
};

}  // namespace game
