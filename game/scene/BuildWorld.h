#pragma once

#include <iosfwd>

namespace engine {
class Scene;
}

namespace game {

class GameWorld;
class BoostersController;
class ParticleController;
struct Content;

// What the world builder made that tests reach for.
struct WorldObjects {
    ParticleController* particleController = nullptr;
    BoostersController* boostersController = nullptr;
};

// The level's pooled objects: one-shot effects and boosters, from their content, placed at
// the level's spawn points.
WorldObjects BuildWorld(engine::Scene& scene, GameWorld& world, const Content& content,
                        std::ostream* warnings);

}  // namespace game
