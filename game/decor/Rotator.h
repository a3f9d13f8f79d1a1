#pragma once

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Component.h"

namespace game {

// Spins its object about the world's up axis at a steady rate (degrees per second); by default
// clockwise seen from above, the other way when reversed or when the speed is negative.
class Rotator : public engine::Component {
public:
    float m_Speed = 0;
    bool m_ReverseRotation = false;

    void Update() override;

private:
    // A steady frame rate turns by the same angle each frame: the turn is made again only when
    // the angle or the way changes.
    bool hasTurn_ = false;
    float turnDegrees_ = 0;
    bool turnReversed_ = false;
    glm::quat turn_{1, 0, 0, 0};
};

}  // namespace game
