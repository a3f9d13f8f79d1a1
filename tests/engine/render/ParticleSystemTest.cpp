/*
 * Tests the life of a particle effect: starting, emitting, stopping and dying out. The fixture
 * builds a system that neither starts by itself nor emits at a rate, so a test sets what it needs,
 * calls Play and advances time by hand through Simulate. The last test instead lets the scene's
 * own step start and advance the effects.
 */
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include "engine/scene/Scene.h"

namespace engine {
namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    ParticleSystem& Effect(const glm::vec3& at = glm::vec3(0.0f)) {
        GameObject& g = scene.CreateObject("effect");
        g.transform.SetLocalPosition(at);
        auto& ps = g.AddComponent<ParticleSystem>();
        ps.playOnAwake = false;
        ps.emissionRate = 0.0f;
        return ps;
    }
    // The small slack keeps float rounding in t from adding a step: 0.2 seconds at 0.05 makes four
    // calls.
    void Run(ParticleSystem& ps, float seconds, float dt = 0.05f) {
        for (float t = 0; t < seconds - 1e-4f; t += dt)
            ps.Simulate(dt);
    }

    Scene scene;
};

TEST_F(ParticleSystemTest, ANonLoopingRunEndsWhenItsLastParticleDies) {
    ParticleSystem& ps = Effect({3, 0, 0});
    ps.duration = 0.5f;
    ps.burstCount = 5;
    ps.startLifetime = 1.0f;
    ps.startSpeed = 2.0f;
    ps.Play();
    Run(ps, 0.2f);
    ASSERT_EQ(ps.particleCount(), 5);
    for (const Particle& p : ps.particles()) {
        // Particles leave the emitter at speed 2, so at age 0.2 they are 0.4 away from it.
        EXPECT_NEAR(glm::length(p.position - glm::vec3(3, 0, 0)), 2.0f * p.age, 1e-4f);
    }
    // Now at 0.6 s, past the 0.5 s duration but within the 1 s lifetime; the next run reaches 1.05
    // s and outlasts the particles too.
    Run(ps, 0.4f);
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_TRUE(ps.isPlaying()) << "still showing its particles";
    Run(ps, 0.45f);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_FALSE(ps.IsAlive());
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndLetsParticlesFinish) {
    ParticleSystem& ps = Effect();
    ps.loop = true;
    ps.emissionRate = 100.0f;
    ps.startLifetime = 0.3f;
    ps.Play();
    Run(ps, 0.1f);
    const int emitted = ps.particleCount();
    // A rate of 100 over 0.1 s gives 10, with one to spare for rounding.
    EXPECT_NEAR(emitted, 10, 1);
    ps.Stop();
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_TRUE(ps.IsAlive());
    Run(ps, 0.1f);
    EXPECT_LE(ps.particleCount(), emitted);
    // With the run above, 0.4 s have passed since Stop, longer than the 0.3 s lifetime.
    Run(ps, 0.3f);
    EXPECT_FALSE(ps.IsAlive());
}

TEST_F(ParticleSystemTest, ClearRemovesParticlesWithoutStopping) {
    ParticleSystem& ps = Effect();
    ps.loop = true;
    ps.emissionRate = 100.0f;
    ps.Play();
    Run(ps, 0.1f);
    ps.Clear();
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_TRUE(ps.isPlaying());
}

TEST_F(ParticleSystemTest, LoopingStartsEachRunWithItsBurstUpToTheCap) {
    ParticleSystem& ps = Effect();
    ps.loop = true;
    ps.duration = 0.5f;
    ps.burstCount = 3;
    ps.startLifetime = 10.0f;
    ps.Play();
    Run(ps, 1.2f);
    EXPECT_EQ(ps.particleCount(), 9) << "bursts at 0, 0.5 and 1.0 s";
    ps.maxParticles = 10;
    // Runs starting at 1.5 and 2.0 s would bring the count to 15, but the cap leaves room for one
    // more particle.
    Run(ps, 1.0f);
    EXPECT_EQ(ps.particleCount(), 10);
}

TEST_F(ParticleSystemTest, PlayAfterARunStartsANewOneAndReachesChildSystems) {
    ParticleSystem& ps = Effect();
    ps.duration = 0.2f;
    ps.burstCount = 4;
    ps.startLifetime = 5.0f;
    GameObject& child = scene.CreateObject("sparks", &ps.gameObject());
    auto& sparks = child.AddComponent<ParticleSystem>();
    sparks.playOnAwake = false;
    ps.Play();
    EXPECT_TRUE(sparks.isPlaying());
    Run(ps, 0.3f);
    ASSERT_FALSE(ps.isEmitting());
    // The first run's four particles live 5 s, so they are still there when this burst adds four.
    ps.Play();
    Run(ps, 0.1f);
    EXPECT_EQ(ps.particleCount(), 8) << "a second burst beside the first one's particles";
    ps.Stop();
    EXPECT_FALSE(sparks.isPlaying());
}

TEST_F(ParticleSystemTest, PlaysOnAwakeUnlessStoppedBeforeTheFirstFrame) {
    const Scene::Template effect = [](Scene& s, GameObject* parent) -> GameObject& {
        GameObject& g = s.CreateObject("burst", parent);
        auto& ps = g.AddComponent<ParticleSystem>();
        ps.burstCount = 6;
        ps.emissionRate = 0.0f;
        return g;
    };
    ParticleSystem& playing = *scene.Instantiate(effect).GetComponent<ParticleSystem>();
    ParticleSystem& pooled = *scene.Instantiate(effect).GetComponent<ParticleSystem>();
    // playOnAwake keeps its default here, so Stop has to cancel the start before the first step.
    pooled.Stop();
    scene.Step(0.02);
    EXPECT_EQ(playing.particleCount(), 6);
    EXPECT_EQ(pooled.particleCount(), 0);
}

}  // namespace
}  // namespace engine
