/*
 * Turns the object each frame by speed times frame time, so 90 degrees per second over 0.02 s
 * gives 1.8 degrees.
 */
#include "game/decor/Rotator.h"

#include <cstring>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Scene.h"

namespace game {

void Rotator::Update() {
    const float degrees = m_Speed * scene().time.deltaTime;
    if (degrees == 0.0f) return;
    if (!hasTurn_ || std::memcmp(&degrees, &turnDegrees_, sizeof degrees) != 0 ||
        m_ReverseRotation != turnReversed_) {
        const glm::vec3 axis = m_ReverseRotation ? glm::vec3(0, 1, 0) : glm::vec3(0, -1, 0);
        turn_ = glm::angleAxis(glm::radians(degrees), axis);
        hasTurn_ = true;
        turnDegrees_ = degrees;
        turnReversed_ = m_ReverseRotation;
    }
    engine::Transform& t = transform();
    // The turn multiplies from the left to act about the world's axis; from the right it would
    // follow the object's own tilt.
    t.SetRotation(turn_ * t.rotation());
}

}  // namespace game
