#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace engine {

class GameObject;

struct Particle {
    glm::vec3 position{0.0f};  // world space
    glm::vec3 velocity{0.0f};
    glm::vec4 color{1.0f};
    float size = 1.0f;
    float age = 0.0f;
    float lifetime = 1.0f;

    // 0 when emitted, 1 when it dies.
    float normalizedAge() const { return lifetime > 0.0f ? age / lifetime : 1.0f; }
};

enum class ParticleShape { Sphere, Cone };

// A particle effect as data, simulated in Update with the scene's game time and Random; the app
// draws the particles as camera-facing quads through the ParticleSystemRenderer beside it.
//
// One run lasts `duration` seconds: `burstCount` particles at its start, then `emissionRate` per
// second; a looping system starts a new run at each end. Particles are born at the system's
// position (within `shapeRadius`), fly off in world space and die at the end of their lifetime.
class ParticleSystem : public Component {
public:
    float duration = 1.0f;
    bool loop = false;
    bool playOnAwake = true;  // plays on every activation of its object
    glm::vec4 startColor{1.0f};
    float startSize = 1.0f;
    float startLifetime = 1.0f;
    float startSpeed = 1.0f;
    float emissionRate = 10.0f;
    int burstCount = 0;
    int maxParticles = 100;
    float gravityModifier = 0.0f;  // times 9.81 downwards
    ParticleShape shape = ParticleShape::Sphere;
    float shapeAngle = 25.0f;  // cone: half-angle in degrees around the transform's up axis
    float shapeRadius = 0.0f;

    // Starts a run from its beginning unless one is emitting; particles alive stay. Child
    // systems play too.
    void Play();
    // Emission stops; particles alive finish their lifetime. Child systems stop too.
    void Stop();
    // Removes every particle at once, without stopping. Child systems clear too.
    void Clear();
    // Takes the room for maxParticles now rather than on the first Play. Child systems too.
    void ReserveParticles();

    // From Play until Stop, or for a non-looping system until its run is over and its last
    // particle has died.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    // Playing or still showing particles.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    // Seconds into the current run.
    float time() const { return time_; }

    const std::vector<Particle>& particles() const { return particles_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }

    // Advances by dt seconds; Update calls it with the frame's game delta time.
    void Simulate(float dt);

    void OnEnable() override;
    void Update() override;

private:
    template <typename F>
    void ForEachInTree(GameObject& root, F&& f);
    void Emit(int count);

    std::vector<Particle> particles_;
    float time_ = 0.0f;
    float emitCarry_ = 0.0f;
    bool playing_ = false;
    bool emitting_ = false;
    bool burstDue_ = false;
};

}  // namespace engine
