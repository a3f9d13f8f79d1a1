#pragma once

#include "engine/scene/Component.h"

namespace game {

// Spins its object about the world's up axis at a steady rate (degrees per second); by default
// clockwise seen from above, the other way when reversed or when the speed is negative.
class Rotator : public engine::Component {
public:
    float m_Speed = 0;
    bool m_ReverseRotation = false;

    void Update() override;
};

}  // namespace game
