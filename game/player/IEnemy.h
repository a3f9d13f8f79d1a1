#pragma once

#include <functional>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {
class Transform;
}

namespace game {

class Kraken;
class KrakenData;

// A bot as the roster and every contact handler (mouths, bosses, boosters) see it.
class IEnemy {
public:
    virtual ~IEnemy() = default;

    virtual game::KrakenData& KrakenData() = 0;
    // The body carries the collider tagged "Enemy"; the roster finds the bot under it.
    virtual engine::Transform& GetEnemyBodyTransform() = 0;
    virtual glm::vec4 EnemyColor() const = 0;
    // Its rules: what eating, damage, knock-backs and boosters do to it.
    virtual Kraken& Rules() = 0;

    // Into the level at a spawn point; the callback learns whether it was placed.
    virtual void Release(int startLevel, engine::Transform* spawnPoint,
                         const std::function<void(bool)>& callback) = 0;
    // Back to the pool: inactive and not alive.
    virtual void Reserve() = 0;
};

}  // namespace game
