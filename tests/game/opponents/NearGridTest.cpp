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

// What a query hands over, in its order.
std::vector<int> Near(const NearGrid& grid, glm::vec2 at, float r) {
    std::vector<int> found;
    grid.ForEachNear(at, r, [&](int i) { found.push_back(i); });
    return found;
}

// A grid rebuilt over and over (as the krakens' is each frame) answers every query with the same
// points in the same order as one built afresh from the same points, and lists a cell's points
// in their own order: the bots' choices follow that order.
TEST(NearGridTest, ARebuiltGridAnswersAsAFreshOneInTheSameOrder) {
    struct Build {
        const char* what;
        glm::vec2 min, max;
        float cell;
        int points;
    };
    const Build steps[] = {
        {"a first build", {-40, -40}, {40, 40}, 8, 400},
        {"the same floor, the points moved", {-40, -40}, {40, 40}, 8, 400},
        {"the same cells, shifted by half a cell", {-36, -36}, {44, 44}, 8, 300},
        {"fewer points crowded into a corner", {-36, -36}, {-20, -20}, 8, 50},
        {"the floor grown", {-100, -60}, {100, 60}, 8, 900},
        {"no points", {0, 0}, {10, 10}, 8, 0},
        {"many points in one cell", {0, 0}, {4, 4}, 8, 64},
        {"back to the first floor", {-40, -40}, {40, 40}, 8, 400},
    };
    std::mt19937 gen(11);
    NearGrid reused;
    for (const Build& b : steps) {
        std::uniform_real_distribution<float> x(b.min.x, b.max.x), z(b.min.y, b.max.y);
        std::vector<glm::vec2> points;
        for (int i = 0; i < b.points; ++i)
            points.emplace_back(x(gen), z(gen));
        reused.Build(b.min, b.max, b.cell, points);
        NearGrid fresh;
        fresh.Build(b.min, b.max, b.cell, points);
        for (int q = 0; q < 40; ++q) {
            const glm::vec2 at(x(gen), z(gen));
            const float r = q % 2 ? 3.0f : 20.0f;
            const std::vector<int> found = Near(reused, at, r);
            EXPECT_EQ(found, Near(fresh, at, r)) << b.what;
            // A single cell's points: every query of a tiny square inside one cell.
            const std::vector<int> one = Near(reused, at, 0.0f);
            EXPECT_TRUE(std::is_sorted(one.begin(), one.end())) << b.what << ": a cell in order";
        }
    }
}

}  // namespace
}  // namespace game
