// The one-off work of a headless run before its first frame, piece by piece: what
// BM_HeadlessProcess spends besides its frames.
#include <benchmark/benchmark.h>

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
