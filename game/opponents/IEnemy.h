#pragma once

#include <functional>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {
class Transform;
}

namespace game {

class KrakenData;

// A bot as the roster and every contact handler (mouths, bosses, boosters) see it.
class IEnemy {
public:
    virtual ~IEnemy() = default;

    virtual game::KrakenData& KrakenData() = 0;
    // The body carries the collider tagged "Enemy"; the roster finds the bot under it.
    virtual engine::Transform& GetEnemyBodyTransform() = 0;
    virtual glm::vec4 EnemyColor() const = 0;
    virtual float LevelProgress() const = 0;
    virtual void SetLevelProgress(float progress) = 0;

    // Knocked back by `direction` (the push force included) and damaged.
    virtual void Push(glm::vec3 direction, float damage) = 0;
    // Into the level at a spawn point; the callback learns whether it was placed.
    virtual void Release(int startLevel, engine::Transform* spawnPoint,
                         const std::function<void(bool)>& callback) = 0;
    // Back to the pool: inactive and not alive.
    virtual void Reserve() = 0;
    // Shrinks away towards targetPos, then goes back to the pool.
    virtual void Destruct(glm::vec3 targetPos) = 0;
    virtual void PlayHealthBooster(float healthBoost) = 0;
    virtual void PlayShieldBooster() = 0;
    virtual void PlaySpeedBooster() = 0;
};

}  // namespace game
