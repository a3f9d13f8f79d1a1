#pragma once

#include <vector>

#include <glm/vec2.hpp>

namespace game {

// Points of a floor binned in square cells, for "what is near here" in the time of what lies
// near: each cell holds where its points start in one list and how many there are (no per-cell
// lists), so a rebuild allocates nothing once the vectors have grown. A rebuild touches only the
// cells the last one filled and the cells it fills: the krakens' grid is rebuilt every frame
// over far more cells than krakens.
class NearGrid {
public:
    // Bins points[i] under index i; points outside the area go to its edge cells.
    void Build(glm::vec2 min, glm::vec2 max, float cell, const std::vector<glm::vec2>& points);

    // Calls f(i) for every point binned in a cell the square of half-side r around `at` touches.
    template <typename F>
    void ForEachNear(glm::vec2 at, float r, F&& f) const {
        if (cols_ == 0) return;
        const int x0 = Col(at.x - r), x1 = Col(at.x + r);
        const int z0 = Row(at.y - r), z1 = Row(at.y + r);
        for (int z = z0; z <= z1; ++z) {
            for (int x = x0; x <= x1; ++x) {
                const Cell& cell = cells_[static_cast<size_t>(z * cols_ + x)];
                for (int k = cell.first, end = cell.first + cell.count; k < end; ++k)
                    f(items_[static_cast<size_t>(k)]);
            }
        }
    }

private:
    int Col(float x) const;
    int Row(float z) const;

    glm::vec2 min_{0.0f};
    float cell_ = 1;
    int cols_ = 0;
    int rows_ = 0;
    struct Cell {
        int first = 0;
        int count = 0;
    };
    std::vector<Cell> cells_;
    // The cells the last build filled, in the order it met them.
    std::vector<int> filled_;
    std::vector<int> items_;
    std::vector<int> cellOf_;
};

}  // namespace game
