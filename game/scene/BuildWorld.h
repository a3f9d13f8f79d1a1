#pragma once

#include <iosfwd>
#include <memory>

namespace engine {
class AnimatorController;
class Scene;
}  // namespace engine

namespace game {

class GameWorld;
class BoostersController;
class BossesController;
class ParticleController;
struct Content;

// What the world builder made that tests reach for.
struct WorldObjects {
    WorldObjects();
    ~WorldObjects();
    WorldObjects(WorldObjects&&) noexcept;
    WorldObjects& operator=(WorldObjects&&) noexcept;

    ParticleController* particleController = nullptr;
    BoostersController* boostersController = nullptr;
    BossesController* bossesController = nullptr;
    // The zombie killer's animation set; outlives the scene's animators.
    std::unique_ptr<engine::AnimatorController> zombieKillerAnimations;
};

// The level's pooled objects: one-shot effects, boosters and bosses, from their content, placed
// at the level's spawn points.
WorldObjects BuildWorld(engine::Scene& scene, GameWorld& world, const Content& content,
                        std::ostream* warnings);

}  // namespace game
