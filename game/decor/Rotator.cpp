/*
 * Turns the object in each update by its speed times the frame's time step.
 */
#include "game/decor/Rotator.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Scene.h"

namespace game {

void Rotator::Update() {
    const float degrees = m_Speed * scene().time.deltaTime;
    if (degrees == 0.0f) return;
    const glm::vec3 axis = m_ReverseRotation ? glm::vec3(0, 1, 0) : glm::vec3(0, -1, 0);
    engine::Transform& t = transform();
    // The new turn is multiplied on the left, so it acts about the world axis even when the object
    // is tilted.
    t.SetRotation(glm::angleAxis(glm::radians(degrees), axis) * t.rotation());
}

}  // namespace game
