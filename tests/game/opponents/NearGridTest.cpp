#include "game/opponents/NearGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include <glm/glm.hpp>

namespace game {
namespace {

// Whatever the floor and the cell, a query finds every point within its square (and the grid
// may add a few from the cells it touches, never miss one).
TEST(NearGridTest, FindsEveryPointWithinTheSquareOfAQuery) {
    struct Case {
        const char* what;
        glm::vec2 min, max;
        float cell;
        int points;
        float r;
    };
    for (const Case& c :
         {Case{"a small floor", {-50, -50}, {50, 50}, 8, 300, 12},
          Case{"a wide floor, few cells a side", {-5000, -5000}, {5000, 5000}, 1, 5000, 30},
          Case{"one cell", {0, 0}, {4, 4}, 8, 20, 1},
          Case{"no points", {0, 0}, {10, 10}, 2, 0, 5}}) {
        std::mt19937 gen(7);
        std::uniform_real_distribution<float> x(c.min.x, c.max.x), z(c.min.y, c.max.y);
        std::vector<glm::vec2> points;
        for (int i = 0; i < c.points; ++i)
            points.emplace_back(x(gen), z(gen));
        NearGrid grid;
        grid.Build(c.min, c.max, c.cell, points);
        for (int q = 0; q < 50; ++q) {
            const glm::vec2 at(x(gen), z(gen));
            std::vector<int> found;
            grid.ForEachNear(at, c.r, [&](int i) { found.push_back(i); });
            std::sort(found.begin(), found.end());
            EXPECT_EQ(std::adjacent_find(found.begin(), found.end()), found.end())
                << c.what << ": each point once";
            for (int i = 0; i < c.points; ++i) {
                const glm::vec2 d = glm::abs(points[static_cast<size_t>(i)] - at);
                if (d.x > c.r || d.y > c.r) continue;
                EXPECT_TRUE(std::binary_search(found.begin(), found.end(), i))
                    << c.what << ": point " << i << " missed";
            }
        }
    }
}

}  // namespace
}  // namespace game
