#pragma once

#include <glm/vec3.hpp>

namespace engine {
class Transform;
}

namespace game {

class KrakenData;

// A bot as the player's and the bots' eating triggers see it.
class IEnemy {
public:
    virtual ~IEnemy() = default;
    virtual game::KrakenData& KrakenData() = 0;
    virtual engine::Transform& GetEnemyBodyTransform() = 0;
    virtual void Destruct(glm::vec3 target) = 0;
};

}  // namespace game
