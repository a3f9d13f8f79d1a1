#pragma once

#include <string>

#include "game/core/Enums.h"

namespace game {

// A picture per world; nothing in play reads it.
struct WorldSetting {
    game::World World = World::None;
    std::string WorldSprite;
};

}  // namespace game
