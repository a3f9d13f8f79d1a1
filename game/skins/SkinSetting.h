#pragma once

#include "game/core/Enums.h"

namespace engine {
class GameObject;
}

namespace game {

// The skin object shown for one skin type.
struct SkinSetting {
    game::SkinType SkinType = SkinType::Default;
    engine::GameObject* SkinObject = nullptr;
};

// The body shown at one level (IterationLevel is the level + 1).
struct Iteration {
    int IterationLevel = 1;
    engine::GameObject* IterationObject = nullptr;
};

}  // namespace game
