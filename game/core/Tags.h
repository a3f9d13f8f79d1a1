#pragma once

#include <string>

namespace game {

// Tags of scene objects by which contacts are classified.
struct Tags {
    static inline const std::string Player = "Player";
    static inline const std::string PickUp = "PickUp";
    static inline const std::string Enemy = "Enemy";
    static inline const std::string Boss = "Boss";
};

}  // namespace game
