#pragma once

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace engine {

// Slots of T that never move once handed out, named by a dense index. Storage comes in blocks
// that are only added (a full pool doubles); a slot is constructed when it is first handed out,
// so room reserved but never used costs address space, not resident memory. Released slots are
// handed out again last in, first out, as they are (the caller resets what it reuses).
template <typename T>
class StablePool {
public:
    StablePool() = default;
    StablePool(const StablePool&) = delete;
    StablePool& operator=(const StablePool&) = delete;
    ~StablePool() {
        for (size_t i = 0; i < constructed_; ++i)
            slots_[i]->~T();
        for (Block& b : blocks_)
            ::operator delete(b.memory, std::align_val_t(alignof(T)));
    }

    // Room for this many slots in all; only grows.
    void Reserve(size_t slots) {
        if (slots > slots_.size()) Grow(slots - slots_.size());
    }
    // Slots with storage, handed out or not.
    size_t Capacity() const { return slots_.size(); }
    // Slots handed out at least once: indices below this hold a T.
    size_t Constructed() const { return constructed_; }
    // True when Acquire would add a block.
    bool Full() const { return free_.empty() && constructed_ == slots_.size(); }

    // A slot and whether it is new (just constructed) rather than reused.
    std::pair<uint32_t, bool> Acquire() {
        if (!free_.empty()) {
            const uint32_t index = free_.back();
            free_.pop_back();
            return {index, false};
        }
        if (constructed_ == slots_.size()) Grow(0);
        const uint32_t index = static_cast<uint32_t>(constructed_);
        ::new (static_cast<void*>(slots_[index])) T();
        ++constructed_;
        return {index, true};
    }
    void Release(uint32_t index) {
        assert(index < constructed_);
        free_.push_back(index);
    }

    T& operator[](uint32_t index) const { return *slots_[index]; }

private:
    struct Block {
        void* memory;
    };

    void Grow(size_t minimumExtra) {
        const size_t current = slots_.size();
        const size_t extra = std::max({minimumExtra, current, kFirstBlock});
        void* memory = ::operator new(extra * sizeof(T), std::align_val_t(alignof(T)));
        blocks_.push_back({memory});
        T* first = static_cast<T*>(memory);
        slots_.reserve(current + extra);
        for (size_t k = 0; k < extra; ++k)
            slots_.push_back(first + k);
        // A slot is in the free list at most once, so it never allocates between growths.
        free_.reserve(current + extra);
    }

    static constexpr size_t kFirstBlock = 64;

    std::vector<Block> blocks_;
    std::vector<T*> slots_;  // index -> storage, constructed or not
    std::vector<uint32_t> free_;
    size_t constructed_ = 0;  // slots [0, constructed_) hold a T
};

}  // namespace engine
