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
#include "game/opponents/EnemiesController.h"
#include "game/opponents/IEnemy.h"
#include "game/player/KrakenData.h"
#include "game/scene/GameWorld.h"

namespace {

// Starts the level as the main panel does, with the bots or without them.
void StartLevel(bool withBots) {
    game::GameManager::LevelStartAction.Raise();
    if (withBots) game::EnemiesController::SpawnEnemiesAction.Raise();
}

// One 60 Hz frame of a started level on the real content, the pilot steering: props, contacts,
// the kraken's steering and growth tweens, and with `withBots` the roster's ten bots choosing
// targets, swimming, eating and being eaten. Reported with the heap allocations per frame once
// warm and the bots alive on average.
void LevelFrame(benchmark::State& state, bool withBots, bool shielded = false) {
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
    StartLevel(withBots);
    // Warm: every pool, list and routine frame the minute needs has been made once.
    for (int i = 0; i < 600; ++i)
        world->scene.Step(1.0 / 60);
    uint64_t allocations = 0, framesAllocating = 0;
    double alive = 0;
    long frame = 0;
    for (auto _ : state) {
        // Shields renewed before they end keep all ten at work: nobody eats a shielded bot.
        if (shielded && frame++ % 300 == 0) {
            for (game::IEnemy* e : world->enemiesController->enemies)
                e->PlayShieldBooster();
        }
        const uint64_t before = bench::AllocationCount();
        world->scene.Step(1.0 / 60);
        const uint64_t made = bench::AllocationCount() - before;
        allocations += made;
        framesAllocating += made > 0 ? 1 : 0;
        // Keep playing the same minute: a finished level would stop the contacts.
        if (!world->dependencyContainer.InGame) {
            game::GameManager::PrepareLevelAction.Raise();
            StartLevel(withBots);
        }
        for (game::IEnemy* e : world->enemiesController->enemies)
            alive += e->KrakenData().IsAlive ? 1 : 0;
    }
    const double frames = static_cast<double>(state.iterations());
    // Every frame but the restart of a finished level.
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    // The frames that allocate at all: a level's end and its stage change, not its play.
    state.counters["allocating_frames"] = static_cast<double>(framesAllocating) / frames;
    state.counters["x_real_time"] =
        benchmark::Counter(1.0 / 60, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["bots_alive"] = alive / frames;
    world.reset();
    game::ResetGameStatics();
}

void BM_LevelFrameWithPilot(benchmark::State& state) {
    LevelFrame(state, false);
}
BENCHMARK(BM_LevelFrameWithPilot)->Unit(benchmark::kMicrosecond);

void BM_LevelFrameWithBots(benchmark::State& state) {
    LevelFrame(state, true);
}
BENCHMARK(BM_LevelFrameWithBots)->Unit(benchmark::kMicrosecond);

void BM_LevelFrameWithTenShieldedBots(benchmark::State& state) {
    LevelFrame(state, true, true);
}
BENCHMARK(BM_LevelFrameWithTenShieldedBots)->Unit(benchmark::kMicrosecond);

}  // namespace
