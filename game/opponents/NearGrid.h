#pragma once

#include <vector>

#include <glm/vec2.hpp>

namespace game {

// Points of a floor binned in square cells, for "what is near here" in the time of what lies
// near: the cells are counted, summed and filled (no per-cell lists), so a rebuild allocates
// nothing once the vectors have grown.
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
                const int c = z * cols_ + x;
                for (int k = start_[c]; k < start_[c + 1]; ++k)
                    f(items_[k]);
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
    std::vector<int> start_;
    std::vector<int> items_;
    std::vector<int> cellOf_;
};

}  // namespace game
