#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// A map from a tween target to the first and last tween of that target's chain, so killing by
// target visits only that target's tweens. Open addressing with linear probing; erasing shifts
// the following entries back, so there are no tombstones and the table never fills up with them.
// It only allocates in Reserve.
class TargetTable {
public:
    struct Chain {
        uint32_t first;
        uint32_t last;
    };

    // Room for `targets` distinct keys at a load of at most one half.
    void Reserve(size_t targets);
    // The chain of a key, or null.
    Chain* Find(const void* key);
    // The chain of a key, added empty (both ends 0xFFFFFFFF) when missing.
    Chain& FindOrAdd(const void* key);
    void Erase(const void* key);
    size_t size() const { return size_; }

private:
    struct Slot {
        const void* key = nullptr;
        Chain chain{0xFFFFFFFFu, 0xFFFFFFFFu};
    };
    size_t Home(const void* key) const;

    std::vector<Slot> slots_;
    size_t size_ = 0;
};

}  // namespace engine
