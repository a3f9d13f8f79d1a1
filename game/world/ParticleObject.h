#pragma once

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "game/core/Enums.h"

namespace engine {
class ParticleSystem;
class ParticleSystemRenderer;
}  // namespace engine

namespace game {

// One pooled one-shot effect: it plays its particle system and counts as busy for the system's
// duration in real time, so a slowed game never holds effects back from the pool.
class ParticleObject : public engine::Component {
public:
    ParticleType particleType = ParticleType::Destroyed;
    bool IsBusy = false;

    ParticleType Type() const { return particleType; }
    engine::ParticleSystemRenderer* ParticleSystemRenderer() const {
        return particleSystemRenderer_;
    }
    engine::ParticleSystem* ParticleSystem() const { return particleSys_; }

    void Play();
    void Stop();

    void Awake() override;
    void OnDisable() override;

private:
    engine::Routine WaitToDeadParticle(float duration);

    engine::ParticleSystem* particleSys_ = nullptr;
    engine::ParticleSystemRenderer* particleSystemRenderer_ = nullptr;
    engine::RoutineHandle waitRoutine_;
};

}  // namespace game
