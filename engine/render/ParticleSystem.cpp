#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

constexpr float kGravity = 9.81f;
constexpr float kPi = 3.14159265358979f;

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
        if (ps.emitting_) return;
        ps.emitting_ = true;
        ps.time_ = 0.0f;
        ps.emitCarry_ = 0.0f;
        ps.burstDue_ = true;
        ps.Reserve();
    });
}

void ParticleSystem::ReserveParticles() {
    ForEachInTree(gameObject(), [](ParticleSystem& ps) { ps.Reserve(); });
}

void ParticleSystem::Stop() {
    ForEachInTree(gameObject(), [](ParticleSystem& ps) {
        ps.playing_ = false;
        ps.emitting_ = false;
        ps.burstDue_ = false;
    });
}

void ParticleSystem::Clear() {
    ForEachInTree(gameObject(), [](ParticleSystem& ps) {
        ps.particles_.clear();
        ps.unseen_.clear();
    });
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::Update() {
    Simulate(scene().time.deltaTime);
}

void ParticleSystem::Reserve() {
    // Both kinds: whether the scene is drawn may be set after this.
    const auto cap = static_cast<std::size_t>(std::max(0, maxParticles));
    if (particles_.capacity() < cap) particles_.reserve(cap);
    if (unseen_.capacity() < cap) unseen_.reserve(cap);
}

void ParticleSystem::Emit(int count) {
    Scene& s = scene();
    Random& random = s.random;
    const int room = std::max(0, maxParticles) - particleCount();
    count = std::min(count, room);
    if (count <= 0) return;
    // A direction uniform over the sphere, or over the cone's cap around up.
    const float cosMax = shape == ParticleShape::Cone
                             ? std::cos(std::clamp(shapeAngle, 0.0f, 180.0f) * kPi / 180.0f)
                             : -1.0f;
    if (!s.renderSettings.drawn) {
        // The same draws, and no place.
        const float lifetime = NonNegative(startLifetime);
        for (int i = 0; i < count; ++i) {
            (void)random.Range(cosMax, 1.0f);
            (void)random.Range(0.0f, 2.0f * kPi);
            (void)random.Value();
            unseen_.push_back({0.0f, lifetime});
        }
        return;
    }
    const glm::vec3 origin = transform().position();
    const glm::quat rotation = transform().rotation();
    for (int i = 0; i < count; ++i) {
        const float y = random.Range(cosMax, 1.0f);
        const float phi = random.Range(0.0f, 2.0f * kPi);
        const float ring = std::sqrt(std::max(0.0f, 1.0f - y * y));
        const glm::vec3 dir = rotation * glm::vec3(ring * std::cos(phi), y, ring * std::sin(phi));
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
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity += fall * dt;
        p.position += p.velocity * dt;
        ++i;
    }
    for (std::size_t i = 0; i < unseen_.size();) {
        Unseen& p = unseen_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            p = unseen_.back();
            unseen_.pop_back();
            continue;
        }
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
        const float step = std::min(left, length - time_);
        emitCarry_ += NonNegative(emissionRate) * std::max(0.0f, step);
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
        if (left <= 0.0f) break;
    }
    if (playing_ && !emitting_ && particleCount() == 0) playing_ = false;
}

}  // namespace engine
