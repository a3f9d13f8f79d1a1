// The default level grown at the same density: the arena's floor widens with the square root of
// the growth in objects, and the props, the bots' spawn points and the bots are scattered over
// it. A frame should cost no more than the objects it holds: 10 times the objects, at most 12
// times the frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>

#include "bench/AllocationCounter.h"
#include "bench/MemoryServices.h"
#include "bench/ResidentMemory.h"
#include "engine/core/WorkerPool.h"
#include "game/automation/Pilot.h"
#include "game/automation/RunOptions.h"
#include "game/content/Content.h"
#include "game/core/DependencyContainer.h"
#include "game/core/GameManager.h"
#include "game/core/KrakenData.h"
#include "game/opponents/EnemiesController.h"
#include "game/player/IEnemy.h"
#include "game/player/Kraken.h"
#include "game/player/PlayerController.h"
#include "game/scene/GameWorld.h"

namespace {

constexpr double kFrame = 1.0 / 60;

// The default level with propCount props and botCount bots (0: as many as it has), its floor
// widened so that the objects per area stay as they are.
game::Content Grown(size_t propCount, int botCount) {
    game::Content content = game::LoadContent(game::DefaultContentDirectory());
    game::LevelContent& level = content.level;
    game::EnemyBalance& balance = content.enemyStorage.EnemyBalance;
    const size_t props = level.props.size();
    const size_t count = propCount > 0 ? propCount : props;
    const int wanted = botCount > 0 ? botCount : balance.StartEnemyCount;
    // Every difficulty fills in as many: the rows compare at the same load.
    for (game::DifficultyBalance& row : content.enemyStorage.Difficulties)
        row.BotCount = wanted;
    if (count == props && wanted == balance.StartEnemyCount) return content;
    const double growth = static_cast<double>(count + static_cast<size_t>(wanted)) /
                          static_cast<double>(props + static_cast<size_t>(balance.StartEnemyCount));
    const float widen = static_cast<float>(std::sqrt(growth));
    level.boundsMin.x *= widen;
    level.boundsMin.z *= widen;
    level.boundsMax.x *= widen;
    level.boundsMax.z *= widen;
    std::mt19937 gen(17);
    std::uniform_real_distribution<float> x(level.boundsMin.x + 2, level.boundsMax.x - 2);
    std::uniform_real_distribution<float> z(level.boundsMin.z + 2, level.boundsMax.z - 2);
    const std::vector<game::PropContent> original = level.props;
    level.props.clear();
    for (size_t i = 0; i < count; ++i) {
        game::PropContent p = original[i % original.size()];
        p.position.x = x(gen);
        p.position.z = z(gen);
        level.props.push_back(p);
    }
    // As many free places per bot as the default level has.
    const size_t points = level.enemySpawnPoints.size() * static_cast<size_t>(wanted) /
                          static_cast<size_t>(balance.StartEnemyCount);
    level.enemySpawnPoints.clear();
    for (size_t i = 0; i < points; ++i)
        level.enemySpawnPoints.emplace_back(x(gen), 0.0f, z(gen));
    balance.StartEnemyCount = wanted;
    return content;
}

// A started level of that content. Props only, the pilot steers; with bots, the player idles
// (a pilot would win the level by growing to the top) and the frames are those after the fill,
// which places every bot at once, with everybody shielded.
struct StressLevel {
    StressLevel(const game::Content& c, bool bots, game::Difficulty difficulty)
        : content(c), withBots(bots) {
        game::ResetGameStatics();
        world = std::make_unique<game::GameWorld>(content, memory.services, 3);
        world->dependencyContainer.difficulty = difficulty;
        // One bot every 0.05 s would fill ten thousand in more than eight minutes.
        world->enemiesController->fillInterval = 0;
        bench::ThroughTheSplash(*world);
        if (!withBots) game::AddPilot(*world);
        Start();
    }
    ~StressLevel() {
        world.reset();
        game::ResetGameStatics();
    }

    int Alive() const {
        int alive = 0;
        for (game::IEnemy* e : world->enemiesController->enemies)
            alive += e->KrakenData().IsAlive ? 1 : 0;
        return alive;
    }

    // Shields renewed before they end keep everybody at work: nobody is eaten, the level lasts.
    void Shield() {
        if (game::PlayerController* p = world->level.playerController) p->PlayShieldBooster();
        for (game::IEnemy* e : world->enemiesController->enemies) {
            if (e->KrakenData().IsAlive) e->Rules().PlayShieldBooster();
        }
    }

    // A level from its start, then two seconds for every bot to be at work.
    void Start() {
        game::GameManager::PrepareLevelAction.Raise();
        game::GameManager::LevelStartAction.Raise();
        if (!withBots) {
            for (int i = 0; i < 120; ++i)
                world->scene.Step(kFrame);
            return;
        }
        game::EnemiesController::SpawnEnemiesAction.Raise();
        for (int i = 0; i < 120; ++i) {
            if (i % 300 == 0) Shield();
            world->scene.Step(kFrame);
        }
        Shield();
        frame = 0;
    }

    void Step() {
        if (withBots && ++frame % 300 == 0) Shield();
        world->scene.Step(kFrame);
    }

