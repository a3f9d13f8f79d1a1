#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/MemoryServices.h"
#include "engine/camera/Camera.h"
#include "game/content/Content.h"
#include "game/core/GameManager.h"
#include "game/core/KrakenData.h"
#include "game/opponents/OffScreenIndicator.h"
#include "game/opponents/Target.h"
#include "game/scene/GameWorld.h"

namespace {

// The screen-edge arrows of one frame for N bots around the camera, most of them out of view:
// the projection, the placement and the markers. Arguments: the bots, and whether they circle
// (so some pass in and out of view each frame, switching markers) or stand still.
void BM_ScreenEdgeArrows(benchmark::State& state) {
    game::ResetGameStatics();
    const game::Content content = game::LoadContent(game::DefaultContentDirectory());
    bench::MemoryServices memory;
    auto world = std::make_unique<game::GameWorld>(content, memory.services, 3);
    bench::ThroughTheSplash(*world);
    game::GameManager::LevelStartAction.Raise();
    world->scene.Step(1.0 / 60);

    const int count = static_cast<int>(state.range(0));
    std::vector<engine::Transform*> bots;
    for (int i = 0; i < count; ++i) {
        engine::GameObject& go = world->scene.CreateObject("Bot");
        auto& data = go.AddComponent<game::KrakenData>();
        data.IsAlive = true;
        data.Level = i % 11;
        auto& target = go.AddComponent<game::Target>();
        target.Level = data.Level;
        target.KrakenData = &data;
        bots.push_back(&go.transform);
    }
    world->scene.FlushCreated();
    game::OffScreenIndicator& indicator = *world->ui.indicators.offScreenIndicator;
    const glm::vec3 centre = world->ui.mainCamera->transform().position();
    float turn = 0;
    auto move = [&] {
        if (state.range(1)) turn += 0.01f;
        for (int i = 0; i < count; ++i) {
            const float a = turn + static_cast<float>(i) * 6.2831853f / static_cast<float>(count);
            bots[static_cast<size_t>(i)]->SetPosition(
                centre + glm::vec3(std::cos(a), 0, std::sin(a)) * 60.0f);
        }
    };
    // Warm: a whole turn, so the pool has grown to what the bots need at any angle.
    for (int i = 0; i < 640; ++i) {
        move();
        indicator.LateUpdate();
    }
    const bench::Allocations before = bench::Counted();
    for (auto _ : state) {
        move();
        indicator.LateUpdate();
    }
    bench::ReportAllocations(state, "per_frame", bench::Counted() - before,
                             static_cast<double>(state.iterations()));
    world.reset();
    game::ResetGameStatics();
}
BENCHMARK(BM_ScreenEdgeArrows)
    ->Args({10, 1})
    ->Args({1000, 1})
    ->Args({1000, 0})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
