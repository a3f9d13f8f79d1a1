#include "game/scene/BuildWorld.h"

#include <string>

#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "game/content/Content.h"
#include "game/scene/GameWorld.h"
#include "game/world/BoostersController.h"
#include "game/world/HealthBooster.h"
#include "game/world/ParticleController.h"
#include "game/world/ParticleObject.h"
#include "game/world/ShieldBooster.h"
#include "game/world/SpeedBooster.h"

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

// Makes the booster component of the look's type on the root.
Booster& AddBooster(engine::GameObject& o, BoosterType type, GameWorld& world) {
    switch (type) {
        case BoosterType::Speed:
            return o.AddComponent<SpeedBooster>();
        case BoosterType::Health: {
            auto& b = o.AddComponent<HealthBooster>();
            b.gameStorageSO = &world.gameStorage;
            return b;
        }
        case BoosterType::Shield:
            break;
    }
    return o.AddComponent<ShieldBooster>();
}

// Scales of the booster's parts at its template size: the body bobs between heights 0.5 and 1.5
// and the trigger covers that span.
constexpr float kBoosterMeshSize = 2.2f;
constexpr float kBoosterTriggerHeight = 1.0f;

engine::Scene::Template BoosterTemplate(const BoosterLookContent& look, GameWorld& world) {
    return [look, &world](engine::Scene& scene, engine::GameObject* parent) -> engine::GameObject& {
        engine::GameObject& o = scene.CreateObject(
            std::string("Booster_") + std::string(ToString(look.boosterType)), parent);
        auto& collider = o.AddComponent<engine::SphereCollider>(
            look.radius, glm::vec3(0, kBoosterTriggerHeight, 0));
        collider.isTrigger = true;
        engine::GameObject& body = scene.CreateObject("Body", &o);
        engine::GameObject& mesh = scene.CreateObject("Mesh", &body);
        mesh.transform.localScale = glm::vec3(kBoosterMeshSize);
        auto& renderer = mesh.AddComponent<engine::MeshRenderer>(look.mesh);
        renderer.material.SetColor("_Color", look.color);
        Booster& booster = AddBooster(o, look.boosterType, world);
        booster.dependencyContainerSO = &world.dependencyContainer;
        booster.boosterBodytransform = &body.transform;
        return o;
    };
}

BoostersController& BuildBoosters(engine::Scene& scene, GameWorld& world, const Content& content,
                                  std::ostream* warnings) {
    BoostersStorage& storage = world.boostersStorage;
    storage.BoostersCountInScene = content.boosters.BoostersCountInScene;
    storage.boosterSets.clear();
    for (const BoosterLookContent& look : content.boosters.boosterSets)
        storage.boosterSets.push_back({look.boosterType, BoosterTemplate(look, world)});
    engine::GameObject& o = scene.CreateObject("BoostersController");
    auto& controller = o.AddComponent<BoostersController>();
    controller.boostersStorageSO = &storage;
    controller.spawnPointSets = world.level.boosterSpawnPoints;
    controller.warnings = warnings;
    return controller;
}

}  // namespace

WorldObjects BuildWorld(engine::Scene& scene, GameWorld& world, const Content& content,
                        std::ostream* warnings) {
    WorldObjects out;
    out.particleController = &BuildParticles(scene, content.effects);
    out.boostersController = &BuildBoosters(scene, world, content, warnings);
    return out;
}

}  // namespace game
