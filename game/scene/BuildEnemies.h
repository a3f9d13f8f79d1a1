#pragma once

namespace engine {
class Scene;
}

namespace game {

class EnemiesController;
class GameWorld;
struct Content;

// The bot roster with its template: each bot is the kraken template with a body others' mouths
// find it by, a mouth in its colour, a nickname label and an anchor for the screen-edge arrows.
// Call after the level: bots share its animation sets.
EnemiesController& BuildEnemies(engine::Scene& scene, GameWorld& world, const Content& content);

}  // namespace game
