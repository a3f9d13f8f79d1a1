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

    Allocations& operator+=(const Allocations& o) {
        news += o.news;
        heapCalls += o.heapCalls;
        return *this;
    }
    friend Allocations operator-(const Allocations& a, const Allocations& b) {
        return {a.news - b.news, a.heapCalls - b.heapCalls};
    }
};

// The counts so far.
Allocations Counted();
uint64_t AllocationCount();
bool CountsHeapCalls();

// Sets the counters "new_<what>" and "heap_<what>" (the latter where the C heap is counted) to
// the counts made over `per` units (frames, steps, raises).
void ReportAllocations(benchmark::State& state, const std::string& what, const Allocations& made,
                       double per);

}  // namespace bench
