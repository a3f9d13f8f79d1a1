#include "game/scene/BuildWorld.h"

#include <string>

#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "game/content/Content.h"
#include "game/scene/GameWorld.h"
#include "game/world/ParticleController.h"
#include "game/world/ParticleObject.h"

namespace game {

namespace {

engine::Scene::Template EffectTemplate(const EffectContent& e) {
    return [e](engine::Scene& scene, engine::GameObject* parent) -> engine::GameObject& {
        engine::GameObject& o = scene.CreateObject(
            std::string("Effect_") + std::string(ToString(e.particleType)), parent);
        auto& ps = o.AddComponent<engine::ParticleSystem>();
        ps.playOnAwake = false;
        ps.loop = false;
        ps.duration = e.duration;
        ps.burstCount = e.burstCount;
        ps.emissionRate = e.emissionRate;
        ps.startLifetime = e.startLifetime;
        ps.startSpeed = e.startSpeed;
        ps.startSize = e.startSize;
        ps.gravityModifier = e.gravityModifier;
        ps.shapeRadius = e.shapeRadius;
        ps.maxParticles = e.maxParticles;
        ps.startColor = e.color;
        ps.shape = engine::ParticleShape::Sphere;
        o.AddComponent<engine::ParticleSystemRenderer>().material.SetColor("_Color",
                                                                           glm::vec4(1.0f));
        o.AddComponent<ParticleObject>().particleType = e.particleType;
        return o;
    };
}

ParticleController& BuildParticles(engine::Scene& scene, const EffectsContent& effects) {
    engine::GameObject& o = scene.CreateObject("ParticleController");
    auto& controller = o.AddComponent<ParticleController>();
    controller.particlePoolSize = effects.particlePoolSize;
    for (const EffectContent& e : effects.effects)
        controller.particleTemplates.push_back({e.particleType, EffectTemplate(e)});
    return controller;
}

}  // namespace

WorldObjects BuildWorld(engine::Scene& scene, GameWorld& /*world*/, const Content& content) {
    WorldObjects out;
    out.particleController = &BuildParticles(scene, content.effects);
    return out;
}

}  // namespace game
