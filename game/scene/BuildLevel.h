#pragma once

#include <memory>
#include <vector>

#include "game/world/SpawnPointSet.h"

namespace engine {
class AnimatorController;
class FloatingJoystick;
class Scene;
}  // namespace engine

namespace game {

class GameWorld;
class LevelController;
class PlayerController;
struct Content;

// What the level builder made that other builders and tests reach for.
struct LevelScene {
    LevelScene();
    ~LevelScene();
    LevelScene(LevelScene&&) noexcept;
    LevelScene& operator=(LevelScene&&) noexcept;

    LevelController* levelController = nullptr;
    PlayerController* playerController = nullptr;
    // The HUD's joystick (set once the interface is built); the pilot and tests steer it.
    engine::FloatingJoystick* joystick = nullptr;
    // Places for the boss and booster controllers.
    std::vector<SpawnPointSet> bossSpawnPoints;
    std::vector<SpawnPointSet> boosterSpawnPoints;
    // The kraken's two animation sets (deep and surface layer).
    std::unique_ptr<engine::AnimatorController> krakenDown;
    std::unique_ptr<engine::AnimatorController> krakenUp;
};

// The level with its two layers, props and spawn points, the player's kraken and the stand-in
// joystick, from the level and skins content.
LevelScene BuildLevel(engine::Scene& scene, GameWorld& world, const Content& content);

}  // namespace game
