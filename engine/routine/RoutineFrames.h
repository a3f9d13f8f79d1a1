#pragma once

#include <cstddef>

namespace engine {

// Where routine frames live: freed frames wait in lists by size and are handed out again, so
// starting a routine once warm allocates nothing. Frames above the largest size class, and
// every frame in sanitizer builds (so that they still see each frame), go to the heap.
struct RoutineFrames {
    static void* Allocate(std::size_t size);
    static void Free(void* frame, std::size_t size) noexcept;
};

}  // namespace engine
