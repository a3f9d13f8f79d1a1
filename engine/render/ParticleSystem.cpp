/*
 * Simulates particle effects on the CPU. Play arms a run by resetting its clock and marking its
 * burst due, and the actual births happen later in Simulate, which Update drives with the scene's
 * delta time. Each step first ages and moves the living particles, then spends the same time on
 * emission through Emit. Play, Stop, Clear and ReserveParticles act on the whole object subtree,
 * while Simulate advances only its own system.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

constexpr float kGravity = 9.81f;
constexpr float kPi = 3.14159265358979f;

// NaN and infinities become 0 as well as negatives.
float NonNegative(float v) {
    return std::isfinite(v) && v > 0.0f ? v : 0.0f;
}

}  // namespace

template <typename F>
void ParticleSystem::ForEachInTree(GameObject& root, F&& f) {
    for (const auto& c : root.components()) {
        if (auto* ps = dynamic_cast<ParticleSystem*>(c.get())) f(*ps);
    }
    for (GameObject* child : root.children())
        ForEachInTree(*child, f);
}

void ParticleSystem::Play() {
    ForEachInTree(gameObject(), [](ParticleSystem& ps) {
        ps.playing_ = true;
        // A system still emitting keeps its clock and carry; one that is only waiting for its last
        // particles starts a new run.
        if (ps.emitting_) return;
        ps.emitting_ = true;
        ps.time_ = 0.0f;
        ps.emitCarry_ = 0.0f;
        ps.burstDue_ = true;
        const int cap = std::max(0, ps.maxParticles);
        if (ps.particles_.capacity() < static_cast<std::size_t>(cap)) {
            ps.particles_.reserve(static_cast<std::size_t>(cap));
        }
    });
}

void ParticleSystem::ReserveParticles() {
    ForEachInTree(gameObject(), [](ParticleSystem& ps) {
        ps.particles_.reserve(static_cast<std::size_t>(std::max(0, ps.maxParticles)));
    });
}

void ParticleSystem::Stop() {
    ForEachInTree(gameObject(), [](ParticleSystem& ps) {
        ps.playing_ = false;
        ps.emitting_ = false;
        ps.burstDue_ = false;
    });
}

void ParticleSystem::Clear() {
    ForEachInTree(gameObject(), [](ParticleSystem& ps) { ps.particles_.clear(); });
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::Update() {
    Simulate(scene().time.deltaTime);
}

void ParticleSystem::Emit(int count) {
    Random& random = scene().random;
    const glm::vec3 origin = transform().position();
    const glm::quat rotation = transform().rotation();
    // Negative when maxParticles was lowered below the living count; the loop then adds nothing.
    const int room = std::max(0, maxParticles) - static_cast<int>(particles_.size());
    count = std::min(count, room);
    for (int i = 0; i < count; ++i) {
        // A direction uniform over the sphere, or over the cone's cap around up.
        const float cosMax = shape == ParticleShape::Cone
                                 ? std::cos(std::clamp(shapeAngle, 0.0f, 180.0f) * kPi / 180.0f)
                                 : -1.0f;
        // Equal height bands of a sphere have equal area, so a uniform y is uniform over the
        // surface. A shapeAngle of 60 gives y from 0.5 to 1.
        const float y = random.Range(cosMax, 1.0f);
        const float phi = random.Range(0.0f, 2.0f * kPi);
        const float ring = std::sqrt(std::max(0.0f, 1.0f - y * y));
        const glm::vec3 dir = rotation * glm::vec3(ring * std::cos(phi), y, ring * std::sin(phi));
        // The cube root fills the volume evenly, since half the radius encloses only an eighth of
        // it.
        const float r = NonNegative(shapeRadius) * std::cbrt(random.Value());
        Particle p;
        p.position = origin + dir * r;
        p.velocity = dir * startSpeed;
        p.color = startColor;
        p.size = startSize;
        p.lifetime = NonNegative(startLifetime);
        particles_.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    if (!std::isfinite(dt) || dt <= 0.0f) return;

    // Age and move first, so particles born this step start where they were born.
    const glm::vec3 fall(0.0f, -kGravity * gravityModifier, 0.0f);
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap, so order is not kept; i stays put so that the moved
            // one is aged too.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity += fall * dt;
        p.position += p.velocity * dt;
        ++i;
    }

    const float length = NonNegative(duration);
    float left = dt;
    // A run shorter than a frame could loop many times in one step; a few hundred runs per step
    // is already more than anything can show.
    for (int runs = 0; emitting_ && runs < 256; ++runs) {
        if (burstDue_) {
            burstDue_ = false;
            Emit(std::max(0, burstCount));
        }
        // Clipped at the run's end: with duration 1, time_ 0.9 and dt 0.25, 0.1 goes to this run
        // and 0.15 to the next if looping.
        const float step = std::min(left, length - time_);
        emitCarry_ += NonNegative(emissionRate) * std::max(0.0f, step);
        // The fraction waits for later steps: 0.16 particles a step yields the first on the
        // seventh, leaving 0.12.
        const int whole = static_cast<int>(emitCarry_);
        emitCarry_ -= static_cast<float>(whole);
        Emit(whole);
        time_ += std::max(0.0f, step);
        left -= std::max(0.0f, step);
        if (time_ < length) break;
        // The run is over.
        if (!loop || length <= 0.0f) {
            emitting_ = false;
            break;
        }
        time_ = 0.0f;
        burstDue_ = true;
        // The next run's burst then waits for the next step.
        if (left <= 0.0f) break;
    }
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

}  // namespace engine
