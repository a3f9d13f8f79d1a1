// The default level grown to 10 and 100 times its props at the same density: the arena's floor
// widens with the square root of the factor, and the props are scattered over it. A frame should
// cost no more than the objects it holds: 10 times the props, at most 12 times the frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>

#include "bench/AllocationCounter.h"
#include "engine/services/AnalyticsSink.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/UrlOpener.h"
#include "engine/services/Vibrator.h"
#include "game/automation/Pilot.h"
#include "game/content/Content.h"
#include "game/core/GameManager.h"
#include "game/scene/GameWorld.h"

namespace {

game::Content Grown(int factor) {
    game::Content content = game::LoadContent(game::DefaultContentDirectory());
    if (factor == 1) return content;
    game::LevelContent& level = content.level;
    const float widen = std::sqrt(static_cast<float>(factor));
    level.boundsMin.x *= widen;
    level.boundsMin.z *= widen;
    level.boundsMax.x *= widen;
    level.boundsMax.z *= widen;
    const std::vector<game::PropContent> original = level.props;
    std::mt19937 gen(17);
    std::uniform_real_distribution<float> x(level.boundsMin.x + 2, level.boundsMax.x - 2);
    std::uniform_real_distribution<float> z(level.boundsMin.z + 2, level.boundsMax.z - 2);
    level.props.clear();
    for (int copy = 0; copy < factor; ++copy) {
        for (game::PropContent p : original) {
            p.position.x = x(gen);
            p.position.z = z(gen);
            level.props.push_back(p);
        }
    }
    return content;
}

void BM_StressLevelFrame(benchmark::State& state) {
    const int factor = static_cast<int>(state.range(0));
    game::ResetGameStatics();
    const game::Content content = Grown(factor);
    engine::MemoryKeyValueStore store;
    engine::MemoryAnalyticsSink analytics;
    engine::Vibrator vibrator;
    engine::RecordingUrlOpener urlOpener;
    game::GameServices services{&store, &analytics, &vibrator, &urlOpener, nullptr};
    auto world = std::make_unique<game::GameWorld>(content, services, 3);
    for (int i = 0; i < 180; ++i)
        world->scene.Step(1.0 / 60);
    game::AddPilot(*world);
    game::GameManager::LevelStartAction.Raise();
    for (int i = 0; i < 120; ++i)
        world->scene.Step(1.0 / 60);
    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t before = bench::AllocationCount();
        world->scene.Step(1.0 / 60);
        allocations += bench::AllocationCount() - before;
        if (!world->dependencyContainer.InGame) {
            game::GameManager::PrepareLevelAction.Raise();
            game::GameManager::LevelStartAction.Raise();
        }
    }
    state.counters["props"] = static_cast<double>(content.level.props.size());
    state.counters["objects"] = static_cast<double>(world->scene.objects().size());
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    world.reset();
    game::ResetGameStatics();
}
BENCHMARK(BM_StressLevelFrame)
    ->ArgName("props_x")
    ->Arg(1)
    ->Arg(10)
    ->Arg(100)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
