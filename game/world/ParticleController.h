#pragma once

#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "game/core/Enums.h"

namespace game {

class ParticleObject;

// An effect template: what it builds and the type of the effect it makes.
struct ParticleTemplate {
    ParticleType particleType = ParticleType::Destroyed;
    engine::Scene::Template build;
};

// Plays one-shot effects where the game asks for them, from a pool that is filled up front and
// only grows: eating and dying create no objects once the pool holds enough of each type.
class ParticleController : public engine::Component {
public:
    static inline engine::Event<glm::vec3, ParticleType> PlayParticleAction{
        "ParticleController.PlayParticleAction"};
    static inline engine::Event<glm::vec3, glm::vec3, ParticleType> PlayParticleRotationAction{
        "ParticleController.PlayParticleRotationAction"};
    static inline engine::Event<glm::vec3, ParticleType, glm::vec4> PlayParticleWitColorAction{
        "ParticleController.PlayParticleWitColorAction"};

    int particlePoolSize = 10;
    std::vector<ParticleTemplate> particleTemplates;
    std::vector<ParticleObject*> particleObjects;

    void PlayParticle(glm::vec3 position, ParticleType type);
    void PlayParticleRotation(glm::vec3 position, glm::vec3 eulerAngle, ParticleType type);
    void PlayParticleWitColor(glm::vec3 position, ParticleType type, glm::vec4 color);
    // The first idle instance of the type in creation order, else a new one; null only when no
    // template makes the type.
    ParticleObject* GetFreeParticle(ParticleType type);
    ParticleObject* CreateParticle(ParticleType type);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void CreateParticlePool();
};

}  // namespace game
