#pragma once

#include "game/opponents/EnemyBoss.h"

namespace game {

// The jellyfish boss: nothing beyond what every boss does.
class JellyFishController : public EnemyBoss {};

}  // namespace game
