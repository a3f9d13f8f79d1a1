/*
 * Times raising an event to ten member-function handlers and reports heap allocations per raise,
 * counting from after the subscriptions so that whatever those allocate stays out.
 */
#include <benchmark/benchmark.h>

#include <array>

#include "bench/AllocationCounter.h"
#include "engine/core/Event.h"

namespace {

struct Handler {
    int sum = 0;
    void On(int v) { sum += v; }
};

// One raise of an event with ten subscribed handlers: the cost every bus event pays.
void BM_EventRaiseTenHandlers(benchmark::State& state) {
    engine::Event<int> event{"Bench.Raise"};
    std::array<Handler, 10> handlers;
    for (Handler& h : handlers)
        event.Add(&h, &Handler::On);
    const uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        event.Raise(1);
        benchmark::ClobberMemory();
    }
    state.counters["allocs_per_raise"] =
        benchmark::Counter(static_cast<double>(bench::AllocationCount() - before) /
                           static_cast<double>(state.iterations()));
    benchmark::DoNotOptimize(handlers[0].sum);
    // The handlers, declared after the event, are destroyed before it, so their subscriptions are
    // dropped while they still exist.
    event.Clear();
}
BENCHMARK(BM_EventRaiseTenHandlers);

}  // namespace
