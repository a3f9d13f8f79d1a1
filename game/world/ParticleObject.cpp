#include "game/world/ParticleObject.h"

#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"

namespace game {

void ParticleObject::Awake() {
    particleSys_ = gameObject().GetComponent<engine::ParticleSystem>();
    if (particleSys_) {
        particleSystemRenderer_ =
            particleSys_->gameObject().GetComponent<engine::ParticleSystemRenderer>();
    }
}

void ParticleObject::Play() {
    if (!particleSys_) return;
    // From the start even when the last run is still emitting (a slowed game clock).
    particleSys_->Stop();
    particleSys_->Play();
    StopCoroutine(waitRoutine_);
    waitRoutine_ = StartCoroutine(WaitToDeadParticle(particleSys_->duration));
}

void ParticleObject::Stop() {
    if (particleSys_) particleSys_->Stop();
}

void ParticleObject::OnDisable() {
    // Deactivation ends the wait, so the instance must not stay busy for good.
    IsBusy = false;
}

engine::Routine ParticleObject::WaitToDeadParticle(float duration) {
    IsBusy = true;
    co_await engine::WaitForSecondsRealtime(duration);
    IsBusy = false;
}

}  // namespace game