    const game::Content& content;
    const bool withBots;
    bench::MemoryServices memory;
    std::unique_ptr<game::GameWorld> world;
    long frame = 0;
};

// One 60 Hz frame of the grown level with every bot at work, after the fill. Reported with the
// heap allocations per frame, the bots alive and the objects of the scene.
void StressFrame(benchmark::State& state, const game::Content& content, bool withBots,
                 game::Difficulty difficulty = game::Difficulty::Classic) {
    StressLevel level(content, withBots, difficulty);
    bench::Allocations allocations;
    double alive = 0;
    for (auto _ : state) {
        const bench::Allocations before = bench::Counted();
        level.Step();
        allocations += bench::Counted() - before;
        alive += level.Alive();
        // A level that ended anyway starts again, filled, off the clock.
        if (!level.world->dependencyContainer.InGame) {
            state.PauseTiming();
            level.Start();
            state.ResumeTiming();
        }
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["props"] = static_cast<double>(content.level.props.size());
    state.counters["bots_alive"] = alive / frames;
    state.counters["objects"] = static_cast<double>(level.world->scene.objects().size());
    state.counters["resident_mb"] = bench::ResidentMegabytes();
    bench::ReportAllocations(state, "per_frame", allocations, frames);
    state.counters["x_real_time"] =
        benchmark::Counter(kFrame, benchmark::Counter::kIsIterationInvariantRate);
}

size_t DefaultProps() {
    static const size_t props =
        game::LoadContent(game::DefaultContentDirectory()).level.props.size();
    return props;
}

int DefaultBots() {
    static const int bots = game::LoadContent(game::DefaultContentDirectory())
                                .enemyStorage.EnemyBalance.StartEnemyCount;
    return bots;
}

// Props only, no bots: an arena with 1, 10 and 100 times the default level's props.
void BM_StressLevelFrame(benchmark::State& state) {
    const size_t factor = static_cast<size_t>(state.range(0));
    StressFrame(state, Grown(DefaultProps() * factor, 0), false);
}
BENCHMARK(BM_StressLevelFrame)
    ->ArgName("props_x")
    ->Arg(1)
    ->Arg(10)
    ->Arg(100)
    ->Unit(benchmark::kMicrosecond);

// Props and bots both, every bot at work: 1, 10 and 100 times the default level's objects.
void BM_StressLevelObjects(benchmark::State& state) {
    const int factor = static_cast<int>(state.range(0));
    StressFrame(state, Grown(DefaultProps() * static_cast<size_t>(factor), DefaultBots() * factor),
                true);
}
BENCHMARK(BM_StressLevelObjects)
    ->ArgName("objects_x")
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(6000);
BENCHMARK(BM_StressLevelObjects)
    ->ArgName("objects_x")
    ->Arg(10)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(1200);
BENCHMARK(BM_StressLevelObjects)
    ->ArgName("objects_x")
    ->Arg(100)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(300);

// The same in Normal: the rivals choose from what they see, so a choice costs what is near.
void BM_StressLevelObjectsNormal(benchmark::State& state) {
    const int factor = static_cast<int>(state.range(0));
    StressFrame(state, Grown(DefaultProps() * static_cast<size_t>(factor), DefaultBots() * factor),
                true, game::Difficulty::Normal);
}
BENCHMARK(BM_StressLevelObjectsNormal)
    ->ArgName("objects_x")
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(6000);
BENCHMARK(BM_StressLevelObjectsNormal)
    ->ArgName("objects_x")
    ->Arg(10)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(1200);
BENCHMARK(BM_StressLevelObjectsNormal)
    ->ArgName("objects_x")
    ->Arg(100)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(300);

// The stress level: 1 000 bots and 20 000 props at the default level's density, every bot at
// work, and ten times that.
void BM_StressLevelThousandBots(benchmark::State& state) {
    StressFrame(state, Grown(20000, 1000), true);
}
BENCHMARK(BM_StressLevelThousandBots)->Unit(benchmark::kMillisecond)->Iterations(300);

// Normal in the crowds of the stress level: a thousand and ten thousand bots, on one thread and
// on the machine's cores (at most 8), as --threads sets them.
void BM_StressNormalBots(benchmark::State& state) {
    const int bots = static_cast<int>(state.range(0));
    engine::SetWorkerThreads(static_cast<int>(state.range(1)));
    StressFrame(state, Grown(static_cast<size_t>(bots) * 20, bots), true, game::Difficulty::Normal);
    state.counters["threads"] = engine::Workers().Threads();
    engine::SetWorkerThreads(1);
}
void OneAndAllThreads(benchmark::internal::Benchmark* b, int bots) {
    b->ArgNames({"bots", "threads"});
    b->Args({bots, 1});
    const int cores = engine::WorkerPool::DefaultThreads(game::RunOptions::kThreadCap);
    if (cores > 1) b->Args({bots, cores});
}
BENCHMARK(BM_StressNormalBots)
    ->Apply([](benchmark::internal::Benchmark* b) { OneAndAllThreads(b, 1000); })
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300);
BENCHMARK(BM_StressNormalBots)
    ->Apply([](benchmark::internal::Benchmark* b) { OneAndAllThreads(b, 10000); })
    ->Unit(benchmark::kMillisecond)
    ->Iterations(60);

}  // namespace
