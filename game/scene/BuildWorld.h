#pragma once

namespace engine {
class Scene;
}

namespace game {

class GameWorld;
class ParticleController;
struct Content;

// What the world builder made that tests reach for.
struct WorldObjects {
    ParticleController* particleController = nullptr;
};

// The level's pooled objects: one-shot effects, from the effects content.
WorldObjects BuildWorld(engine::Scene& scene, GameWorld& world, const Content& content);

}  // namespace game
