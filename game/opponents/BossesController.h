#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "game/core/Enums.h"

namespace game {

class BossesController : public engine::Component {
public:
    static inline engine::Event<LevelStage> HideBossesAction{"BossesController.HideBossesAction"};
};

}  // namespace game
