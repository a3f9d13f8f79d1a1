#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "game/core/Enums.h"

namespace game {

class ParticleController : public engine::Component {
public:
    static inline engine::Event<glm::vec3, ParticleType> PlayParticleAction{
        "ParticleController.PlayParticleAction"};
    static inline engine::Event<glm::vec3, glm::vec3, ParticleType> PlayParticleRotationAction{
        "ParticleController.PlayParticleRotationAction"};
    static inline engine::Event<glm::vec3, ParticleType, glm::vec4> PlayParticleWitColorAction{
        "ParticleController.PlayParticleWitColorAction"};
};

}  // namespace game
