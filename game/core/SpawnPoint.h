#pragma once

#include "game/core/Enums.h"

namespace engine {
class Transform;
}

namespace game {

// Where the player is placed in a layer; bots read the surface layer's height from it.
struct SpawnPoint {
    LevelStage levelStage = LevelStage::Down;
    engine::Transform* point = nullptr;
};

}  // namespace game
