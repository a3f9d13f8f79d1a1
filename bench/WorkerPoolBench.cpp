// What a call on the worker pool costs beside the work it hands out: a frame makes a few calls
// of small chunks, so the hand-off has to cost less than the work it spares the caller.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "engine/core/WorkerPool.h"

namespace {

// A call over a thousand items in chunks of 64 doing a little arithmetic each, as the bots'
// split passes do; on one thread and on eight.
void BM_WorkerPoolCall(benchmark::State& state) {
    engine::WorkerPool pool(static_cast<int>(state.range(0)));
    std::vector<float> items(1000, 1.0f);
    for (auto _ : state) {
        pool.For(items.size(), 64, [&](size_t begin, size_t end) {
            for (size_t i = begin; i < end; ++i)
                items[i] = items[i] * 0.999f + 0.001f;
        });
        benchmark::DoNotOptimize(items.data());
    }
    state.counters["threads"] = pool.Threads();
}
BENCHMARK(BM_WorkerPoolCall)->ArgName("threads")->Arg(1)->Arg(8)->Unit(benchmark::kMicrosecond);

// The same call once a millisecond apart, as frames make it: the threads have gone to sleep
// between calls and are woken by each.
void BM_WorkerPoolCallAfterAPause(benchmark::State& state) {
    engine::WorkerPool pool(static_cast<int>(state.range(0)));
    std::vector<float> items(1000, 1.0f);
    for (auto _ : state) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1);
        while (std::chrono::steady_clock::now() < until) {
        }
        const auto start = std::chrono::steady_clock::now();
        pool.For(items.size(), 64, [&](size_t begin, size_t end) {
            for (size_t i = begin; i < end; ++i)
                items[i] = items[i] * 0.999f + 0.001f;
        });
        benchmark::DoNotOptimize(items.data());
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["threads"] = pool.Threads();
}
BENCHMARK(BM_WorkerPoolCallAfterAPause)
    ->UseManualTime()
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(8)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(2000);

}  // namespace
