#include "game/opponents/NearGrid.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

namespace game {

namespace {

// A floor of any size keeps to this many cells a side: the cells widen instead.
constexpr int kMaxSide = 1024;

}  // namespace

int NearGrid::Col(float x) const {
    return std::clamp(static_cast<int>(std::floor((x - min_.x) / cell_)), 0, cols_ - 1);
}

int NearGrid::Row(float z) const {
    return std::clamp(static_cast<int>(std::floor((z - min_.y) / cell_)), 0, rows_ - 1);
}

void NearGrid::Build(glm::vec2 min, glm::vec2 max, float cell,
                     const std::vector<glm::vec2>& points) {
    min_ = min;
    const glm::vec2 span = glm::max(max - min, glm::vec2(1.0f));
    cell_ = std::max({cell, span.x / kMaxSide, span.y / kMaxSide});
    cols_ = std::max(1, static_cast<int>(std::ceil(span.x / cell_)));
    rows_ = std::max(1, static_cast<int>(std::ceil(span.y / cell_)));
    const size_t cells = static_cast<size_t>(cols_) * static_cast<size_t>(rows_);
    if (cells_.size() != cells) {
        cells_.assign(cells, Cell{});
    } else {
        for (const int c : filled_)
            cells_[static_cast<size_t>(c)] = Cell{};
    }
    filled_.clear();
    cellOf_.resize(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        const int c = Row(points[i].y) * cols_ + Col(points[i].x);
        cellOf_[i] = c;
        Cell& cell = cells_[static_cast<size_t>(c)];
        if (cell.count++ == 0) filled_.push_back(c);
    }
    // Each filled cell gets its stretch of the list; the counts then serve as cursors, so a
    // cell lists its points in their order.
    int first = 0;
    for (const int c : filled_) {
        Cell& cell = cells_[static_cast<size_t>(c)];
        cell.first = first;
        first += cell.count;
        cell.count = 0;
    }
    items_.resize(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        Cell& cell = cells_[static_cast<size_t>(cellOf_[i])];
        items_[static_cast<size_t>(cell.first + cell.count++)] = static_cast<int>(i);
    }
}

}  // namespace game
