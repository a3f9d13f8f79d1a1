/*
 * Moves a cursor through the current block and opens a new block when the rest is too short.
 */
#include "engine/scene/SceneArena.h"

#include <cstdint>

namespace engine {

void* SceneArena::Allocate(std::size_t size, std::size_t alignment) {
    const auto aligned = [alignment](std::byte* p) {
        const auto at = reinterpret_cast<std::uintptr_t>(p);
        // Rounds up, for powers of two only: 13 at alignment 8 gives 20 & ~7 = 16.
        return reinterpret_cast<std::byte*>((at + alignment - 1) & ~(alignment - 1));
    };
    std::byte* at = next_ ? aligned(next_) : nullptr;
    if (!at || at + size > end_) {
        // Something larger than a block gets a block of its own; the current one stays open.
        const std::size_t need = size + alignment;
        // The bar is a quarter block, 16384 bytes, so opening a new block abandons less than that
        // of the old one.
        if (need > kBlockSize / 4) {
            blocks_.push_back(std::unique_ptr<std::byte[]>(new std::byte[need]));
            reserved_ += need;
            return aligned(blocks_.back().get());
        }
        blocks_.push_back(std::unique_ptr<std::byte[]>(new std::byte[kBlockSize]));
        reserved_ += kBlockSize;
        next_ = blocks_.back().get();
        end_ = next_ + kBlockSize;
        at = aligned(next_);
    }
    next_ = at + size;
    return at;
}

}  // namespace engine
