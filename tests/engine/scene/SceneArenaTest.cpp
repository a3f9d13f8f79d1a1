#include "engine/scene/SceneArena.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace engine {
namespace {

// Whatever the sizes and alignments asked, every piece is aligned, whole and apart from the
// others, a piece larger than a block too.
TEST(SceneArenaTest, PiecesAreAlignedAndNeverOverlap) {
    struct Ask {
        std::size_t size;
        std::size_t alignment;
    };
    const Ask asks[] = {{1, 1}, {344, 8}, {40, 16}, {3, 1}, {200, 64}, {100000, 16}, {8, 8}};
    SceneArena arena;
    std::vector<std::pair<std::uintptr_t, std::size_t>> pieces;
    for (int round = 0; round < 400; ++round) {
        for (const Ask& a : asks) {
            auto* p = static_cast<unsigned char*>(arena.Allocate(a.size, a.alignment));
            ASSERT_EQ(reinterpret_cast<std::uintptr_t>(p) % a.alignment, 0u);
            std::memset(p, round & 0xff, a.size);
            pieces.emplace_back(reinterpret_cast<std::uintptr_t>(p), a.size);
        }
    }
    std::sort(pieces.begin(), pieces.end());
    for (std::size_t i = 1; i < pieces.size(); ++i)
        ASSERT_LE(pieces[i - 1].first + pieces[i - 1].second, pieces[i].first);
    EXPECT_GE(arena.reserved(), 400u * (100000 + 344 + 40 + 200));
}

}  // namespace
}  // namespace engine
