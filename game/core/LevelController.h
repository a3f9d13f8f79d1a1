#pragma once

#include <functional>
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "game/core/Enums.h"

namespace game {

class LevelController : public engine::Component {
public:
    static inline engine::Event<LevelStage, std::function<void()>> ChangeLevelTypeAction{
        "LevelController.ChangeLevelTypeAction"};
    static inline engine::Event<float> UpdateLevelFogAction{"LevelController.UpdateLevelFogAction"};
};

}  // namespace game
