#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>

#include "engine/core/MersenneTwister64.h"
#include "engine/core/Random.h"

namespace {

// A number from the twister: the standard library's beside ours (the same numbers).
template <typename Twister>
void BM_TwisterNumber(benchmark::State& state) {
    Twister twister(1);
    uint64_t sum = 0;
    for (auto _ : state)
        sum += twister();
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK_TEMPLATE(BM_TwisterNumber, std::mt19937_64);
BENCHMARK_TEMPLATE(BM_TwisterNumber, engine::MersenneTwister64);

// A shuffle's draw, as the bots' target choice makes one per prop.
void BM_RandomRange(benchmark::State& state) {
    engine::Random random(1);
    int sum = 0;
    for (auto _ : state)
        sum += random.Range(0, 75'400);
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RandomRange);

}  // namespace
