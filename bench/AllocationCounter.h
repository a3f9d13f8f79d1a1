#pragma once

#include <cstdint>

namespace bench {

// Heap allocations made by the bench binary so far, through any form of operator new. The
// binary replaces the global operator new and delete to count them.
uint64_t AllocationCount();

}  // namespace bench
