#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include "bench/AllocationCounter.h"
#include "bench/MemoryServices.h"
#include "game/automation/Pilot.h"
#include "game/content/Content.h"
#include "game/core/GameManager.h"
#include "game/core/KrakenData.h"
#include "game/opponents/EnemiesController.h"
#include "game/player/IEnemy.h"
#include "game/player/Kraken.h"
#include "game/scene/GameWorld.h"

namespace {

// Starts the level as the main panel does, with the bots or without them.
void StartLevel(bool withBots) {
    game::GameManager::LevelStartAction.Raise();
    if (withBots) game::EnemiesController::SpawnEnemiesAction.Raise();
}

// One 60 Hz frame of a started level on the real content, the pilot steering: props, contacts,
// the kraken's steering and growth tweens, and with `withBots` the roster's ten bots choosing
// targets, swimming, eating and being eaten. A finished level starts again, with a new fill of
// bots. Reported once warm (two whole levels played: every pool, list, string and routine frame
// a level needs has been made once) with the heap allocations per frame, those of the frames of
// play alone (not a level's last frame nor its restart), and the bots alive on average.
void LevelFrame(benchmark::State& state, bool withBots, bool shielded = false,
                game::Difficulty difficulty = game::Difficulty::Classic) {
    game::ResetGameStatics();
    const game::Content content = game::LoadContent(game::DefaultContentDirectory());
    bench::MemoryServices memory;
    auto world = std::make_unique<game::GameWorld>(content, memory.services, 3);
    world->dependencyContainer.difficulty = difficulty;
    bench::ThroughTheSplash(*world);
    game::AddPilot(*world);
    StartLevel(withBots);
    long frame = 0;
    // Shields renewed before they end keep all ten at work: nobody eats a shielded bot.
    const auto shield = [&] {
        if (shielded && frame++ % 300 == 0) {
            for (game::IEnemy* e : world->enemiesController->enemies)
                e->Rules().PlayShieldBooster();
        }
    };
    // True when the step ended the level, which then starts again.
    const auto step = [&] {
        world->scene.Step(1.0 / 60);
        if (world->dependencyContainer.InGame) return false;
        game::GameManager::PrepareLevelAction.Raise();
        StartLevel(withBots);
        return true;
    };
    for (int levels = 0; levels < 2;) {
        shield();
        levels += step() ? 1 : 0;
    }
    for (int i = 0; i < 600; ++i) {
        shield();
        step();
    }
    bench::Allocations allocations, inPlay;
    uint64_t framesAllocating = 0;
    double alive = 0;
    long playFrames = 0;
    bool restarted = false;
    for (auto _ : state) {
        shield();
        const bench::Allocations before = bench::Counted();
        const bool ended = step();
        const bench::Allocations made = bench::Counted() - before;
        allocations += made;
        framesAllocating += made.news > 0 ? 1 : 0;
        if (!ended && !restarted) {
            inPlay += made;
            ++playFrames;
        }
        restarted = ended;
        for (game::IEnemy* e : world->enemiesController->enemies)
            alive += e->KrakenData().IsAlive ? 1 : 0;
    }
    const double frames = static_cast<double>(state.iterations());
    // Every frame, a level's end and its restart too.
    bench::ReportAllocations(state, "per_frame", allocations, frames);
    state.counters["allocating_frames"] = static_cast<double>(framesAllocating) / frames;
    // The frames of play: bots placed, eating, growing, rising and dying.
    bench::ReportAllocations(state, "in_play", inPlay, static_cast<double>(playFrames));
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

// The same level in Normal: rival brains, their sight and the roster's grid.
void BM_LevelFrameWithRivals(benchmark::State& state) {
    LevelFrame(state, true, false, game::Difficulty::Normal);
}
BENCHMARK(BM_LevelFrameWithRivals)->Unit(benchmark::kMicrosecond);

}  // namespace
