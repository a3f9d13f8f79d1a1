#pragma once

#include "game/core/Enums.h"

namespace engine {
class Transform;
}

namespace game {

// A place for a booster or a boss; the controller that fills it marks it busy.
struct SpawnPointSet {
    engine::Transform* point = nullptr;
    game::LevelStage LevelStage = LevelStage::Down;
    bool IsBusy = false;
};

}  // namespace game
