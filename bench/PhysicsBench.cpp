#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"

namespace {

using engine::GameObject;
using engine::Scene;
using engine::Transform;

// n colliders over a square of the given side: a quarter are moving triggers (mouths), the rest
// still solids (props) of mixed shapes, and one level-wide floor.
struct Arena {
    Scene scene;
    std::vector<GameObject*> movers;

    Arena(int n, float side) {
        std::mt19937 gen(11);
        std::uniform_real_distribution<float> place(-side * 0.5f, side * 0.5f);
        std::uniform_real_distribution<float> size(0.4f, 1.5f);
        GameObject& floor = scene.CreateObject("floor");
        floor.transform.SetLocalPosition({0, -0.5f, 0});
        floor.AddComponent<engine::BoxCollider>(glm::vec3(side, 1, side));
        for (int i = 0; i < n; ++i) {
            GameObject& g = scene.CreateObject("c");
            g.transform.SetLocalPosition({place(gen), size(gen), place(gen)});
            if (i % 4 == 0) {
                g.AddComponent<engine::SphereCollider>(size(gen)).SetIsTrigger(true);
                movers.push_back(&g);
            } else if (i % 4 == 1) {
                g.AddComponent<engine::CapsuleCollider>(size(gen) * 0.5f, size(gen) * 2);
            } else {
                g.AddComponent<engine::BoxCollider>(glm::vec3(size(gen)));
            }
        }
        scene.Step(0.0);
    }

    void Tick(int frame) {
        // Each mouth swims in a small circle, so contacts begin and end every few steps.
        const float t = static_cast<float>(frame) * 0.02f;
        for (std::size_t i = 0; i < movers.size(); ++i) {
            const float phase = t * 2.0f + static_cast<float>(i);
            Transform& t = movers[i]->transform;
            t.SetLocalPosition(t.localPosition() +
                               glm::vec3(std::cos(phase) * 0.05f, 0, std::sin(phase) * 0.05f));
        }
        scene.physics.FixedStep();
    }
};

void Run(benchmark::State& state, float side) {
    Arena arena(static_cast<int>(state.range(0)), side);
    int frame = 0;
    for (auto _ : state)
        arena.Tick(frame++);
    state.SetComplexityN(state.range(0));
    state.counters["contacts"] = static_cast<double>(arena.scene.physics.contactCount());
}

// The level grows with its contents: the same density at every count.
void BM_ContactsFixedStepSameDensity(benchmark::State& state) {
    Run(state, std::sqrt(static_cast<float>(state.range(0))) * 3.0f);
}
BENCHMARK(BM_ContactsFixedStepSameDensity)->Arg(500)->Arg(1000)->Arg(2000)->Complexity();

// One level of 120 x 120 units filled ever more densely.
void BM_ContactsFixedStepOneLevel(benchmark::State& state) {
    Run(state, 120.0f);
}
BENCHMARK(BM_ContactsFixedStepOneLevel)->Arg(500)->Arg(1000)->Arg(2000)->Complexity();

}  // namespace
