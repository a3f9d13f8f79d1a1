/*
 * Times UpdateTopList over records that live as components in a bare scene. The records are
 * registered once; after that the benchmark writes levels straight into them through its own
 * pointers, and calls UpdateTopList after each write. Untimed rounds come first, then the timed
 * ones between two readings of the allocation counter.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/DependencyContainer.h"
#include "game/core/KrakenData.h"
#include "game/leaderboard/KrakensController.h"
#include "game/scene/GameWorld.h"

namespace {

// One update of the ranking of N records spread over 21 levels, after one of them changed level:
// what every level change, death and arrival of a kraken costs. Reported with its allocations.
void BM_RankingUpdateAfterOneLevelChange(benchmark::State& state) {
    game::ResetGameStatics();
    const int count = static_cast<int>(state.range(0));
    constexpr int kLevels = 21;
    {
        engine::Scene scene;
        game::DependencyContainer shared;
        shared.InGame = true;
        engine::GameObject& root = scene.CreateObject("KrakensController");
        auto& ranking = root.AddComponent<game::KrakensController>();
        ranking.dependencyContainerSO = &shared;
        ranking.playerMoves = [] { return true; };
        std::vector<game::KrakenData*> records;
        records.reserve(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            engine::GameObject& body = scene.CreateObject("Bot");
            auto& data = body.AddComponent<game::KrakenData>();
            data.IsAlive = true;
            data.Level = (i * 7) % kLevels;
            records.push_back(&data);
        }
        scene.FlushCreated();
        for (game::KrakenData* d : records)
            ranking.AddKraken(nullptr, d);
        size_t next = 0;
        // Level 20 wraps to 0. The stride of 97 shares no factor with 1000 or 10000, so every
        // record gets a turn before one repeats: with 1000 records, 0, 97, ... 970, 67.
        auto change = [&] {
            game::KrakenData& d = *records[next];
            next = (next + 97) % records.size();
            d.Level = (d.Level + 1) % kLevels;
        };
        // Unmeasured rounds, kept out of the allocation count; next carries on from here, at 700
        // with 1000 records.
        for (int i = 0; i < 100; ++i) {
            change();
            ranking.UpdateTopList();
        }
        const bench::Allocations before = bench::Counted();
        for (auto _ : state) {
            change();
            ranking.UpdateTopList();
        }
        bench::ReportAllocations(state, "per_update", bench::Counted() - before,
                                 static_cast<double>(state.iterations()));
        benchmark::DoNotOptimize(ranking.KrakenDatas().data());
        // Done while shared is alive: locals die in reverse order, so shared goes before scene,
        // whose ranking holds its address.
        scene.Teardown();
    }
    game::ResetGameStatics();
}
BENCHMARK(BM_RankingUpdateAfterOneLevelChange)
    ->ArgName("records")
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
