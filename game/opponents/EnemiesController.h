#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace game {

class EnemiesController : public engine::Component {
public:
    static inline engine::Event<> SpawnEnemiesAction{"EnemiesController.SpawnEnemiesAction"};
    static inline engine::Event<> ReservedAllEnemiesAction{
        "EnemiesController.ReservedAllEnemiesAction"};
};

}  // namespace game
