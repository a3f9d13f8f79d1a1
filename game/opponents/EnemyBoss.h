#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/Component.h"

namespace game {

// A boss standing in the level. Its behaviour (knock-back, eating flight) comes with the bosses;
// the player's trigger reads its level and hands it the mouth point.
class EnemyBoss : public engine::Component {
public:
    int Level = 0;
    virtual void Destruct(glm::vec3 target) { (void)target; }
};

}  // namespace game
