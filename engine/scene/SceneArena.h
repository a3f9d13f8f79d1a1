#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

// The memory of a scene's objects and components. They live as long as the scene, so they are
// carved one after another from large blocks and given back all at once: no allocation header
// per object, neighbours built together sit together. Whoever places something here runs its
// destructor; the arena only frees the blocks.
class SceneArena {
public:
    SceneArena() = default;
    SceneArena(const SceneArena&) = delete;
    SceneArena& operator=(const SceneArena&) = delete;

    void* Allocate(std::size_t size, std::size_t alignment);

    // Bytes held in blocks, used or not.
    std::size_t reserved() const { return reserved_; }

private:
    static constexpr std::size_t kBlockSize = 64 * 1024;

    std::vector<std::unique_ptr<std::byte[]>> blocks_;
    std::byte* next_ = nullptr;
    std::byte* end_ = nullptr;
    std::size_t reserved_ = 0;
};

}  // namespace engine
