/*
 * Measures the time and the allocations of raising one event over and over.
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
    // Taken after the subscriptions, so whatever Add allocates stays out of the per-raise figure.
    const bench::Allocations before = bench::Counted();
    for (auto _ : state) {
        event.Raise(1);
        benchmark::ClobberMemory();
    }
    bench::ReportAllocations(state, "per_raise", bench::Counted() - before,
                             static_cast<double>(state.iterations()));
    benchmark::DoNotOptimize(handlers[0].sum);
    // The handlers, declared after the event, are destroyed before it, so their subscriptions are
    // dropped first.
    event.Clear();
}
BENCHMARK(BM_EventRaiseTenHandlers);

}  // namespace
