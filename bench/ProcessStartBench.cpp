// The one-off work of a headless run before its first frame, piece by piece: what
// BM_HeadlessProcess spends besides its frames.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/MemoryServices.h"
#include "game/automation/DeviceServices.h"
#include "game/content/Content.h"

namespace {

// Every content file read and checked, as a run starts (no sound samples, as headless).
void BM_LoadContent(benchmark::State& state) {
    const auto directory = game::DefaultContentDirectory();
    for (auto _ : state)
        benchmark::DoNotOptimize(game::LoadContent(directory, {.soundSamples = false}));
}
BENCHMARK(BM_LoadContent)->Unit(benchmark::kMillisecond);

}  // namespace

// The data directory made and the profile's database created in it, as a first run does: the
// syncs that make it durable are on the disk's time, the rest is the CPU column.
void BM_OpenFreshDevice(benchmark::State& state) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / "abyss-bench-fresh-device";
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(dir);
        state.ResumeTiming();
        benchmark::DoNotOptimize(
            game::DeviceServices::Open(dir, game::DeviceServices::SaveMode::Synchronous, nullptr));
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_OpenFreshDevice)->Unit(benchmark::kMillisecond);

// The world built from loaded content and its first frame (the splash's), then torn down: the
// one-off work a run does between its content and its play.
void BM_WorldToFirstFrame(benchmark::State& state) {
    const game::Content content =
        game::LoadContent(game::DefaultContentDirectory(), {.soundSamples = false});
    for (auto _ : state) {
        bench::MemoryServices services;
        game::GameWorld world(content, services.services, 1);
        world.scene.Step(1.0 / 60);
    }
}
BENCHMARK(BM_WorldToFirstFrame)->Unit(benchmark::kMillisecond);
