/*
 * Turns three static events into pooled effects. Each handler takes an idle instance of the wanted
 * type, or has one built from the templates, sets its pose or tint and then plays it; with no
 * matching template the request is dropped. The events are bound only while the component is
 * enabled, and Awake fills the pool.
 */
#include "game/world/ParticleController.h"

#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "game/world/ParticleObject.h"

namespace game {

void ParticleController::Awake() {
    CreateParticlePool();
}

void ParticleController::OnEnable() {
    PlayParticleAction.Add(this, &ParticleController::PlayParticle);
    PlayParticleRotationAction.Add(this, &ParticleController::PlayParticleRotation);
    PlayParticleWitColorAction.Add(this, &ParticleController::PlayParticleWitColor);
}

void ParticleController::OnDisable() {
    PlayParticleAction.Remove(this, &ParticleController::PlayParticle);
    PlayParticleRotationAction.Remove(this, &ParticleController::PlayParticleRotation);
    PlayParticleWitColorAction.Remove(this, &ParticleController::PlayParticleWitColor);
}

void ParticleController::CreateParticlePool() {
    // Just these two types are built ahead, ten of each by default; another type gets its first
    // instance when it is first asked for.
    for (ParticleType type : {ParticleType::Destroyed, ParticleType::KrakenDead}) {
        for (int i = 0; i < particlePoolSize; ++i)
            CreateParticle(type);
    }
}

ParticleObject* ParticleController::CreateParticle(ParticleType type) {
    for (const ParticleTemplate& t : particleTemplates) {
        if (t.particleType != type || !t.build) continue;
        engine::GameObject& o = scene().Instantiate(t.build, &gameObject());
        auto* particle = o.GetComponent<ParticleObject>();
        if (!particle) return nullptr;
        particle->Stop();
        if (engine::ParticleSystem* system = particle->ParticleSystem()) system->ReserveParticles();
        particleObjects.push_back(particle);
        return particle;
    }
    return nullptr;
}

ParticleObject* ParticleController::GetFreeParticle(ParticleType type) {
    for (ParticleObject* p : particleObjects) {
        if (!p->IsBusy && p->Type() == type) return p;
    }
    // With all ten of a type busy, the eleventh request builds another, which joins the pool for
    // good.
    return CreateParticle(type);
}

void ParticleController::PlayParticle(glm::vec3 position, ParticleType type) {
    ParticleObject* p = GetFreeParticle(type);
    if (!p) return;
    // Moved before it plays, so the effect starts at the new place and not where the instance last
    // ran.
    p->transform().SetPosition(position);
    p->Play();
}

void ParticleController::PlayParticleRotation(glm::vec3 position, glm::vec3 eulerAngle,
                                              ParticleType type) {
    ParticleObject* p = GetFreeParticle(type);
    if (!p) return;
    p->transform().SetPosition(position);
    // PlayParticle sets no rotation, so this one stays on the instance for later plays.
    p->transform().SetEulerAngles(eulerAngle);
    p->Play();
}

void ParticleController::PlayParticleWitColor(glm::vec3 position, ParticleType type,
                                              glm::vec4 color) {
    ParticleObject* p = GetFreeParticle(type);
    if (!p) return;
    p->transform().SetPosition(position);
    // On the instance's own material, so the tint stays for its later plays.
    if (engine::ParticleSystemRenderer* r = p->ParticleSystemRenderer())
        r->material.SetColor("_Color", color);
    p->Play();
}

}  // namespace game
