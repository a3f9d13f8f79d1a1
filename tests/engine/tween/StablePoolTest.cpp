/*
 * Walks one pool through reserving, growth, release, reuse and destruction, using an element type
 * that counts its live instances to show when slots are built and destroyed.
 */
#include "engine/tween/StablePool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace engine {
namespace {

// Counts how many exist, and is over-aligned like a tween's record.
struct alignas(64) Counted {
    // Copying would not raise this count, though destroying the copy would lower it, so a pool
    // that relocated elements by copying would upset the totals.
    static inline int alive = 0;
    int value = 7;
    Counted() { ++alive; }
    ~Counted() { --alive; }
};

TEST(StablePoolTest, SlotsAreBuiltWhenFirstHandedOutAndNeverMove) {
    // The count is static and would otherwise carry over between runs in one process.
    Counted::alive = 0;
    {
        StablePool<Counted> pool;
        pool.Reserve(100);
        EXPECT_EQ(pool.Capacity(), 100u);
        EXPECT_EQ(Counted::alive, 0) << "reserved room holds nothing yet";

        std::vector<Counted*> addresses;
        for (uint32_t k = 0; k < 250; ++k) {
            const auto [index, fresh] = pool.Acquire();
            EXPECT_EQ(index, k);
            EXPECT_TRUE(fresh);
            EXPECT_EQ(reinterpret_cast<uintptr_t>(&pool[index]) % 64, 0u);
            pool[index].value = static_cast<int>(k);
            addresses.push_back(&pool[index]);
        }
        // 100 grows to 200 and then 400; the addresses noted before each growth must still hold.
        EXPECT_EQ(pool.Capacity(), 400u) << "a full pool doubles";
        EXPECT_EQ(pool.Constructed(), 250u);
        EXPECT_EQ(Counted::alive, 250);
        for (uint32_t k = 0; k < 250; ++k) {
            EXPECT_EQ(&pool[k], addresses[k]);
            EXPECT_EQ(pool[k].value, static_cast<int>(k));
        }

        // Released slots come back last in, first out, as they were left; then new ones.
        pool.Release(3);
        pool.Release(200);
        // Values 200 and 3 survive release because reuse does not rebuild a slot; 7 is the
        // constructor's default, proving slot 250 is new.
        const struct {
            uint32_t index;
            bool fresh;
            int value;
        } expected[] = {{200, false, 200}, {3, false, 3}, {250, true, 7}};
        for (const auto& e : expected) {
            const auto [index, fresh] = pool.Acquire();
            EXPECT_EQ(index, e.index);
            EXPECT_EQ(fresh, e.fresh);
            EXPECT_EQ(pool[index].value, e.value);
        }
        EXPECT_EQ(Counted::alive, 251);
        pool.Reserve(10);
        EXPECT_EQ(pool.Capacity(), 400u) << "never shrinks";
    }
    EXPECT_EQ(Counted::alive, 0) << "every built slot is destroyed with the pool";
}

}  // namespace
}  // namespace engine
