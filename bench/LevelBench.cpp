#include <benchmark/benchmark.h>

#include <memory>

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

// One 60 Hz frame of a started level on the real content, the pilot steering: props, contacts,
// the kraken's steering and growth tweens.
void BM_LevelFrameWithPilot(benchmark::State& state) {
    game::ResetGameStatics();
    const game::Content content = game::LoadContent(game::DefaultContentDirectory());
    engine::MemoryKeyValueStore store;
    engine::MemoryAnalyticsSink analytics;
    engine::Vibrator vibrator;
    engine::RecordingUrlOpener urlOpener;
    game::GameServices services{&store, &analytics, &vibrator, &urlOpener, nullptr};
    auto world = std::make_unique<game::GameWorld>(content, services, 3);
    // Through the loading splash, which loads the profile and opens the lobby.
    for (int i = 0; i < 180; ++i)
        world->scene.Step(1.0 / 60);
    game::AddPilot(*world);
    game::GameManager::LevelStartAction.Raise();
    for (int i = 0; i < 120; ++i)
        world->scene.Step(1.0 / 60);
    uint64_t allocations = 0, framesAllocating = 0;
    for (auto _ : state) {
        const uint64_t before = bench::AllocationCount();
        world->scene.Step(1.0 / 60);
        const uint64_t made = bench::AllocationCount() - before;
        allocations += made;
        framesAllocating += made > 0 ? 1 : 0;
        // Keep playing the same minute: a finished level would stop the contacts.
        if (!world->dependencyContainer.InGame) {
            game::GameManager::PrepareLevelAction.Raise();
            game::GameManager::LevelStartAction.Raise();
        }
    }
    // Every frame but the restart of a finished level.
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    // The frames that allocate at all: a level's end and its stage change, not its play.
    state.counters["allocating_frames"] =
        static_cast<double>(framesAllocating) / static_cast<double>(state.iterations());
    state.counters["x_real_time"] =
        benchmark::Counter(1.0 / 60, benchmark::Counter::kIsIterationInvariantRate);
    world.reset();
    game::ResetGameStatics();
}
BENCHMARK(BM_LevelFrameWithPilot)->Unit(benchmark::kMicrosecond);

}  // namespace
