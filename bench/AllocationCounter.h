#pragma once

#include <cstdint>
#include <string>

#include <benchmark/benchmark.h>

namespace bench {

// What the benches count as allocating, two ways:
// - news: calls of any form of operator new, the game's own allocations (the binary replaces the
//   global operator new and delete);
// - heapCalls: calls into the C heap by anything in the process, operator new included, and what
//   never sees it (SDL, ImGui's OpenGL backend, the OpenGL driver, Bullet). Not counted under the
//   address sanitizer, which owns the C heap's entry points.
struct Allocations {
    uint64_t news = 0;
    uint64_t heapCalls = 0;
    // Of heapCalls, those made inside the OpenGL driver while AttributeDriverHeapCalls is on.
    uint64_t driverHeapCalls = 0;

    Allocations& operator+=(const Allocations& o) {
        news += o.news;
        heapCalls += o.heapCalls;
        driverHeapCalls += o.driverHeapCalls;
        return *this;
    }
    friend Allocations operator-(const Allocations& a, const Allocations& b) {
        return {a.news - b.news, a.heapCalls - b.heapCalls, a.driverHeapCalls - b.driverHeapCalls};
    }
};

// The counts so far.
Allocations Counted();
uint64_t AllocationCount();
bool CountsHeapCalls();

// Tells the heap calls made inside the OpenGL driver (any thread whose stack passes through the
// OpenGL libraries loaded now: Mesa, its dispatch layers, libepoxy) from the others, by walking
// the stack of each call, which is slow: turn it on after the warm-up. Returns whether it is on
// (off where the heap is not counted or no such library is loaded).
bool AttributeDriverHeapCalls(bool on);

// Sets the counters "new_<what>" and "heap_<what>" (the latter where the C heap is counted) to
// the counts made over `per` units (frames, steps, raises). While driver calls are attributed,
// "heap_<what>" holds the calls of everything but the driver, and "gl_heap_<what>" the driver's.
void ReportAllocations(benchmark::State& state, const std::string& what, const Allocations& made,
                       double per);

}  // namespace bench
