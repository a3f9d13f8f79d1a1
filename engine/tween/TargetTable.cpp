/*
 * Finds a target's chain by probing a power-of-two slot array from a hashed home slot until the
 * key or an empty slot turns up. Reserve leaves at least half the slots empty, which is what ends
 * a probe for a missing key, and FindOrAdd calls it before a new key could pass that load. Growing
 * and erasing both move slots, so a chain pointer or reference lasts only until the next such
 * call.
 */
#include "engine/tween/TargetTable.h"

#include <utility>

namespace engine {

size_t TargetTable::Home(const void* key) const {
    uint64_t x = reinterpret_cast<uintptr_t>(key);
    x ^= x >> 33;
    x *= 0xFF51AFD7ED558CCDull;
    x ^= x >> 33;
    return static_cast<size_t>(x) & (slots_.size() - 1);
}

void TargetTable::Reserve(size_t targets) {
    size_t wanted = 16;
    while (wanted < targets * 2)
        wanted *= 2;
    if (wanted <= slots_.size()) return;
    std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(wanted));
    // Zeroed because FindOrAdd counts each key again as it goes back in.
    size_ = 0;
    for (const Slot& s : old) {
        if (s.key) FindOrAdd(s.key) = s.chain;
    }
}

TargetTable::Chain* TargetTable::Find(const void* key) {
    if (slots_.empty() || !key) return nullptr;
    const size_t mask = slots_.size() - 1;
    for (size_t i = Home(key);; i = (i + 1) & mask) {
        if (slots_[i].key == key) return &slots_[i].chain;
        if (!slots_[i].key) return nullptr;
    }
}

TargetTable::Chain& TargetTable::FindOrAdd(const void* key) {
    // With 16 slots the ninth key gives 18 > 16, so the table doubles to 32.
    if ((size_ + 1) * 2 > slots_.size()) Reserve(size_ + 1);
    const size_t mask = slots_.size() - 1;
    size_t i = Home(key);
    while (slots_[i].key && slots_[i].key != key)
        i = (i + 1) & mask;
    if (!slots_[i].key) {
        slots_[i] = Slot{key, {0xFFFFFFFFu, 0xFFFFFFFFu}};
        ++size_;
    }
    return slots_[i].chain;
}

void TargetTable::Erase(const void* key) {
    if (slots_.empty() || !key) return;
    const size_t mask = slots_.size() - 1;
    size_t hole = Home(key);
    while (slots_[hole].key != key) {
        if (!slots_[hole].key) return;
        hole = (hole + 1) & mask;
    }
    slots_[hole] = Slot{};
    --size_;
    // Move back every following entry whose home does not lie between the hole and itself, so
    // that lookups, which stop at the first empty slot, still find it.
    for (size_t j = (hole + 1) & mask; slots_[j].key; j = (j + 1) & mask) {
        const size_t home = Home(slots_[j].key);
        // With 16 slots, hole 14 and j 1, homes 15, 0 and 1 stay while home 13 moves.
        const bool stays = hole < j ? (home > hole && home <= j) : (home > hole || home <= j);
        if (stays) continue;
        slots_[hole] = slots_[j];
        slots_[j] = Slot{};
        hole = j;
    }
}

}  // namespace engine
